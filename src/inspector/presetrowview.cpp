/*
 * Shows one saved preset as a card row: its name and creation day stacked on the left, then Apply
 * and Delete buttons that run the callbacks given at construction. createdText formats the day
 * with the pattern from dateFormat, which strips the weekday from the locale's long date. Both are
 * static, so they can be used without building a row.
 */
#include "inspector/presetrowview.h"

#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

PresetRowView::PresetRowView(const ComponentStylePreset &preset, std::function<void()> onApply,
                             std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent), m_preset(preset)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_name = new QLabel(preset.name, this);
    // Plain text, so a name containing markup is shown literally.
    m_name->setTextFormat(Qt::PlainText);
    QFont nameFont = WidgetStyle::subheadlineFont(m_name->font());
    nameFont.setWeight(QFont::Medium);
    m_name->setFont(nameFont);
    texts->addWidget(m_name);
    m_date = WidgetStyle::caption(createdText(preset.createdDate), this);
    texts->addWidget(m_date);
    row->addLayout(texts, 1);

    m_apply = new QPushButton(L10n::tr("Apply"), this);
    ProminentButton::apply(m_apply);
    row->addWidget(m_apply);

    m_delete = new QPushButton(L10n::tr("Delete"), this);
    QPalette red = m_delete->palette();
    red.setColor(QPalette::ButtonText, PlatformStyle::red);
    m_delete->setPalette(red);
    row->addWidget(m_delete);

    // With auto-default off, neither button becomes a dialog's default when it takes focus, so
    // Enter does not trigger it there.
    for (QPushButton *button : {m_apply, m_delete})
        button->setAutoDefault(false);
    // The callbacks are moved into the lambdas, which then own them, and the connections live as
    // long as this row.
    connect(m_apply, &QPushButton::clicked, this, [onApply = std::move(onApply)] { onApply(); });
    connect(m_delete, &QPushButton::clicked, this,
            [onDelete = std::move(onDelete)] { onDelete(); });
}

QString PresetRowView::dateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The weekday and the separator that joins it to the rest, wherever the locale puts it.
    static const QRegularExpression leading(QStringLiteral("^\\s*dddd[\\s,،、]*"));
    static const QRegularExpression elsewhere(QStringLiteral("[\\s,،、]*dddd"));
    // Only one of the two patterns is removed. For "dddd, MMMM d, yyyy", the leading pattern takes
    // "dddd, " and leaves "MMMM d, yyyy". For a weekday at the end, the separators before it go
    // with it.
    if (format.contains(leading))
        format.remove(leading);
    else
        format.remove(elsewhere);
    return format.trimmed();
}

QString PresetRowView::createdText(const Instant &date, const QLocale &locale)
{
    // Far enough for any real date, near enough that the milliseconds fit in 64 bits.
    constexpr double limit = 1e14;
    const double seconds = date.secondsSinceReferenceDate;
    QString day;
    // For a non-finite value, or one 1e14 seconds or more from the reference date, the day stays
    // empty and the text reads just "Created ".
    if (std::isfinite(seconds) && std::abs(seconds) < limit)
        day = locale.toString(date.toDateTime().toLocalTime().date(), dateFormat(locale));
    return L10n::tr("Created %1").arg(day);
}

void PresetRowView::paintEvent(QPaintEvent *)
{
    WidgetStyle::paintCard(this, WidgetStyle::controlBackground(this));
}
