#pragma once

#include "components/componentview.h"

#include <QStaticText>

// What the renderer shows for a kind that has no view: "Unknown Component: " and the kind's
// name in red, in a red-bordered box centred on the component's frame.
class UnknownComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit UnknownComponentView(const ComponentViewInputs &inputs,
                                  QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    QStaticText m_text;
    QRectF m_box;
};
