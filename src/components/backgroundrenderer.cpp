#include "components/backgroundrenderer.h"

#include "components/drawinglimits.h"
#include "components/picturerest.h"
#include "components/platformstyle.h"
#include "model/colour.h"
#include "model/pathresolver.h"
#include "platform/l10n.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QColor colourOr(const QString &hex, const QColor &fallback)
{
    const auto colour = Colour::fromHex(hex);
    return colour ? colour->toQColor() : fallback;
}

QLinearGradient gradientFor(const std::optional<GradientStyle> &style, const QRectF &box)
{
    if (!style) {
        QLinearGradient gradient(QPointF(box.center().x(), box.top()),
                                 QPointF(box.center().x(), box.bottom()));
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, PlatformStyle::gray);
        return gradient;
    }
    return BackgroundRenderer::linearGradient(style->direction, box,
                                              colourOr(style->startColor, Qt::white),
                                              colourOr(style->endColor, Qt::black));
}

} // namespace

BackgroundRenderer::BackgroundRenderer(const BackgroundStyle &background, Size size,
                                       QGraphicsItem *parent)
    : QGraphicsObject(parent), m_background(background), m_size(size)
{
    prepare();
    // An image drawn fast during a zoom is smoothed when painted again.
    connect(&PictureRest::shared(), &PictureRest::rested, this, [this] {
        if (m_fitted && m_fitted->drewFast())
            update();
    });
}

QLinearGradient BackgroundRenderer::linearGradient(GradientDirection direction, const QRectF &box,
                                                   const QColor &start, const QColor &end)
{
    // Leading and trailing are left and right: the editor is laid out left to right.
    QLinearGradient gradient;
    switch (direction) {
    case GradientDirection::horizontal:
        gradient.setStart(box.left(), box.center().y());
        gradient.setFinalStop(box.right(), box.center().y());
        break;
    case GradientDirection::vertical:
        gradient.setStart(box.center().x(), box.top());
        gradient.setFinalStop(box.center().x(), box.bottom());
        break;
    case GradientDirection::diagonal:
        gradient.setStart(box.topLeft());
        gradient.setFinalStop(box.bottomRight());
        break;
    }
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    return gradient;
}

QRectF BackgroundRenderer::frame() const
{
    return QRectF(0, 0, DrawingLimits::frameSide(m_size.width),
                  DrawingLimits::frameSide(m_size.height));
}

void BackgroundRenderer::setBackground(const BackgroundStyle &background, Size size)
{
    // Even an unchanged background is built again: an image file may have changed on disk since.
    // The page is repainted only when what it shows changed, since the background lies under
    // every component and repainting it repaints them all.
    const bool sameStyle = background == m_background && size == m_size;
    // The picture as kept tells a re-read of the same pixels from a changed file.
    const QImage previousImage = m_fitted ? m_fitted->picture() : QImage();
    const bool wasPlaceholder = m_isPlaceholder;
    if (size != m_size)
        prepareGeometryChange();
    m_background = background;
    m_size = size;
    prepare();
    const QImage image = m_fitted ? m_fitted->picture() : QImage();
    if (sameStyle && wasPlaceholder == m_isPlaceholder && previousImage == image)
        return;
    update();
}

void BackgroundRenderer::prepare()
{
    const QRectF box = frame();
    m_isPlaceholder = false;
    m_placeholder = {};
    m_fitted.reset();
    if (m_background.type != BackgroundType::image) {
        m_fill = m_background.type == BackgroundType::color
                     ? QBrush(colourOr(m_background.color, Qt::white))
                     : QBrush(gradientFor(m_background.gradient, box));
        return;
    }

    const QImage image = PathResolver::loadImage(m_background.imagePath.value_or(QString()));
    if (!image.isNull()) {
        m_fitted.emplace(image, FittedImageView::Mode::fill, box.size());
        m_fill = QBrush();
        return;
    }

    using PlatformStyle::TextStyle;
    m_isPlaceholder = true;
    m_fill = QBrush(PlatformStyle::withAlpha(PlatformStyle::gray, 0.3));
    const QColor secondary = PlatformStyle::secondary();
    m_placeholder = StackedContent::column(
        {StackedContent::symbol(QStringLiteral("photo"),
                                PlatformStyle::textStyleSize(TextStyle::largeTitle), secondary),
         StackedContent::text(L10n::tr("Background Image"),
                              PlatformStyle::textStyleFont(TextStyle::caption), secondary)},
        8);
    m_placeholder.centreOn(box.center());
}

void BackgroundRenderer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF box = frame();
    if (box.isEmpty())
        return;
    if (m_fitted) {
        // The covering image is cut at the frame: nothing of it shows beyond the screen.
        m_fitted->paint(painter);
        return;
    }
    painter->fillRect(box, m_fill);
    if (m_isPlaceholder) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
        m_placeholder.paint(painter);
        painter->restore();
    }
}
