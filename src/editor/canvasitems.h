#pragma once

#include "editor/canvascontentview.h"
#include "editor/canvastypes.h"
#include "editor/draggablecomponentview.h"
#include "editor/selectionoverlayview.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

// What the items of a page need from the canvas that shows them.
class CanvasSession
{
public:
    // Calls a report through a copy: the editor may hand the canvas new callbacks while it runs.
    template<typename Function, typename... Args>
    static void report(const Function &function, const Args &...args)
    {
        if (Function copy = function)
            copy(args...);
    }

    virtual const CanvasState &canvasState() const = 0;
    virtual const CanvasCallbacks &callbacks() const = 0;
    // The canvas's move flag, shared by every component of the page.
    virtual bool isDragging() const = 0;
    virtual void setDragging(bool dragging) = 0;
    // The two selections the page writes back; the canvas shows the written value unless the
    // editor answered the write with a state of its own.
    virtual void writeSelectedComponent(const std::optional<PlacedComponent> &component) = 0;
    virtual void writeEditingComponentId(const std::optional<QUuid> &id) = 0;
    // The page made views for components it had not shown yet.
    virtual void componentViewsAdded() = 0;
    // A component view moved from `before` (scene units), or is about to look different.
    virtual void componentMoved(const DraggableComponentView &view, const QRectF &before) = 0;
    virtual void componentRestyling(const DraggableComponentView &view) = 0;

protected:
    ~CanvasSession() = default;
};

// The dot grid over the page: one small disc at every k·g, m·g inside the page, dots on the
// right and bottom edges included.
struct GridBackground
{
    // Paints the dots whose disc meets `exposed` and returns how many it painted.
    static qint64 paint(QPainter *painter, const QRectF &exposed, QSizeF page, double spacing);
};
