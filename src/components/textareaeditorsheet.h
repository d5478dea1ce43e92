#pragma once

#include "components/richtextsheet.h"

#include <functional>

// Edits a text area double-clicked on the canvas. It works on a copy of the component taken
// when it is built, and hands the copy with the edited text back once, on Save.
class TextAreaEditorSheet : public RichTextSheet
{
    Q_OBJECT

public:
    TextAreaEditorSheet(const PlacedComponent &component,
                        std::function<void(const PlacedComponent &)> onSave,
                        QWidget *parent = nullptr);

protected:
    PlacedComponent sourceComponent() const override { return m_component; }
    void saveRichText() override;

private:
    PlacedComponent m_component;
    std::function<void(const PlacedComponent &)> m_onSave;
};
