/*
 * Builds the frames of the firmware transfer and answers the small questions around them. kRules
 * holds the settings of the two image kinds, found by mode text or by kind. PlanFirmwareBlocks
 * cuts the data into block descriptions, and BuildFirmwareBlockFrame turns each block and its
 * bytes into a hex-encoded WRITE frame. Framed wraps every middle part with the start mark,
 * length, class, tail and end mark.
 */
#include "firmwareframes.h"

#include "core/frame.h"

namespace zel {

namespace {

const FirmwareImageRules kRules[] = {
    {FirmwareKind::Bin, QStringLiteral("BIN"), QStringLiteral("F5"), 0, QStringLiteral("ZEL100.BIN"), 30},
    {FirmwareKind::Frm, QStringLiteral("FRM"), QStringLiteral("F7"), kFirmwareHeaderBytes, QStringLiteral("ZEL100.FRM"),
     10},
};

constexpr char kHexDigits[] = "0123456789ABCDEF";
const QByteArray kWrite = QByteArrayLiteral("WRITE ");
const QByteArray kChecksum = QByteArrayLiteral("CHECKSUM");
// Characters 8 and 9, counted from 1, of the checksum reply.
constexpr qsizetype kVerdictAt = 7;

// '#', LLLL, class, middle, "CS", '$'.
QByteArray Framed(QStringView cls, QByteArrayView middle)
{
    const QByteArray clsBytes = cls.toLatin1();
    // The + 1 counts the end mark. Example: class "F5", middle "CHECKSUM" and a two-character tail
    // give 2 + 8 + 2 + 1 = 13, sent as "000D".
    const qsizetype length = clsBytes.size() + middle.size() + kTailVersion.size() + 1;
    QByteArray frame;
    frame.reserve(1 + 4 + length);
    frame += kFrameStart;
    // LLLL is the last four of the eight hex digits.
    frame += Hex8(length).right(4);
    frame += clsBytes;
    frame += middle;
    frame += QByteArrayView(kTailVersion.data(), kTailVersion.size());
    frame += kFrameEnd;
    return frame;
}

} // namespace

const FirmwareImageRules *RulesForMode(const QString &sMode)
{
    for (const FirmwareImageRules &r : kRules)
        if (r.mode == sMode)
            return &r;
    return nullptr;
}

const FirmwareImageRules &RulesFor(FirmwareKind kind)
{
    // Any kind other than Bin maps to the FRM rules.
    return kind == FirmwareKind::Bin ? kRules[0] : kRules[1];
}

QByteArray Hex8(qint64 value)
{
    QByteArray out(8, '0');
    // Fills from the rightmost digit, shifting four bits each step: 300 gives "0000012C".
    for (int i = 7; i >= 0; --i, value >>= 4)
        out[i] = kHexDigits[value & 0xF];
    return out;
}

QList<FirmwareBlock> PlanFirmwareBlocks(qint64 dataLength)
{
    QList<FirmwareBlock> blocks;
    qint64 offset = 0;
    // Example 2050 bytes: blocks at 0 and 1024 carry 1024 bytes each, then a last block at 2048
    // carries 2 bytes with count 3. With 2048 bytes the transfer ends with an empty block whose
    // count is 1.
    for (; dataLength - offset >= kFirmwareBlockBytes; offset += kFirmwareBlockBytes)
        blocks.append({offset, kFirmwareBlockBytes, kFirmwareBlockBytes});
    // The device recognises the end by a count one above the bytes carried,
    // so the last block is sent even when it carries nothing.
    const qsizetype rest = qsizetype(dataLength - offset);
    blocks.append({offset, rest + 1, rest});
    return blocks;
}

QByteArray BuildFirmwareBlockFrame(QStringView cls, const FirmwareBlock &block, QByteArrayView data)
{
    QByteArray middle;
    middle.reserve(kWrite.size() + 18 + 2 * data.size());
    middle += kWrite;
    middle += Hex8(block.offset);
    middle += ' ';
    middle += Hex8(block.count);
    middle += ' ';
    const qsizetype at = middle.size();
    // The middle is sized once and the hex written through a pointer: two upper-case digits per
    // byte, high nibble first.
    middle.resize(at + 2 * data.size());
    char *out = middle.data() + at;
    for (const char c : data) {
        const auto byte = uchar(c);
        *out++ = kHexDigits[byte >> 4];
        *out++ = kHexDigits[byte & 0xF];
    }
    return Framed(cls, middle);
}

QByteArray BuildChecksumRequest(QStringView cls)
{
    QByteArray packet = Framed(cls, kChecksum);
    // Zero bytes pad the framed request up to kPacketSize.
    packet.resize(kPacketSize, '\0');
    return packet;
}

bool ChecksumConfirmed(QByteArrayView reply)
{
    const QByteArrayView text = PacketText(reply);
    // The size check keeps sliced within the text; a reply shorter than nine characters counts as
    // not confirmed.
    return text.size() >= kVerdictAt + 2 && text.sliced(kVerdictAt, 2) == "OK";
}

bool IsOlderVersion(const QString &deviceVersion, const QString &fileVersion)
{
    return QString::compare(deviceVersion, fileVersion, Qt::CaseSensitive) < 0;
}

} // namespace zel
