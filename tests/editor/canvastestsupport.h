#pragma once

#include "common/modeltestsupport.h"

#include "editor/advancedcanvasview.h"
#include "editor/canvasitems.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"

#include <QApplication>
#include <QMap>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>

inline KioskScreen screenOf(qint64 width, qint64 height)
{
    KioskScreen screen;
    screen.name = "Lobby";
    screen.resolution.width = width;
    screen.resolution.height = height;
    return screen;
}

inline ProjectSettings settingsWith(bool snap, qint64 grid = 20, bool showGrid = true)
{
    ProjectSettings settings;
    settings.snapToGrid = snap;
    settings.gridSize = grid;
    settings.showGrid = showGrid;
    return settings;
}

// Adds up the area of every repaint of a widget.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget *widget) { widget->installEventFilter(this); }

    double area = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                area += double(rect.width()) * rect.height();
        }
        return false;
    }
};

// Stands in for the editor: keeps the state it hands the canvas, answers every report as the
// editor does (selections, moved corners and final sizes go back into that state at once) and
// writes each report, with the resize notifications, into one log in the order they came.
class CanvasFixture
{
public:
    // The view is the page with a margin of 20 unless `viewSize` is given.
    explicit CanvasFixture(KioskScreen screen = screenOf(1024, 768),
                           ProjectSettings settings = settingsWith(false),
                           std::optional<QSize> viewSize = std::nullopt)
    {
        state.screen = screen;
        state.projectSettings = settings;
        view = std::make_unique<AdvancedCanvasView>();
        view->setCallbacks(callbacks());
        for (const QString &name :
             {NotificationNames::componentResizeStarted, NotificationNames::componentResizeEnded})
            tokens.append(NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this, name](const Notification &) { log << name; }));
        tokens.append(NotificationCenter::defaultCenter().addObserver(
            NotificationNames::inspectorSelectionChanged, nullptr,
            [this](const Notification &n) { inspectorNotices.append(n); }));
        // A margin of 20 around the page keeps view pixels on whole scene units at zoom 1.
        view->resize(viewSize.value_or(
            QSize(int(screen.resolution.width) + 40, int(screen.resolution.height) + 40)));
        view->show();
        push();
    }

    ~CanvasFixture()
    {
        for (auto token : tokens)
            NotificationCenter::defaultCenter().removeObserver(token);
    }

    // Adds a component named `name` (for the log) and shows it.
    PlacedComponent add(const QString &name, ComponentType type, Point position, Size size,
                        qint64 zIndex = 0)
    {
        PlacedComponent component{
            .componentType = type, .position = position, .size = size, .zIndex = zIndex};
        names[component.id] = name;
        state.components.append(component);
        push();
        return component;
    }

    void select(const PlacedComponent &component)
    {
        state.selectedComponent = find(component.id);
        push();
    }

    PlacedComponent find(const QUuid &id) const
    {
        for (const auto &component : state.components)
            if (component.id == id)
                return component;
        return {};
    }

    // As the editor gives it: the screen holds the components given beside it.
    void push()
    {
        if (state.screen)
            state.screen->components = state.components;
        view->setState(state);
    }

    DraggableComponentView *viewOf(const PlacedComponent &component) const
    {
        return view->componentView(component.id);
    }

    QPoint at(QPointF scenePoint) const { return view->mapFromScene(scenePoint); }

    void press(QPointF scenePoint) { pressAtPixel(at(scenePoint)); }
    void pressAtPixel(QPoint pixel)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel);
    }
    // A move with the left button held, as the pointer would send it.
    void moveToPixel(QPoint pixel)
    {
        QWidget *viewport = view->viewport();
        QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(viewport->mapToGlobal(pixel)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void moveTo(QPointF scenePoint) { moveToPixel(at(scenePoint)); }
    void release(QPointF scenePoint) { releaseAtPixel(at(scenePoint)); }
    void releaseAtPixel(QPoint pixel)
    {
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel);
    }
    void click(QPointF scenePoint)
    {
        press(scenePoint);
        release(scenePoint);
    }
    // Press, release, the double click and its release, as a real double click arrives.
    void doubleClick(QPointF scenePoint)
    {
        const QPoint pixel = at(scenePoint);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, pixel);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel);
    }
    // Press at `from`, steps to `to`, release there.
    void drag(QPointF from, QPointF to, int steps = 4)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            moveTo(from + (to - from) * double(i) / steps);
        release(to);
    }

    // Drag and drop of `mime` at `scenePoint`: enter, move, drop. Returns whether the drop was
    // accepted.
    bool drop(QMimeData &mime, QPointF scenePoint, Qt::DropActions actions = Qt::CopyAction)
    {
        const QPoint pixel = at(scenePoint);
        QWidget *viewport = view->viewport();
        QDragEnterEvent enter(pixel, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(pixel, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropEvent(QPointF(pixel), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropEvent);
        return dropEvent.isAccepted() && dropEvent.dropAction() == Qt::CopyAction;
    }

    // The log without the text reports of in-place fields, which report their text on showing.
    QStringList logWithoutText() const
    {
        QStringList result;
        for (const QString &line : log)
            if (!line.startsWith("text "))
                result << line;
        return result;
    }

    QString nameOf(const PlacedComponent &component) const
    {
        return names.value(component.id, "?");
    }

    CanvasCallbacks callbacks()
    {
        CanvasCallbacks c;
        c.onComponentSelected = [this](const PlacedComponent &component) {
            log << "select " + nameOf(component);
            if (answers) {
                state.selectedComponent = find(component.id);
                push();
            }
        };
        c.onComponentMoved = [this](const PlacedComponent &component, Point p) {
            log << QString("moved %1 %2,%3").arg(nameOf(component)).arg(p.x).arg(p.y);
            update(component.id, [p](PlacedComponent &stored) { stored.position = p; });
        };
        c.onComponentResized = [this](const PlacedComponent &component, Size s) {
            log << QString("resized %1 %2x%3").arg(nameOf(component)).arg(s.width).arg(s.height);
            update(component.id, [s](PlacedComponent &stored) { stored.size = s; });
        };
        c.onComponentDropped = [this](ComponentType type, Point p) {
            log << QString("dropped %1 %2,%3").arg(rawValue(type)).arg(p.x).arg(p.y);
        };
        c.onDragStart = [this](const PlacedComponent &component) {
            log << "dragStart " + nameOf(component);
        };
        c.onDragEnd = [this](const PlacedComponent &component) {
            log << "dragEnd " + nameOf(component);
        };
        c.onResizeStart = [this](const PlacedComponent &component) {
            log << "resizeStart " + nameOf(component);
        };
        c.onResizeEnd = [this](const PlacedComponent &component) {
            log << "resizeEnd " + nameOf(component);
        };
        c.onTextChanged = [this](const PlacedComponent &component, const QString &text) {
            log << "text " + nameOf(component) + " " + text;
        };
        c.onEditingFinished = [this](const PlacedComponent &component) {
            log << "editingFinished " + nameOf(component);
        };
        c.onTextAreaDoubleClick = [this](const PlacedComponent &component) {
            log << "textAreaEditor " + nameOf(component);
        };
        c.setSelectedComponent = [this](const std::optional<PlacedComponent> &component) {
            log << "setSelected " + (component ? nameOf(*component) : QString("none"));
            if (answers) {
                state.selectedComponent = component;
                push();
            }
        };
        c.setEditingComponentId = [this](const std::optional<QUuid> &id) {
            log << "setEditing " + (id ? names.value(*id, "?") : QString("none"));
            if (answers) {
                state.editingComponentId = id;
                push();
            }
        };
        return c;
    }

    CanvasState state;
    std::unique_ptr<AdvancedCanvasView> view;
    QStringList log;
    QList<Notification> inspectorNotices;
    // Whether the stand-in writes what it is told back into the canvas's state.
    bool answers = true;

private:
    template<typename Change>
    void update(const QUuid &id, Change change)
    {
        if (!answers)
            return;
        for (auto &stored : state.components)
            if (stored.id == id) {
                change(stored);
                if (state.selectedComponent && state.selectedComponent->id == id)
                    state.selectedComponent = stored;
            }
        push();
    }

    QMap<QUuid, QString> names;
    QList<NotificationCenter::Token> tokens;
};
