/*
 * Builds the device's framed commands and the zero-padded 64-byte packets they travel in, and
 * converts hex both ways for the link and its trace. Every frame passes through Assemble, which
 * counts class, value, tail and end marker into a four-digit hex length. The public builders check
 * class, tail and value size first.
 */
#include "frame.h"

#include <QLocale>

namespace zel {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray LengthField(qsizetype length)
{
    // Keeps only the low 16 bits, as four upper-case hex digits filled from the right: 75 gives
    // 004B.
    QByteArray field(4, '0');
    for (int i = 3; i >= 0; --i) {
        field[i] = kHexDigits[length & 0xF];
        length >>= 4;
    }
    return field;
}

QByteArray Assemble(QByteArrayView cls, QByteArrayView value, QByteArrayView tail)
{
    // The +1 counts the closing '$'; the '#' and the length field are not counted. Class A1, value
    // 12 and tail 00 give 7 and the frame #0007A11200$.
    const qsizetype length = cls.size() + value.size() + tail.size() + 1;
    QByteArray frame;
    frame.reserve(length + 5);
    frame.append(kFrameStart);
    frame.append(LengthField(length));
    frame.append(cls);
    frame.append(value);
    frame.append(tail);
    frame.append(kFrameEnd);
    return frame;
}

} // namespace

Latin1Text ToLatin1Strict(QStringView text)
{
    Latin1Text result;
    result.bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The bytes gathered so far are dropped, so a failed conversion yields no partial value;
        // the reported position counts from 1.
        if (c > 0xFF) {
            result.bytes.clear();
            result.error = QStringLiteral("Character '%1' (U+%2) at position %3 cannot be sent to the device.")
                               .arg(text[i])
                               .arg(uint(c), 4, 16, QLatin1Char('0'))
                               .arg(i + 1);
            return result;
        }
        result.bytes.append(char(c));
    }
    return result;
}

FrameResult BuildFrame(QStringView cls, QStringView value, QLatin1StringView tail)
{
    FrameResult result;
    if (cls.size() != 2 || tail.size() != 2) {
        result.error = QStringLiteral("Command class and tail must be two characters: '%1'").arg(cls);
        return result;
    }
    const Latin1Text clsBytes = ToLatin1Strict(cls);
    const Latin1Text valueBytes = ToLatin1Strict(value);
    if (!clsBytes.ok() || !valueBytes.ok()) {
        // When both fail, only the class's error is reported.
        result.error = clsBytes.ok() ? valueBytes.error : clsBytes.error;
        return result;
    }
    // Class, tail and end marker add 5 to the length, so a longer value could not be written in
    // the four-digit field.
    if (valueBytes.bytes.size() > 0xFFFF - 5) {
        result.error
            = QStringLiteral("Command value of %1 bytes is too long for one frame.").arg(valueBytes.bytes.size());
        return result;
    }
    result.frame = Assemble(clsBytes.bytes, valueBytes.bytes, QByteArrayView(tail.data(), tail.size()));
    return result;
}

QByteArray BuildVersionRequest(QStringView cls)
{
    const QByteArray kind = cls == u"F5" ? QByteArrayLiteral("F5") : QByteArrayLiteral("F7");
    QByteArray packet = Assemble(kind, "VERSION", "CS");
    // Example: the frame is 17 bytes with length 000C, so 47 zero bytes follow it.
    packet.append(kPacketSize - packet.size(), '\0');
    return packet;
}

FrameResult BuildUploadFrame(QByteArrayView imageHex)
{
    FrameResult result;
    // The same limit as BuildFrame; the digits are not checked to be hex.
    if (imageHex.size() > 0xFFFF - 5) {
        result.error = QStringLiteral("Upload of %1 digits is too long for one frame.").arg(imageHex.size());
        return result;
    }
    result.frame = Assemble("A5", imageHex, "00");
    return result;
}

QList<QByteArray> SplitIntoPackets(QByteArrayView bytes)
{
    QList<QByteArray> packets;
    // Rounds up: 130 bytes give three packets, the last with 2 bytes and 62 zeros; no bytes give
    // no packets.
    packets.reserve((bytes.size() + kPacketSize - 1) / kPacketSize);
    for (qsizetype offset = 0; offset < bytes.size(); offset += kPacketSize) {
        QByteArray packet = bytes.sliced(offset, qMin<qsizetype>(kPacketSize, bytes.size() - offset)).toByteArray();
        packet.append(kPacketSize - packet.size(), '\0');
        packets.append(packet);
    }
    return packets;
}

QString ByteToHex(quint8 byte)
{
    const char digits[2] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    return QString::fromLatin1(digits, 2);
}

QString HexDump(QByteArrayView bytes)
{
    QString dump;
    dump.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = quint8(c);
        dump.append(QLatin1Char(kHexDigits[b >> 4]));
        dump.append(QLatin1Char(kHexDigits[b & 0xF]));
        dump.append(QLatin1Char(' '));
    }
    return dump;
}

QByteArrayView PacketText(QByteArrayView packet)
{
    const qsizetype zero = packet.indexOf('\0');
    return zero < 0 ? packet : packet.first(zero);
}

QString FormatPadded(qint64 value, QStringView mask)
{
    if (mask.isEmpty())
        return {};
    qsizetype minDigits = 0;
    bool grouped = false;
    for (const QChar c : mask) {
        if (c == u'0')
            ++minDigits;
        else if (c == u',')
            grouped = true;
        else if (c != u'#')
            return {}; // only digit placeholders and grouping are understood
    }

    const bool negative = value < 0;
    // Negated in unsigned arithmetic, so even the lowest qint64 value gets its magnitude without
    // overflow.
    quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = magnitude == 0 ? QString() : QString::number(magnitude);
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), u'0') + digits;
    // Only zero under a mask with no '0' gets here: mask ### gives two blanks and 0.
    if (digits.isEmpty())
        return QString(mask.size() - 1, u' ') + u'0';

    if (grouped) {
        const QString separator = QLocale::system().groupSeparator();
        // Separators are inserted from the right every three digits: 1234567 becomes 1,234,567
        // where the locale's separator is a comma.
        for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
            digits.insert(pos, separator);
    }
    if (negative)
        digits.prepend(u'-');
    if (digits.size() < mask.size())
        digits.prepend(QString(mask.size() - digits.size(), u' '));
    return digits;
}

HexDecodeResult HexToBytes(QByteArrayView hex)
{
    HexDecodeResult result;
    result.bytes.reserve(hex.size() / 2);
    qsizetype i = 0;
    // An odd last character is reported after the loop; bytes decoded before a bad pair stay in
    // the result.
    for (; i + 1 < hex.size(); i += 2) {
        const int hi = HexValue(hex[i]);
        const int lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            result.badPosition = i;
            return result;
        }
        result.bytes.append(char((hi << 4) | lo));
    }
    if (i < hex.size())
        result.badPosition = i;
    return result;
}

bool ParseHexField(QByteArrayView field, int *value)
{
    // Seven digits at most keep the value inside an int: FFFFFFF is 268435455.
    if (field.isEmpty() || field.size() > 7)
        return false;
    int v = 0;
    for (const char c : field) {
        const int d = HexValue(c);
        if (d < 0)
            return false;
        v = (v << 4) | d;
    }
    *value = v;
    return true;
}

} // namespace zel
