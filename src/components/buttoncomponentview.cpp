/*
 * Draws a button component and, in the editor, lets its title be edited in place. ButtonContent
 * lays out the rounded face, an optional icon left or right of the title, and the wrapped title in
 * a row centred on the frame, and paints them. ButtonComponentView reads the component's
 * properties into ButtonContent's values, shows, restyles or hides the in-place field as editing
 * starts, continues and ends, and in preview mode turns a left click released inside the frame
 * into an action string for onButtonAction.
 */
#include "components/buttoncomponentview.h"

#include "components/actionstring.h"
#include "components/drawinglimits.h"
#include "components/passingpath.h"
#include "components/platformstyle.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
// The gap between the icon and the title.
constexpr double rowSpacing = 8;
} // namespace

// ---------------------------------------------------------------------------------------------
// ButtonContent

void ButtonContent::prepare(const Values &values, bool withTitle)
{
    m_values = values;
    m_withTitle = withTitle;
    const QRectF box(QPointF(0, 0), values.size);
    m_face = PlatformStyle::roundedRect(box, values.cornerRadius);

    // Any other position, an empty one included, shows no icon.
    const bool iconWanted = values.iconPosition == u"left" || values.iconPosition == u"right";
    // A name the catalogue does not know shows no glyph, and the row closes up around the title.
    m_icon = iconWanted && values.iconSize > 0
                 ? SymbolCatalog::shared().glyph(values.iconName, values.iconSize)
                 : std::nullopt;
    const double iconWidth = m_icon ? values.iconSize : 0;
    const double iconRoom = m_icon ? iconWidth + rowSpacing : 0;

    m_font = PlatformStyle::systemFont(values.fontSize, QFont::Medium);
    // The title keeps its own lines; a line too long for the row wraps within it.
    const double available = std::max(box.width() - iconRoom, 1.0);
    // An empty face draws nothing, so its title is not laid out at all.
    const QString title = withTitle && !box.isEmpty() ? values.title : QString();
    // The title is drawn within the face, so only the lines that reach into it are kept.
    m_title.setText(title, m_font, 0, box.height());
    if (m_title.size().width() > available)
        m_title.setText(title, m_font, available, box.height());
    const QSizeF titleSize = withTitle ? m_title.size() : QSizeF(0, 0);

    // The row is centred in the frame; its items are centred vertically.
    const double titleWidth = withTitle ? std::min(titleSize.width(), available) : available;
    const double rowWidth = titleWidth + iconRoom;
    // With a frame 120 wide, a title 80 wide and an icon's room of 24, the row is 104 wide and
    // starts at 8; a left icon is centred at 16 and the title runs from 32 to 112.
    double x = box.center().x() - rowWidth / 2;
    const double centreY = box.center().y();
    if (m_icon && values.iconPosition == u"left") {
        m_iconCentre = QPointF(x + iconWidth / 2, centreY);
        x += iconRoom;
    }
    // The slot is at least 1.4 times the font size high, so the field keeps a line's height even
    // for an empty title.
    m_titleSlot = QRectF(x, centreY - std::max(titleSize.height(), values.fontSize * 1.4) / 2,
                         titleWidth, std::max(titleSize.height(), values.fontSize * 1.4));
    m_title.place(QPointF(x, centreY - titleSize.height() / 2), titleWidth, Qt::AlignHCenter);
    x += titleWidth;
    if (m_icon && values.iconPosition == u"right")
        m_iconCentre = QPointF(x + rowSpacing + iconWidth / 2, centreY);
}

QRectF ButtonContent::bounds() const
{
    QRectF result = m_face.boundingRect();
    if (m_withTitle)
        result |= m_title.inkBounds() & QRectF(QPointF(0, 0), m_values.size);
    if (m_icon)
        result |= m_icon->bounds().translated(m_iconCentre);
    return result;
}

void ButtonContent::paint(QPainter *painter) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The face is filled first; the icon and the title lie on it.
    PassingPath::fill(painter, m_face, m_values.backgroundColor);
    if (m_icon) {
        painter->save();
        painter->translate(m_iconCentre);
        painter->fillPath(m_icon->path, m_values.iconColor);
        if (m_icon->strokeWidth > 0)
            painter->strokePath(m_icon->path, QPen(m_values.iconColor, m_icon->strokeWidth));
        painter->restore();
    }
    if (m_withTitle) {
        // A title taller than the face is cut at its frame rather than drawn over its
        // neighbours, as titles and labels are.
        painter->save();
        painter->setClipRect(QRectF(QPointF(0, 0), m_values.size), Qt::IntersectClip);
        m_title.draw(painter, m_values.textColor);
        painter->restore();
    }
}

