#include "components/imageactionpreviewview.h"

#include "components/actionstring.h"

#include <QGraphicsSceneMouseEvent>

ImageActionPreviewView::ImageActionPreviewView(const ComponentViewInputs &inputs,
                                               QGraphicsItem *parent)
    : ImageComponentView(inputs, parent)
{
    // The base has prepared the picture already; only the action is left to read.
    readAction();
}

void ImageActionPreviewView::prepare(const ComponentViewInputs *previous)
{
    ImageComponentView::prepare(previous);
    readAction();
}

void ImageActionPreviewView::readAction()
{
    m_hasAction = ActionString::imageHasAction(component().properties);
    setAcceptedMouseButtons(m_hasAction ? Qt::LeftButton : Qt::NoButton);
}

void ImageActionPreviewView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press makes this view the grabber that receives the release.
    if (m_hasAction && event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void ImageActionPreviewView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_hasAction || event->button() != Qt::LeftButton || !frame().contains(event->pos()))
        return;
    const auto action = ActionString::build(component().properties);
    // A copy, so that the call is safe even when it replaces this view's inputs.
    const ButtonActionCallback callback = inputs().onButtonAction;
    if (action && callback)
        callback(*action);
}
