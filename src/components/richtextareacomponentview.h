#pragma once

#include "components/componentview.h"

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <QUuid>

#include <memory>

class QTextDocument;

// A Text Area component: its stored rich text, 8 units in from the frame's edges and wrapped to
// its width, on a background, cut to the frame. Display only: the whole frame is the canvas's to
// click and drag. Text without formatting of its own is black, in the application font.
//
// Backgrounds by "backgroundStyle": "solid" (the default) fills the frame in "backgroundColor"
// over a rounded fill with a faint grey outline; "transparent" draws no background at all; any
// other text fills the frame without the rounded layer.
class RichTextAreaComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit RichTextAreaComponentView(const ComponentViewInputs &inputs,
                                       QGraphicsItem *parent = nullptr);
    RichTextAreaComponentView(const PlacedComponent &component, bool isSelected, bool isPreviewMode,
                              QGraphicsItem *parent = nullptr);
    ~RichTextAreaComponentView() override;

    // The laid-out text, 16 units narrower than the frame; replaced only when the id, "text",
    // "richTextData" or "backgroundStyle" change, so that a colour or size change keeps it.
    // A text far longer than the frame can show holds only a beginning that fills the frame,
    // made again when the frame's size changes.
    const QTextDocument &document() const { return *m_document; }
    // Whether the document holds only the beginning of the stored text.
    bool isCut() const { return m_isCut; }
    QColor backgroundColour() const { return m_background; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    struct Identity
    {
        QUuid id;
        QString text;
        QString richTextData;
        QString backgroundStyle;

        bool operator==(const Identity &) const = default;
    };
    Identity identity() const;

    Identity m_identity;
    std::unique_ptr<QTextDocument> m_document;
    bool m_isCut = false;
    QSizeF m_cutFor;
    QColor m_background;
    // The rounded layer under the text's own background: solid style only.
    bool m_fillsRoundedLayer = false;
    bool m_fillsFrame = false;
    QPainterPath m_rounded;
};
