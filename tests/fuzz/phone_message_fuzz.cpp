// Feeds arbitrary WebSocket text to the phone page's decoder, then what it
// decodes to the OSC request decoder it shares: nothing may crash or hang,
// an error says why, and a decoded field request names a row the field has.

#include "remote/oscrequest.h"
#include "remote/phonemessage.h"
#include "state/store.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace zel;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const ParameterStore &Store()
{
    static const ParameterStore *const store = [] {
        auto *s = new ParameterStore;
        SetStartValues(*s);
        return s;
    }();
    return *store;
}

} // namespace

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
    const RemoteRequest decoded = DecodeOscRequest(request.message, Store());
    if (decoded.kind == RemoteRequest::Kind::FieldSet)
        Check(decoded.row >= 0 && decoded.row < FieldRows(decoded.field));
    if (decoded.kind == RemoteRequest::Kind::Error)
        Check(!decoded.error.isEmpty());
    return 0;
}
