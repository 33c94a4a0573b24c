// Feeds arbitrary device replies to the status reader, the image receive and
// the hex decoding, checking that every field stays within its bounds and
// that the password never survives masking.

#include "core/commandqueue.h"
#include "core/frame.h"
#include "core/link/linkclock.h"
#include "core/link/nulllinkui.h"
#include "core/link/portthread.h"
#include "core/link/statusreader.h"
#include "core/link/usbtransport.h"
#include "core/linkstate.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace zel;

// Aborting turns a failed check into a crash the fuzzer records.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Replies come from the input, 64 bytes at a time, then zeros.
class FeedTransport : public UsbTransport
{
public:
    explicit FeedTransport(QByteArrayView data)
        : m_data(data)
    { }
    int Open() override { return 0; }
    void Close() override { }
    void Write(QByteArrayView) override { }
    // Hands out the input 64 bytes per read, zero-padding the last short packet and returning
    // all-zero packets once the input is used up.
    QByteArray Read() override
    {
        QByteArray packet(kPacketSize, '\0');
        const qsizetype n = qMin<qsizetype>(kPacketSize, m_data.size() - m_offset);
        if (n > 0) {
            memcpy(packet.data(), m_data.data() + m_offset, size_t(n));
            m_offset += n;
        }
        return packet;
    }

private:
    QByteArrayView m_data;
    qsizetype m_offset = 0;
};

// Every look at the clock is a second later, so a silent feed ends fast.
class RushingClock : public LinkClock
{
public:
    // Each clock read advances a full second, so any wait for further packets times out after a
    // few reads.
    qint64 NowMs() override { return m_now += 1000; }
    void Sleep(quint32 ms) override { m_now += ms; }

private:
    qint64 m_now = 0;
};

class MaskCheckingUi : public NullLinkUi
{
public:
    QString password;
    void Memo_Add(const QString &sT) override
    {
        // Only a four-character password not already masked is checked: no F3 memo line may show
        // SYSTEM( followed by it.
        if (sT.startsWith(QLatin1String("F3 : ")) && password.size() == 4 && password != QLatin1String("****"))
            Check(!sT.contains(QLatin1String("SYSTEM(") + password));
    }
};

void CheckParsed(const QString &text)
{
    const ParsedStatus parsed = ParseStatusText(text);
    // A preset name is at most 12 characters and non-empty only for a preset that was found.
    for (int i = 1; i <= kPresetCount; ++i)
        Check(parsed.presetNames[i].size() <= 12 && (parsed.presetFound[i] || parsed.presetNames[i].isEmpty()));
    Check(parsed.password.size() <= 4);
    if (parsed.currentPreset)
        Check(*parsed.currentPreset >= -9 && *parsed.currentPreset <= 99);

    const QString masked = MaskStatusText(text);
    // Masking keeps the length and stars up to four characters after every SYSTEM(, fewer where
    // the text ends.
    Check(masked.size() == text.size());
    const QLatin1String key("SYSTEM(");
    for (qsizetype at = masked.indexOf(key); at >= 0; at = masked.indexOf(key, at + 1)) {
        for (qsizetype i = at + key.size(); i < qMin(masked.size(), at + key.size() + 4); ++i)
            Check(masked[i] == u'*');
    }
}

void CheckHex(QByteArrayView data)
{
    const HexDecodeResult r = HexToBytes(data);
    if (r.ok()) {
        // Success means two hex digits per byte, reading back the same apart from letter case.
        Check(r.bytes.size() * 2 == data.size());
        Check(r.bytes.toHex().toUpper() == data.toByteArray().toUpper());
    } else {
        // A failure points at the start of a hex pair inside the data.
        Check(r.badPosition >= 0 && r.badPosition < data.size() && r.badPosition % 2 == 0);
    }
    int value = 0;
    if (data.size() >= 5 && ParseHexField(data.sliced(1, 4), &value))
        Check(value >= 0 && value <= 0xFFFF);
}

void RunThroughPortThread(const QByteArray &input, const QString &cls)
{
    FeedTransport usb(input);
    RushingClock clock;
    MaskCheckingUi ui;
    CommandQueue queue;
    LinkState state;
    state.P_bUSB_OpenYn = true;
    // The password the UI watches for is parsed from the same packet text the port will read.
    ui.password = ParseStatusText(QString::fromLatin1(PacketText(input))).password;
    TUSBPortThread port(queue, state, usb, ui, clock);
    Check(port.Process(TCOMMAND_MSG {cls, QString(), 0}));
    if (cls == QLatin1String("B5")) {
        const QByteArray recv = state.RecvBuffer();
        Check(recv.size() <= input.size());
        Check(ImageTextOf(recv).size() <= qMax<qsizetype>(0, recv.size() - 10));
    } else {
        const int packets = StatusPacketCount(PacketText(input));
        Check(packets >= 0 && packets <= 1024);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    CheckParsed(QString::fromLatin1(input));
    CheckHex(input);
    // Both commands read the same input, once as status replies and once as an image.
    RunThroughPortThread(input, QStringLiteral("F3"));
    RunThroughPortThread(input, QStringLiteral("B5"));
    return 0;
}
