/*
 * Builds the inspector's header card: a fixed-width symbol label beside a title stacked over a
 * caption, all filled in through setContent, which the constructor also calls. The symbol is
 * rendered from the icon name at the height of the title-2 font in the accent colour, and it is
 * rebuilt whenever the palette changes so it keeps following the accent. The card behind it is
 * painted with the accent at one tenth opacity.
 */
#include "inspector/inspectorcontextheader.h"

#include "components/symbolicon.h"
#include "widgets/widgetstyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

InspectorContextHeader::InspectorContextHeader(const QString &icon, const QString &title,
                                               const QString &detail, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    m_symbol = new QLabel(this);
    m_symbol->setFixedWidth(28);
    m_symbol->setAlignment(Qt::AlignCenter);
    row->addWidget(m_symbol);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = WidgetStyle::label(QString(), this);
    QFont titleFont = WidgetStyle::headlineFont(m_title->font());
    titleFont.setWeight(QFont::Medium);
    m_title->setFont(titleFont);
    lines->addWidget(m_title);
    m_detail = WidgetStyle::caption(QString(), this);
    lines->addWidget(m_detail);
    row->addLayout(lines);
    row->addStretch();

    setContent(icon, title, detail);
}

void InspectorContextHeader::setContent(const QString &icon, const QString &title,
                                        const QString &detail)
{
    // The symbol is rendered again when the name changes, and also while no pixmap exists yet.
    // That way the constructor's first call draws it even when the icon name equals the initially
    // empty m_icon.
    if (icon != m_icon || m_symbol->pixmap().isNull()) {
        m_icon = icon;
        updateSymbol();
    }
    // Text is set only when it differs, so repeated refreshes with the same content cause no
    // relayout.
    if (m_title->text() != title)
        m_title->setText(title);
    if (m_detail->text() != detail)
        m_detail->setText(detail);
}

QString InspectorContextHeader::title() const
{
    return m_title->text();
}

QString InspectorContextHeader::detail() const
{
    return m_detail->text();
}

void InspectorContextHeader::updateSymbol()
{
    // The pixmap is square, with its side equal to the line height of the title-2 variant of this
    // widget's font.
    const int size = QFontMetrics(WidgetStyle::title2Font(font())).height();
    m_symbol->setPixmap(symbolIcon(m_icon, WidgetStyle::accent(this), size).pixmap(size, size));
}

void InspectorContextHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A palette change can alter the accent, so the pixmap drawn in the old colour is rendered
    // anew.
    if (event->type() == QEvent::PaletteChange)
        updateSymbol();
}

void InspectorContextHeader::paintEvent(QPaintEvent *)
{
    QColor tint = WidgetStyle::accent(this);
    tint.setAlphaF(0.1);
    WidgetStyle::paintCard(this, tint);
}
