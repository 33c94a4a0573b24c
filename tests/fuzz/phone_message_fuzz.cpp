// Feeds arbitrary WebSocket text to the phone page's decoder, then what it
// decodes to the OSC request decoder it shares: nothing may crash or hang,
// an error says why, and a decoded field request names a row the field has.

#include "remote/phonemessage.h"

#include "remotefuzz.h"

#include <cstdint>

using namespace zel;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const PhoneRequest request = DecodePhoneMessage(text);
    Check((request.kind == PhoneRequest::Kind::Error) == !request.error.isEmpty());
    if (size > std::size_t(kMaxPhoneMessageBytes))
        Check(request.kind == PhoneRequest::Kind::Error);
    if (request.kind != PhoneRequest::Kind::Osc)
        return 0;
    Check(request.message.address.startsWith(u"/zel100/"));
    Check(request.message.args.size() <= 1);
    fuzz::CheckRequest(DecodeOscRequest(request.message, fuzz::Store()));
    return 0;
}
