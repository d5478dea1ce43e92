#pragma once

#include <QLineEdit>

// A whole-number field in the user's locale (digit grouping included). The value is written
// only when an edit is committed (Return, or leaving the field after changing it); text that
// does not read as a number changes nothing and the value is shown again. Qt reads the system
// locale once at start, so a locale changed while the program runs shows from the next start.
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberField(QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    // Shows `value`; emits nothing.
    void setValue(qint64 value);

signals:
    // The user committed a number.
    void valueCommitted(qint64 value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void commit();
    void display();

    qint64 m_value = 0;
};
