/*
 * Converts between OSC datagram bytes and OscMessage through liblo. OscMessageOfBytes checks the
 * size limits, deserialises a private copy and copies out s, i and f arguments, returning nothing
 * with a reason written through the optional why pointer on failure. OscBytesOf builds a liblo
 * message from the arguments and serialises it under the address. The Message unique_ptr frees the
 * liblo message on every return path.
 */
#include "remote/oscwire.h"

#include <lo/lo.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace zel {

namespace {

// Deleter that lets Message release the liblo message with lo_message_free when it leaves scope,
// early failure returns included.
struct MessageFree
{
    void operator()(lo_message m) const { lo_message_free(m); }
};
using Message = std::unique_ptr<std::remove_pointer_t<lo_message>, MessageFree>;

// Stores the reason only when the caller passed a place for it, and always yields nullopt so call
// sites can return it directly.
std::optional<OscMessage> Fail(QString *why, const QString &text)
{
    if (why != nullptr)
        *why = text;
    return std::nullopt;
}

} // namespace

std::optional<OscMessage> OscMessageOfBytes(QByteArrayView bytes, QString *why, int maxBytes, int maxArgs)
{
    if (bytes.size() > maxBytes)
        return Fail(why, QStringLiteral("message longer than %1 bytes").arg(maxBytes));
    if (bytes.isEmpty())
        return Fail(why, QStringLiteral("empty message"));
    // liblo reads from a writable buffer of its own.
    QByteArray copy(bytes.data(), bytes.size());
    int result = 0;
    const Message m(lo_message_deserialise(copy.data(), std::size_t(copy.size()), &result));
    // A null message and a nonzero result code both count as malformed.
    if (!m || result != 0)
        return Fail(why, QStringLiteral("malformed OSC message"));
    OscMessage out;
    // The address is the datagram's first string, NUL-terminated within it
    // (liblo has checked).
    out.address = QString::fromUtf8(copy.constData());
    const int count = lo_message_get_argc(m.get());
    // The argument limit can only be checked after deserialising, since liblo reports the count
    // from the parsed message.
    if (count > maxArgs)
        return Fail(why, QStringLiteral("more than %1 arguments").arg(maxArgs));
    const char *types = lo_message_get_types(m.get());
    lo_arg **argv = lo_message_get_argv(m.get());
    for (int i = 0; i < count; ++i) {
        OscArg a;
        a.type = types[i];
        switch (a.type) {
        // liblo's argument pointers point into the datagram, four-byte
        // aligned only: copied out, never read through the union.
        case 's':
            a.s = QString::fromUtf8(reinterpret_cast<const char *>(argv[i]));
            break;
        case 'i':
            std::memcpy(&a.i, argv[i], sizeof a.i);
            break;
        case 'f':
            std::memcpy(&a.f, argv[i], sizeof a.f);
            break;
        default:
            return Fail(why, QStringLiteral("argument type '%1' is not taken").arg(QChar(QLatin1Char(a.type))));
        }
        out.args.push_back(std::move(a));
    }
    return out;
}

QByteArray OscBytesOf(const OscMessage &message)
{
    const Message m(lo_message_new());
    for (const OscArg &a : message.args) {
        // Any type code other than s or i is written as a float.
        if (a.type == 's')
            lo_message_add_string(m.get(), a.s.toUtf8().constData());
        else if (a.type == 'i')
            lo_message_add_int32(m.get(), a.i);
        else
            lo_message_add_float(m.get(), a.f);
    }
    const QByteArray path = message.address.toUtf8();
    std::size_t size = 0;
    // The buffer liblo returns belongs to the caller: it is copied into the QByteArray and then
    // released with std::free. A null result gives an empty array.
    void *data = lo_message_serialise(m.get(), path.constData(), nullptr, &size);
    if (data == nullptr)
        return {};
    QByteArray out(static_cast<const char *>(data), qsizetype(size));
    std::free(data);
    return out;
}

} // namespace zel
