/*
 * Draws the icon from a fixed list of rounded rectangles laid out in a 128-unit design box. paint
 * scales that box to the largest square that fits the target, centres it, and fills the shapes in
 * list order, so later shapes cover earlier ones. pixmap renders the same drawing into a
 * transparent pixmap that follows the device pixel ratio.
 */
#include "app/applicationicon.h"

#include <QPainter>

#include <algorithm>

namespace {

struct Shape
{
    QRectF rect; // in the 128 × 128 design box
    qreal radius;
    QRgb colour;
};

const Shape shapes[] = {
    {{8, 8, 112, 112}, 24, 0xFF1F7BF2},  {{58, 94, 12, 12}, 0, 0xFFCFE0FF},
    {{42, 104, 44, 7}, 3.5, 0xFFFFFFFF}, {{34, 18, 60, 80}, 7, 0xFFFFFFFF},
    {{39, 23, 50, 70}, 3, 0xFF0B2A55},   {{44, 28, 40, 8}, 2, 0xFFFFCC00},
    {{44, 41, 18, 18}, 3, 0xFF5AC8FA},   {{66, 41, 18, 18}, 3, 0xFF34C759},
    {{44, 63, 18, 18}, 3, 0xFFFF9500},   {{66, 63, 18, 18}, 3, 0xFFFF3B30},
    {{44, 85, 40, 3}, 1.5, 0xFF5AC8FA},
};

constexpr qreal designSize = 128;

} // namespace

void ApplicationIcon::paint(QPainter &painter, const QRectF &target)
{
    // A 200 × 100 target gives side 100; the square is centred, so its left edge is at x 50.
    const qreal side = std::min(target.width(), target.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(target.center() - QPointF(side, side) / 2);
    // In that example the scale is 100 / 128, so the design box's 8-unit margin becomes 6.25
    // pixels.
    painter.scale(side / designSize, side / designSize);
    for (const Shape &shape : shapes) {
        painter.setBrush(QColor::fromRgba(shape.colour));
        painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
    }
    painter.restore();
}

QPixmap ApplicationIcon::pixmap(int side, qreal devicePixelRatio)
{
    // Side 32 at ratio 1.5 gives 48 device pixels; a zero or negative result is clamped to 1, so
    // the pixmap always has at least one pixel.
    const int pixels = std::max(1, qRound(side * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    // With the pixel ratio set, the painter works in device-independent pixels, so the target is
    // `side` units and not `pixels`.
    paint(painter, QRectF(0, 0, side, side));
    return pixmap;
}
