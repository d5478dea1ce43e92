#pragma once

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>

class QPainter;

// One picture laid into a frame from (0, 0) to the frame size by a fitting mode. What it costs
// follows what is shown, never the frame. When the view is made the picture is kept at the
// smaller of its own size and the size it is shown at when the canvas or the preview is zoomed
// in all the way on the densest screen. Painting keeps one copy scaled to the device pixels it
// covers only while that copy is no larger than the kept picture, or small and no larger than
// the device; otherwise the kept picture is drawn through the painter's transform, cut to what
// the device and the clip let show.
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
    FittedImageView(QImage image, Mode mode, QSizeF frameSize);

    Mode mode() const { return m_mode; }
    QSizeF frameSize() const { return m_frame.size(); }
    const Layout &layout() const { return m_layout; }
    void paint(QPainter *painter) const;

    // The picture as kept; null when nothing of it can show (an empty frame or picture rect).
    const QPixmap &picture() const { return m_picture; }
    // The pixels of the scaled copy kept from the last paint; empty when there is none.
    QSize scaledCopySize() const { return m_scaled.size(); }

private:
    // The picture scaled to `pixels`, kept until the next paint asks for another size.
    const QPixmap &scaledTo(QSize pixels) const;

    Mode m_mode;
    QRectF m_frame;
    Layout m_layout;
    QPixmap m_picture;
    mutable QPixmap m_scaled;
};
