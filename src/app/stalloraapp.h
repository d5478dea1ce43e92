#pragma once

#include "app/appdelegate.h"
#include "app/documentcontroller.h"
#include "app/windowregistry.h"
#include "editor/editorservices.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class WelcomeWindow;

// The application: the editor's services, the palette windows, the document windows and the
// launch set-up. It quits when the last document window and the welcome window are closed.
class StalloraApp : public QObject
{
    Q_OBJECT

public:
    explicit StalloraApp(QObject *parent = nullptr);
    ~StalloraApp() override;

    EditorServices &services() { return m_services; }
    WindowRegistry &palettes() { return m_palettes; }
    DocumentController &documents() { return m_documents; }
    AppDelegate &delegate() { return m_delegate; }

    // Opens the launch windows: the given files, or the welcome window, and a new untitled
    // document whenever that would leave no window open.
    void launch(const QStringList &files);

    // Whether the welcome window stays open at launch: only until "Get Started" has been
    // pressed once, and never while there are recent documents.
    bool shouldShowWelcome() const;
    // The welcome window while it is open, else null.
    WelcomeWindow *welcomeWindow() const;

signals:
    // Every window that keeps the application running has closed, or the user chose Quit.
    void quitRequested();

private:
    void registerScenes();
    void showWelcome();
    bool hasWelcomeWindow() const;
    void lastDocumentClosed();
    void welcomeClosed();

    EditorServices m_services;
    WindowRegistry m_palettes;
    DocumentController m_documents;
    AppDelegate m_delegate;
    QPointer<WelcomeWindow> m_welcome;
};
