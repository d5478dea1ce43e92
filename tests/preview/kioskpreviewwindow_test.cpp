/*
 * Tests how KioskPreviewManager opens KioskPreviewWindow instances and how they go away. A manager
 * holds one window at a time: opening another deletes the previous one, and closing through the
 * view's close button leaves manager.window() null. Escape typed in an unrelated window closes the
 * most recently opened preview first, and the other window never sees the key. The
 * editor-reactivation hook runs once per close. Windows delete themselves on close, so the tests
 * watch them through QPointer.
 */
#include "preview/kioskpreviewwindow.h"

#include "preview/kioskpreviewview.h"
#include "previewtestsupport.h"

#include <QApplication>
#include <QDialog>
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
    // Allows up to two seconds, since deletion on close goes through the event loop, which
    // qWaitFor keeps running while it polls.
    return QTest::qWaitFor([&] { return window.isNull(); }, 2000);
}

void activate(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
    // The window is made active, not just exposed, so the key clicks that follow are handled as
    // they would be in the focused window.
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
    // Closing a preview must not end the application, which WA_QuitOnClose would do when the last
    // such window closes.
    EXPECT_FALSE(first->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(first->isFullScreen());
    // Full screen on the primary screen, compared exactly, whatever the test host's display
    // layout.
    EXPECT_EQ(first->geometry(), QGuiApplication::primaryScreen()->geometry());

    // The same manager closes its first preview before showing the next.
    manager.openPreview(oneScreen());
    QPointer<KioskPreviewWindow> second = manager.window();
    // The new window is a different object, and the old one is deleted, not just hidden.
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
    // upper is opened second. The alert shown on it checks that an open alert does not stop Escape
    // from closing its preview.
    QPointer<KioskPreviewWindow> lower = lowerManager.window(), upper = upperManager.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(upper));
    upper->previewView()->showAlert("Alert", "shown");

    activate(other);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A);
    // Ordinary keys still reach the dialog's field unchanged.
    EXPECT_EQ(field->text(), "a");

    // The first Escape closes only the later preview. The earlier one survives, and the dialog
    // stays open.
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

TEST(PreviewWindow, ClosingRunsTheInstalledEditorReactivationOnce)
{
    int runs = 0;
    // The hook captures a local by reference, so it is cleared before the test returns.
    setEditorReactivation([&runs] { ++runs; });
    KioskPreviewManager manager;
    manager.openPreview(oneScreen());
    QPointer<KioskPreviewWindow> window = manager.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->previewView()->closeButton()->click();
    EXPECT_TRUE(destroyed(window));
    setEditorReactivation({});
    EXPECT_EQ(runs, 1);
}

} // namespace
