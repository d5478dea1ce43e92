/*
 * Builds the inspector's placeholder for when no project is open: a centred column of a document
 * symbol, a demi-bold title and a wrapped description, over a text-background fill painted on each
 * repaint.
 */
#include "inspector/noprojectview.h"

#include "components/symbolicon.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

NoProjectView::NoProjectView(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The zero bottom margin, together with the stretch added last, lets the spare height collect
    // below the message, so the column stays 48 points from the top.
    column->setContentsMargins(16, 48, 16, 0);
    column->setSpacing(8);

    auto *symbol = new QLabel(this);
    symbol->setPixmap(
        symbolIcon(QStringLiteral("doc.text"), WidgetStyle::secondary(this), 40).pixmap(40, 40));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    QLabel *title = WidgetStyle::label(L10n::tr("No Project Open"), this);
    title->setFont(WidgetStyle::title2Font(title->font()));
    // The font is read back after title2Font is applied, so the weight is set on the styled font
    // and its size is kept.
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *description = WidgetStyle::label(
        L10n::tr("Open an Stallora Project to view and edit its properties"), this);
    description->setForegroundRole(QPalette::PlaceholderText);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addStretch();
}

void NoProjectView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), WidgetStyle::textBackground(this));
}
