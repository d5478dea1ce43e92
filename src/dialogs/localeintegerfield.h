#pragma once

#include <QLineEdit>

#include <functional>

// A whole-number field in the user's locale. The value changes only when an edit is committed
// (Return, leaving the field, or commitPendingEdit() before the form's action runs); `read`
// decides what the committed text makes of the value, and the field then shows the value again,
// so text that was refused is replaced by the value it kept.
class LocaleIntegerField : public QLineEdit
{
    Q_OBJECT

public:
    // The new value for committed text in the default locale, given the current value.
    using Reader = std::function<qint64(const QString &text, qint64 current)>;

    explicit LocaleIntegerField(Reader read, QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    // Shows `value`; emits nothing.
    void setValue(qint64 value);
    void commitPendingEdit();

signals:
    // The user committed text; `value` is what the reader made of it.
    void valueCommitted(qint64 value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void display();

    Reader m_read;
    qint64 m_value = 0;
};
