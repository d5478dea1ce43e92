/*
 * Drives a shown KioskPreviewView through its zoom buttons, wheel, keys, clicks and alert overlay,
 * then checks what it drew in pixels, mapped rectangles and widget state. The local Preview
 * wrapper sizes and shows a RecordingPreview, maps scene rectangles onto the viewport and samples
 * viewport colours, so each check reads what the view really painted. RecordingPreview overrides
 * handleAction to log each action string with the id of the screen it came from, so clicks can be
 * checked without running the action. Projects, screens and boxes come from the PreviewTest
 * helpers, and each test builds its own view.
 */
#include "preview/kioskpreviewview.h"

#include "common/buttonlook.h"

#include "components/backgroundrenderer.h"
#include "components/componentrenderer.h"
#include "components/webviewcomponent.h"
#include "components/webviewcomponentrenderer.h"
#include "previewtestsupport.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace PreviewTest;

// Records what clicks hand to the actions.
class RecordingPreview : public KioskPreviewView
{
public:
    using KioskPreviewView::KioskPreviewView;

    // Only logs: no alert or navigation runs, and the two lists grow together, one entry each per
    // action.
    void handleAction(const QString &action, const KioskScreen &screen) override
    {
        actions.append(action);
        screens.append(screen.id);
    }

    QStringList actions;
    QList<QUuid> screens;
};

// A shown preview view of `size` without a window around it.
struct Preview
{
    // Waiting until the view is exposed lets later grabs and clicks land on a laid-out, painted
    // viewport.
    explicit Preview(const KioskProject &project, QSize size = {1200, 800}) : view(project, nullptr)
    {
        view.resize(size);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // mapFromScene yields a polygon whose bounding rectangle rounds outwards, so results can be a
    // pixel off the exact scaled values; expectNear allows for that.
    QRect onViewport(const QRectF &sceneRect) const
    {
        return view.mapFromScene(sceneRect).boundingRect();
    }
    // Grabs the whole viewport on each call, so the colour includes everything drawn there:
    // components, the page's white ground and the black around the page.
    QColor colourAt(QPoint pixel) const
    {
        return view.viewport()->grab().toImage().pixelColor(pixel);
    }
    void click(QPoint pixel) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pixel); }

    RecordingPreview view;
};

// Compares left, top, width and height separately with one pixel of slack each, and prints the
// actual value of any that fails.
void expectNear(const QRect &actual, const QRect &expected)
{
    EXPECT_LE(std::abs(actual.left() - expected.left()), 1) << actual.left();
    EXPECT_LE(std::abs(actual.top() - expected.top()), 1) << actual.top();
    EXPECT_LE(std::abs(actual.width() - expected.width()), 1) << actual.width();
    EXPECT_LE(std::abs(actual.height() - expected.height()), 1) << actual.height();
}

TEST(PreviewZoom, StepsAreSummedWithoutRoundingAndTheLabelCutsThePercent)
{
    struct Case
    {
        int outs;
        int ins;
        double value;
        const char *label;
    };
    // Zoom-outs first, then zoom-ins, from 1.0.
    for (const Case &c :
         {Case{0, 0, 1.0, "100%"}, Case{0, 20, 3.0, "300%"}, Case{0, 21, 3.0, "300%"},
          Case{9, 0, 0.10000000000000014, "10%"}, Case{10, 0, 0.1, "10%"}, Case{11, 0, 0.1, "10%"},
          Case{10, 8, 0.8999999999999999, "89%"}, Case{10, 9, 0.9999999999999999, "99%"}}) {
        // A fresh view for each case, so steps from earlier cases cannot carry over.
        KioskPreviewView view(project({screen(1024, 768)}), nullptr);
        for (int i = 0; i < c.outs; ++i)
            QTest::mouseClick(view.zoomOutButton(), Qt::LeftButton);
        for (int i = 0; i < c.ins; ++i)
            QTest::mouseClick(view.zoomInButton(), Qt::LeftButton);
        EXPECT_EQ(view.previewScale(), c.value) << c.outs << " out, " << c.ins << " in";
        EXPECT_EQ(view.zoomLabel()->text(), c.label) << c.outs << " out, " << c.ins << " in";
    }
}

