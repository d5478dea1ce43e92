/*
 * Builds a fixed placeholder: a 48-pixel brush in the secondary colour above a medium-weight title
 * and a wrapped, secondary-coloured hint, with stretches above and below keeping the group centred
 * vertically.
 */
#include "inspector/emptypresetsview.h"

#include "components/symbolicon.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyPresetsView::EmptyPresetsView(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->addStretch();

    constexpr int symbolSize = 48;
    auto *symbol = new QLabel(this);
    // The pixmap is rendered once, at the symbol's size, in the secondary colour read when the
    // view is built.
    symbol->setPixmap(
        symbolIcon(QStringLiteral("paintbrush"), WidgetStyle::secondary(this), symbolSize)
            .pixmap(symbolSize, symbolSize));
    column->addWidget(symbol, 0, Qt::AlignHCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    QLabel *title = WidgetStyle::label(L10n::tr("No Style Presets"), this);
    QFont titleFont = WidgetStyle::headlineFont(title->font());
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    texts->addWidget(title, 0, Qt::AlignHCenter);
    QLabel *hint = WidgetStyle::label(
        L10n::tr("Save component styles as presets to quickly apply them to other components"),
        this);
    hint->setFont(WidgetStyle::subheadlineFont(hint->font()));
    // The hint's colour goes through its palette's WindowText role, the one a QLabel draws its
    // text with.
    QPalette secondary = hint->palette();
    secondary.setColor(QPalette::WindowText, WidgetStyle::secondary(this));
    hint->setPalette(secondary);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setWordWrap(true);
    texts->addWidget(hint);
    column->addLayout(texts);
    column->addStretch();
}
