#pragma once

#include "dialogs/projectsetup.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class BackgroundSelectorView;
class DocumentStateManager;
class LocaleIntegerField;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The sheet a new document opens with: the user names the project, sets the kiosk's exit
// password, the number of screens, their orientation and resolution, the grid, autosave and the
// default background. Only the background reaches the document before "Create Project", which
// writes the whole project at once; leaving in any other way (Cancel, Escape, closing) asks
// first and then gives the new document up (setupCancelled()). Every write goes through the
// window's editing state.
class ProjectSetupSheet : public QDialog
{
    Q_OBJECT

public:
    // `parent` is the editor of the document whose editing state `manager` is.
    ProjectSetupSheet(std::shared_ptr<DocumentStateManager> manager, QWidget *parent);
    ~ProjectSetupSheet() override;

    const ProjectSetupChoices &choices() const { return m_choices; }

    // "Create Project": commits a pending screen count, logs the project made from the choices,
    // writes it as a new project (announced to every window) and closes the sheet. Does nothing
    // while the name or the password is blank.
    void createProject();
    // Escape, closing the sheet and "Cancel" ask whether to give up the new document.
    void reject() override;

    // The sheet's parts, for tests.
    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *nameField() const { return m_name; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    QLineEdit *passwordField() const { return m_password; }
    LocaleIntegerField *screenCountField() const { return m_screenCount; }
    QButtonGroup *orientationPicker() const { return m_orientation; }
    QButtonGroup *resolutionPicker() const { return m_resolution; }
    QLabel *resolutionSummary() const { return m_summary; }
    QPushButton *customResolutionButton() const { return m_customButton; }
    QCheckBox *autoSaveToggle() const { return m_autoSave; }
    QCheckBox *showGridToggle() const { return m_showGrid; }
    QCheckBox *snapToGridToggle() const { return m_snapToGrid; }
    QComboBox *gridSizePicker() const { return m_gridSize; }
    BackgroundSelectorView *backgroundSelector() const { return m_background; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *createButton() const { return m_create; }
    // The confirmation asked by reject(), while it is open.
    QMessageBox *cancelAlert() const;

signals:
    // The user gave the new document up: its window is to close without saving. The sheet
    // closes itself right after.
    void setupCancelled();

private:
    QWidget *makeBasicTab();
    QWidget *makeResolutionTab();
    QWidget *makeAdvancedTab();
    QWidget *makeTab(QWidget *content, const QString &title, const QString &symbol,
                     const QColor &colour);

    // Brings the controls up to date with the choices, emitting nothing.
    void refresh();
    void showCustomResolutionSheet();
    void cancelSetup();

    std::shared_ptr<DocumentStateManager> m_manager;
    ProjectSetupChoices m_choices;

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLineEdit *m_password = nullptr;
    LocaleIntegerField *m_screenCount = nullptr;
    QButtonGroup *m_orientation = nullptr;
    QButtonGroup *m_resolution = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_customButton = nullptr;
    QCheckBox *m_autoSave = nullptr;
    QCheckBox *m_showGrid = nullptr;
    QCheckBox *m_snapToGrid = nullptr;
    QComboBox *m_gridSize = nullptr;
    BackgroundSelectorView *m_background = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_create = nullptr;
    QPointer<QMessageBox> m_cancelAlert;
};
