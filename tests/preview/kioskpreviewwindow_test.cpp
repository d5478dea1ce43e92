#include "deploy/kioskpreviewwindow.h"

#include "deploy/kioskpreviewview.h"
#include "editor/contentview.h"
#include "editor/documentbinding.h"
#include "editor/editorservices.h"
#include "previewtestsupport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace PreviewTest;

KioskProject oneScreen()
{
    return project({screen(1024, 768)});
}

// Waits until the window has gone, deleted on close.
bool destroyed(const QPointer<KioskPreviewWindow> &window)
{
    return QTest::qWaitFor([&] { return window.isNull(); }, 2000);
}

void activate(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(PreviewWindow, CoversThePrimaryScreenAboveOthersAndGoesAwayWhenClosed)
{
    KioskPreviewManager manager;
    manager.openPreview(oneScreen());
    QPointer<KioskPreviewWindow> first = manager.window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(first));

    const Qt::WindowFlags flags = first->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(flags.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(first->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(first->isFullScreen());
    EXPECT_EQ(first->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_FALSE(isEditorWindow(first));

    // The same manager closes its first preview before showing the next.
    manager.openPreview(oneScreen());
    QPointer<KioskPreviewWindow> second = manager.window();
    EXPECT_NE(second, first);
    EXPECT_TRUE(destroyed(first));
    EXPECT_TRUE(second->isVisible());

    second->previewView()->closeButton()->click();
    EXPECT_TRUE(destroyed(second));
    EXPECT_EQ(manager.window(), nullptr);
}

TEST(PreviewWindow, EscapeInAnyWindowClosesTheUpperPreviewOnlyAndOtherKeysPassUnchanged)
{
    // A dialog closes itself on Escape: it must not see the presses that close previews.
    QDialog other;
    other.setWindowTitle("Palette");
    auto *field = new QLineEdit(&other);
    (new QVBoxLayout(&other))->addWidget(field);

    KioskPreviewManager lowerManager, upperManager;
    lowerManager.openPreview(oneScreen());
    upperManager.openPreview(oneScreen());
    QPointer<KioskPreviewWindow> lower = lowerManager.window(), upper = upperManager.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(upper));
    upper->previewView()->showAlert("Alert", "shown");

    activate(other);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(field->text(), "a");

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(destroyed(upper));
    EXPECT_TRUE(lower);
    EXPECT_TRUE(other.isVisible());

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(destroyed(lower));
    EXPECT_TRUE(other.isVisible());

    // With no preview left, Escape is the dialog's again.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(other.isVisible());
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
    reactivateEditorWindow();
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
    reactivateEditorWindow();

    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &windows.editor; }));
    EXPECT_GE(clock.elapsed(), 300);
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
        EXPECT_EQ(isEditorWindow(&window), c.expected) << c.title;
    }

    StalloraDocument document = StalloraDocument::newDocument();
    document.project.metadata.name = "Lobby";
    DocumentBinding binding(document);
    EditorServices services;
    QWidget direct, nested;
    new ContentView(binding, services, &direct);
    new ContentView(binding, services, new QWidget(&nested));
    for (QWidget *window : {&direct, &nested})
        window->setWindowTitle("Editor");
    EXPECT_TRUE(isEditorWindow(&direct));
    EXPECT_FALSE(isEditorWindow(&nested));
}

} // namespace
