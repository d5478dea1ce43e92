#pragma once

#include "model/placedcomponent.h"

#include <QUuid>

#include <functional>
#include <memory>

class DocumentStateManager;
class InspectorClock;
class InspectorComponentBinding;
class QWidget;

// What one inspector section is given: the palette's component binding, the palette's editing
// state (for the project's screens and the selected screen's components) and the clock of the
// throttled write-back.
struct SectionContext
{
    std::shared_ptr<InspectorComponentBinding> binding;
    std::shared_ptr<DocumentStateManager> manager;
    std::shared_ptr<InspectorClock> clock;
};

// The parts of the inspector that are built elsewhere, handed to the palette. An empty screen
// inspector leaves the empty inspector in its place, and an empty preset action leaves its header
// button disabled.
struct InspectorServices
{
    // Null means the real clock.
    std::shared_ptr<InspectorClock> clock;

    std::function<QWidget *(const QUuid &screenId, const SectionContext &context)> screenInspector;

    // The header's preset buttons.
    std::function<void(QWidget *palette, const std::shared_ptr<DocumentStateManager> &manager)>
        showStylePresets;
    std::function<void(QWidget *palette, const std::shared_ptr<DocumentStateManager> &manager)>
        saveStylePreset;
};
