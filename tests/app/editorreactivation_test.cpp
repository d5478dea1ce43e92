#include "app/editorreactivation.h"

#include "editor/contentview.h"
#include "editor/editorservices.h"
#include "preview/kioskpreviewwindow.h"
#include "state/documentbinding.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void activate(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A palette, an editor window and another window, the other one active.
struct Windows
{
    Windows()
    {
        // Re-activations that closing previews started earlier in this process run out first.
        QTest::qWait(350);
        palette.setWindowTitle("Components");
        new ContentView(binding, services, &editor);
        editor.setWindowTitle("Untitled Project");
        other.setWindowTitle("Other");
        for (QWidget *window : {&palette, &editor, &other})
            window->resize(200, 100);
        palette.show();
        editor.show();
        activate(other);
    }

    // The view keeps the binding and services it is given: they must outlive its window.
    StalloraDocument document = StalloraDocument::newDocument();
    DocumentBinding binding{document};
    EditorServices services;
    QWidget palette, editor, other;
};

TEST(EditorReactivation, TheFirstEditorWindowTakesTheKeyboardAfterAPause)
{
    Windows windows;
    QElapsedTimer clock;
    clock.start();
    EditorReactivation::reactivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &windows.other);

    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &windows.editor; }));
    EXPECT_GE(clock.elapsed(), 100);
}

TEST(EditorReactivation, AWindowThatCannotTakeTheKeyboardYetIsTriedOnceMore)
{
    Windows windows;
    windows.editor.setEnabled(false);
    QTimer::singleShot(150, &windows.editor, [&] { windows.editor.setEnabled(true); });
    QElapsedTimer clock;
    clock.start();
    EditorReactivation::reactivate();

    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &windows.editor; }));
    EXPECT_GE(clock.elapsed(), 300);
}

// The About window's title names the application, and a closed editor window is still in the
// window list: neither may take the keyboard from the window that holds the editor.
TEST(EditorReactivation, TheWindowHoldingTheEditorComesFirst)
{
    QTest::qWait(350);
    // The view keeps the binding and services it is given: they must outlive its window.
    StalloraDocument document = StalloraDocument::newDocument();
    DocumentBinding binding(document);
    EditorServices services;
    QWidget about, closed, editor, other;
    about.setWindowTitle("About Stallora");
    closed.setWindowTitle("Untitled");
    new ContentView(binding, services, &closed);
    new ContentView(binding, services, &editor);
    editor.setWindowTitle("Lobby");
    for (QWidget *window : {&about, &closed, &editor, &other}) {
        window->resize(200, 100);
        window->show();
    }
    closed.hide();
    activate(other);

    EditorReactivation::reactivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editor; }));
    EXPECT_FALSE(closed.isVisible());
}

// The title is the project's name (or "Untitled" in the user's language), so it says nothing:
// only the editor as a direct child makes an editor window.
TEST(EditorReactivation, EditorWindowsAreKnownByTheEditorAsDirectChildNotByTitle)
{
    for (const char *title :
         {"Untitled", "Lobby - Stallora", "lobby.kiosk", "About Stallora", "Kiosk Preview", ""}) {
        QWidget window;
        window.setWindowTitle(title);
        EXPECT_FALSE(EditorReactivation::isEditorWindow(&window)) << title;
    }
    KioskPreviewWindow preview(KioskProject::init());
    EXPECT_FALSE(EditorReactivation::isEditorWindow(&preview));

    StalloraDocument document = StalloraDocument::newDocument();
    document.project.metadata.name = "Lobby";
    DocumentBinding binding(document);
    EditorServices services;
    QWidget direct, nested;
    new ContentView(binding, services, &direct);
    new ContentView(binding, services, new QWidget(&nested));
    for (QWidget *window : {&direct, &nested})
        window->setWindowTitle("Editor");
    EXPECT_TRUE(EditorReactivation::isEditorWindow(&direct));
    EXPECT_FALSE(EditorReactivation::isEditorWindow(&nested));
}

} // namespace
