#pragma once

// The texts of the "F1" system commands, written once: the connection, the
// state analysis, the dialogs and the settings panel queue them from here,
// and the trace masks the password by the same prefix.

#include "core/commandqueue.h"

#include <QLatin1StringView>
#include <QString>

namespace zel::systemcommand {

inline constexpr QLatin1StringView kClass {"F1"};
inline constexpr QLatin1StringView kPasswordPrefix {"SYSTEM PASSWD "};

TCOMMAND_MSG UsbConnect(); // "USB CON"
TCOMMAND_MSG MicMode(bool all); // "ALL" or "EACH"
TCOMMAND_MSG Password(const QString &newPassword); // "SYSTEM PASSWD " + 4 digits
TCOMMAND_MSG Lock(const QString &word); // "SYSTEM LOCK " + "LOCK" or "UNLOCK"
// "SYSTEM SETUP " + the first four characters of "LAST" or "INITIAL".
TCOMMAND_MSG PowerSetup(const QString &choice);
TCOMMAND_MSG FactoryDefault(); // "SYSTEM DEFAULT"
TCOMMAND_MSG RemoteTable(); // "SYSTEM REMOCON"

// Queues one of them; false when the queue is full.
bool Push(CommandQueue &queue, const TCOMMAND_MSG &command);

} // namespace zel::systemcommand
