#pragma once

#include "components/componentview.h"
#include "components/inplacetextfield.h"
#include "components/textlines.h"
#include "platform/symbolcatalog.h"

// The static face of a button: a rounded, coloured rectangle with a row of an optional symbol
// and the title, centred. Prepared once per change; paint() only draws.
class ButtonContent
{
public:
    struct Values
    {
        QString title;
        QString iconPosition; // "left", "right", or anything else for no icon
        QString iconName;
        QColor iconColor;
        double iconSize = 16;
        double fontSize = 16;
        QColor textColor;
        QSizeF size;
        double cornerRadius = 8;
        QColor backgroundColor;
    };

    void prepare(const Values &values, bool withTitle);
    void paint(QPainter *painter) const;

    QRectF bounds() const;
    // Where the title stands in the row: the in-place field takes this place while editing.
    QRectF titleSlot() const { return m_titleSlot; }
    QFont titleFont() const { return m_font; }
    // The title as laid out in the row.
    const TextLines &titleLines() const { return m_title; }
    bool hasIcon() const { return m_icon.has_value(); }
    QPointF iconCentre() const { return m_iconCentre; }
    const QPainterPath &face() const { return m_face; }

private:
    Values m_values;
    bool m_withTitle = true;
    QPainterPath m_face;
    QFont m_font;
    TextLines m_title;
    QRectF m_titleSlot;
    std::optional<SymbolCatalog::Glyph> m_icon;
    QPointF m_iconCentre;
};

// A button. On the canvas its title can be edited in place; in the preview a button with an
// action produces its action string when clicked.
class ButtonComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit ButtonComponentView(const ComponentViewInputs &inputs,
                                 QGraphicsItem *parent = nullptr);

    QString editingText() const { return m_field.editingText(); }
    bool isTextFieldFocused() const { return m_field.isFocused(); }
    const InPlaceTextField &textField() const { return m_field; }
    const ButtonContent &content() const { return m_content; }
    bool showsEmptyMarker() const { return m_showsMarker; }
    bool reactsToClicks() const { return m_clickable; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void prepare(const ComponentViewInputs *previous) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool showsEditableFace() const { return inputs().isEditing && !inputs().isPreviewMode; }
    InPlaceTextField::Style fieldStyle() const;

    ButtonContent m_content;
    InPlaceTextField m_field;
    bool m_showsMarker = false;
    bool m_clickable = false;
    QColor m_textColor;
};
