#pragma once

// The "F1" system commands: presets, password, lock, power-on mode, factory
// reset, microphone and EQ modes, mutes, music source, volume limits and the
// remote-control key table.

#include "sim/devicestate.h"

#include <QByteArrayView>
#include <QString>

namespace zel::sim {

struct SystemCommandResult
{
    bool applied = false; // false: refused or unknown, state unchanged
    bool factoryReset = false; // the device answers again only after a delay
    QString note; // what happened, for the trace
};

SystemCommandResult ApplySystemCommand(DeviceState &state, QByteArrayView text, const FactoryOptions &factory);

// A preset name the device keeps: 1 to 12 of A-Z, a-z, 0-9, '-' and blank.
bool ValidPresetName(QByteArrayView name);

} // namespace zel::sim
