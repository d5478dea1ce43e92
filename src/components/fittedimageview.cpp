#include "components/fittedimageview.h"

#include "components/drawinglimits.h"

#include <QPainter>

#include <cmath>

FittedImageView::Mode FittedImageView::mode(const QString &word)
{
    if (word == u"fill")
        return Mode::fill;
    if (word == u"center")
        return Mode::center;
    if (word == u"stretch")
        return Mode::stretch;
    if (word == u"tile")
        return Mode::tile;
    return Mode::fit;
}

FittedImageView::Layout FittedImageView::layout(QSizeF naturalSize, QSizeF frameSize, Mode mode)
{
    const double w = naturalSize.width();
    const double h = naturalSize.height();
    const double frameWidth = frameSize.width();
    const double frameHeight = frameSize.height();
    const QRectF frame(QPointF(0, 0), frameSize);
    const auto centred = [&](double width, double height) {
        return QRectF((frameWidth - width) / 2, (frameHeight - height) / 2, width, height);
    };

    Layout result;
    switch (mode) {
    case Mode::fit: {
        const double scale = std::min(frameWidth / w, frameHeight / h);
        result.imageRect = centred(w * scale, h * scale);
        break;
    }
    case Mode::fill: {
        const double scale = std::max(frameWidth / w, frameHeight / h);
        result.imageRect = centred(w * scale, h * scale);
        result.clipsToFrame = true;
        break;
    }
    case Mode::center:
        result.imageRect = centred(w, h);
        break;
    case Mode::stretch:
        result.imageRect = frame;
        break;
    case Mode::tile:
        result.imageRect = QRectF(0, 0, w, h);
        result.clipsToFrame = true;
        result.columns = qint64(std::ceil(frameWidth / w));
        result.rows = qint64(std::ceil(frameHeight / h));
        break;
    }
    return result;
}

namespace {

// `size` in whole pixels, at least 1 by 1, scaled down to the drawing limit.
QSize pixelSize(QSizeF size)
{
    const double longest = std::max(size.width(), size.height());
    if (longest > DrawingLimits::maxScaledImageSide)
        size *= DrawingLimits::maxScaledImageSide / longest;
    return QSize(std::max(1, int(std::lround(size.width()))),
                 std::max(1, int(std::lround(size.height()))));
}

} // namespace

FittedImageView::FittedImageView(const QImage &image, Mode mode, QSizeF frameSize)
    : m_mode(mode), m_frame(QPointF(0, 0), frameSize),
      m_layout(layout(QSizeF(image.size()), frameSize, mode))
{
    if (m_frame.isEmpty() || m_layout.imageRect.isEmpty())
        return;
    // Tiles repeat the picture at its natural size; everything else shows it once.
    const QSize shown = pixelSize(m_layout.imageRect.size());
    m_pixmap = QPixmap::fromImage(shown == image.size() ? image
                                                        : image.scaled(shown, Qt::IgnoreAspectRatio,
                                                                       Qt::SmoothTransformation));
}

void FittedImageView::paint(QPainter *painter) const
{
    if (m_pixmap.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF &target = m_layout.imageRect;
    if (m_mode == Mode::tile) {
        // One brush fill: the brush repeats the picture from the frame's top-left corner, and
        // filling exactly the frame cuts the last column and row.
        QBrush brush(m_pixmap);
        brush.setTransform(
            QTransform::fromTranslate(target.x(), target.y())
                .scale(target.width() / m_pixmap.width(), target.height() / m_pixmap.height()));
        painter->fillRect(m_frame, brush);
    } else {
        if (m_layout.clipsToFrame)
            painter->setClipRect(m_frame, Qt::IntersectClip);
        painter->drawPixmap(target, m_pixmap, QRectF(m_pixmap.rect()));
    }
    painter->restore();
}
