/*
 * Builds the application's labels, fonts and colours. Every label starts from label, which sets
 * plain text. The styled variants then replace the font with one derived from the label's own font
 * by scaled, and some add a palette role, word wrap or a style sheet. Colours are read from the
 * given widget's palette, and paintCard fills a widget as a rounded card.
 */
#include "widgets/widgetstyle.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace WidgetStyle {

namespace {

// A font sized in points scales its point size; a font sized in pixels scales its pixel size,
// floored at 1. Example: 13 pt times 10/13 gives 10 pt. The weight is always set, so a bold base
// becomes Normal unless a weight is given.
QFont scaled(const QFont &base, double factor, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    font.setWeight(weight);
    return font;
}

// The font function receives the label's current font, so the scaling starts from what the label
// inherited from its parent.
QLabel *styled(const QString &text, QWidget *parent, QFont (*font)(const QFont &))
{
    auto *result = label(text, parent);
    result->setFont(font(result->font()));
    return result;
}

} // namespace

QFont captionFont(const QFont &base)
{
    return scaled(base, 10.0 / 13.0);
}

// A 13 pt base gives 9.5 pt.
QFont caption2Font(const QFont &base)
{
    return scaled(base, 9.5 / 13.0);
}

QFont subheadlineFont(const QFont &base)
{
    return scaled(base, 11.0 / 13.0);
}

QFont headlineFont(const QFont &base)
{
    // Same size, DemiBold weight.
    return scaled(base, 1.0, QFont::DemiBold);
}

QFont title2Font(const QFont &base)
{
    return scaled(base, 17.0 / 13.0);
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    return result;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *result = styled(text, parent, captionFont);
    result->setForegroundRole(QPalette::PlaceholderText);
    return result;
}

QLabel *hint(const QString &text, QWidget *parent)
{
    QLabel *result = styled(text, parent, caption2Font);
    result->setForegroundRole(QPalette::PlaceholderText);
    result->setWordWrap(true);
    return result;
}

QLabel *warning(const QString &text, QWidget *parent)
{
    QLabel *result = styled(text, parent, caption2Font);
    // A style sheet keeps the colour whatever palette the containers pass down.
    result->setStyleSheet(QStringLiteral("QLabel { color: #FF9500; }"));
    result->setWordWrap(true);
    return result;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    QLabel *result = label(text, parent);
    // Uses Medium weight rather than subheadlineFont, which would give Normal weight at the same
    // 11/13 size.
    result->setFont(scaled(result->font(), 11.0 / 13.0, QFont::Medium));
    return result;
}

QWidget *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QColor accent(const QWidget *widget)
{
    return widget->palette().color(QPalette::Highlight);
}

QColor secondary(const QWidget *widget)
{
    return widget->palette().color(QPalette::PlaceholderText);
}

// AlternateBase is the card fill and Base the text field fill, so both follow the theme's palette.
QColor controlBackground(const QWidget *widget)
{
    return widget->palette().color(QPalette::AlternateBase);
}

QColor textBackground(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

void paintCard(QWidget *widget, const QColor &fill)
{
    // Opens a painter on the widget, so it works only during that widget's paintEvent.
    // Antialiasing smooths the 8-pixel corners, and the path is only filled, never outlined.
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(widget->rect()), 8, 8);
    painter.fillPath(card, fill);
}

} // namespace WidgetStyle
