#pragma once

#include "components/componentview.h"
#include "components/inplacetextfield.h"
#include "components/textlines.h"

// The one design of titles and labels: styled text placed in the frame by its alignment, a
// dashed marker when the text is blank, and an in-place field while the text is edited.
class TextLineComponentView : public ComponentView
{
    Q_OBJECT

public:
    struct Kind
    {
        // Shown when the component has no text at all; like any stored text, never translated.
        QString sampleText;
        QString placeholder;
        double defaultFontSize;
    };

    TextLineComponentView(const ComponentViewInputs &inputs, Kind kind,
                          QGraphicsItem *parent = nullptr);

    // The text being edited; kept between edits.
    QString editingText() const { return m_field.editingText(); }
    bool isTextFieldFocused() const { return m_field.isFocused(); }
    const InPlaceTextField &textField() const { return m_field; }
    // What the view shows when not editing, and whether the blank-text marker is drawn.
    QString shownText() const { return m_shownText; }
    bool showsEmptyMarker() const { return m_showsMarker; }
    QFont textFont() const { return m_font; }
    QColor textColour() const { return m_colour; }
    Qt::Alignment textAlignment() const { return m_alignment; }
    // The shown text as laid out in the frame.
    const TextLines &lines() const { return m_lines; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    QString storedText() const;
    InPlaceTextField::Style fieldStyle() const;

    Kind m_kind;
    InPlaceTextField m_field;
    QString m_shownText;
    QFont m_font;
    QColor m_colour;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    TextLines m_lines;
    bool m_showsMarker = false;
    QPainterPath m_marker;
};

class TitleComponentView : public TextLineComponentView
{
    Q_OBJECT

public:
    explicit TitleComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);
};

class LabelComponentView : public TextLineComponentView
{
    Q_OBJECT

public:
    explicit LabelComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);
};
