#include "components/videoplayerview.h"

#include "components/platformstyle.h"
#include "model/notificationnames.h"
#include "model/regularfile.h"
#include "platform/applogger.h"
#include "platform/symbolcatalog.h"

#include <QAudioOutput>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsVideoItem>
#include <QMediaPlayer>
#include <QPainter>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// Autoplay waits this long after the player is made, so that the view is in place first.
constexpr int autoplayDelayMs = 100;

// The round button that starts a video waiting to be played; it takes the clicks on its disc.
class PlayButton : public QGraphicsItem
{
public:
    PlayButton(std::function<void()> onPress, QGraphicsItem *parent)
        : QGraphicsItem(parent), m_onPress(std::move(onPress)),
          m_glyph(SymbolCatalog::shared().glyph(QStringLiteral("play.circle.fill"), 60))
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        m_disc.addEllipse(QRectF(-40, -40, 80, 80));
    }

    QRectF boundingRect() const override { return m_disc.boundingRect(); }
    QPainterPath shape() const override { return m_disc; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(m_disc, PlatformStyle::withAlpha(Qt::black, 0.5));
        if (m_glyph)
            m_glyph->paint(painter, Qt::white);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // Accepting the press makes this item the grabber that receives the release.
        if (event->button() == Qt::LeftButton)
            event->accept();
        else
            event->ignore();
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_disc.contains(event->pos()))
            m_onPress();
    }

private:
    std::function<void()> m_onPress;
    std::optional<SymbolCatalog::Glyph> m_glyph;
    QPainterPath m_disc;
};

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// The user-info value under `key` when it is text.
std::optional<QString> textValue(const Notification &notification, const QString &key)
{
    const QVariant value = notification.userInfo.value(key);
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

} // namespace

VideoPlayerView::VideoPlayerView(const VideoPlayerSettings &settings, const QRectF &frame,
                                 const QPainterPath &clip, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_settings(settings), m_frame(frame), m_clip(clip)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemClipsChildrenToShape);
    m_playButton = new PlayButton([this] { setPlaying(true); }, this);
    m_commandObserver = NotificationCenter::defaultCenter().addObserver(
        NotificationNames::playerComponentPlaybackAction, nullptr,
        [this](const Notification &notification) { handleCommand(notification); });
    setSettings(settings, frame, clip);
    // Made inside a shown parent, the surface is shown already: itemChange() is not ours yet.
    openWhenShown();
}

VideoPlayerView::~VideoPlayerView()
{
    // The player lets go of the picture and the file before the file's access ends.
    m_player.reset();
    m_audioOutput.reset();
    m_access.reset();
    NotificationCenter::defaultCenter().removeObserver(m_commandObserver);
}

QVariant VideoPlayerView::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged || change == ItemVisibleHasChanged)
        openWhenShown();
    return QGraphicsObject::itemChange(change, value);
}

void VideoPlayerView::openWhenShown()
{
    if (m_opened || !scene() || !isVisible())
        return;
    m_opened = true;
    openMedia();
    if (!m_player)
        return;
    setSettings(m_settings, m_frame, m_clip);
    if (m_settings.isAutoplay)
        QTimer::singleShot(autoplayDelayMs, this, [this] { setPlaying(true); });
}

void VideoPlayerView::openMedia()
{
    auto access = PathResolver::resolveWithAccess(m_settings.videoPath);
    // The media framework would wait on a FIFO or read a device without end: only regular
    // files are handed to it.
    const QString path = access ? access->url.toLocalFile() : QString();
    if (!access || !RegularFile::isRegularFile(path)) {
        AppLogger::shared().error(QStringLiteral("Failed to resolve video URL for: ") +
                                  m_settings.videoPath);
        return;
    }
    m_access = std::move(access);
    m_audioOutput = std::make_unique<QAudioOutput>();
    m_audioOutput->setMuted(m_settings.isMuted);
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_audioOutput.get());
    m_videoItem = new QGraphicsVideoItem(this);
    m_videoItem->setAcceptedMouseButtons(Qt::NoButton);
    m_player->setVideoOutput(m_videoItem);
    if (m_settings.isLooping) {
        connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status != QMediaPlayer::EndOfMedia)
                        return;
                    m_player->setPosition(0);
                    m_player->play();
                });
    }
    m_player->setSource(QUrl::fromLocalFile(path));
}

void VideoPlayerView::setSettings(const VideoPlayerSettings &settings, const QRectF &frame,
                                  const QPainterPath &clip)
{
    m_settings = settings;
    if (frame != m_frame || clip != m_clip) {
        prepareGeometryChange();
        m_frame = frame;
        m_clip = clip;
    }
    if (m_videoItem) {
        m_videoItem->setSize(m_frame.size());
        m_videoItem->setAspectRatioMode(aspectRatioMode(m_settings.fittingMode));
    }
    m_playButton->setPos(m_frame.center());
    syncPlayState();
}

bool VideoPlayerView::isPlayButtonVisible() const
{
    return !m_settings.isAutoplay && !m_isPlaying;
}

Qt::AspectRatioMode VideoPlayerView::aspectRatioMode(const QString &fittingMode)
{
    if (fittingMode == u"fit" || fittingMode == u"center")
        return Qt::KeepAspectRatio;
    if (fittingMode == u"stretch")
        return Qt::IgnoreAspectRatio;
    return Qt::KeepAspectRatioByExpanding;
}

void VideoPlayerView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_player)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(m_clip, PlatformStyle::red);
}

void VideoPlayerView::setPlaying(bool playing)
{
    m_isPlaying = playing;
    syncPlayState();
}

void VideoPlayerView::handleCommand(const Notification &notification)
{
    const auto componentId = textValue(notification, NotificationKeys::componentId);
    if (!componentId || *componentId != uuidText(m_settings.componentId))
        return;
    const auto action = textValue(notification, NotificationKeys::action);
    if (!action)
        return;
    if (*action == u"play") {
        setPlaying(true);
    } else if (*action == u"pause") {
        setPlaying(false);
    } else if (*action == u"stop" || *action == u"reset") {
        if (m_player)
            rewind();
        setPlaying(*action == u"reset" && m_settings.isAutoplay);
    }
}

void VideoPlayerView::syncPlayState()
{
    m_playButton->setVisible(isPlayButtonVisible());
    if (!m_player)
        return;
    const bool running = m_player->playbackState() == QMediaPlayer::PlayingState;
    if (m_isPlaying && !running)
        play();
    else if (!m_isPlaying && running)
        m_player->pause();
}

void VideoPlayerView::play()
{
    // A clip that ended without looping stays on its last frame until it is rewound; Qt's play()
    // would start it over.
    if (m_player->mediaStatus() != QMediaPlayer::EndOfMedia)
        m_player->play();
}

void VideoPlayerView::rewind()
{
    // Paused and rewound rather than stopped, so that the clip stays loaded and waits at its
    // first frame.
    m_player->pause();
    m_player->setPosition(0);
}
