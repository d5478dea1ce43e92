#pragma once

class DocumentStateManager;

// Which of the document commands can be chosen: they need an active document window, and what
// each of them acts on (a selected component, one that can move in the stacking order, a
// component on the clipboard). Undo and Redo are always available and not listed.
struct CommandEnablement
{
    bool duplicateComponent = false;
    bool copyComponent = false;
    bool pasteComponent = false;
    bool bringForward = false;
    bool sendBackward = false;
    bool bringToFront = false;
    bool sendToBack = false;

    friend bool operator==(const CommandEnablement &, const CommandEnablement &) = default;
};

// `manager` is the active editing state, or none; `clipboardHoldsComponent` says whether the
// clipboard's text is exactly one placed component (read by the caller, which may cache it: a
// clipboard read can block).
CommandEnablement commandEnablement(const DocumentStateManager *manager,
                                    bool clipboardHoldsComponent);
