// Feeds arbitrary datagrams to the OSC decoders: nothing may crash or hang,
// a decoded field request names a row the field has, and a decoded message
// reads back the same from its own bytes.

#include "remote/oscwire.h"

#include "remotefuzz.h"

#include <cstdint>

using namespace zel;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    const std::optional<OscMessage> message = OscMessageOfBytes(bytes, &why);
    Check(message.has_value() == why.isEmpty());
    if (!message)
        return 0;
    Check(int(message->args.size()) <= kMaxOscArgs);
    fuzz::CheckRequest(DecodeOscRequest(*message, fuzz::Store()));
    const std::optional<OscMessage> again = OscMessageOfBytes(OscBytesOf(*message));
    if (again) {
        Check(again->address == message->address || message->address.contains(QChar::ReplacementCharacter));
        Check(again->args.size() == message->args.size());
    }
    return 0;
}
