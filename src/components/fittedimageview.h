#pragma once

#include "components/sharedpicture.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

// One picture laid into a frame from (0, 0) to the frame size by a fitting mode. What it costs
// follows what is shown, never the frame. When the view is made the picture is kept at the
// smaller of its own size and the size it is shown at when the canvas or the preview is zoomed
// in all the way on the densest screen; views of one decoding keep one picture between them
// (see SharedPicture). Painting keeps one copy smoothly scaled to the device pixels it covers,
// shared likewise, only while that copy is no larger than the kept picture, or small and no
// larger than the device; otherwise the kept picture is drawn through the painter's transform,
// cut to what the device and the clip let show. Painted at another scale than the time before
// (a zoom step), the kept picture is drawn through a fast transformation instead of being
// smoothed anew; painted again at that scale after a rest (see PictureRest), it is smoothed.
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

    // The picture as kept; null when nothing of it can show (an empty frame or picture rect).
    const QImage &picture() const { return m_picture.image(); }
    // The pixels of the smoothly scaled copy kept to draw; empty when there is none.
    QSize scaledCopySize() const { return m_shown.size(); }
    // Whether the last paint drew the picture fast, to be painted again once its scale rests.
    bool drewFast() const { return m_drewFast; }

private:
    Mode m_mode;
    QRectF m_frame;
    Layout m_layout;
    SharedPicture m_picture;
    mutable SharedPicture m_shown;
    // The scale of the last paint, none before the first, and the rests counted then.
    mutable std::optional<QSizeF> m_paintedScale;
    mutable quint64 m_paintedRests = 0;
    mutable bool m_drewFast = false;
};
