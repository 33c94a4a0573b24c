#pragma once

// Sends the command list of one parameter change: one Cmd_Push per command,
// each after the first marked to be written the device's 1 ms after the one
// before. The port thread keeps that gap where it writes, so the caller (the
// window thread) never waits, and the commands of a multi-channel write stay
// in their order.

#include "controls/registermap.h"

#include <chrono>

namespace zel {

inline constexpr std::chrono::milliseconds kCommandGap {1};

// Returns whether every command was queued (the queue drops pushes when it
// is full).
bool SendCommands(CommandQueue &queue, const CommandList &commands);

} // namespace zel
