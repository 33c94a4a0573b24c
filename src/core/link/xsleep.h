#pragma once

#include <QtGlobal>

namespace zel {

// Waits until more than iC milliseconds have passed. On the window thread
// pending events keep being processed meanwhile so the window stays live;
// on any other thread it is a plain sleep.
void X_Sleep(quint32 iC);

} // namespace zel
