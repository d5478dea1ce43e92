#pragma once

#include "inspector/sections/richtextareasheeteditor.h"
#include "model/placedcomponent.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>

class InspectorComponentBinding;
class QAbstractButton;
class QButtonGroup;
class QColorDialog;
class QPushButton;
class ColorWell;

// The text area's part of the inspector: the button that opens the rich-text sheet, and the
// background's style ("solid" or "transparent") and colour. Style and colour choices go through
// the section's update function only; when shown, the section writes the defaults of missing
// keys straight through the binding.
class RichTextAreaInspector : public QWidget
{
    Q_OBJECT

public:
    RichTextAreaInspector(std::shared_ptr<InspectorComponentBinding> component,
                          std::function<void(const PlacedComponent &)> updateComponentAndNotify,
                          QWidget *parent = nullptr);
    ~RichTextAreaInspector() override;

    QPushButton *textEditorButton() const { return m_textEditor; }
    // Exclusive; "solid" and "transparent" are the buttons' ids 0 and 1. No button is checked
    // for any other stored style.
    QButtonGroup *stylePicker() const { return m_style; }
    QWidget *colourRow() const { return m_colourRow; }
    ColorWell *colourWell() const { return m_colourWell; }
    // The open sheet, or none.
    RichTextAreaSheetEditor *sheet() const { return m_sheet; }
    // The open colour dialog, or none.
    QColorDialog *colourPicker() const;

    // What choosing a style segment or a colour in the well does.
    void chooseStyle(const QString &style);
    void chooseColour(const QColor &colour);
    // What showing does: one write for each of the text area's keys that is missing.
    void ensureTextAreaDefaults();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openSheet();
    void refresh();

    std::shared_ptr<InspectorComponentBinding> m_component;
    std::function<void(const PlacedComponent &)> m_updateComponentAndNotify;
    QPushButton *m_textEditor;
    QButtonGroup *m_style;
    QWidget *m_colourRow;
    ColorWell *m_colourWell;
    QPointer<RichTextAreaSheetEditor> m_sheet;
    // The text area shown; the colour dialog belongs to it.
    QUuid m_shownId;
};
