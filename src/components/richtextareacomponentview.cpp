#include "components/richtextareacomponentview.h"

#include "components/platformstyle.h"
#include "model/propertyreader.h"
#include "platform/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace {

const QString solid = QStringLiteral("solid");
const QString transparent = QStringLiteral("transparent");
// Between the frame and the text on every side.
constexpr double textInset = 8;
constexpr double cornerRadius = 4;

} // namespace

RichTextAreaComponentView::RichTextAreaComponentView(const ComponentViewInputs &inputs,
                                                     QGraphicsItem *parent)
    : ComponentView(inputs, parent)
{
    prepare(nullptr);
}

RichTextAreaComponentView::RichTextAreaComponentView(const PlacedComponent &component,
                                                     bool isSelected, bool isPreviewMode,
                                                     QGraphicsItem *parent)
    : RichTextAreaComponentView(
          {.component = component, .isSelected = isSelected, .isPreviewMode = isPreviewMode},
          parent)
{}

RichTextAreaComponentView::~RichTextAreaComponentView() = default;

RichTextAreaComponentView::Identity RichTextAreaComponentView::identity() const
{
    const PropertyReader read(component().properties);
    return {component().id, read.text(QStringLiteral("text"), {}),
            read.text(QStringLiteral("richTextData"), {}),
            read.text(QStringLiteral("backgroundStyle"), solid)};
}

void RichTextAreaComponentView::prepare(const ComponentViewInputs *)
{
    const PropertyReader read(component().properties);
    const QRectF box = frame();

    Identity now = identity();
    if (!m_document || now != m_identity) {
        // Built before the old one goes, so a rebuilt document is never mistaken for the old.
        m_document = RichText::documentForProperties(component().properties);
        m_document->setDefaultFont(QGuiApplication::font());
        // Qt scales a document's margins from the screen's resolution to the 72 dpi of scene
        // units, so the inset is kept outside the document, where a unit stays a unit.
        m_document->setDocumentMargin(0);
        m_document->setUndoRedoEnabled(false);
        m_identity = std::move(now);
    }
    m_document->setTextWidth(std::max(box.width() - 2 * textInset, 0.0));
    // Laid out here, so that painting only draws.
    m_document->documentLayout()->documentSize();

    m_background = read.colour(QStringLiteral("backgroundColor"), QStringLiteral("#FFFFFF"),
                               Colour::fromQColor(Qt::white))
                       .toQColor();
    m_fillsRoundedLayer = m_identity.backgroundStyle == solid;
    m_fillsFrame = m_identity.backgroundStyle != transparent;
    m_rounded = PlatformStyle::roundedRect(box, cornerRadius);
    // The grey outline is centred on the frame's edge.
    setPaintBounds(box.adjusted(-1, -1, 1, 1));
}

void RichTextAreaComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                      QWidget *)
{
    const QRectF box = frame();
    if (box.isEmpty())
        return;
    const QColor outline = PlatformStyle::withAlpha(PlatformStyle::gray, 0.3);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_fillsRoundedLayer) {
        painter->fillPath(m_rounded, m_background);
        painter->strokePath(m_rounded, QPen(outline, 1));
    } else if (inputs().isSelected) {
        painter->strokePath(m_rounded, QPen(outline, 1));
    }

    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setClipRect(box, Qt::IntersectClip);
    if (m_fillsFrame)
        painter->fillRect(box, m_background);
    painter->translate(textInset, textInset);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = box.translated(-textInset, -textInset);
    m_document->documentLayout()->draw(painter, context);
    painter->translate(-textInset, -textInset);

    if (inputs().isSelected) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(m_rounded, Qt::IntersectClip);
        painter->strokePath(m_rounded, QPen(PlatformStyle::blue, 2));
    }
    painter->restore();
}
