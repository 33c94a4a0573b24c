/*
 * Turns each message the editor writes into the packets the device answers with. Handle feeds the
 * bytes to the frame assembler, answers a malformed frame with an "NG" acknowledgement, and routes
 * each complete frame through HandleFrame by its class, then through ApplyFrameFault, and finally
 * adds the slow-down to every delay. Firmware blocks build up in m_upgrade across messages until a
 * CHECKSUM request judges the transfer and clears it. State changes bump the generation through
 * Changed, and problems go to the optional note sink rather than becoming errors. Disconnected
 * should be called when the link drops, so no partial frame or transfer carries over.
 */
#include "sim/devicemodel.h"

#include "core/frame.h"
#include "sim/registers.h"
#include "sim/statustext.h"
#include "sim/systemcommands.h"

#include <algorithm>
#include <utility>

namespace zel::sim {

namespace {

// Bytes in every full firmware block; only the block that ends a transfer may differ.
constexpr int kFirmwareBlock = 1024;

// Each packet of the split reply goes out at once, with no delay of its own.
QList<Emission> Packets(const QByteArray &bytes)
{
    QList<Emission> out;
    for (const QByteArray &p : SplitIntoPackets(bytes))
        out.append(Emission {Emission::Send, p, 0});
    return out;
}

// The class and value are taken as Latin-1 text, and only the frame bytes of the result are kept.
QByteArray Framed(QByteArrayView cls, QByteArrayView value, QLatin1StringView tail = kTailQueued)
{
    return BuildFrame(QString::fromLatin1(cls), QString::fromLatin1(value), tail).frame;
}

// Makes bytes fit for a note: printable ASCII passes through, and any other byte becomes "\x" plus
// unpadded lowercase hex, so 0x0A becomes "\xa" and 0x1B becomes "\x1b".
QByteArray Printable(QByteArrayView bytes)
{
    QByteArray out;
    for (char c : bytes)
        out += (uchar(c) >= 0x20 && uchar(c) < 0x7F) ? QByteArray(1, c) : "\\x" + QByteArray::number(uchar(c), 16);
    return out;
}

} // namespace

// The resize pads with NUL bytes, or cuts, to exactly one packet, so a reader expecting a single
// packet gets one.
QByteArray AckPacket(QByteArrayView cls)
{
    QByteArray p = Framed(cls, "OK");
    p.resize(kPacketSize, '\0');
    return p;
}

// m_state is built from m_options.factory, which works because m_options is declared first and so
// is already initialised.
DeviceModel::DeviceModel(ModelOptions options)
    : m_options(std::move(options))
    , m_state(FactoryState(m_options.factory))
{ }

void DeviceModel::Note(const QString &text)
{
    if (m_note)
        m_note(text);
}

// The armed frame fault and its frame count are kept; only the partial frame and the firmware
// transfer are forgotten.
void DeviceModel::Disconnected()
{
    m_assembler.Reset();
    m_upgrade = Upgrade {};
}

// The silent fault returns before the assembler sees the message, so its bytes are not buffered
// for later either. One message can complete several frames, and their replies are joined in
// order. slowMs is added after the frame faults, so it also delays an Unplug emission.
QList<Emission> DeviceModel::Handle(QByteArrayView message)
{
    QList<Emission> out;
    if (m_faults.silent) {
        Note(QStringLiteral("silent: message not answered"));
        return out;
    }
    for (const ParseOutcome &o : m_assembler.Feed(message)) {
        if (o.kind == ParseOutcome::Malformed) {
            Note(QStringLiteral("malformed frame: ") + o.error);
            // A harmless answer, so a reader waiting for one packet gets it.
            out.append(Emission {Emission::Send, AckPacket("NG"), 0});
        } else if (o.kind == ParseOutcome::Complete) {
            out += ApplyFrameFault(HandleFrame(o.frame));
        }
    }
    for (Emission &e : out)
        e.delayMs += m_faults.slowMs;
    return out;
}

// The match is exact and case-sensitive, so "Unplug" gives None.
FrameFault::Kind FrameFaultKind(const QString &word)
{
    static const struct
    {
        const char *word;
        FrameFault::Kind kind;
    } kKinds[] = {{"unplug", FrameFault::Unplug},
                  {"silent", FrameFault::Silent},
                  {"garble", FrameFault::Garble},
                  {"cut", FrameFault::Cut}};
    for (const auto &k : kKinds) {
        if (word == QLatin1String(k.word))
            return k.kind;
    }
    return FrameFault::None;
}

void DeviceModel::ArmFrameFault(FrameFault fault)
{
    m_frameFault = fault;
    // Restarting the count makes atFrame relative to this call.
    m_framesSinceArmed = 0;
}

QList<Emission> DeviceModel::ApplyFrameFault(QList<Emission> reply)
{
    // The count rises on every complete frame, whether or not a fault is armed. The first frame
    // after arming makes it 1, so an atFrame of 0 or less never fires; with atFrame 2, the first
    // frame passes and the second is hit.
    ++m_framesSinceArmed;
    if (m_frameFault.kind == FrameFault::None || m_framesSinceArmed != m_frameFault.atFrame)
        return reply;
    // Disarming before acting makes the fault fire once only.
    const FrameFault fault = std::exchange(m_frameFault, FrameFault {});
    Note(QStringLiteral("fault at frame %1").arg(m_framesSinceArmed));
    switch (fault.kind) {
    case FrameFault::Unplug:
        // The frame was taken, then the cable went: nothing answers.
        return {Emission {Emission::Unplug, {}, 0}};
    case FrameFault::Silent:
        return {};
    case FrameFault::Garble:
        // The reply's header and first characters turned to noise: no
        // length, no class, no hex digit.
        for (Emission &e : reply) {
            if (e.action != Emission::Send)
                continue;
            // Only the first Send emission is garbled: bytes 1 to 15 become '?' and byte 0 is
            // kept.
            for (qsizetype i = 1; i < std::min<qsizetype>(e.packet.size(), 16); ++i)
                e.packet[i] = '?';
            break;
        }
        return reply;
    case FrameFault::Cut:
        // With keepPackets 5 and a three-packet reply, all 3 go out; a negative count keeps none.
        return reply.first(std::clamp<qsizetype>(fault.keepPackets, 0, reply.size()));
    case FrameFault::None:
        break;
    }
    return reply;
}

// Register writes, uploads and unknown classes are always acknowledged, even when refused, and
// only accepted changes call Changed. A refused A1/A3 write is only noted, and a write that sets
// no fields leaves the generation alone. A factory reset by F1 adds a second "DEFAULT OK" packet,
// delayed by factoryDefaultDelayMs after the acknowledgement.
QList<Emission> DeviceModel::HandleFrame(const Frame &f)
{
    const QByteArray &cls = f.cls;
    if (cls == "A1" || cls == "A3") {
        const RegisterWrite w = cls == "A1" ? ApplyA1(m_state.image, f.value) : ApplyA3(m_state.image, f.value);
        if (!w.ok)
            Note(QStringLiteral("%1 %2 refused (%3): %4")
                     .arg(QString::fromLatin1(cls), QString::fromLatin1(Printable(f.value)), w.name, w.error));
        else if (w.fields > 0)
            Changed();
        return {Emission {Emission::Send, AckPacket(cls), 0}};
    }
    if (cls == "F1") {
        const SystemCommandResult r = ApplySystemCommand(m_state, f.value, m_options.factory);
        if (!r.applied)
            Note(QStringLiteral("F1 %1: %2").arg(QString::fromLatin1(Printable(f.value)), r.note));
        else
            Changed();
        QList<Emission> out {Emission {Emission::Send, AckPacket(cls), 0}};
        if (r.factoryReset) {
            QByteArray done = Framed("F1", "DEFAULT OK");
            done.resize(kPacketSize, '\0');
            out.append(Emission {Emission::Send, done, m_options.factoryDefaultDelayMs});
        }
        return out;
    }
    if (cls == "F3")
        return Status(f.value);
    if (cls == "B5" || cls == "BF")
        return Image(cls);
    if (cls == "A5") {
        const ImageDecodeResult r = ImageFromHex(f.value);
        // The text must decode and also have exactly kImageHexSize characters, so a short text
        // that happens to decode is refused.
        if (r.ok() && f.value.size() == kImageHexSize) {
            m_state.image = r.image;
            Changed();
        } else {
            Note(QStringLiteral("A5 upload refused: image text of %1 characters, bad at %2")
                     .arg(f.value.size())
                     .arg(r.badPosition));
        }
        return {Emission {Emission::Send, AckPacket(cls), 0}};
    }
    if (cls == "F5" || cls == "F7")
        return Firmware(f);
    Note(QStringLiteral("unknown class %1").arg(QString::fromLatin1(cls)));
    return {Emission {Emission::Send, AckPacket(cls), 0}};
}

QList<Emission> DeviceModel::Status(const QByteArray &value)
{
    // This exact value gets the remote table reply; any other value gets the status text.
    if (value == "SYSTEM REMOCON")
        return Packets(BuildRemoconReply(m_state));
    QByteArray text = BuildStatusText(m_state);
    if (m_faults.garbleStatus) {
        // Length digits that are not hex, and a SYSTEM( field cut short.
        text = "#G?Z!F3CURPRESET:x PRS0" + text.mid(40, 30) + "SYSTEM(12";
    }
    return Packets(text);
}

QList<Emission> DeviceModel::Image(const QByteArray &cls)
{
    // The stuck byte is written into the live state on every image read, so it holds whatever was
    // written since.
    if (m_faults.stuckOffset >= 0 && m_faults.stuckOffset < kImageSize)
        reinterpret_cast<quint8 *>(&m_state.image)[m_faults.stuckOffset] = m_faults.stuckValue;
    QByteArray hex = ImageToHex(m_state.image);
    if (m_faults.nonHexImage)
        hex[200] = 'G';
    QList<Emission> out = Packets(Framed(cls, hex));
    // With unplugAfterB5Packets 2 and a five-packet reply, two packets go out and then the unplug;
    // with 0, only the unplug goes out.
    if (cls == "B5" && m_faults.unplugAfterB5Packets >= 0) {
        out = out.first(std::min<qsizetype>(out.size(), m_faults.unplugAfterB5Packets));
        out.append(Emission {Emission::Unplug, {}, 0});
        m_faults.unplugAfterB5Packets = -1; // one reply only
    }
    return out;
}

QList<Emission> DeviceModel::Firmware(const Frame &f)
{
    if (f.value == "VERSION") {
        if (m_faults.emptyVersion)
            return {Emission {Emission::Send, QByteArray(kPacketSize, '\0'), 0}};
        // F5 reports the BIN version and F7 the FRM version, each padded with spaces or cut to
        // five characters.
        const QString &version = f.cls == "F5" ? m_state.binVersion : m_state.frmVersion;
        QByteArray p = Framed(f.cls, version.toLatin1().leftJustified(5, ' ', true), kTailVersion);
        p.resize(kPacketSize, '\0');
        return {Emission {Emission::Send, p, 0}};
    }
    if (f.value.startsWith("WRITE "))
        return FirmwareBlock(f.cls, f.value);
    if (f.value == "CHECKSUM")
        return Checksum(f.cls);
    Note(QStringLiteral("%1: unknown firmware request").arg(QString::fromLatin1(f.cls)));
    return {Emission {Emission::Send, AckPacket(f.cls), 0}};
}

QList<Emission> DeviceModel::FirmwareBlock(const QByteArray &cls, const QByteArray &value)
{
    // "WRITE " offset(8 hex) ' ' count(8 hex) ' ' data hex
    const QList<Emission> ack {Emission {Emission::Send, AckPacket(cls), 0}};
    // Eight-digit fields are read in halves to stay within an int.
    int offsetHi = 0, offsetLo = 0, countHi = 0, countLo = 0;
    // Layout by index: "WRITE " is 0 to 5, offset 6 to 13, a space at 14, count 15 to 22, a space
    // at 23, data from 24. With "WRITE 00000400 00000400 " plus 2048 hex digits, the offset and
    // count are both 1024, and the 1024 data bytes make a full block.
    const bool shaped = value.size() >= 24 && value[14] == ' ' && value[23] == ' '
        && ParseHexField(QByteArrayView(value).sliced(6, 4), &offsetHi)
        && ParseHexField(QByteArrayView(value).sliced(10, 4), &offsetLo)
        && ParseHexField(QByteArrayView(value).sliced(15, 4), &countHi)
        && ParseHexField(QByteArrayView(value).sliced(19, 4), &countLo);
    const qint64 count = (qint64(countHi) << 16) | countLo;
    const HexDecodeResult data = shaped ? HexToBytes(QByteArrayView(value).sliced(24)) : HexDecodeResult {};
    const qint64 offset = (qint64(offsetHi) << 16) | offsetLo;
    // A malformed block marks the transfer broken but keeps its place, so only a new block at
    // offset 0 clears the mark.
    if (!shaped || !data.ok()) {
        Note(QStringLiteral("%1: malformed firmware block").arg(QString::fromLatin1(cls)));
        m_upgrade.broken = true;
        return ack;
    }
    // Starting over also clears broken and complete, so a failed transfer can be retried from the
    // start.
    if (offset == 0) { // a block at 0 starts a new transfer
        m_upgrade = Upgrade {};
        m_upgrade.cls = cls;
    }
    const qsizetype n = data.bytes.size();
    const bool full = count == kFirmwareBlock && n == kFirmwareBlock;
    const bool last = count >= 1 && count <= kFirmwareBlock && n == count - 1;
    // A block must continue the same class at exactly the next offset, and no block may follow the
    // one that completed the transfer.
    const bool inOrder = m_upgrade.cls == cls && offset == m_upgrade.nextOffset && !m_upgrade.complete;
    if (!inOrder || (!full && !last)) {
        Note(QStringLiteral("%1: firmware block at %2 count %3 out of order or miscounted")
                 .arg(QString::fromLatin1(cls))
                 .arg(offset)
                 .arg(count));
        m_upgrade.broken = true;
        return ack;
    }
    // State advances only for an accepted block; a rejected one leaves nextOffset as it was, so
    // the transfer cannot resume past the gap.
    m_upgrade.data += data.bytes;
    m_upgrade.nextOffset += n;
    m_upgrade.complete = last;
    return ack;
}

QList<Emission> DeviceModel::Checksum(const QByteArray &cls)
{
    // Good requires the same class, a completed transfer that was never marked broken, and no
    // checksum fault.
    const bool good = !m_faults.checksumNg && m_upgrade.cls == cls && m_upgrade.complete && !m_upgrade.broken;
    if (good) {
        if (cls == "F5") {
            // The BIN image is sent with its header: its version is bytes 8..15.
            m_state.binVersion = QString::fromLatin1(m_upgrade.data.mid(8, 8)).trimmed().left(5);
        } else {
            m_state.frmVersion = m_options.frmNewVersion.left(5);
        }
        Changed();
    }
    Note(QStringLiteral("%1 checksum %2 after %3 bytes")
             .arg(QString::fromLatin1(cls), good ? "OK" : "NG")
             .arg(m_upgrade.data.size()));
    // The transfer is cleared whether the answer is OK or NG, so every new upgrade must start
    // again at offset 0.
    m_upgrade = Upgrade {};
    QByteArray p = Framed(cls, good ? "OK" : "NG", kTailVersion);
    p.resize(kPacketSize, '\0');
    return {Emission {Emission::Send, p, 0}};
}

} // namespace zel::sim
