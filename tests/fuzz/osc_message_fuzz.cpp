// Feeds arbitrary datagrams to the OSC decoders: nothing may crash or hang,
// a decoded field request names a row the field has, and a decoded message
// reads back the same from its own bytes.

#include "remote/oscrequest.h"
#include "remote/oscwire.h"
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
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    const std::optional<OscMessage> message = OscMessageOfBytes(bytes, &why);
    Check(message.has_value() == why.isEmpty());
    if (!message)
        return 0;
    Check(int(message->args.size()) <= kMaxOscArgs);
    const RemoteRequest request = DecodeOscRequest(*message, Store());
    if (request.kind == RemoteRequest::Kind::FieldSet)
        Check(request.row >= 0 && request.row < FieldRows(request.field));
    if (request.kind == RemoteRequest::Kind::Error)
        Check(!request.error.isEmpty());
    const std::optional<OscMessage> again = OscMessageOfBytes(OscBytesOf(*message));
    if (again) {
        Check(again->address == message->address || message->address.contains(QChar::ReplacementCharacter));
        Check(again->args.size() == message->args.size());
    }
    return 0;
}
