#pragma once

#include "components/fittedimageview.h"
#include "components/stackedcontent.h"
#include "model/backgroundstyle.h"
#include "model/geometry.h"

#include <QBrush>
#include <QGraphicsObject>
#include <QLinearGradient>

#include <optional>

// A screen's background, framed from (0, 0) to the given size, for the canvas to put under the
// screen's components: a plain colour, a two-colour linear gradient, or an image that covers
// the frame (aspect kept, centred, cut at the frame), with a placeholder when no image loads.
// An image is loaded and decoded again each time the renderer is made or given its background,
// changed or not, and never while painting.
class BackgroundRenderer : public QGraphicsObject
{
    Q_OBJECT

public:
    BackgroundRenderer(const BackgroundStyle &background, Size size,
                       QGraphicsItem *parent = nullptr);

    // Builds the drawing anew, reloading the image even when `background` is unchanged; repaints
    // only when the drawing differs from the one before.
    void setBackground(const BackgroundStyle &background, Size size);

    // A background gradient across `box` from `start` to `end`, its line set by `direction`;
    // shared with the previews that show a gradient before it is chosen.
    static QLinearGradient linearGradient(GradientDirection direction, const QRectF &box,
                                          const QColor &start, const QColor &end);

    const BackgroundStyle &background() const { return m_background; }
    Size size() const { return m_size; }
    // The frame; sides that are not positive make an empty frame.
    QRectF frame() const;

    // The image as laid out, or null when none is shown.
    const FittedImageView *fittedImage() const { return m_fitted ? &*m_fitted : nullptr; }
    bool showsPlaceholder() const { return m_isPlaceholder; }

    QRectF boundingRect() const override { return frame(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    void prepare();

    BackgroundStyle m_background;
    Size m_size;
    std::optional<FittedImageView> m_fitted;
    // The colour or gradient fill; also the placeholder's grey.
    QBrush m_fill;
    bool m_isPlaceholder = false;
    StackedContent m_placeholder;
};
