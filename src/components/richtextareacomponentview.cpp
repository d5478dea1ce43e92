#include "components/richtextareacomponentview.h"

#include "components/platformstyle.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

const QString solid = QStringLiteral("solid");
const QString transparent = QStringLiteral("transparent");
// Between the frame and the text on every side.
constexpr double textInset = 8;
constexpr double cornerRadius = 4;
// Documents up to this many characters are laid out whole; longer ones only as far as their
// frame can show, tried from beginnings of the shorter length up.
constexpr int wholeDocumentLength = 16384;
constexpr int shortestBeginning = 1024;

void setUpForDrawing(QTextDocument &document)
{
    document.setDefaultFont(QGuiApplication::font());
    // Qt scales a document's margins from the screen's resolution to the 72 dpi of scene units,
    // so the inset is kept outside the document, where a unit stays a unit.
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
}

// The first `length` characters of `full`, formatted as there, at `width`.
std::unique_ptr<QTextDocument> beginningOf(const QTextDocument &full, int length, double width)
{
    // A surrogate pair is never split.
    if (full.characterAt(length).isLowSurrogate())
        ++length;
    QTextCursor range(const_cast<QTextDocument *>(&full));
    range.setPosition(length, QTextCursor::KeepAnchor);
    auto part = std::make_unique<QTextDocument>();
    part->setIndentWidth(full.indentWidth());
    RichText::useSceneUnits(*part);
    setUpForDrawing(*part);
    // Wrapped from the start: laying it out unwrapped first would cost its longest paragraph.
    part->setTextWidth(width);
    QTextCursor into(part.get());
    into.insertFragment(range.selection());
    // The first paragraph takes its formats from where it is inserted; give it its own.
    QTextCursor first(part->begin());
    first.setBlockFormat(full.begin().blockFormat());
    first.setBlockCharFormat(full.begin().charFormat());
    return part;
}

// Whether a beginning shows as the whole text would down to `height`: the text after the cut
// changes at most the cut's line and the line before it, so the beginning must reach below
// `height` by more than two of the tallest lines its last paragraph can have.
bool showsAsTheWhole(const QTextDocument &part, double height)
{
    const double size = part.documentLayout()->documentSize().height();
    const QTextBlock last = part.lastBlock();
    double tallest = QFontMetricsF(part.defaultFont()).lineSpacing();
    for (auto it = last.begin(); !it.atEnd(); ++it)
        tallest = std::max(tallest, QFontMetricsF(it.fragment().charFormat().font()).lineSpacing());
    // A set line height is a percentage or a length: either may make lines taller.
    const QTextBlockFormat format = last.blockFormat();
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        tallest = std::max(tallest * format.lineHeight() / 100, tallest + format.lineHeight());
    return size - 3 * tallest >= height;
}

// `full`, or when it is long, the shortest of beginnings doubling in length that shows as the
// whole down to `height` at `width`.
std::unique_ptr<QTextDocument> shownPartOf(std::unique_ptr<QTextDocument> full, double width,
                                           double height, bool *cut)
{
    *cut = false;
    const int length = full->characterCount() - 1;
    const auto whole = [&] {
        setUpForDrawing(*full);
        return std::move(full);
    };
    if (length <= wholeDocumentLength)
        return whole();
    // Anything set on a long document lays it out again: it is set on the beginnings instead.
    // Beginnings twice as long each time, until one fills the frame: what is laid out is at
    // most about twice what can show, however long the text.
    for (qint64 keep = shortestBeginning; keep < length; keep *= 2) {
        std::unique_ptr<QTextDocument> part = beginningOf(*full, int(keep), width);
        if (showsAsTheWhole(*part, height)) {
            *cut = true;
            return part;
        }
    }
    return whole();
}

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
    return {component().id, read.text(PropertyKeys::text, {}),
            read.text(PropertyKeys::richTextData, {}),
            read.text(PropertyKeys::backgroundStyle, TextDefaults::backgroundStyle)};
}

void RichTextAreaComponentView::prepare(const ComponentViewInputs *)
{
    const PropertyReader read(component().properties);
    const QRectF box = frame();

    Identity now = identity();
    const double width = std::max(box.width() - 2 * textInset, 0.0);
    // A document cut to its frame is cut again for another frame: more of it may show.
    const bool recut = m_isCut && box.size() != m_cutFor;
    if (!m_document || now != m_identity || recut) {
        // Built before the old one goes, so a rebuilt document is never mistaken for the old.
        std::unique_ptr<QTextDocument> full =
            RichText::documentForProperties(component().properties);
        // The stored text stays whole; only what the frame can show is laid out.
        m_document = shownPartOf(std::move(full), width, box.height(), &m_isCut);
        m_cutFor = box.size();
        m_identity = std::move(now);
    }
    m_document->setTextWidth(width);
    // Laid out here, so that painting only draws.
    m_document->documentLayout()->documentSize();

    m_background = read.colour(PropertyKeys::backgroundColor, TextDefaults::backgroundColor,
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
