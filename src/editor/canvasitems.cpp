/*
 * Paints the grid dots of a page's exposed part. The exposed rectangle, widened by the dot radius,
 * becomes column and row ranges through `gridIndices`, and a disc is drawn at each column × row
 * crossing.
 */
#include "editor/canvasitems.h"

#include "components/platformstyle.h"
#include "editor/canvasgeometry.h"

#include <QPainter>

qint64 GridBackground::paint(QPainter *painter, const QRectF &exposed, QSizeF page, double spacing)
{
    constexpr double radius = 1;
    // The widening by the radius keeps a dot whose centre lies just outside `exposed` but whose
    // disc reaches into it.
    const auto columns = CanvasGeometry::gridIndices(spacing, page.width(), exposed.left() - radius,
                                                     exposed.right() + radius);
    const auto rows = CanvasGeometry::gridIndices(spacing, page.height(), exposed.top() - radius,
                                                  exposed.bottom() + radius);
    // This returns before touching the painter when nothing shows, as with an exposed area off the
    // page or a spacing below 1.
    if (columns.count() == 0 || rows.count() == 0)
        return 0;
    // `save` and `restore` keep the hint, pen and brush set here from reaching the caller's later
    // painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(PlatformStyle::withAlpha(PlatformStyle::blue, 0.4));
    for (qint64 column = columns.first; column <= columns.last; ++column) {
        // Count times spacing: adding the spacing up would let the error grow along the page.
        const double x = double(column) * spacing;
        for (qint64 row = rows.first; row <= rows.last; ++row) {
            const double y = double(row) * spacing;
            painter->drawEllipse(QRectF(x - radius, y - radius, 2 * radius, 2 * radius));
        }
    }
    painter->restore();
    // This equals the number of discs drawn, for example 6 columns × 4 rows = 24.
    return columns.count() * rows.count();
}
