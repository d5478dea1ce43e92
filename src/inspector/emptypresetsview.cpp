#include "inspector/emptypresetsview.h"

#include "components/symbolicon.h"
#include "platform/l10n.h"
#include "widgets/inspectorstyle.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyPresetsView::EmptyPresetsView(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->addStretch();

    constexpr int symbolSize = 48;
    auto *symbol = new QLabel(this);
    symbol->setPixmap(
        symbolIcon(QStringLiteral("paintbrush"), InspectorStyle::secondary(this), symbolSize)
            .pixmap(symbolSize, symbolSize));
    column->addWidget(symbol, 0, Qt::AlignHCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    QLabel *title = InspectorStyle::label(L10n::tr("No Style Presets"), this);
    QFont titleFont = InspectorStyle::headlineFont(title->font());
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    texts->addWidget(title, 0, Qt::AlignHCenter);
    QLabel *hint = InspectorStyle::label(
        L10n::tr("Save component styles as presets to quickly apply them to other components"),
        this);
    hint->setFont(InspectorStyle::subheadlineFont(hint->font()));
    QPalette secondary = hint->palette();
    secondary.setColor(QPalette::WindowText, InspectorStyle::secondary(this));
    hint->setPalette(secondary);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setWordWrap(true);
    texts->addWidget(hint);
    column->addLayout(texts);
    column->addStretch();
}
