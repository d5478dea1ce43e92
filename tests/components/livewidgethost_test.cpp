#include "componenttestsupport.h"

#include "components/livecomponentview.h"
#include "components/livewidgethost.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A bare item of 200 × 100 scene units.
class FrameItem : public QGraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 200, 100); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

// A component view that wants a plain widget in the preview.
class LiveProbe : public LiveComponentView
{
public:
    explicit LiveProbe(bool preview)
        : LiveComponentView(
              {.component = componentOf(ComponentType::map, {200, 100}), .isPreviewMode = preview})
    {
        prepare(nullptr);
    }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    int made = 0;

protected:
    void prepare(const ComponentViewInputs *) override
    {
        setPaintBounds(frame());
        refreshLiveWidget();
    }
    bool wantsLiveWidget() const override { return inputs().isPreviewMode; }
    QWidget *makeLiveWidget() override
    {
        ++made;
        return new QWidget;
    }
    void updateLiveWidget(QWidget *) override {}
    void scaleLiveWidget(QWidget *, double) override {}
};

class LiveWidgetHostTest : public ::testing::Test
{
protected:
    LiveWidgetHostTest() : scene(0, 0, 1000, 800), view(&scene)
    {
        view.resize(400, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Where the view shows the item's frame, upright: what its widget must cover.
    QRect expectedRect(const QGraphicsItem &item) const
    {
        const QRectF frame = item.boundingRect();
        const QPointF centre = item.mapToScene(frame.center());
        const double scale = view.transform().m11();
        const QPointF half(frame.width() / 2, frame.height() / 2);
        const QPointF topLeft = view.mapFromScene(centre) - half * scale;
        const QPointF bottomRight = view.mapFromScene(centre) + half * scale;
        return QRect(topLeft.toPoint(), bottomRight.toPoint() - QPoint(1, 1));
    }

    bool covers(QWidget *widget, const QGraphicsItem &item) const
    {
        return QTest::qWaitFor(
            [&] { return widget->isVisible() && widget->geometry() == expectedRect(item); });
    }

    QGraphicsScene scene;
    QGraphicsView view;
};

} // namespace

TEST_F(LiveWidgetHostTest, AWidgetCoversItsItemWhereverTheViewShowsIt)
{
    auto *item = new FrameItem;
    item->setPos(100, 50);
    scene.addItem(item);
    LiveWidgetHost *host = LiveWidgetHost::install(&view);
    EXPECT_EQ(LiveWidgetHost::install(&view), host);
    QList<double> scales;
    QPointer<QWidget> widget = new QWidget;
    host->attach(item, widget, [&](double scale) { scales << scale; });
    EXPECT_EQ(widget->parentWidget(), view.viewport());
    EXPECT_EQ(host->widgetFor(item), widget);
    ASSERT_TRUE(covers(widget, *item));
    EXPECT_EQ(scales, QList<double>{1});

    view.scale(2, 2);
    ASSERT_TRUE(covers(widget, *item));
    EXPECT_EQ(scales, QList<double>({1, 2}));
    view.horizontalScrollBar()->setValue(150);
    view.verticalScrollBar()->setValue(90);
    ASSERT_TRUE(covers(widget, *item));
    view.resize(300, 250);
    ASSERT_TRUE(covers(widget, *item));
    item->setPos(300, 200);
    ASSERT_TRUE(covers(widget, *item));
    // A turned item keeps an upright widget of its size around the same centre.
    item->setTransformOriginPoint(item->boundingRect().center());
    item->setRotation(30);
    ASSERT_TRUE(covers(widget, *item));
    EXPECT_EQ(widget->size(), QSize(400, 200));

    item->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->isHidden(); }));
    item->show();
    ASSERT_TRUE(covers(widget, *item));
    item->setOpacity(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->isHidden(); }));
    item->setOpacity(0.5);
    ASSERT_TRUE(covers(widget, *item));

    delete item;
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); }));
}

