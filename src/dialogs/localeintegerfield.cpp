/*
 * A line edit that holds an integer value. It commits typed text through the reader on
 * editingFinished and always redisplays the value it kept.
 */
#include "dialogs/localeintegerfield.h"

#include <QEvent>
#include <QLocale>

LocaleIntegerField::LocaleIntegerField(Reader read, QWidget *parent)
    : QLineEdit(parent), m_read(std::move(read))
{
    connect(this, &QLineEdit::editingFinished, this, &LocaleIntegerField::commitPendingEdit);
    display();
}

void LocaleIntegerField::setValue(qint64 value)
{
    m_value = value;
    display();
}

void LocaleIntegerField::commitPendingEdit()
{
    // The reader gets the current value, so text it refuses can leave the value unchanged.
    m_value = m_read(text(), m_value);
    display();
    emit valueCommitted(m_value);
}

void LocaleIntegerField::display()
{
    const QString shown = QLocale().toString(qlonglong(m_value));
    // Skips setText when the shown text already matches, so an accepted edit is not rewritten.
    if (text() != shown)
        setText(shown);
}

void LocaleIntegerField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // Redisplays so digit grouping follows a new locale.
    if (event->type() == QEvent::LocaleChange)
        display();
}