// Near-white pixels of `button` as the bar draws it: the white symbol's ink and nothing more.
int whitePixels(QWidget *bar, const QToolButton *button)
{
    // Grabs from the bar rather than from the button, so anything the bar paints behind the button
    // counts too. Lightness above 200 counts only near-white pixels.
    const QImage image = bar->grab(button->geometry()).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).lightness() > 200;
    return count;
}

TEST(PreviewBar, SymbolsStayBareInEveryStateInTheOrderZoomInPercentZoomOutClose)
{
    Preview preview(project({screen(400, 300)}), {800, 600});
    KioskPreviewView &view = preview.view;
    QWidget *bar = view.controlBar();

    const QList<QToolButton *> buttons{view.zoomInButton(), view.zoomOutButton(),
                                       view.closeButton()};
    // Gives each widget's left edge in bar coordinates, so the order check holds however the
    // widgets are nested inside the bar.
    const auto x = [bar](const QWidget *w) { return w->mapTo(bar, QPoint()).x(); };
    EXPECT_LT(x(view.zoomInButton()), x(view.zoomLabel()));
    EXPECT_LT(x(view.zoomLabel()), x(view.zoomOutButton()));
    EXPECT_LT(x(view.zoomOutButton()), x(view.closeButton()));

    // A symbol's ink covers well under a third of its 28-point frame; a bevel behind it covers
    // all of it.
    const int ceiling = 28 * 28 / 3;
    // The ceiling of 28 × 28 / 3 is 261 pixels. Every state checked must stay under it: at rest,
    // hovered, pressed, released, and again after the pointer leaves.
    for (QToolButton *button : buttons) {
        // Zoom controls only: a click on the close button would end the preview.
        const bool clickable = button != view.closeButton();
        const QString name = button->accessibleName();
        const QPoint centre = button->rect().center();
        EXPECT_LT(whitePixels(bar, button), ceiling) << name.toStdString() << " at rest";
        QTest::mouseMove(button, centre);
        EXPECT_LT(whitePixels(bar, button), ceiling) << name.toStdString() << " hovered";
        if (clickable) {
            QTest::mousePress(button, Qt::LeftButton, {}, centre);
            EXPECT_LT(whitePixels(bar, button), ceiling) << name.toStdString() << " pressed";
            QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
            EXPECT_LT(whitePixels(bar, button), ceiling) << name.toStdString() << " clicked";
        }
        // Moving the pointer onto the viewport ends the hover, so the last two checks see the
        // button at rest again.
        QTest::mouseMove(view.viewport(), QPoint(10, 500));
        EXPECT_LT(whitePixels(bar, button), ceiling) << name.toStdString() << " left";
        // Non-zero ink stops a button from passing the ceiling by drawing nothing at all.
        EXPECT_GT(whitePixels(bar, button), 0) << name.toStdString() << " has no symbol";
    }
    // Each zoom button was clicked once, in then out, so the label is back at 100%.
    EXPECT_EQ(view.zoomLabel()->text(), "100%");
}

