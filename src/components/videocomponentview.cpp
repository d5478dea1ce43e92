/*
 * Shows a video component either as a placeholder or as a child player item stacked behind this
 * view. prepare reads the properties, builds one rounded path from the corner radius, and then
 * builds a placeholder when there is no video path, or makes or updates the player. A player is
 * made again when one of the four settings it takes only once changes; the others are pushed to it
 * with setSettings. paint fills and draws the placeholder only while there is no player, then
 * strokes the outline over either one.
 */
#include "components/videocomponentview.h"

#include "components/drawinglimits.h"
#include "components/platformstyle.h"
#include "components/videoplayerview.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"

#include <QPainter>

namespace {

// Half of the stroke lies outside the frame, so the paint bounds grow by half of it on each side:
// 0.5 for a width of 1.
constexpr double borderWidth = 1;

} // namespace

VideoComponentView::VideoComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : ComponentView(inputs, parent)
{
    prepare(nullptr);
}

VideoComponentView::~VideoComponentView() = default;

void VideoComponentView::prepare(const ComponentViewInputs *)
{
    const PropertyReader read(component().properties);
    const QRectF box = frame();
    // A missing radius is 8 before DrawingLimits::radius applies. The same path clips the
    // placeholder, is handed to the player, and is stroked as the outline.
    m_clip = PlatformStyle::roundedRect(
        box, DrawingLimits::radius(read.number(PropertyKeys::cornerRadius, 8)));

    const QString videoPath = read.text(PropertyKeys::videoPath, {});
    // Deleting a null player does nothing, so this branch also works on the first prepare.
    if (videoPath.isEmpty()) {
        delete m_playerView;
        m_playerView = nullptr;
        preparePlaceholder();
    } else {
        // paint reads the placeholder only when there is no player, so its content is dropped
        // here.
        m_placeholder = {};
        const VideoPlayerSettings settings{
            .componentId = component().id,
            .videoPath = videoPath,
            .showsControls = read.flag(PropertyKeys::showsControls, true),
            .isAutoplay = read.flag(PropertyKeys::isAutoplay),
            .isLooping = read.flag(PropertyKeys::isLooping),
            .isMuted = read.flag(PropertyKeys::isMuted),
            .fittingMode = read.text(PropertyKeys::fittingMode, VideoDefaults::fittingMode),
        };
        // What a surface takes only when it is made: a change makes a new one, so that the
        // canvas never plays a file or a sound setting the component no longer has.
        if (m_playerView) {
            const VideoPlayerSettings &made = m_playerView->settings();
            // showsControls, fittingMode, the box and the clip are not compared here. A change to
            // them alone reaches the existing player through setSettings below.
            if (made.videoPath != settings.videoPath || made.isAutoplay != settings.isAutoplay ||
                made.isLooping != settings.isLooping || made.isMuted != settings.isMuted) {
                delete m_playerView;
                m_playerView = nullptr;
            }
        }
        if (m_playerView) {
            m_playerView->setSettings(settings, box, m_clip);
        } else {
            m_playerView = new VideoPlayerView(settings, box, m_clip, this);
            // Under the outline, which this view paints itself.
            m_playerView->setFlag(ItemStacksBehindParent);
        }
    }
    const double half = borderWidth / 2;
    setPaintBounds(box.adjusted(-half, -half, half, half));
}

void VideoComponentView::preparePlaceholder()
{
    using PlatformStyle::TextStyle;
    m_background =
        PropertyReader(component().properties)
            .colour(PropertyKeys::backgroundColor, VideoDefaults::backgroundColor, Colour{})
            .toQColor();
    // Taken from the background, not the application's appearance: the secondary text of a
    // light appearance is dark, and would vanish into the default black.
    const QColor secondary = PlatformStyle::secondaryOn(m_background);
    std::vector<StackedContent> items{
        StackedContent::symbol(QStringLiteral("film"), 30, secondary),
        StackedContent::text(L10n::tr("Video"), PlatformStyle::textStyleFont(TextStyle::headline),
                             secondary),
        StackedContent::text(L10n::tr("Add a video file"),
                             PlatformStyle::textStyleFont(TextStyle::caption), secondary)};
    // Built again on each prepare without a video path, so it stays centred when the frame moves
    // or the background changes.
    m_placeholder = StackedContent::column(std::move(items), PlatformStyle::defaultSpacing);
    m_placeholder.centreOn(frame().center());
}

void VideoComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // An empty frame draws nothing, not even the outline.
    if (frame().isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_playerView) {
        painter->save();
        painter->setClipPath(m_clip, Qt::IntersectClip);
        painter->fillPath(m_clip, m_background);
        m_placeholder.paint(painter);
        painter->restore();
    }
    painter->strokePath(m_clip,
                        QPen(PlatformStyle::withAlpha(PlatformStyle::grey, 0.3), borderWidth));
}
