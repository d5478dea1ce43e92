#pragma once

#include <QObject>

// Prints "first-expose" on standard output when the first window comes on screen, for the launch
// benchmark; install it on the application.
class FirstExposeReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
