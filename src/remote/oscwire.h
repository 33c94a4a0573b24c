#pragma once

// An OSC message to and from a datagram's bytes, through liblo. Sizes are
// checked before liblo reads anything; a datagram liblo cannot read, or
// with an argument type other than s, i or f, is no message.

#include "remote/oscrequest.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace zel {

// The limits are the server's; a client reading a longer answer (the preset
// names) gives its own.
std::optional<OscMessage> OscMessageOfBytes(QByteArrayView bytes, QString *why = nullptr,
                                            int maxBytes = kMaxOscPacketBytes, int maxArgs = kMaxOscArgs);
QByteArray OscBytesOf(const OscMessage &message);

} // namespace zel
