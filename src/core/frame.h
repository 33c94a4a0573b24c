#pragma once

// Byte layout of every frame exchanged with the device, and the small hex
// helpers the link and its trace use.
//
//   '#' LLLL CC value TT '$'   with LLLL = 2 + n + 2 + 1 in upper-case hex
//
// Values are 8-bit text. They are encoded as Latin-1; a character Latin-1
// cannot hold is refused rather than replaced, because a silently altered
// preset name would be stored on the device for good.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace zel {

inline constexpr int kPacketSize = 64;
inline constexpr char kFrameStart = '#';
inline constexpr char kFrameEnd = '$';
inline constexpr QLatin1StringView kTailQueued {"00"};
inline constexpr QLatin1StringView kTailVersion {"CS"};

struct Latin1Text
{
    QByteArray bytes;
    QString error; // empty when the text converted
    bool ok() const { return error.isEmpty(); }
};

// Converts to Latin-1, refusing characters above U+00FF with a message that
// names the character and its position.
Latin1Text ToLatin1Strict(QStringView text);

struct FrameResult
{
    QByteArray frame;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// '#', length, class, value, tail, '$'. The class and tail must be two
// characters each.
FrameResult BuildFrame(QStringView cls, QStringView value, QLatin1StringView tail = kTailQueued);

// The version request ("F5" or "F7"): the frame with tail "CS" at the start
// of a zeroed 64-byte packet.
QByteArray BuildVersionRequest(QStringView cls);

// The "A5" upload text for a state image given as hex digits:
// '#', length, "A5", digits, "00$".
FrameResult BuildUploadFrame(QByteArrayView imageHex);

// Cuts a byte string into 64-byte packets, zero-padding the last one.
QList<QByteArray> SplitIntoPackets(QByteArrayView bytes);

// Two upper-case hex digits, high nibble first.
QString ByteToHex(quint8 byte);

// Each byte as two hex digits followed by one blank.
QString HexDump(QByteArrayView bytes);

// The text of a received packet: its bytes up to the first zero byte.
QByteArrayView PacketText(QByteArrayView packet);

// Formats an integer with a picture mask of '#', '0' and ',' (thousands
// separator), left-padded with blanks to the mask's length. A value that
// formats to nothing (zero under an all-'#' mask) gives "0" right-aligned.
QString FormatPadded(qint64 value, QStringView mask);

struct HexDecodeResult
{
    QByteArray bytes;
    qsizetype badPosition = -1; // character offset of the first bad pair
    bool ok() const { return badPosition < 0; }
};

// Reads characters in pairs (either case). Stops at the first pair that is
// not hexadecimal, or at a lone trailing character, and reports its offset.
HexDecodeResult HexToBytes(QByteArrayView hex);

// Reads a short field such as a length as a hexadecimal number; false when
// any character is not a hex digit or the field is empty.
bool ParseHexField(QByteArrayView field, int *value);

} // namespace zel
