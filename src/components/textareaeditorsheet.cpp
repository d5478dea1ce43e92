/*
 * Edits a placed component's text in a rich-text sheet and passes the result of withEditedText to
 * a callback on save.
 */
#include "components/textareaeditorsheet.h"

TextAreaEditorSheet::TextAreaEditorSheet(const PlacedComponent &component,
                                         std::function<void(const PlacedComponent &)> onSave,
                                         QWidget *parent)
    : RichTextSheet(parent), m_component(component), m_onSave(std::move(onSave))
{
    loadText();
}

void TextAreaEditorSheet::saveRichText()
{
    // With no callback set, saving does nothing.
    if (m_onSave)
        m_onSave(withEditedText(m_component));
}
