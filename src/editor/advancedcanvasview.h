#pragma once

#include "editor/canvastypes.h"

#include <QGraphicsView>

#include <memory>

class CanvasContentView;
class DraggableComponentView;
class EmptyCanvasView;

// The surface on which one screen is edited: the page (the screen's resolution, in screen
// units) with its background and components, the dot grid, selection, moves, resizes, in-place
// editing and drops. The view expands to the space it is given and centres the page, scaled by
// the zoom. It never writes the document: it reports through its callbacks.
class AdvancedCanvasView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit AdvancedCanvasView(QWidget *parent = nullptr);
    ~AdvancedCanvasView() override;

    void setCallbacks(CanvasCallbacks callbacks);
    // Takes the editor's current state. Showing a screen with another identifier starts the
    // canvas afresh (no move in progress, grid taken from the settings); otherwise only what
    // changed is updated, component by component. `changedIds`, when given: the components are
    // those of the state shown but for these, changed, added or removed, with the others in
    // their order; the others are not compared.
    void setState(const CanvasState &state,
                  const std::optional<QList<QUuid>> &changedIds = std::nullopt);
    // The state as last taken, but for the components (of the state and of its screen): the
    // page keeps those (see shownScreen()).
    const CanvasState &state() const;
    // The screen shown, with its components as laid out; none while no screen is shown.
    std::optional<KioskScreen> shownScreen() const;

    // The scale of the page; 1 shows one screen unit as one pixel.
    void setZoom(double zoom);
    double zoom() const;

    // True between the first step of a move and its end.
    bool isDragging() const;

    // What is shown: the page while a screen is given, else the placeholder.
    CanvasContentView *page() const;
    EmptyCanvasView *placeholder() const;
    // The view of the component with `id`, or null.
    DraggableComponentView *componentView(const QUuid &id) const;
    // The component view a click at the viewport's `pixel` lands on, or null.
    DraggableComponentView *componentViewAt(QPoint pixel) const;
    // Whether the grid is drawn and its spacing, as the settings last gave them.
    bool showsGrid() const;
    double gridSpacing() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The scene area a click at the viewport's `pixel` lands on.
    QRectF clickArea(QPoint pixel) const;

    struct Private;
    std::unique_ptr<Private> d;
};
