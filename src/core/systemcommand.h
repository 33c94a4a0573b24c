#pragma once

// The texts of the "F1" system commands, written once: the connection, the
// state analysis, the dialogs, the preset and settings panels and the
// remote window queue them from here, and the trace masks the password by
// the same prefix.

#include "core/commandqueue.h"

#include <QLatin1StringView>
#include <QString>

namespace zel::systemcommand {

inline constexpr QLatin1StringView kClass {"F1"};
inline constexpr QLatin1StringView kPasswordPrefix {"SYSTEM PASSWD "};

TCOMMAND_MSG UsbConnect(); // "USB CON"
TCOMMAND_MSG MicMode(bool all); // "ALL" or "EACH"
// "MUTE " + "EFFECT", "MIC" or "MUSIC" + " ON" or " OFF".
TCOMMAND_MSG Mute(QLatin1StringView channel, bool on);
TCOMMAND_MSG MusicSource(bool bgm); // "BGM" or "AUX"
TCOMMAND_MSG Password(const QString &newPassword); // "SYSTEM PASSWD " + 4 digits
TCOMMAND_MSG Lock(const QString &word); // "SYSTEM LOCK " + "LOCK" or "UNLOCK"
// "SYSTEM SETUP " + the first four characters of "LAST" or "INITIAL".
TCOMMAND_MSG PowerSetup(const QString &choice);
TCOMMAND_MSG FactoryDefault(); // "SYSTEM DEFAULT"
// The presets, by their two-digit numbers: "PRESET nn" loads.
TCOMMAND_MSG PresetLoad(const QString &nn);
TCOMMAND_MSG PresetSave(const QString &nn, const QString &name); // "PRESET SAV nn name"
TCOMMAND_MSG PresetRename(const QString &nn, const QString &name); // "PRESET REN nn name"
TCOMMAND_MSG PresetDelete(const QString &nn); // "PRESET DEL nn"
// The remote-control key table: written with its wire form, or reset. (It
// is read with "F3" and the same words.)
inline constexpr QLatin1StringView kRemoteTable {"SYSTEM REMOCON"};
TCOMMAND_MSG RemoteSave(const QString &wireForm); // "SYSTEM REMOCON " + the table
TCOMMAND_MSG RemoteReset(); // "SYSTEM REMOCON RESET"

// Queues one of them; false when the queue is full.
bool Push(CommandQueue &queue, const TCOMMAND_MSG &command);

} // namespace zel::systemcommand
