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

struct Windows
{
    Windows()
    {
        // Re-activations that closing previews started earlier in this process run out first.
        QTest::qWait(350);
        palette.setWindowTitle("Components");
        editor.setWindowTitle("Untitled Project");
        other.setWindowTitle("Other");
        for (QWidget *window : {&palette, &editor, &other})
            window->resize(200, 100);
        palette.show();
        editor.show();
        activate(other);
    }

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

// The About window's title names the application, and a closed window is still in the window
// list: neither may take the keyboard from the window that holds the editor.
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

TEST(EditorReactivation, EditorWindowsAreKnownByTitleOrByTheEditorAsDirectChild)
{
    struct Case
    {
        const char *title;
        bool expected;
    };
    for (const Case &c :
         {Case{"Untitled", true}, Case{"Lobby - Stallora", true}, Case{"lobby.kiosk", true},
          Case{"untitled", false}, Case{"stallora", false}, Case{"Lobby.KIOSK", false},
          Case{"Kiosk Preview", false}, Case{"", false}}) {
        QWidget window;
        window.setWindowTitle(c.title);
        EXPECT_EQ(EditorReactivation::isEditorWindow(&window), c.expected) << c.title;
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
