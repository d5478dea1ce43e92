/*
 * Turns the active editing state and the clipboard check into the enabled flags of the document
 * commands.
 */
#include "state/commandenablement.h"

#include "state/documentstatemanager.h"

CommandEnablement commandEnablement(const DocumentStateManager *manager,
                                    bool clipboardHoldsComponent)
{
    // With no active document every command is off, paste included, whatever the clipboard holds.
    if (!manager)
        return {};
    using Z = DocumentStateManager::ZOrderAction;
    // Duplicate and copy need only a selection; each stacking command asks the manager separately.
    const bool selected = manager->selectedComponent().has_value();
    return {.duplicateComponent = selected,
            .copyComponent = selected,
            .pasteComponent = clipboardHoldsComponent,
            .bringForward = manager->canApplyZOrder(Z::bringForward),
            .sendBackward = manager->canApplyZOrder(Z::sendBackward),
            .bringToFront = manager->canApplyZOrder(Z::bringToFront),
            .sendToBack = manager->canApplyZOrder(Z::sendToBack)};
}
