/*
 * Connects the rich-text sheet to the inspected text area. The sheet loads its text from the
 * binding's component, and each save writes the edited text back. The binding is written first and
 * then the update function is called. A save is dropped once the binding holds a different
 * component from the one the sheet opened for.
 */
#include "inspector/sections/richtextareasheeteditor.h"

#include "components/richtextedit.h"
#include "inspector/inspectorcomponentbinding.h"
#include "platform/richtext.h"

RichTextAreaSheetEditor::RichTextAreaSheetEditor(
    std::shared_ptr<InspectorComponentBinding> component,
    std::function<void(const PlacedComponent &)> updateComponentAndNotify, QWidget *parent)
    : RichTextSheet(parent), m_component(std::move(component)),
      m_updateComponentAndNotify(std::move(updateComponentAndNotify)),
      m_componentId(m_component->value().id)
{
    // Runs after m_componentId is set, from the component the text is loaded from.
    loadText();
}

RichTextAreaSheetEditor::~RichTextAreaSheetEditor() = default;

PlacedComponent RichTextAreaSheetEditor::sourceComponent() const
{
    return m_component->value();
}

void RichTextAreaSheetEditor::saveRichText()
{
    const PlacedComponent current = m_component->value();
    if (current.id != m_componentId)
        return;
    const PlacedComponent edited = withEditedText(current);
    // The binding first: the update function may drop what comes too soon after the last.
    m_component->set(edited);
    if (m_updateComponentAndNotify)
        m_updateComponentAndNotify(edited);
}

void RichTextAreaSheetEditor::textChanged()
{
    // Changes made while the initial text is being loaded are not saved back.
    if (!hasLoadedInitialText())
        return;
    // An editor showing only the placeholder text writes nothing, so the placeholder never becomes
    // the stored text.
    if (RichText::plainText(*editor()->document()) == placeholderText)
        return;
    saveRichText();
}
