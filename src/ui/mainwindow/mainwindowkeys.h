#pragma once

// The main window's handlers for the action table's main window rows.

namespace zel {

class ActionKeys;
class TFmain;

void BindMainWindowKeys(TFmain &window, ActionKeys &keys);

} // namespace zel
