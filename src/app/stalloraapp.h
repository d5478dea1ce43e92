#pragma once

#include "app/appdelegate.h"
#include "app/documentcontroller.h"
#include "app/windowregistry.h"
#include "editor/editorservices.h"
#include "platform/windowgeometry.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QStringList>

class WelcomeWindow;

// The application: the editor's services, the palette windows, the document windows and the
// launch set-up. It runs while a document window, the welcome window or a palette is open; the
// palettes carry the File menu, so with no document window open the user opens one from there.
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

    // Opens the launch windows: the given files, or else the welcome window or a new untitled
    // document. When none of the given files opens, the inspector is shown instead, to open
    // another from.
    void launch(const QStringList &files);

    // Whether the welcome window stays open at launch: only until "Get Started" has been
    // pressed once, and never while there are recent documents.
    bool shouldShowWelcome() const;
    // The welcome window while it is open, else null.
    WelcomeWindow *welcomeWindow() const;

    // Where the palettes and the first document window go while nothing is stored, on the
    // screen of the document window the user works in (else the primary screen), below the
    // toolbar of that window as it is (else as it was when last seen).
    WindowGeometry::StartLayout startLayout();

signals:
    // Every window that keeps the application running has closed, or the user chose Quit.
    void quitRequested();

private:
    void registerScenes();
    void showWelcome();
    bool hasWelcomeWindow() const;
    void lastDocumentClosed();
    void welcomeClosed();
    void quitIfNothingIsOpen();
    bool hasVisiblePalette() const;
    void followActiveDocument();
    void measureDocumentWindow();
    void preparePalette(QWidget *palette, const QString &id);
    void placeFirstDocument(DocumentWindow *window);

    EditorServices m_services;
    WindowRegistry m_palettes;
    DocumentController m_documents;
    AppDelegate m_delegate;
    QPointer<WelcomeWindow> m_welcome;
    // Measured on the document window the palettes belong to, for the palettes' first places.
    QMargins m_frameMargins;
    int m_documentChrome = 0;
};
