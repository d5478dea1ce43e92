#pragma once

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>

class QPainter;

// One picture laid into a frame from (0, 0) to the frame size by a fitting mode. The picture is
// scaled once, when the view is made, to the size it is shown at; painting only draws.
class FittedImageView
{
public:
    enum class Mode
    {
        // Largest size inside the frame, aspect kept, centred; any unknown word means this.
        fit,
        // Smallest size covering the frame, aspect kept, centred, cut at the frame.
        fill,
        // Natural size, centred; a larger picture overflows the frame.
        center,
        // Exactly the frame, aspect not kept.
        stretch,
        // Natural-size tiles from the frame's top-left corner, cut at the frame.
        tile
    };
    // "fit", "fill", "center", "stretch" or "tile", compared whole and case-sensitively.
    static Mode mode(const QString &word);

    struct Layout
    {
        // Where the whole picture lies; for tiles, the first tile.
        QRectF imageRect;
        bool clipsToFrame = false;
        // Tiles across and down, the last ones cut at the frame (none across an empty side);
        // 1 by 1 in the other modes.
        qint64 columns = 1;
        qint64 rows = 1;
    };
    // The layout of a picture of `naturalSize` (both sides positive) in a frame of `frameSize`.
    static Layout layout(QSizeF naturalSize, QSizeF frameSize, Mode mode);

    // `image` must not be null.
    FittedImageView(const QImage &image, Mode mode, QSizeF frameSize);

    Mode mode() const { return m_mode; }
    QSizeF frameSize() const { return m_frame.size(); }
    const Layout &layout() const { return m_layout; }
    void paint(QPainter *painter) const;

private:
    Mode m_mode;
    QRectF m_frame;
    Layout m_layout;
    // The picture at its shown size, or smaller when that is beyond the drawing limit.
    QPixmap m_pixmap;
};
