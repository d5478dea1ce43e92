/*
 * Builds one settings form row. makeTitle makes the fixed-width, wrapping title label, and the
 * constructor puts that title and the caller's control side by side in a row with no margins.
 */
#include "dialogs/settingsrow.h"

#include "components/platformstyle.h"

#include <QHBoxLayout>
#include <QLabel>

QLabel *SettingsRow::makeTitle(const QString &title, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The fixed width keeps the titles of stacked rows in one column, so every control starts at
    // the same x: 120 for the title plus 12 of spacing.
    label->setFixedWidth(titleWidth);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(PlatformStyle::widgetFont(label->font(), PlatformStyle::TextStyle::subheadline,
                                             QFont::Medium));
    return label;
}

SettingsRow::SettingsRow(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent), m_title(makeTitle(title, this)), m_content(content)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_title, 0, Qt::AlignTop);
    content->setParent(this);
    // A control that cannot grow stays at the left edge instead of being centred in the space.
    const bool grows = content->maximumWidth() >= QWIDGETSIZE_MAX &&
                       (content->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag);
    // Stretch 1 gives the control all the width the title leaves. Without AlignLeft, a control of
    // fixed width, such as an 80-pixel field, would sit centred in that space.
    row->addWidget(content, 1, grows ? Qt::AlignTop : Qt::AlignTop | Qt::AlignLeft);
}
