#pragma once

#include <QWidget>

// What the canvas shows while no screen is given: a symbol and two lines asking for a screen,
// centred in all the space it has, on the control background.
class EmptyCanvasView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyCanvasView(QWidget *parent = nullptr);

    QString title() const;
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
