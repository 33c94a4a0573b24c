#pragma once

// The texts the device answers to "F3": the status text and, for
// "SYSTEM REMOCON", the remote-control key table.

#include "sim/devicestate.h"

#include <QByteArray>

namespace zel::sim {

// '#', the total reply length in characters as four hex digits (the editor
// reads that many characters in 64-byte packets), "F3", the fields, "00$":
//   CURPRESET:nn  PRSnn : <name, 12 chars>  SYSTEM(pppp LOCK LAST)
//   INPUT:BGM  EF:OFF MI:OFF MU:OFF  VOL(MI:ssssss mmmmmm EF:... SU:...)
QByteArray BuildStatusText(const DeviceState &state);

// '#', length, "F3", then the 126-character wire form of the table, "00$".
QByteArray BuildRemoconReply(const DeviceState &state);

// "HD" 3 codes "TL" 3 codes "RE" 1 code "3B" 52 codes, two hex digits each.
QByteArray RemoteWireForm(const std::array<quint8, kRemoteKeyCount> &table);
// Reads a wire form back; false (table untouched) unless it is exactly that.
bool ParseRemoteWireForm(QByteArrayView text, std::array<quint8, kRemoteKeyCount> *table);

// Wraps a reply body as '#', four hex digits of the total length, body, "00$".
QByteArray WrapStatusReply(const QByteArray &body);

} // namespace zel::sim
