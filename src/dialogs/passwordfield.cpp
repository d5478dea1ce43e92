#include "dialogs/passwordfield.h"

#include <QKeyEvent>

PasswordField::PasswordField(QWidget *parent) : QLineEdit(parent)
{
    // The masked mode already leaves copy and cut out of the context menu and refuses drags.
    setEchoMode(QLineEdit::Password);
}

void PasswordField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