// ---------------------------------------------------------------------------------------------
// ButtonComponentView

ButtonComponentView::ButtonComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent)
    : ComponentView(inputs, parent), m_field(this)
{
    // Each edit is passed on only when the owner has given a callback for it.
    connect(&m_field, &InPlaceTextField::textChanged, this, [this](const QString &text) {
        if (this->inputs().onTextChanged)
            this->inputs().onTextChanged(text);
    });
    connect(&m_field, &InPlaceTextField::submitted, this, [this] {
        if (this->inputs().onEditingFinished)
            this->inputs().onEditingFinished();
    });
    // With no previous inputs nothing counts as having been editable, so a view made while editing
    // shows its field at once.
    prepare(nullptr);
}

InPlaceTextField::Style ButtonComponentView::fieldStyle() const
{
    return {m_content.titleSlot(), m_content.titleFont(), m_textColor, Qt::AlignCenter,
            L10n::tr("Button")};
}

void ButtonComponentView::prepare(const ComponentViewInputs *previous)
{
    const PropertyReader read(component().properties);
    const Colour black{0, 0, 0, 1};
    ButtonContent::Values values{
        .title = read.text(PropertyKeys::title, ButtonDefaults::title),
        .iconPosition = read.text(PropertyKeys::iconPosition, ButtonDefaults::iconPosition),
        .iconName = read.text(PropertyKeys::iconName, ButtonDefaults::iconName),
        .iconColor =
            read.colour(PropertyKeys::iconColor, ButtonDefaults::iconColor, black).toQColor(),
        .iconSize = DrawingLimits::fontSize(read.number(PropertyKeys::iconSize, 16)),
        .fontSize = DrawingLimits::fontSize(read.number(PropertyKeys::fontSize, 16)),
        .textColor =
            read.colour(PropertyKeys::textColor, ButtonDefaults::textColor, black).toQColor(),
        .size = frame().size(),
        .cornerRadius = DrawingLimits::radius(read.number(PropertyKeys::cornerRadius, 8)),
        .backgroundColor =
            read.colour(PropertyKeys::backgroundColor, ButtonDefaults::backgroundColor,
                        Colour::fromQColor(PlatformStyle::grey))
                .toQColor(),
    };
    m_textColor = values.textColor;
    const bool editable = showsEditableFace();
    // While editing, the field shows the text being edited; otherwise the stored title.
    const QString displayTitle = editable ? m_field.editingText() : values.title;
    // The dashed outline is drawn only while the component is not being edited and its title is
    // blank or whitespace.
    m_showsMarker = !inputs().isEditing && displayTitle.trimmed().isEmpty();
    // While the field is shown, the content is laid out without its title, which the field draws.
    m_content.prepare(values, !editable);

    m_clickable = inputs().isPreviewMode && ActionString::buttonHasAction(component().properties);
    // Without an action the view takes no mouse button, and presses pass on to the items beneath
    // it.
    setAcceptedMouseButtons(m_clickable ? Qt::LeftButton : Qt::NoButton);
    // The bounds take in the face, the title's ink and the icon, widened by one unit on each side
    // for the antialiased edges and the dashed outline.
    setPaintBounds(m_content.bounds().united(frame()).adjusted(-1, -1, 1, 1));

    // Whether the field was shown before is worked out from the previous inputs: editing and not
    // in preview.
    const bool wasEditable = previous && previous->isEditing && !previous->isPreviewMode;
    if (editable && !wasEditable) {
        m_field.show(values.title, fieldStyle());
    } else if (editable) {
        m_field.restyle(fieldStyle());
    } else if (wasEditable) {
        m_field.hide();
        // The finish callback runs only when editing ended, not when the field went away because
        // preview mode began.
        if (previous->isEditing && !inputs().isEditing && inputs().onEditingFinished)
            inputs().onEditingFinished();
    }
}

void ButtonComponentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (frame().isEmpty())
        return;
    m_content.paint(painter);
    if (m_showsMarker) {
        QPen dashed(PlatformStyle::withAlpha(PlatformStyle::grey, 0.8), 1);
        dashed.setDashPattern({4, 4});
        dashed.setMiterLimit(10);
        PassingPath::stroke(painter, m_content.face(), dashed);
    }
}

void ButtonComponentView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A press is accepted so that its release comes to this item.
    if (m_clickable && event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void ButtonComponentView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // A release outside the frame ends the click with no action.
    if (!m_clickable || event->button() != Qt::LeftButton || !frame().contains(event->pos()))
        return;
    // Without an action string (navigation without a target, or an unknown category) the click
    // does nothing.
    if (const auto action = ActionString::build(component().properties);
        action && inputs().onButtonAction)
        inputs().onButtonAction(*action);
}
