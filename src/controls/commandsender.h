#pragma once

// Sends the command list of one parameter change: one Cmd_Push per command,
// with the device's 1 ms gap between consecutive pushes (none after the
// last), so the commands of a multi-channel write stay in their order.

#include "controls/registermap.h"

#include <chrono>
#include <functional>

namespace zel {

inline constexpr std::chrono::milliseconds kCommandGap {1};

// Waits between two pushes; tests pass a recorder.
using CommandPause = std::function<void(std::chrono::milliseconds)>;

// An empty pause means a plain thread sleep. It deliberately does not pump
// window events: a handler run inside the gap could push its own commands
// between those of this change. At 1 ms per gap the window does not notice.
// Returns whether every command was queued (the queue drops pushes when it
// is full).
bool SendCommands(CommandQueue &queue, const CommandList &commands, const CommandPause &pause = {});

} // namespace zel
