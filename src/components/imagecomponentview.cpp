/*
 * Builds an Image component's drawing in prepare: either the decoded picture inside a
 * FittedImageView or, when decoding gives nothing, a placeholder card of a symbol and texts, along
 * with the rounded clip and the border pen that both share. paint cuts to the rounded shape, draws
 * the picture or the tinted card, and then strokes the border once the clip is gone. A signal from
 * the shared PictureRest triggers a repaint whenever the last paint drew the picture fast, so that
 * it is smoothed.
 */
#include "components/imagecomponentview.h"

#include "components/drawinglimits.h"
#include "components/passingpath.h"
#include "components/picturerest.h"
#include "components/platformstyle.h"
#include "model/componentproperties.h"
#include "model/pathresolver.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"

#include <QPainter>

#include <utility>

namespace {

QString imagePath(const StringMap &properties)
{
    // A missing property reads as empty, which leads to the "No image selected" card.
    return PropertyReader(properties).text(PropertyKeys::imagePath, {});
}

} // namespace

ImageComponentView::ImageComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : ComponentView(inputs, parent)
{
    // There are no previous inputs the first time.
    prepare(nullptr);
    // A picture drawn fast during a zoom is smoothed when painted again.
    connect(&PictureRest::shared(), &PictureRest::rested, this, [this] {
        if (m_fitted && m_fitted->drewFast())
            update();
    });
}

void ImageComponentView::prepare(const ComponentViewInputs *)
{
    const PropertyReader read(component().properties);
    const QRectF box = frame();
    const QString reference = imagePath(component().properties);
    // Every update reads the file again: a picture replaced, deleted or put back on disk shows
    // as it now is after the next edit of the component, whatever that edit was. Painting only
    // draws what this left. Views built in one pass share one decoding of a file.
    const QImage image = PathResolver::loadImage(reference);
    // A null image stands for both an empty reference and a file that could not be decoded; the
    // placeholder tells the two apart by the reference.
    if (image.isNull()) {
        m_fitted.reset();
        preparePlaceholder(reference);
    } else {
        // Clearing the card keeps placeholderTexts empty while a picture is shown.
        m_placeholder = {};
        m_fitted.emplace(
            image,
            FittedImageView::mode(read.text(PropertyKeys::fittingMode, ImageDefaults::fittingMode)),
            box.size());
    }

    m_clip = PlatformStyle::roundedRect(
        box, DrawingLimits::radius(read.number(PropertyKeys::cornerRadius, 0)));
    const double borderWidth = DrawingLimits::lineWidth(read.number(PropertyKeys::borderWidth, 0));
    const QColor borderColour =
        read.colour(PropertyKeys::borderColor, ImageDefaults::borderColor, Colour{}).toQColor();
    m_border = QPen(borderColour, borderWidth, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    m_border.setMiterLimit(10);
    // The border is centred on the clip edge, so half of its width lies outside the frame: a
    // border 4 wide grows the paint bounds by 2 on each side.
    const double half = borderWidth / 2;
    setPaintBounds(box.adjusted(-half, -half, half, half));
}

void ImageComponentView::preparePlaceholder(const QString &reference)
{
    using PlatformStyle::TextStyle;
    const QRectF box = frame();
    m_card = PlatformStyle::roundedRect(box, 8);
    const QColor secondary = PlatformStyle::secondary();
    const QFont caption2 = PlatformStyle::textStyleFont(TextStyle::caption2);
    std::vector<StackedContent> items{
        StackedContent::symbol(QStringLiteral("photo"),
                               PlatformStyle::textStyleSize(TextStyle::title2), secondary),
        StackedContent::text(L10n::tr("Image"), PlatformStyle::textStyleFont(TextStyle::caption),
                             secondary)};
    if (reference.isEmpty()) {
        items.push_back(StackedContent::text(
            L10n::tr("No image selected"), PlatformStyle::textStyleFont(TextStyle::caption2, true),
            secondary));
    } else {
        const QColor orange = PlatformStyle::orange;
        StackedContent warning = StackedContent::row(
            {StackedContent::symbol(QStringLiteral("exclamationmark.triangle.fill"),
                                    PlatformStyle::textStyleSize(TextStyle::caption2), orange),
             StackedContent::text(L10n::tr("Image not found"), caption2, orange)},
            PlatformStyle::defaultSpacing);
        // The path's text gets the frame's width less 4 on each side: a frame 100 wide leaves 92.
        const double inset = 4;
        items.push_back(StackedContent::column(
            {std::move(warning),
             StackedContent::lines(reference, caption2, secondary, box.width() - 2 * inset, 2)},
            2));
    }
    // The column spaces its items by 4 and is then centred on the frame.
    m_placeholder = StackedContent::column(std::move(items), 4);
    m_placeholder.centreOn(box.center());
}

void ImageComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->save();
    // The picture and the card are cut by the rounded frame.
    PassingPath::clip(painter, m_clip, Qt::IntersectClip);
    if (m_fitted) {
        m_fitted->paint(painter);
    } else {
        PassingPath::fill(painter, m_card, PlatformStyle::withAlpha(PlatformStyle::grey, 0.1));
        m_placeholder.paint(painter);
    }
    // The border is stroked after restore, outside the clip, so its outer half is not cut away.
    painter->restore();
    if (m_border.widthF() > 0)
        PassingPath::stroke(painter, m_clip, m_border);
}
