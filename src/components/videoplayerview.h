#pragma once

#include "model/pathresolver.h"
#include "platform/notificationcenter.h"

#include <QGraphicsObject>
#include <QPainterPath>
#include <QUuid>

#include <memory>

class QAudioOutput;
class QGraphicsVideoItem;
class QMediaPlayer;

// What a video surface is made from: the component's identity and its video settings as read.
struct VideoPlayerSettings
{
    QUuid componentId;
    QString videoPath;
    // Carried along; nothing draws native controls.
    bool showsControls = true;
    bool isAutoplay = false;
    bool isLooping = false;
    bool isMuted = false;
    QString fittingMode;
};

// The playing surface of a Video component: the picture of its file, a play button over it
// while it waits to be started, and obedience to the preview's playback commands addressed to
// its component. The file is opened, and the player made, once per surface, when the surface is
// first shown (visible in a scene): one that is never shown opens no file and no audio output.
// Later settings change only the fitting mode, the identity commands are matched against and
// when the play button shows (the component view makes a new surface for a new file, autoplay,
// looping or muting). A reference that does not resolve to a regular file leaves a red surface.
class VideoPlayerView : public QGraphicsObject
{
    Q_OBJECT

public:
    VideoPlayerView(const VideoPlayerSettings &settings, const QRectF &frame,
                    const QPainterPath &clip, QGraphicsItem *parent = nullptr);
    ~VideoPlayerView() override;

    // Takes the component's current settings and geometry.
    void setSettings(const VideoPlayerSettings &settings, const QRectF &frame,
                     const QPainterPath &clip);

    const VideoPlayerSettings &settings() const { return m_settings; }
    // Playing as far as the view is concerned; a clip that ended without looping stays playing.
    bool isPlaying() const { return m_isPlaying; }
    bool isPlayButtonVisible() const;
    // The playing pieces; all null until the surface is shown, and when the file could not be
    // opened.
    QMediaPlayer *player() const { return m_player.get(); }
    QAudioOutput *audioOutput() const { return m_audioOutput.get(); }
    QGraphicsVideoItem *videoItem() const { return m_videoItem; }
    bool showsFailure() const { return m_opened && !m_player; }

    static Qt::AspectRatioMode aspectRatioMode(const QString &fittingMode);

    QRectF boundingRect() const override { return m_frame; }
    QPainterPath shape() const override { return m_clip; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void openWhenShown();
    void openMedia();
    void setPlaying(bool playing);
    void handleCommand(const Notification &notification);
    void syncPlayState();
    void play();
    void rewind();

    VideoPlayerSettings m_settings;
    QRectF m_frame;
    QPainterPath m_clip;
    bool m_isPlaying = false;
    bool m_opened = false;

    std::shared_ptr<PathResolver::SecurityScopedResourceAccess> m_access;
    std::unique_ptr<QAudioOutput> m_audioOutput;
    std::unique_ptr<QMediaPlayer> m_player;
    QGraphicsVideoItem *m_videoItem = nullptr;
    QGraphicsItem *m_playButton = nullptr;
    NotificationCenter::Token m_commandObserver = 0;
};
