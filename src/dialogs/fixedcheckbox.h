#pragma once

#include <QCheckBox>

// A check box that always shows the state it was built with: clicking it changes nothing.
class FixedCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    FixedCheckBox(const QString &text, bool checked, QWidget *parent = nullptr);

protected:
    void nextCheckState() override {}
};