TEST(PreviewLayout, ScreenStaysCentredAndScalesWithItsComponentsAboutTheOrigin)
{
    const PlacedComponent red = box({200, 100}, {400, 200}, "#FF0000");
    Preview preview(project({screen(1920, 1080, {red})}), {1200, 800});
    KioskPreviewView &view = preview.view;
    // frame() is in scene coordinates. At 100% a 1920 × 1080 page in a 1200 × 800 view centres at
    // ((1200 − 1920) / 2, (800 − 1080) / 2) = (−360, −140).
    const QRectF page = view.backgroundItem()->frame();
    const QRectF redRect(200, 100, 400, 200);

    // Larger than the view at 100%: centred, its edges beyond the view's.
    expectNear(preview.onViewport(page), QRect(-360, -140, 1920, 1080));

    // Neither keys nor the wheel scroll it.
    for (const int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown})
        QTest::keyClick(&view, Qt::Key(key));
    // An angle delta of −240 is two notches down at 120 units each. It is sent straight to the
    // viewport, where a scroll area handles the wheel.
    QWheelEvent wheel(QPointF(600, 400), view.mapToGlobal(QPointF(600, 400)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
    expectNear(preview.onViewport(page), QRect(-360, -140, 1920, 1080));

    for (int i = 0; i < 5; ++i)
        view.zoomOut();
    // Five 0.1 steps down from 1.0. ASSERT_NEAR is used because summed steps need not hit 0.5
    // exactly, and the pixel checks below rely on this scale.
    ASSERT_NEAR(view.previewScale(), 0.5, 1e-9);
    // At 0.5 the page is 960 × 540, centred at ((1200 − 960) / 2, (800 − 540) / 2) = (120, 130).
    // The red box's scene offset (200, 100) halves to (100, 50).
    expectNear(preview.onViewport(page), QRect(120, 130, 960, 540));
    const QRect drawn = preview.onViewport(redRect);
    expectNear(drawn, QRect(120 + 100, 130 + 50, 200, 100));
    EXPECT_TRUE(near(preview.colourAt(drawn.center()), Qt::red));
    // Four pixels left of the box is still on the page, which is white. The point (100, 400) lies
    // left of the page's edge at 120, where the view is black.
    EXPECT_TRUE(near(preview.colourAt(drawn.topLeft() + QPoint(-4, 0)), Qt::white));
    EXPECT_TRUE(near(preview.colourAt(QPoint(100, 400)), Qt::black));

    // A resize keeps it centred.
    view.resize(1000, 700);
    // The new size centres the same 960 × 540 page at ((1000 − 960) / 2, (700 − 540) / 2) = (20,
    // 80).
    expectNear(preview.onViewport(page), QRect(20, 80, 960, 540));
}

TEST(PreviewLayout, LaterComponentsWinTiesAndZIndexOrdersTheRest)
{
    // All three overlap at (150, 150); only the first and last overlap at (60, 60).
    const PlacedComponent first = box({50, 50}, {200, 200}, "#0000FF", 1);
    // At (150, 150) the two z 1 boxes tie and green, listed later, beats blue. At (60, 60) blue's
    // z 1 beats red's z 0, although red is listed last. At (20, 20) only red lies there.
    const PlacedComponent tied = box({100, 100}, {200, 200}, "#00FF00", 1);
    const PlacedComponent lower = box({0, 0}, {400, 400}, "#FF0000", 0);
    Preview preview(project({screen(1024, 768, {first, tied, lower})}), {1024, 768});

    // Maps the scene point to viewport pixels before sampling, so the expectations hold at
    // whatever scale the view chose.
    const auto colourAtScene = [&](QPointF point) {
        return preview.colourAt(preview.view.mapFromScene(point));
    };
    EXPECT_TRUE(near(colourAtScene({150, 150}), Qt::green));
    EXPECT_TRUE(near(colourAtScene({60, 60}), Qt::blue));
    EXPECT_TRUE(near(colourAtScene({20, 20}), Qt::red));
}

TEST(PreviewLayout, ShowsTheFirstListedScreenOrSaysThereIsNone)
{
    KioskScreen first = screen(1024, 768, {box({0, 0}, {10, 10}, "#FF0000")});
    // first has order 7 and second has order 0, yet first is shown: position in the list decides,
    // not the order field.
    first.order = 7;
    KioskScreen second = screen(800, 600);
    second.order = 0;
    Preview preview(project({first, second}));
    KioskPreviewView &view = preview.view;
    EXPECT_EQ(view.currentScreen()->id, first.id);
    EXPECT_NE(view.componentItem(first.components[0].id), nullptr);
    EXPECT_FALSE(view.noScreenLabel()->isVisible());

    // Index 2 is past the end of a two-screen list. The view shows the no-screen label and drops
    // its background item instead of clamping the index.
    view.setCurrentScreenIndex(2);
    EXPECT_TRUE(view.noScreenLabel()->isVisible());
    EXPECT_EQ(view.noScreenLabel()->text(), "No screens available");
    EXPECT_EQ(view.backgroundItem(), nullptr);
    view.setCurrentScreenIndex(1);
    EXPECT_FALSE(view.noScreenLabel()->isVisible());
    EXPECT_EQ(view.backgroundItem()->size().width, 800);

    // With no screens at all, the bar still works: zoom steps from 100% to 110%.
    Preview empty(project({}));
    EXPECT_TRUE(empty.view.noScreenLabel()->isVisible());
    EXPECT_TRUE(empty.view.controlBar()->isVisible());
    QTest::mouseClick(empty.view.zoomInButton(), Qt::LeftButton);
    EXPECT_EQ(empty.view.zoomLabel()->text(), "110%");
}

TEST(PreviewClicks, ReachTheActionsWithTheShownScreenAndPassThroughHiddenComponents)
{
    const PlacedComponent button{.componentType = ComponentType::button,
                                 .position = {100, 100},
                                 .size = {200, 100},
                                 .properties = {{"title", "Go"},
                                                {"actionType", "alert"},
                                                {"actionCategory", "alert"},
                                                {"alertTitle", "Button"},
                                                {"alertMessage", "below"}},
                                 .zIndex = 0};
    const PlacedComponent image{.componentType = ComponentType::image,
                                .position = {150, 120},
                                .size = {100, 60},
                                .properties = {{"actionCategory", "alert"},
                                               {"alertTitle", "Image"},
                                               {"alertMessage", "above"}},
                                .zIndex = 1};
    // The image overlaps the button at scene (200, 150): the image spans x 150–250 and y 120–180,
    // and the button spans x 100–300 and y 100–200. The image's z 1 puts it on top.
    const KioskScreen shown = screen(1024, 768, {image, button});
    Preview preview(project({shown}), {1024, 768});
    const QPoint overlap = preview.view.mapFromScene(QPointF(200, 150));

    preview.click(overlap);
    // Waiting allows the action to arrive after the click has returned. The action string is
    // "alert:" followed by the component's alertTitle and alertMessage, joined by a colon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.view.actions.isEmpty(); }));
    EXPECT_EQ(preview.view.actions, QStringList{"alert:Image:above"});
    EXPECT_EQ(preview.view.screens, QList<QUuid>{shown.id});

    // Hiding the image lets clicks pass through it to the button beneath, whose own alert
    // properties form the second action.
    preview.view.setHiddenComponentIds({image.id});
    preview.click(overlap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.view.actions.size() == 2; }));
    EXPECT_EQ(preview.view.actions.last(), "alert:Button:below");
}

