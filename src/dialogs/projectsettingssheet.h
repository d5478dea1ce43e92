#pragma once

#include "model/kioskproject.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class LocaleIntegerField;
class BackgroundSelectorView;
class DocumentStateManager;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SettingsToggle;

// The "Project Settings" sheet of an open project: name, version, description, deploy password,
// orientation and default resolution (custom sizes included), grid, autosave, guides and the
// default background. It edits a copy of the project taken when it is built; "Update" writes
// back only what the sheet edits (ProjectSettingsEdit) through the window's editing state, which
// announces it; "Cancel" and Escape write nothing.
//
// A fixed-size window-modal dialog; the caller opens it. No button answers Return.
class ProjectSettingsSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize sheetSize{520, 680};

    // `manager` is the window's editing state, whose document the sheet edits.
    explicit ProjectSettingsSheet(std::shared_ptr<DocumentStateManager> manager,
                                  QWidget *parent = nullptr);
    ~ProjectSettingsSheet() override;

    // The working copy; grid display, grid size, snapping and the password are held apart until
    // "Update".
    const KioskProject &draftProject() const { return m_draft; }
    bool showGrid() const { return m_showGrid; }
    qint64 gridSize() const { return m_gridSize; }
    bool snapToGrid() const { return m_snapToGrid; }

    // What the background editor sets: the default background and, on "Update", every screen's.
    void setBackground(const BackgroundStyle &background);
    // "Update": commits a pending grid size and name, writes, closes. Does nothing while the
    // password is blank.
    void update();

    QLineEdit *nameField() const { return m_nameField; }
    QLineEdit *versionField() const { return m_versionField; }
    QPlainTextEdit *descriptionField() const { return m_descriptionField; }
    QLineEdit *passwordField() const { return m_passwordField; }
    LocaleIntegerField *gridSizeField() const { return m_gridSizeField; }
    QButtonGroup *orientationPicker() const { return m_orientationGroup; }
    // Segments 0 to 2 are the presets "XGA", "HD 720p" and "Full HD"; 3 is "Custom", shown only
    // while the default resolution is custom.
    QButtonGroup *resolutionPicker() const { return m_resolutionGroup; }
    QLabel *resolutionLabel() const { return m_resolutionLabel; }
    QPushButton *customResolutionButton() const { return m_customButton; }
    SettingsToggle *autoSaveToggle() const { return m_autoSave; }
    SettingsToggle *showGridToggle() const { return m_showGridToggle; }
    SettingsToggle *snapToGridToggle() const { return m_snapToggle; }
    SettingsToggle *showGuidesToggle() const { return m_showGuides; }
    BackgroundSelectorView *backgroundSelector() const { return m_background; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *updateButton() const { return m_updateButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeBody();
    QWidget *makeFooter();
    QWidget *makeProjectSection(QWidget *parent);
    QWidget *makeDisplaySection(QWidget *parent);
    QWidget *makeResolutionPicker(QWidget *parent);

    void nameEdited(const QString &text);
    // Trims an edited name, "Untitled Project" when nothing is left.
    void commitName();
    void chooseOrientation(int mode);
    void chooseResolution(int segment);
    void openCustomResolution();
    void fitDescriptionHeight();
    void refreshResolution();
    void refreshUpdateButton();

    std::shared_ptr<DocumentStateManager> m_manager;
    KioskProject m_draft;
    bool m_showGrid;
    qint64 m_gridSize;
    bool m_snapToGrid;
    QString m_password;
    bool m_nameEdited = false;
    std::optional<BackgroundStyle> m_chosenBackground;
    // The background editor rewrites some backgrounds in its own form as it comes on screen;
    // only what it sets afterwards was chosen here.
    bool m_backgroundLoaded = false;

    QLineEdit *m_nameField = nullptr;
    QLineEdit *m_versionField = nullptr;
    QPlainTextEdit *m_descriptionField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    QButtonGroup *m_orientationGroup = nullptr;
    QButtonGroup *m_resolutionGroup = nullptr;
    std::array<ScreenResolution, 3> m_presets;
    QToolButton *m_customSegment = nullptr;
    QLabel *m_resolutionLabel = nullptr;
    QPushButton *m_customButton = nullptr;
    LocaleIntegerField *m_gridSizeField = nullptr;
    SettingsToggle *m_autoSave = nullptr;
    SettingsToggle *m_showGridToggle = nullptr;
    SettingsToggle *m_snapToggle = nullptr;
    SettingsToggle *m_showGuides = nullptr;
    BackgroundSelectorView *m_background = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_updateButton = nullptr;
};
