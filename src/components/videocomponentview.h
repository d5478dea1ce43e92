#pragma once

#include "components/componentview.h"
#include "components/stackedcontent.h"

#include <QColor>
#include <QPainterPath>

class VideoPlayerView;

// A Video component: with a "videoPath", a playing surface (VideoPlayerView); without one, a
// placeholder card on "backgroundColor". Either is clipped to the rounded frame of
// "cornerRadius" and outlined in grey. The view behaves the same on the canvas and in the
// preview. The surface, and with it the player, is made when a path first appears and kept
// while the component has one.
class VideoComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit VideoComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);
    ~VideoComponentView() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    // The playing surface, or null while the placeholder card is shown.
    VideoPlayerView *playerView() const { return m_playerView; }
    bool changesOnItsOwn() const override { return m_playerView != nullptr; }
    // The card's texts, top to bottom; empty while a surface is shown.
    QStringList placeholderTexts() const { return m_placeholder.texts(); }

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    void preparePlaceholder();

    VideoPlayerView *m_playerView = nullptr;
    StackedContent m_placeholder;
    QColor m_background;
    QPainterPath m_clip;
};
