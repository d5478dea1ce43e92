#pragma once

#include <QWidget>

// The inspector without an open project: a message 48 points below the top.
class NoProjectView : public QWidget
{
    Q_OBJECT

public:
    explicit NoProjectView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
