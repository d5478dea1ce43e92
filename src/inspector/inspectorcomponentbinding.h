#pragma once

#include "model/placedcomponent.h"

#include <QObject>

#include <memory>

class DocumentStateManager;

// The inspector's two-way link to the component it edits, pinned to one document window's
// editing state (the inspector palette's): reading gives that state's selected component, or,
// while it has none, the component the inspector was last told to show. Writing makes the
// component that state's selection and tells that window's editor, which puts it in the
// document. Pinning matters: an edit still on its way when the user switches windows must land
// in the document it was made in.
class InspectorComponentBinding : public QObject
{
    Q_OBJECT

public:
    InspectorComponentBinding(std::weak_ptr<DocumentStateManager> manager,
                              const PlacedComponent &shown, QObject *parent = nullptr);
    ~InspectorComponentBinding() override;

    PlacedComponent value() const;
    // The component to show while the editing state has no selection.
    void rebind(const PlacedComponent &shown);
    // The editing state written to, or none once its window has gone.
    std::shared_ptr<DocumentStateManager> manager() const { return m_manager.lock(); }
    // The file of the document written to; empty while it is untitled or its window has gone.
    QString documentFilePath() const;

    // Posts "componentUpdated" with the editing state as the object, so only that window's
    // editor applies it. Returns the editing state written to, or none when its window has gone;
    // the component is then kept as the one shown and nobody is told.
    std::shared_ptr<DocumentStateManager> set(const PlacedComponent &component);

signals:
    // value() may have changed.
    void changed();

private:
    std::weak_ptr<DocumentStateManager> m_manager;
    PlacedComponent m_shown;
};
