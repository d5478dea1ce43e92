/*
 * Paints a rounded square with a bold caption. When active it is filled with the accent colour and
 * scaled by 1.05; otherwise it is outlined in faint grey. setActive repaints only on a change, and
 * nothing in the button flips the state itself.
 */
#include "inspector/widgets/styletogglebutton.h"

#include "widgets/widgetstyle.h"

#include <QPainter>
#include <QPainterPath>

StyleToggleButton::StyleToggleButton(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setAccessibleName(title);
    // Tab focus only, so a click does not move keyboard focus.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Fixed at the 30 × 30 hint, so layouts cannot stretch it.
    setFixedSize(sizeHint());
}

void StyleToggleButton::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

QSize StyleToggleButton::sizeHint() const
{
    // Room for the 1.05 scale of the active state.
    return QSize(30, 30);
}

void StyleToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = m_active ? 1.05 : 1.0;
    const QPointF centre = QRectF(rect()).center();
    // Scaling about the centre: 28 × 1.05 = 29.4 pixels, still inside the 30-pixel widget.
    painter.translate(centre);
    painter.scale(scale, scale);
    const QRectF square(-14, -14, 28, 28);
    QPainterPath shape;
    // Inset by half the 1.5-pixel pen, so the stroke stays within the 28-pixel square.
    shape.addRoundedRect(square.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    const QColor accent = WidgetStyle::accent(this);
    if (m_active)
        painter.fillPath(shape, accent);
    QColor outline = m_active ? accent : QColor(0x80, 0x80, 0x80);
    // The inactive outline is mid-grey at 30% opacity, whatever the palette.
    if (!m_active)
        outline.setAlphaF(0.3);
    painter.setPen(QPen(outline, 1.5));
    painter.drawPath(shape);
    QFont font = WidgetStyle::captionFont(this->font());
    font.setBold(true);
    painter.setFont(font);
    // White caption on the accent fill when active; the palette's window text otherwise.
    painter.setPen(m_active ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    painter.drawText(square, Qt::AlignCenter, text());
}
