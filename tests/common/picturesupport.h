#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <cstdlib>

// What a picture shows, for tests that check what the user would see: the "ink" of an area is
// every pixel that differs from the background by more than `tolerance` in some channel.
namespace PictureSupport {

inline bool isInk(const QColor &pixel, const QColor &background, int tolerance)
{
    return std::abs(pixel.red() - background.red()) > tolerance ||
           std::abs(pixel.green() - background.green()) > tolerance ||
           std::abs(pixel.blue() - background.blue()) > tolerance;
}

// How many pixels of `area` are ink.
inline int inkCount(const QImage &image, const QRect &area, const QColor &background,
                    int tolerance = 40)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += isInk(image.pixelColor(x, y), background, tolerance) ? 1 : 0;
    return count;
}

// The mean colour of the ink in `area`; invalid where there is none.
inline QColor meanInk(const QImage &image, const QRect &area, const QColor &background,
                      int tolerance = 40)
{
    long red = 0, green = 0, blue = 0, count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (const QColor pixel = image.pixelColor(x, y); isInk(pixel, background, tolerance)) {
                red += pixel.red();
                green += pixel.green();
                blue += pixel.blue();
                ++count;
            }
    if (count == 0)
        return {};
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// Where `child` lies in a picture of `window`.
inline QRect areaOf(const QWidget *child, const QWidget *window)
{
    return {child->mapTo(window, QPoint()), child->size()};
}

// The ink in a picture of `window` over its first shown label that reads `text`, against the
// colour at the label's corner; -1 when no shown label reads it.
inline int inkOverLabel(const QImage &shown, const QWidget *window, const QString &text)
{
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window) && label->text() == text) {
            const QRect area = areaOf(label, window);
            return inkCount(shown, area, shown.pixelColor(area.topLeft()));
        }
    return -1;
}

} // namespace PictureSupport
