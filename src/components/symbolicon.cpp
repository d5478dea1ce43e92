/*
 * Renders a catalogue symbol into a 1× and a 2× pixmap, both added to one QIcon.
 */
#include "components/symbolicon.h"

#include <QPainter>
#include <QPixmap>

QIcon symbolIcon(const QString &name, const QColor &colour, int size, SymbolWeight weight)
{
    if (!SymbolCatalog::shared().contains(name))
        return {};
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        // The 2× pixmap has twice the pixels but the same logical size, so both draw the symbol at
        // `size` centred on size/2.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        SymbolCatalog::shared().draw(&painter, name, size, weight, colour,
                                     QPointF(size / 2.0, size / 2.0));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
