#pragma once

#include "model/kioskscreen.h"

#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class BackgroundSelectorView;
class DocumentStateManager;
class InspectorContextHeader;
class QComboBox;
class QLineEdit;

// The inspector of one screen, when no component is selected: its name, its resolution (among
// those of its orientation) and its background. Every edit puts the changed screen into the
// editing state's document at once, registering no undo action; an edit of a screen the document
// no longer holds changes nothing. Everything shown is read back from the editing state.
class ModernScreenInspectorContent : public QWidget
{
    Q_OBJECT

public:
    ModernScreenInspectorContent(const QUuid &screenId,
                                 std::shared_ptr<DocumentStateManager> manager,
                                 QWidget *parent = nullptr);
    ~ModernScreenInspectorContent() override;

    QUuid screenId() const { return m_screenId; }
    // The edited screen as the document holds it now; none without it.
    std::optional<KioskScreen> currentScreen() const;

    // How the resolution picker names a resolution: "XGA (1024×768)".
    static QString resolutionLabel(const ScreenResolution &resolution);

    // What editing the name field to `text` does: an empty name becomes "Untitled Screen".
    void setName(const QString &text);
    void setResolution(const ScreenResolution &resolution);
    void setBackground(const BackgroundStyle &background);

    InspectorContextHeader *header() const { return m_header; }
    QLineEdit *nameField() const { return m_name; }
    // The resolutions offered, each with its value as item data.
    QComboBox *resolutionPicker() const { return m_resolution; }
    BackgroundSelectorView *backgroundSelector() const { return m_background; }
    // False once the document no longer holds the screen: the view then shows nothing.
    bool showsScreen() const { return m_content->isVisibleTo(this); }

private:
    void refresh();
    // The screen to change: as it stands now, or as last seen when it has gone.
    KioskScreen screenForEdit() const;
    void write(const KioskScreen &screen);

    QUuid m_screenId;
    std::shared_ptr<DocumentStateManager> m_manager;
    std::optional<KioskScreen> m_lastSeen;
    QList<ScreenResolution> m_offered;

    QWidget *m_content;
    InspectorContextHeader *m_header;
    QLineEdit *m_name;
    QComboBox *m_resolution;
    BackgroundSelectorView *m_background;
};
