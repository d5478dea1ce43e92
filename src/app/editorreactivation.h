#pragma once

class QWidget;

// Gives the keyboard back to an editor window once a preview has closed. The preview cannot see
// the editor; install() hands it reactivate() to call.
namespace EditorReactivation {

// Makes reactivate() what a closing preview runs. Call once at start-up.
void install();

// 100 ms from now, gives the keyboard to the first shown window in creation order that holds the
// editor, else to the first shown editor window; one that cannot take it yet is raised and tried
// once more 200 ms later. Returns at once.
void reactivate();

// Whether the top-level `window` is an editor window: its title holds "Untitled", "Stallora" or
// ".kiosk" (letter case counts), or one of its direct children is the editor.
bool isEditorWindow(const QWidget *window);

} // namespace EditorReactivation
