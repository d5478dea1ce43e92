#pragma once

#include "common/modeltestsupport.h"

#include "components/componentview.h"

#include <QColor>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <memory>

// A component of `type` and `size` at the origin with the given properties.
inline PlacedComponent componentOf(ComponentType type, Size size, StringMap properties = {})
{
    return PlacedComponent{.componentType = type,
                           .position = {0, 0},
                           .size = size,
                           .properties = std::move(properties),
                           .zIndex = 0};
}

// Renders `item` (placed at `offset` in a scene of `area`, scene units = pixels) on white.
inline QImage render(QGraphicsItem *item, QSizeF area, QPointF offset = {0, 0})
{
    QGraphicsScene scene(QRectF(QPointF(0, 0), area));
    scene.setBackgroundBrush(Qt::white);
    item->setPos(offset);
    scene.addItem(item);
    QImage image(area.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), area), QRectF(QPointF(0, 0), area));
    }
    scene.removeItem(item);
    return image;
}

// True when the two colours differ by at most `tolerance` in each channel.
inline bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline QColor pixel(const QImage &image, double x, double y)
{
    return image.pixelColor(int(x), int(y));
}

// The rectangle covering every pixel that is not white, or an empty one.
inline QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
