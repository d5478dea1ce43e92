/*
 * Shown when no component is selected: between two stretches, which centre it vertically, it
 * stacks a 48-pixel symbol in a muted secondary colour, a medium-weight headline and a
 * word-wrapped hint, all on the text background.
 */
#include "inspector/modernemptyinspectorcontent.h"

#include "components/symbolicon.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ModernEmptyInspectorContent::ModernEmptyInspectorContent(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addStretch();

    auto *symbol = new QLabel(this);
    QColor colour = WidgetStyle::secondary(this);
    // Scales the existing alpha rather than replacing it: opaque becomes 0.6, and 0.5 becomes 0.3.
    colour.setAlphaF(colour.alphaF() * 0.6);
    symbol->setPixmap(symbolIcon(QStringLiteral("slider.horizontal.3"), colour, 48).pixmap(48, 48));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(12);
    QLabel *title = WidgetStyle::label(L10n::tr("No Component Selected"), this);
    QFont titleFont = WidgetStyle::headlineFont(title->font());
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    texts->addWidget(title);
    QLabel *description = WidgetStyle::label(
        L10n::tr("Click on any component on a screen canvas to view and edit its properties"),
        this);
    description->setFont(WidgetStyle::subheadlineFont(description->font()));
    // The placeholder-text role gives the hint a dimmer colour than the title.
    description->setForegroundRole(QPalette::PlaceholderText);
    description->setAlignment(Qt::AlignCenter);
    // Wrapping lets the long hint fit narrow palette widths instead of forcing the palette wider.
    description->setWordWrap(true);
    texts->addWidget(description);
    column->addLayout(texts);
    column->addStretch();
}

void ModernEmptyInspectorContent::paintEvent(QPaintEvent *)
{
    // Fills the whole rectangle with the text background, with no card or rounded corners.
    QPainter(this).fillRect(rect(), WidgetStyle::textBackground(this));
}
