#include "components/fittedimageview.h"

#include "components/drawinglimits.h"
#include "components/picturerest.h"
#include "components/viewzoom.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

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

// Device pixels per unit across and down under the painter's transform and pixel ratio.
QSizeF deviceScale(const QPainter *painter)
{
    const QTransform transform = painter->combinedTransform();
    const QPaintDevice *device = painter->device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    return QSizeF(std::hypot(transform.m11(), transform.m12()) * ratio,
                  std::hypot(transform.m21(), transform.m22()) * ratio);
}

double devicePixels(const QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    const QRect viewport = painter->viewport();
    return viewport.width() * ratio * viewport.height() * ratio;
}

// The part of `rect` that the device and the painter's clip let show, in the painter's units,
// with a margin of device pixels so that its edges fall where nothing shows.
QRectF shownPart(const QPainter *painter, const QRectF &rect)
{
    const QTransform toDevice = painter->combinedTransform();
    bool invertible = false;
    const QTransform back = toDevice.inverted(&invertible);
    if (!invertible)
        return {};
    constexpr double margin = 2;
    QRectF area = QRectF(painter->viewport());
    if (painter->hasClipping())
        area &= toDevice.mapRect(painter->clipBoundingRect());
    return rect & back.mapRect(area.adjusted(-margin, -margin, margin, margin));
}

} // namespace

FittedImageView::FittedImageView(const QImage &image, Mode mode, QSizeF frameSize)
    : m_mode(mode), m_frame(QPointF(0, 0), frameSize),
      m_layout(layout(QSizeF(image.size()), frameSize, mode))
{
    if (m_frame.isEmpty() || m_layout.imageRect.isEmpty())
        return;
    // A picture larger than it is shown is kept at the detail the views can show of it: its
    // shown size at the largest zoom on the densest screen. It is never enlarged: what it costs
    // is the smaller of that and its own size.
    const QSizeF detail =
        m_layout.imageRect.size() * (ViewZoom::largest * qGuiApp->devicePixelRatio());
    const QSize kept(
        std::max(1, int(std::lround(std::min(detail.width(), double(image.width()))))),
        std::max(1, int(std::lround(std::min(detail.height(), double(image.height()))))));
    m_picture = SharedPicture::of(image, kept);
}

void FittedImageView::paint(QPainter *painter) const
{
    if (m_picture.isNull())
        return;
    const QImage &picture = m_picture.image();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF &target = m_layout.imageRect;
    m_drewFast = false;
    if (m_mode == Mode::tile) {
        // One brush fill: the brush repeats the picture from the frame's top-left corner, and
        // filling exactly the frame cuts the last column and row.
        QBrush brush(picture);
        brush.setTransform(
            QTransform::fromTranslate(target.x(), target.y())
                .scale(target.width() / picture.width(), target.height() / picture.height()));
        painter->fillRect(m_frame, brush);
        painter->restore();
        return;
    }
    if (m_layout.clipsToFrame)
        painter->setClipRect(m_frame, Qt::IntersectClip);

    const QSizeF scale = deviceScale(painter);
    const double wide = target.width() * scale.width();
    const double high = target.height() * scale.height();
    const double pictureSize = double(picture.width()) * picture.height();
    const bool scalesOnly = painter->combinedTransform().type() <= QTransform::TxScale;
    const quint64 rests = PictureRest::shared().rests();
    // The first paint is smoothed at once, as is one at the same scale as the paint before
    // once a rest has passed since.
    const bool settled = !m_paintedScale || (*m_paintedScale == scale && rests != m_paintedRests);
    m_paintedScale = scale;
    m_paintedRests = rests;
    // A copy no larger than the picture costs no more than the picture; an enlarged one is kept
    // only while it is small and no larger than the device.
    const double copyLimit = std::max(
        pictureSize, std::min(DrawingLimits::maxEnlargedCopyPixels, devicePixels(painter)));
    if (scalesOnly && wide * high <= copyLimit) {
        // A copy smoothly scaled to the device pixels it covers draws like the picture at its
        // shown size; a copy at the picture's own size is the picture itself.
        const QSize pixels(std::max(1, int(std::lround(wide))),
                           std::max(1, int(std::lround(high))));
        if (pixels == picture.size()) {
            m_shown = {};
            painter->drawImage(target, picture);
        } else if (pixels == m_shown.size() || settled) {
            if (pixels != m_shown.size())
                m_shown = SharedPicture::of(picture, pixels);
            painter->drawImage(target, m_shown.image());
        } else {
            // A zoom step: smoothing every picture shown at each step would cost far more than
            // the repaint. The copy kept serves again if the zoom comes back to it.
            painter->drawImage(target, picture);
            m_drewFast = true;
            PictureRest::shared().drewFast(scale);
        }
    } else {
        // Shown larger than the device: only the part within reach is handed to the painter,
        // so that the cost is the device's pixels, not the frame's.
        m_shown = {};
        const QRectF part = shownPart(painter, target);
        if (!part.isEmpty()) {
            const double across = picture.width() / target.width();
            const double down = picture.height() / target.height();
            const QRectF source((part.left() - target.left()) * across,
                                (part.top() - target.top()) * down, part.width() * across,
                                part.height() * down);
            painter->drawImage(part, picture, source);
        }
    }
    painter->restore();
}
