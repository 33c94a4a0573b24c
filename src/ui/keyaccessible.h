#pragma once

// What a screen reader is told of a key of the skin: a push button, or a
// check box with its lit state for a key that stays down; named by its
// accessible name where its page gave one, else by its caption; and a press
// action that presses it as Space or Enter does.

namespace zel {

// Installs the factory once; every key of the skin then answers.
void InstallKeyAccessibility();

} // namespace zel
