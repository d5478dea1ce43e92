#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// The application's icon, drawn from the same shapes as the installed stallora.svg: a kiosk on a
// blue tile. Painting it keeps it sharp at every size without an SVG reader.
class ApplicationIcon
{
public:
    // Fits the icon, square, into the centre of `target`.
    static void paint(QPainter &painter, const QRectF &target);
    // A transparent pixmap of `side` × `side` device-independent pixels.
    static QPixmap pixmap(int side, qreal devicePixelRatio = 1);
};