TEST(PreviewFocus, TheFocusedComponentAloneHasTheSelectedLook)
{
    const PlacedComponent a = box({0, 0}, {50, 50}, "#FF0000");
    const PlacedComponent b = box({100, 0}, {50, 50}, "#00FF00");
    Preview preview(project({screen(1024, 768, {a, b})}));
    KioskPreviewView &view = preview.view;
    const auto selected = [&](const PlacedComponent &c) {
        return view.componentItem(c.id)->inputs().isSelected;
    };

    view.setFocusedComponentId(a.id);
    EXPECT_TRUE(selected(a));
    EXPECT_FALSE(selected(b));
    view.setFocusedComponentId(b.id);
    EXPECT_FALSE(selected(a));
    EXPECT_TRUE(selected(b));
    // Clearing the focus with nullopt deselects the last focused component too.
    view.setFocusedComponentId(std::nullopt);
    EXPECT_FALSE(selected(b));
}

TEST(PreviewAlert, OnlyTheDimmedAreaOkAndReturnDismissIt)
{
    Preview preview(project({screen(1024, 768)}));
    KioskPreviewView &view = preview.view;
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    PreviewAlertOverlay *overlay = view.alertOverlay();

    view.showAlert("First", "A message long enough to wrap over more than a single line of the "
                            "card, which is never wider than four hundred points.");
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->titleLabel()->text(), "First");
    EXPECT_LE(overlay->card()->width(), 400);
    // The message label is at least as tall as its wrapped text needs at its width, so no line of
    // the long message is cut off.
    EXPECT_GE(overlay->messageLabel()->height(),
              overlay->messageLabel()->heightForWidth(overlay->messageLabel()->width()));

    // Clicks on the message and inside the card leave the alert up. Only a click on the dimmed
    // overlay outside the card, at its corner (5, 5), closes it.
    QTest::mouseClick(overlay->messageLabel(), Qt::LeftButton);
    QTest::mouseClick(overlay->card(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(view.isShowingAlert());
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(view.isShowingAlert());
    EXPECT_FALSE(overlay->isVisible());
    // Dismissing hides the overlay, but alertTitle still reports the last alert shown.
    EXPECT_EQ(view.alertTitle(), "First");

    // Showing another alert reuses the same overlay and replaces both texts.
    view.showAlert("Second", "Two");
    EXPECT_EQ(overlay->titleLabel()->text(), "Second");
    EXPECT_EQ(overlay->messageLabel()->text(), "Two");
    QTest::mouseClick(overlay->okButton(), Qt::LeftButton);
    EXPECT_FALSE(view.isShowingAlert());

    // An empty message is allowed. Return sent to the view, not to the OK button, still dismisses
    // the alert.
    view.showAlert("Third", "");
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_FALSE(view.isShowingAlert());
}

TEST(PreviewAlert, TheMessageIsInTheSecondaryColourAndTheCardGrowsToItsWidestWidth)
{
    Preview preview(project({screen(1024, 768)}));
    KioskPreviewView &view = preview.view;
    PreviewAlertOverlay *overlay = view.alertOverlay();
    const QString message = QString("Opening hours are posted at the front desk. ").repeated(4);
    view.showAlert("Opening hours", message);
    // Lets the overlay lay itself out before any width is read.
    QCoreApplication::processEvents();

    // A message of several lines makes the card as wide as it may be, and its lines that wide.
    const QLabel *label = overlay->messageLabel();
    EXPECT_EQ(overlay->card()->width(), 400);
    // The card's 30-point margin on each side leaves the message 400 − 2 × 30 = 340 wide.
    EXPECT_EQ(label->width(), 400 - 2 * 30);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));

    // Ink: the title's darkest pixel is the primary colour, the message's is half of it over the
    // card's white ground.
    const QImage card = overlay->card()->grab().toImage();
    // Scans the part's rectangle in the card's grab and keeps the lowest grey value, which is the
    // darkest ink in that part.
    const auto darkest = [&](const QWidget *part) {
        int value = 255;
        const QRect area = part->geometry();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                value = std::min(value, qGray(card.pixel(x, y)));
        return value;
    };
    // The target grey of 128 assumes a white ground, so the test stops here if the card's base
    // colour is anything else.
    ASSERT_EQ(overlay->card()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_LT(darkest(overlay->titleLabel()), 40);
    // Black at half strength over white gives a grey near 128. The 16 either way allows for
    // anti-aliasing.
    EXPECT_NEAR(darkest(label), 128, 16);
}

