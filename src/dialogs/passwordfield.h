#pragma once

#include <QLineEdit>

// A masked entry for a password. What is typed never leaves it: it cannot be copied, and the
// cut key does nothing rather than delete the selection without copying it.
class PasswordField : public QLineEdit
{
    Q_OBJECT

public:
    explicit PasswordField(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
