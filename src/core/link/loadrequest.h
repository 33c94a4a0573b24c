#pragma once

// The services every long device operation shares: the request for the
// whole device state and the progress of a factory default. Called from the
// window thread (connection) and from the port thread (after a factory
// default), so they only touch the queue, atomics and the LinkUi.

#include <QString>

namespace zel {

class CommandQueue;
class LinkState;
class LinkUi;

// The text of the wait panel while the state is read.
QString LoadingMessage();

// "System initializing" followed by (iCnt mod 3) + 1 dots.
QString SystemDefaultProgressText(int iCnt);
void System_Default_Ing(LinkUi &ui, int iCnt);

// Panels disabled, wait panel shown, power button follow-up 1 and "F3"
// queued: the port thread then reads the status and the whole image.
void RequestFullStateLoad(LinkUi &ui, LinkState &state, CommandQueue &queue);

// After the device answered a factory default: read everything again.
void System_Default_After_Load(LinkUi &ui, LinkState &state, CommandQueue &queue);

} // namespace zel
