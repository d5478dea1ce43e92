#pragma once

#include <QToolBar>

#include <functional>

class QLabel;
class QToolButton;

// The editor window's toolbar: the screens palette and the selected screen's name, the component
// library, the inspector, deletion, the zoom, and on the far side the project settings, the
// preview and deployment. What its controls do is the editor's.
class EditorToolBar : public QToolBar
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> showScreens;
        std::function<void()> toggleLibrary;
        std::function<void()> openInspector;
        std::function<void()> deleteSelection;
        std::function<void()> zoomOut;
        std::function<void()> zoomIn;
        std::function<void()> openSettings;
        std::function<void()> openPreview;
        std::function<void()> openDeploy;
    };

    // What the controls show, and which parts are there to act on (a control whose part is
    // missing is disabled).
    struct Shown
    {
        QString screenName;
        bool hasSelection = false;
        bool palettes = false;
        bool settings = false;
        bool preview = false;
        bool deploy = false;
        double zoom = 1;
    };

    EditorToolBar(const Actions &actions, QWidget *parent = nullptr);

    void refresh(const Shown &shown);
    QAction *deleteAction() const { return m_deleteAction; }

private:
    QAction *m_screensAction = nullptr;
    QToolButton *m_screenNameButton = nullptr;
    QAction *m_libraryAction = nullptr;
    QAction *m_inspectorAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QAction *m_settingsAction = nullptr;
    QAction *m_previewAction = nullptr;
    QAction *m_deployAction = nullptr;
};
