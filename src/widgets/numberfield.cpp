/*
 * Keeps a whole number behind a line edit. setValue and locale changes only show m_value again.
 * commit runs on editingFinished, parses the text and, when it reads, stores and emits the number.
 */
#include "widgets/numberfield.h"

#include <QEvent>
#include <QLocale>

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    setFixedWidth(60);
    connect(this, &QLineEdit::editingFinished, this, &NumberField::commit);
    display();
}

void NumberField::setValue(qint64 value)
{
    m_value = value;
    display();
}

void NumberField::display()
{
    const QString text = QLocale().toString(qlonglong(m_value));
    // Setting the same text again would reset the cursor and selection, so it is skipped.
    if (this->text() != text)
        setText(text);
}

void NumberField::commit()
{
    bool ok = false;
    const qlonglong parsed = QLocale().toLongLong(text().trimmed(), &ok);
    if (!ok) {
        display();
        return;
    }
    m_value = parsed;
    display();
    emit valueCommitted(parsed);
}

void NumberField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        display();
}
