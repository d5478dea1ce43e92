#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QGraphicsItem;
class QGraphicsObject;
class QGraphicsScene;
class QGraphicsView;

class LiveWidgetHost;

// An item that shows a live widget when it is in a scene whose view has a host. The host offers
// itself to every such item of its scene when it starts or its view changes scene; items that
// enter the scene later look for the host themselves (LiveWidgetHost::forItem).
class LiveWidgetClient
{
public:
    virtual void liveWidgetHostAvailable(LiveWidgetHost &host) = 0;

protected:
    ~LiveWidgetClient() = default;
};

// Puts real widgets over a QGraphicsView where some of its items are: pages and maps cannot be
// painted into a scene, so each registered item gets a child widget of the viewport covering
// the item's bounding rectangle as the view maps it. The widgets follow scrolling, zooming,
// resizing and moving items, are cut where an ancestor clips its children, hide with their
// item, and are deleted when their item is deleted or leaves the scene.
//
// Limitations, as widgets lie over the whole scene: a widget covers the items stacked above its
// item; the item's rotation is not applied (the widget is upright, of the item's size, centred
// where the item's centre is); its opacity applies only in full: an item faded to nothing hides
// its widget, any other opacity shows it opaque.
class LiveWidgetHost : public QObject
{
    Q_OBJECT

public:
    // Called with the view's scale of the item (1 when a scene unit is a pixel) whenever it
    // changes, so that the widget can zoom its content to match.
    using ScaleHandler = std::function<void(double scale)>;

    // A host for `view`, owned by it. A view has at most one host: use install().
    explicit LiveWidgetHost(QGraphicsView *view);
    ~LiveWidgetHost() override;

    // The view's host, made on first use.
    static LiveWidgetHost *install(QGraphicsView *view);
    // The view's host, or null.
    static LiveWidgetHost *of(const QGraphicsView *view);
    // The host of the first view of the item's scene that has one, or null.
    static LiveWidgetHost *forItem(const QGraphicsItem *item);

    QGraphicsView *view() const { return m_view; }

    // Shows `widget` over `item` from now on; the widget becomes a child of the viewport and
    // belongs to the host. A widget the item had before is deleted.
    void attach(QGraphicsObject *item, QWidget *widget, ScaleHandler onScale = {});
    // Deletes the item's widget; nothing when it has none.
    void detach(const QGraphicsObject *item);
    QWidget *widgetFor(const QGraphicsObject *item) const;

    // Brings every widget in step with its item; runs by itself after the view scrolls, is
    // zoomed or resized, and when the scene changes.
    void sync();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement
    {
        QPointer<QGraphicsObject> item;
        QPointer<QWidget> widget;
        ScaleHandler onScale;
        double scale = 0;
    };

    void adoptScene();
    void dropDeletedItems();
    void place(Placement &placement);
    void remove(std::vector<Placement>::iterator placement);

    QGraphicsView *m_view;
    QWidget *m_viewport;
    QPointer<QGraphicsScene> m_scene;
    std::vector<Placement> m_placements;
    bool m_syncing = false;
};
