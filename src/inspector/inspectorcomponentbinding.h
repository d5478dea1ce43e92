#pragma once

#include "model/placedcomponent.h"

#include <QObject>

#include <memory>

class DocumentStateManager;

// The inspector's two-way link to the component it edits. It follows the active document
// window's editing state: reading gives that state's selected component, or, while it has none
// (or no window is active), the component the inspector was given to show. Writing makes the
// component that state's selection and tells the window's editor, which puts it in the document.
class InspectorComponentBinding : public QObject
{
    Q_OBJECT

public:
    explicit InspectorComponentBinding(const PlacedComponent &shown, QObject *parent = nullptr);
    ~InspectorComponentBinding() override;

    PlacedComponent value() const;
    // Posts "componentUpdated" with the editing state as the object, so only that window's
    // editor applies it. Returns the editing state written to, or none when no document window
    // is active; the component is then kept as the one shown.
    std::shared_ptr<DocumentStateManager> set(const PlacedComponent &component);

signals:
    // value() may have changed.
    void changed();

private:
    void follow(const std::shared_ptr<DocumentStateManager> &manager);

    PlacedComponent m_shown;
    QMetaObject::Connection m_selection;
};
