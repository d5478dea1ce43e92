#include "components/textlinecomponentview.h"

#include "components/drawinglimits.h"
#include "components/passingpath.h"
#include "components/platformstyle.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"

#include <QPainter>

namespace {

Qt::Alignment alignmentOf(const QString &word)
{
    if (word == u"leading")
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (word == u"trailing")
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

} // namespace

TextLineComponentView::TextLineComponentView(const ComponentViewInputs &inputs, Kind kind,
                                             QGraphicsItem *parent)
    : ComponentView(inputs, parent), m_kind(std::move(kind)), m_field(this)
{
    connect(&m_field, &InPlaceTextField::textChanged, this, [this](const QString &text) {
        if (this->inputs().onTextChanged)
            this->inputs().onTextChanged(text);
    });
    connect(&m_field, &InPlaceTextField::submitted, this, [this] {
        if (this->inputs().onEditingFinished)
            this->inputs().onEditingFinished();
    });
    prepare(nullptr);
}

QString TextLineComponentView::storedText() const
{
    return PropertyReader(component().properties).text(PropertyKeys::text, m_kind.sampleText);
}

InPlaceTextField::Style TextLineComponentView::fieldStyle() const
{
    return {frame(), m_font, m_colour, m_alignment, m_kind.placeholder};
}

void TextLineComponentView::prepare(const ComponentViewInputs *previous)
{
    const PropertyReader read(component().properties);
    const double size =
        DrawingLimits::fontSize(read.number(PropertyKeys::fontSize, m_kind.defaultFontSize));
    m_font = PlatformStyle::font(read.text(PropertyKeys::fontName, TextDefaults::fontName), size,
                                 read.flag(PropertyKeys::isBold) ? QFont::Bold : QFont::Normal,
                                 read.flag(PropertyKeys::isItalic));
    m_font.setUnderline(read.flag(PropertyKeys::isUnderlined));
    m_colour = read.colour(PropertyKeys::textColor, TextDefaults::textColor,
                           Colour::fromQColor(PlatformStyle::primary()))
                   .toQColor();
    m_alignment = alignmentOf(
        read.word(PropertyKeys::textAlignment,
                  {QStringLiteral("leading"), QStringLiteral("center"), QStringLiteral("trailing")},
                  TextDefaults::lineAlignment));

    // A blank text still keeps its line's height, and is marked so that it can be found.
    const QString text = storedText();
    const bool blank = text.trimmed().isEmpty();
    m_shownText = blank ? QStringLiteral(" ") : text;
    m_showsMarker = blank && !inputs().isEditing;

    const QRectF box = frame();
    m_marker = PlatformStyle::roundedRect(box, 2);
    if (box.isEmpty()) {
        // Nothing is drawn in an empty frame, however long the text.
        m_lines.setText(QString(), m_font);
        setPaintBounds(box);
    } else {
        // Lines wrap at the frame's width; the whole text's block is centred vertically in the
        // frame and each line is aligned within it. What does not fit is cut at the frame, so
        // only the lines that reach into it are kept. The stored text stays whole.
        m_lines.setText(m_shownText, m_font, box.width(), box.height());
        const double height = m_lines.size().height();
        m_lines.place(QPointF(box.left(), box.center().y() - height / 2), box.width(), m_alignment);
        // The marker's stroke straddles the frame's edge.
        setPaintBounds(box.adjusted(-1, -1, 1, 1));
    }

    const bool wasEditing = previous && previous->isEditing;
    if (inputs().isEditing && !wasEditing)
        m_field.show(text, fieldStyle());
    else if (inputs().isEditing)
        m_field.restyle(fieldStyle());
    else if (wasEditing) {
        m_field.hide();
        if (inputs().onEditingFinished)
            inputs().onEditingFinished();
    }
}

void TextLineComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (frame().isEmpty())
        return;
    if (m_showsMarker) {
        painter->setRenderHint(QPainter::Antialiasing);
        PassingPath::fill(painter, m_marker, PlatformStyle::withAlpha(PlatformStyle::grey, 0.1));
        QPen dashed(PlatformStyle::withAlpha(PlatformStyle::grey, 0.8), 1);
        dashed.setDashPattern({4, 4});
        dashed.setMiterLimit(10);
        PassingPath::stroke(painter, m_marker, dashed);
    }
    if (inputs().isEditing)
        return; // the field shows the text
    // A text taller or wider than its frame is cut there rather than drawn over its neighbours.
    painter->save();
    painter->setClipRect(frame(), Qt::IntersectClip);
    m_lines.draw(painter, m_colour);
    painter->restore();
}

TitleComponentView::TitleComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : TextLineComponentView(inputs, {TextDefaults::titleText, L10n::tr("Enter title"), 24}, parent)
{}

LabelComponentView::LabelComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : TextLineComponentView(inputs, {TextDefaults::labelText, L10n::tr("Enter label"), 14}, parent)
{}
