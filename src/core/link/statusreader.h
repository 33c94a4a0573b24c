#pragma once

// Reading the device's status text ("F3" reply) and keeping the password
// out of the trace. Every position is bounds-checked: a short or garbled
// text yields empty fields, never a read past its end.

#include "core/linkstate.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zel {

// Number of 64-byte packets the whole reply takes, from the total length in
// characters 2 to 5 of the first packet; 1 when they are not hexadecimal.
int StatusPacketCount(QByteArrayView firstPacketText);

struct ParsedStatus
{
    std::optional<int> currentPreset; // set when the text holds "CURPRESET:"
    std::array<QString, kPresetCount + 1> presetNames; // [1..60]
    std::array<bool, kPresetCount + 1> presetFound {}; // its key "PRSnn" is in the text
    bool hasSystem = false; // the text holds "SYSTEM("
    QString password;
    QString lock;
    QString powerMode; // "INIT" is stored as "INITIAL"
    // The reply to "SYSTEM REMOCON": the remote key table right after "F3"
    // ("HD" ...), which carries no names, preset or system words.
    bool remoteTable = false;
};

ParsedStatus ParseStatusText(const QString &text);

// "[ PRESET 27 : MY SONG ]"
QString LedPresetLineText(int preset, const QString &name);

// The value of a command as it may appear in the trace: the new password of
// "SYSTEM PASSWD " is masked.
QString MaskCommandValue(const QString &cls, const QString &value);

// A status text as it may appear in the trace: the four password characters
// after every "SYSTEM(" are masked.
QString MaskStatusText(const QString &text);

} // namespace zel
