#pragma once

#include "inspector/componentpatch.h"
#include "model/placedcomponent.h"

#include <QObject>

#include <memory>
#include <utility>
#include <vector>

class DocumentStateManager;

// The inspector's two-way link to the component it edits, pinned to one document window's
// editing state (the inspector palette's): reading gives that state's selected component, or,
// while it has none, the component the inspector was last told to show. Writing makes the
// component that state's selection and tells that window's editor, which puts it in the
// document. Pinning matters: an edit still on its way when the user switches windows must land
// in the document it was made in.
//
// Edits that a write-back holds back for a while are shown on top of what is stored, so that
// every control builds its next edit on the value the document will hold once they land.
class InspectorComponentBinding : public QObject
{
    Q_OBJECT

public:
    InspectorComponentBinding(std::weak_ptr<DocumentStateManager> manager,
                              const PlacedComponent &shown, QObject *parent = nullptr);
    ~InspectorComponentBinding() override;

    // What the inspector shows: stored() with the edits held back for it on top.
    PlacedComponent value() const;
    // The selection, or the component shown while there is none.
    PlacedComponent stored() const;
    // Whether value() is the editing state's selection rather than a component shown while
    // nothing is selected.
    bool showsSelection() const;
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

    // `holder`'s held-back edit, replacing the one it held before; shown only over the component
    // it was made for. Nobody is told: the control that made it already shows it.
    void hold(const QObject *holder, const ComponentPatch &patch);
    void release(const QObject *holder);

signals:
    // value() may have changed.
    void changed();

private:
    std::weak_ptr<DocumentStateManager> m_manager;
    PlacedComponent m_shown;
    // In the order they were last changed, so the newest edit of a key is on top.
    std::vector<std::pair<const QObject *, ComponentPatch>> m_held;
};
