/*
 * Paints a kiosk screen as a page with the proportions of its resolution, centred in the widget.
 * The page has a soft shadow, its background colour and a caption giving the screen name and the
 * resolution name.
 */
#include "app/screenpageview.h"

#include "model/colour.h"

#include <QPainter>
#include <QPalette>

namespace {
constexpr int margin = 32;
}

ScreenPageView::ScreenPageView(const KioskScreen &screen, QWidget *parent)
    : QWidget(parent), m_screen(screen)
{
    setAutoFillBackground(true);
    QPalette workspace = palette();
    workspace.setColor(QPalette::Window, QColor(0xE6, 0xE6, 0xE6));
    setPalette(workspace);
}

QRectF ScreenPageView::pageRect() const
{
    // Dimensions below 1 are clamped to 1, so scaling never works on an empty size.
    const QSizeF page(double(qMax<qint64>(1, m_screen.resolution.width)),
                      double(qMax<qint64>(1, m_screen.resolution.height)));
    // A 1920×1080 screen in an 864×600 view gets room of 800×536, is shown at 800×450, and is
    // placed at (32, 75).
    const QSizeF room(qMax(1, width() - 2 * margin), qMax(1, height() - 2 * margin));
    const QSizeF shown = page.scaled(room, Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void ScreenPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page = pageRect();
    // A translucent copy 3 px lower is drawn before the page, so it shows as a shadow along the
    // bottom edge.
    painter.fillRect(page.translated(0, 3), QColor(0, 0, 0, 40));
    // A background string that Colour::fromHex cannot read falls back to the fixed Colour{1, 1, 1,
    // 1}.
    const QColor background =
        Colour::fromHex(m_screen.background.color).value_or(Colour{1, 1, 1, 1}).toQColor();
    painter.fillRect(page, background);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(page.adjusted(0, 0, 0, -12), Qt::AlignHCenter | Qt::AlignBottom,
                     m_screen.name + QStringLiteral(" \u2014 ") + m_screen.resolution.name);
}
