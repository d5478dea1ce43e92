#pragma once

class QWidget;

// Gives the keyboard back to an editor window once a preview has closed. The preview cannot see
// the editor; install() hands it reactivate() to call.
namespace EditorReactivation {

// Makes reactivate() what a closing preview runs. Call once at start-up.
void install();

// 100 ms from now, gives the keyboard to the first shown editor window in creation order; one
// that cannot take it yet is raised and tried once more 200 ms later. Returns at once.
void reactivate();

// Whether the top-level `window` is an editor window: one of its direct children is the editor.
// Its title does not count: it is the project's name, translated "Untitled" or anything else.
bool isEditorWindow(const QWidget *window);

} // namespace EditorReactivation
