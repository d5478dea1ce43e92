#pragma once

#include "components/richtextsheet.h"

#include <QUuid>

#include <functional>
#include <memory>

class InspectorComponentBinding;

// Edits the inspected text area's rich text from the inspector. It saves while the user types,
// once the text has loaded, and again on Save; Cancel keeps what was saved. Each save writes
// the binding and then hands the component to the inspector's update function.
class RichTextAreaSheetEditor : public RichTextSheet
{
    Q_OBJECT

public:
    RichTextAreaSheetEditor(std::shared_ptr<InspectorComponentBinding> component,
                            std::function<void(const PlacedComponent &)> updateComponentAndNotify,
                            QWidget *parent = nullptr);
    ~RichTextAreaSheetEditor() override;

protected:
    PlacedComponent sourceComponent() const override;
    void saveRichText() override;
    void textChanged() override;

private:
    std::shared_ptr<InspectorComponentBinding> m_component;
    std::function<void(const PlacedComponent &)> m_updateComponentAndNotify;
    // The text area the sheet was opened for. Should the inspector move on to another
    // component while the sheet is open, this text is not written into that one.
    QUuid m_componentId;
};
