#pragma once

// The editor's start-up chores around the main window's first show.

namespace zel {

class TFmain;

// Shows the window; on its first show also puts a downloaded updater in
// place and reads the software version for its plate (a settings file that
// cannot be read is said once, in the log and a message).
void ShowEditorWindow(TFmain &window);

} // namespace zel
