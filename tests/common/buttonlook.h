#pragma once

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

// What a push button shows on screen, read from its pixels: the colour it is filled with beside
// its title, and whether its title is drawn in white. The button must be shown.
struct ButtonLook
{
    QColor fill;
    bool whiteTitle = false;

    static ButtonLook of(QPushButton *button)
    {
        // As its window shows it, over whatever lies behind it.
        QWidget *window = button->window();
        const QImage image =
            window->grab(QRect(button->mapTo(window, QPoint(0, 0)), button->size())).toImage();
        ButtonLook look;
        // Past the edge and its rounding, before the title starts.
        look.fill = image.pixelColor(6, image.height() / 2);
        const QRect title = image.rect().adjusted(image.width() / 4, 4, -image.width() / 4, -4);
        for (int y = title.top(); y <= title.bottom() && !look.whiteTitle; ++y)
            for (int x = title.left(); x <= title.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 235 && c.green() > 235 && c.blue() > 235) {
                    look.whiteTitle = true;
                    break;
                }
            }
        return look;
    }
};

// The accent colour a widget is drawn with.
inline QColor accentOf(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, QPalette::Highlight);
}

// The prominent look: filled with the accent colour, titled in white.
inline ::testing::AssertionResult looksProminent(QPushButton *button)
{
    const ButtonLook look = ButtonLook::of(button);
    if (look.fill != accentOf(button))
        return ::testing::AssertionFailure()
               << '"' << button->text().toStdString() << "\" is filled with "
               << look.fill.name().toStdString() << ", not the accent "
               << accentOf(button).name().toStdString();
    if (!look.whiteTitle)
        return ::testing::AssertionFailure()
               << '"' << button->text().toStdString() << "\" has no white title";
    return ::testing::AssertionSuccess();
}

// A window that the window manager treats as a dialog: no minimise or maximise button.
inline bool isPlainDialog(const QWidget *window)
{
    return window->windowType() == Qt::Dialog &&
           !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}