TEST_F(LiveWidgetHostTest, AnAncestorThatClipsItsChildrenCutsTheWidget)
{
    auto *page = new QGraphicsRectItem(0, 0, 300, 200);
    page->setPen(Qt::NoPen);
    page->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    scene.addItem(page);
    auto *item = new FrameItem;
    item->setParentItem(page);
    item->setPos(200, 150);
    LiveWidgetHost *host = LiveWidgetHost::install(&view);
    QPointer<QWidget> widget = new QWidget;
    host->attach(item, widget);
    ASSERT_TRUE(covers(widget, *item));
    // Only the item's top left 100 x 50 lies on the page.
    EXPECT_EQ(widget->mask(), QRegion(0, 0, 100, 50));

    item->setPos(400, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget->isHidden(); }));
    item->setPos(50, 50);
    ASSERT_TRUE(covers(widget, *item));
    EXPECT_EQ(widget->mask(), QRegion(0, 0, 200, 100));
    page->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    view.viewport()->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget->mask().isEmpty(); }));
}

TEST_F(LiveWidgetHostTest, ItemsAndTheHostFindEachOtherInEitherOrder)
{
    // Before the host: offered one when the host starts.
    auto *early = new LiveProbe(true);
    scene.addItem(early);
    EXPECT_EQ(early->liveWidget(), nullptr);
    LiveWidgetHost::install(&view);
    ASSERT_NE(early->liveWidget(), nullptr);

    // After it, inside another item: finds the host on entering the scene.
    auto *holder = new QGraphicsRectItem(0, 0, 10, 10);
    holder->setPos(400, 300);
    auto *late = new LiveProbe(true);
    late->setParentItem(holder);
    scene.addItem(holder);
    QPointer<QWidget> lateWidget = late->liveWidget();
    ASSERT_NE(lateWidget, nullptr);
    EXPECT_TRUE(covers(lateWidget, *late));

    // On the canvas there is nothing live.
    auto *canvas = new LiveProbe(false);
    scene.addItem(canvas);
    EXPECT_EQ(canvas->liveWidget(), nullptr);

    // Leaving the scene takes the widget away; coming back makes a new one.
    scene.removeItem(holder);
    EXPECT_EQ(late->liveWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lateWidget.isNull(); }));
    scene.addItem(holder);
    EXPECT_NE(late->liveWidget(), nullptr);
    EXPECT_EQ(late->made, 2);

    // Another scene in the view: the old scene's widgets go, the new scene's items get theirs.
    QPointer<QWidget> earlyWidget = early->liveWidget();
    QGraphicsScene other(0, 0, 500, 500);
    auto *newcomer = new LiveProbe(true);
    other.addItem(newcomer);
    view.setScene(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newcomer->liveWidget() != nullptr; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return earlyWidget.isNull(); }));
    view.setScene(&scene);
}

// Closing the preview destroys its view while the live widgets still lie on the viewport; the
// viewport reports events until it goes, when the view is only part-way a widget. Under the
// undefined-behaviour sanitizer asking the half-destroyed view for its viewport is an error.
TEST(LiveWidgetHostLifetime, DestroyingTheViewTakesTheWidgetsAndTheHostWithIt)
{
    QGraphicsScene scene(0, 0, 1000, 800);
    auto *view = new QGraphicsView(&scene);
    view->resize(400, 300);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    auto *item = new FrameItem;
    scene.addItem(item);
    QPointer<LiveWidgetHost> host = LiveWidgetHost::install(view);
    host->attach(item, new QWidget);
    QPointer<QWidget> widget = host->widgetFor(item);
    auto *probe = new LiveProbe(true);
    scene.addItem(probe);
    QPointer<QWidget> probeWidget = probe->liveWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(probeWidget, nullptr);
    QTest::qWait(20);

    delete view;
    EXPECT_TRUE(host.isNull());
    EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(probeWidget.isNull());

    // The scene outlives the view: its changes reach no host any more.
    item->setPos(30, 30);
    probe->setPos(60, 60);
    QTest::qWait(20);
    EXPECT_EQ(LiveWidgetHost::forItem(item), nullptr);
}
