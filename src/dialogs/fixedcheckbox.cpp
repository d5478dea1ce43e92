/*
 * Sets the starting state once; the empty nextCheckState override keeps clicks from changing it.
 */
#include "dialogs/fixedcheckbox.h"

FixedCheckBox::FixedCheckBox(const QString &text, bool checked, QWidget *parent)
    : QCheckBox(text, parent)
{
    setChecked(checked);
}
