#pragma once

#include "model/kioskscreen.h"

#include <QWidget>

// Shows one screen as a page of its resolution, scaled to fit, on a neutral workspace.
class ScreenPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenPageView(const KioskScreen &screen, QWidget *parent = nullptr);

    QRectF pageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KioskScreen m_screen;
};
