#pragma once

#include "components/imagecomponentview.h"

// The Image component in the preview. With a non-empty "actionCategory" it takes the left
// button, and a release inside its frame hands the component's action string to
// onButtonAction; the callback runs within the mouse event, so a caller that tears the view
// down in response must defer that. Without an action it leaves clicks to whatever holds it.
class ImageActionPreviewView : public ImageComponentView
{
    Q_OBJECT

public:
    explicit ImageActionPreviewView(const ComponentViewInputs &inputs,
                                    QGraphicsItem *parent = nullptr);

    bool hasAction() const { return m_hasAction; }

protected:
    void prepare(const ComponentViewInputs *previous) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void readAction();

    bool m_hasAction = false;
};
