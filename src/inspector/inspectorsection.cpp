/*
 * Builds a titled card: a header row with a symbol sized to the caption font's line height, drawn
 * in the accent colour, and a demi-bold subheadline title, followed by an empty layout that
 * callers fill. The whole card is painted on the control background.
 */
#include "inspector/inspectorsection.h"

#include "components/symbolicon.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

InspectorSection::InspectorSection(const QString &title, const QString &icon, QWidget *parent)
    : QWidget(parent), m_title(title), m_icon(icon)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *symbol = new QLabel(this);
    const int symbolSize = QFontMetrics(WidgetStyle::captionFont(font())).height();
    // The pixmap is rendered once, in the accent of the palette at construction; nothing in the
    // class redraws it afterwards.
    symbol->setPixmap(
        symbolIcon(icon, WidgetStyle::accent(this), symbolSize).pixmap(symbolSize, symbolSize));
    header->addWidget(symbol);
    QLabel *heading = WidgetStyle::label(title, this);
    QFont headingFont = WidgetStyle::subheadlineFont(heading->font());
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    header->addWidget(heading);
    header->addStretch();
    column->addLayout(header);

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_content);
}

void InspectorSection::paintEvent(QPaintEvent *)
{
    WidgetStyle::paintCard(this, WidgetStyle::controlBackground(this));
}
