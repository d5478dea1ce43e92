/*
 * A toggle row uses SettingsRow's title label beside a checkbox with no text. Clicks are forwarded
 * as toggled, while setOn changes the state with signals blocked.
 */
#include "dialogs/settingstoggle.h"

#include "dialogs/settingsrow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

SettingsToggle::SettingsToggle(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(SettingsRow::makeTitle(title, this)), m_checkBox(new QCheckBox(this))
{
    // The checkbox has no text of its own, so the title serves as its accessible name.
    m_checkBox->setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addWidget(m_checkBox, 1, Qt::AlignVCenter | Qt::AlignLeft);
    // clicked comes only from user interaction, not from setChecked in code, so only the user's
    // changes reach toggled.
    connect(m_checkBox, &QCheckBox::clicked, this, &SettingsToggle::toggled);
}

bool SettingsToggle::isOn() const
{
    return m_checkBox->isChecked();
}

void SettingsToggle::setOn(bool on)
{
    const QSignalBlocker blocker(m_checkBox);
    m_checkBox->setChecked(on);
}
