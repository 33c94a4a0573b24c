#pragma once

// The phone page's WebSocket messages, decoded without a socket: each JSON
// request becomes the OSC message that asks the same, so both surfaces share
// one decoder of values and one road to the editor; each reply in OSC form
// becomes its JSON.
//
//   {"set":"mic_vol","value":"-3"}  {"set":"MIC VOL","row":12}  {"ask":"mic_vol"}
//   {"mute":"mic","on":true}  {"load":5}  {"presets":true}  {"state":true}
//   {"fields":true}

#include "remote/oscrequest.h"

#include <QByteArrayView>
#include <QJsonObject>

namespace zel {

// Larger is answered with an error, never cut.
inline constexpr int kMaxPhoneMessageBytes = 1024;

struct PhoneRequest
{
    enum class Kind { Error, Osc, FieldList };
    Kind kind = Kind::Error;
    QString error;
    OscMessage message; // Kind::Osc
};

PhoneRequest DecodePhoneMessage(QByteArrayView text);

// A reply or change in OSC form as the page reads it:
// {"field":"mic_vol","text":"-3","row":12}, {"error":"..."},
// {"state":"ON-LINE","preset":3}, {"presets":["...", ...]}.
QJsonObject PhoneJsonOf(const OscMessage &message);

} // namespace zel