TEST(PreviewAlert, OkWearsTheAccentAndIsTheDefault)
{
    Preview preview(project({screen(1024, 768)}));
    preview.view.showAlert("Title", "Message");
    // qobject_cast gives null if the OK button is not a QPushButton, and the ASSERT stops the test
    // before isDefault could be called on it.
    auto *ok = qobject_cast<QPushButton *>(preview.view.alertOverlay()->okButton());
    ASSERT_TRUE(ok && ok->isVisible());
    EXPECT_TRUE(looksProminent(ok));
    EXPECT_TRUE(ok->isDefault());
}

} // namespace

TEST(PreviewLiveViews, APageLiesOverItsComponentFollowsTheZoomAndStaysUnderTheBar)
{
    // Half of the page hangs off the screen's right edge, under the bar's corner.
    const PlacedComponent page{.componentType = ComponentType::webView,
                               .position = {600, 0},
                               .size = {400, 200},
                               .properties = {{"htmlContent", "<p>Opening hours</p>"}},
                               .zIndex = 0};
    // The second, empty screen is there so that switching to it at the end removes the page.
    Preview preview(project({screen(800, 600, {page}), screen(800, 600)}), {1000, 700});
    KioskPreviewView &view = preview.view;
    // The component's content view is the web-view renderer, which hands out the live widget
    // placed over the scene.
    auto *renderer =
        qobject_cast<WebViewComponentRenderer *>(view.componentItem(page.id)->contentView());
    ASSERT_NE(renderer, nullptr);
    // QPointer tracks the widget's deletion, which the last check waits for.
    QPointer<WebViewComponent> live = renderer->webViewComponent();
    ASSERT_NE(live, nullptr);
    // The live page is a real child widget of the viewport, not a scene item. Its geometry and
    // mask are therefore compared with the mapped scene rectangles.
    EXPECT_EQ(live->parentWidget(), view.viewport());
    // Within a pixel, as mapped rectangles round their edges outwards.
    const auto within = [](const QRect &a, const QRect &b) {
        return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
               std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
    };
    // frame is where the 400 × 200 page maps at the current scale. onScreen is the part of it
    // inside the 800 × 600 screen, scene x 600–800, and the widget's mask must match that part.
    const auto covered = [&] {
        const QRect frame = preview.onViewport(QRectF(600, 0, 400, 200));
        const QRect onScreen = frame & preview.onViewport(QRectF(0, 0, 800, 600));
        return live->isVisible() && within(live->geometry(), frame) &&
               within(live->mask().boundingRect().translated(live->pos()), onScreen);
    };
    ASSERT_TRUE(QTest::qWaitFor(covered));

    view.zoomOut();
    view.zoomOut();
    ASSERT_TRUE(QTest::qWaitFor(covered));
    // Two zoom-outs take the preview to 0.8, and the embedded web view's zoom factor follows.
    EXPECT_NEAR(live->webView()->zoomFactor(), 0.8, 1e-6);

    // The bar and the alert are above the page.
    view.zoomIn();
    view.zoomIn();
    view.zoomIn();
    // Three zoom-ins from 0.8 bring the scale to 1.1. The page's visible top-right corner then
    // falls inside the bar's rectangle.
    const QWidget *bar = view.controlBar();
    ASSERT_TRUE(QTest::qWaitFor(covered));
    // The mask's bounding box is moved by the widget's position and the viewport's offset, which
    // puts it in the view coordinates that the bar's geometry uses.
    ASSERT_TRUE(bar->geometry().contains(
        live->mask().boundingRect().translated(live->pos() + view.viewport()->pos()).topRight()));
    // childAt returns the topmost widget at the bar's centre. Getting the bar, or a child of it,
    // shows the bar is stacked above the page.
    const QWidget *top = view.childAt(bar->geometry().center());
    EXPECT_TRUE(top == bar || bar->isAncestorOf(top));
    view.showAlert("Closed", "Back soon");
    // While the alert is up, its overlay is the widget over the page's centre.
    EXPECT_EQ(view.childAt(live->geometry().center() + view.viewport()->pos()),
              view.alertOverlay());
    view.dismissAlert();

    // Hidden with its component, gone with its screen.
    view.setHiddenComponentIds({page.id});
    EXPECT_TRUE(QTest::qWaitFor([&] { return live->isHidden(); }));
    view.setHiddenComponentIds({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return live->isVisible(); }));
    // Switching to the empty second screen deletes the widget, so the QPointer turns null.
    view.setCurrentScreenIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return live.isNull(); }));
}
