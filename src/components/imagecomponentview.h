#pragma once

#include "components/componentview.h"
#include "components/fittedimageview.h"
#include "components/stackedcontent.h"

#include <QPainterPath>
#include <QPen>

#include <optional>

// An Image component: the picture of "imagePath" laid into the frame by "fittingMode", or a
// placeholder card when there is none to show; either is clipped to the rounded frame of
// "cornerRadius" and outlined by a border ("borderWidth", "borderColor") centred on that edge.
// The picture is loaded and decoded again each time the view is made or takes new inputs (views
// made in one pass share a decoding, see PathResolver::ImagePass), and never while painting.
class ImageComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit ImageComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    // The picture as laid out, or null while the placeholder card is shown.
    const FittedImageView *fittedImage() const { return m_fitted ? &*m_fitted : nullptr; }
    // The card's texts, top to bottom; empty while a picture is shown.
    QStringList placeholderTexts() const { return m_placeholder.texts(); }

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    void preparePlaceholder(const QString &reference);

    std::optional<FittedImageView> m_fitted;
    QPainterPath m_card;
    StackedContent m_placeholder;
    QPainterPath m_clip;
    // Width 0 when there is no border.
    QPen m_border;
};
