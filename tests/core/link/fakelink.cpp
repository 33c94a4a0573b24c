/*
 * Test doubles for the device link. FakeClock and ScriptedTransport share one CallLog, so its
 * events show writes ("W"), waits ("S") and reads ("R") in the order the code under test made
 * them. The fake time moves only through Sleep, Advance and reads that find nothing queued.
 * Replies come from a packet queue that QueueReply fills, either from a test directly or from the
 * onWrite hook after a write. RecordingUi turns each window call into a text line and keeps
 * Memo_Add text apart.
 */
#include "fakelink.h"

#include "core/frame.h"

namespace zel::test {

void CallLog::Add(const QString &event)
{
    std::lock_guard lock(m_mutex);
    m_events.append(event);
}

void CallLog::AddWrite(const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    m_writes.append(bytes);
    // Bytes and event are appended under one lock, so Writes and the W lines of Events stay in
    // step; the event text is what PacketText makes of the same bytes.
    m_events.append(QStringLiteral("W ") + QString::fromLatin1(PacketText(bytes)));
}

QStringList CallLog::Events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

QList<QByteArray> CallLog::Writes() const
{
    std::lock_guard lock(m_mutex);
    return m_writes;
}

void CallLog::Clear()
{
    std::lock_guard lock(m_mutex);
    m_events.clear();
    m_writes.clear();
}

qint64 FakeClock::NowMs()
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

void FakeClock::Sleep(quint32 ms)
{
    // The wait is logged before time moves and nothing sleeps for real, so a loop that waits out a
    // timeout finishes at once.
    m_log.Add(QStringLiteral("S %1").arg(ms));
    Advance(ms);
}

void FakeClock::Advance(qint64 ms)
{
    std::lock_guard lock(m_mutex);
    m_now += ms;
}

int ScriptedTransport::Open()
{
    m_log.Add(QStringLiteral("OPEN"));
    std::lock_guard lock(m_mutex);
    ++m_opens;
    return openResult;
}

void ScriptedTransport::Close()
{
    m_log.Add(QStringLiteral("CLOSE"));
    std::lock_guard lock(m_mutex);
    ++m_closes;
}

void ScriptedTransport::Write(QByteArrayView bytes)
{
    // The check comes before logging, so a failing write leaves no "W" event and queues no reply.
    if (!writeError.isEmpty())
        throw UsbError(writeError.toStdString());
    const QByteArray frame = bytes.toByteArray();
    m_log.AddWrite(frame);
    if (onWrite) {
        for (const QByteArray &packet : onWrite(frame))
            QueueReply(packet);
    }
}

QByteArray ScriptedTransport::Read()
{
    int count = 0;
    {
        std::lock_guard lock(m_mutex);
        // The count is taken before the hook runs, so beforeRead sees 0 on the first read; the
        // hook runs outside the lock because it may call QueueReply, which takes the same
        // non-recursive mutex.
        count = m_reads++;
    }
    if (beforeRead)
        beforeRead(count);
    m_log.Add(QStringLiteral("R"));
    std::lock_guard lock(m_mutex);
    if (m_pending.empty()) {
        // With nothing queued the read costs emptyReadMs of fake time and yields a zero-filled
        // packet; at the default 100 ms, 100 such reads move the clock 10 s.
        m_clock.Advance(emptyReadMs);
        return QByteArray(kPacketSize, '\0');
    }
    QByteArray packet = m_pending.front();
    m_pending.pop_front();
    return packet;
}

void ScriptedTransport::QueueReply(const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    for (const QByteArray &packet : SplitIntoPackets(bytes))
        m_pending.push_back(packet);
    // An empty reply still queues one zero-filled packet, so it takes up a read of its own.
    if (bytes.isEmpty())
        m_pending.push_back(QByteArray(kPacketSize, '\0'));
}

int ScriptedTransport::Reads() const
{
    std::lock_guard lock(m_mutex);
    return m_reads;
}

int ScriptedTransport::Opens() const
{
    std::lock_guard lock(m_mutex);
    return m_opens;
}

int ScriptedTransport::Closes() const
{
    std::lock_guard lock(m_mutex);
    return m_closes;
}

void RecordingUi::Call(const QString &line)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(line);
}

void RecordingUi::Memo_Add(const QString &sT)
{
    std::lock_guard lock(m_mutex);
    m_log.append(sT);
}

void RecordingUi::Queue_Counter_Text(const QString &text)
{
    Call(QStringLiteral("COUNTER ") + text);
}

void RecordingUi::LED_Preset_Line(const QString &text, int tag)
{
    Call(QStringLiteral("LED3 %1|%2").arg(text).arg(tag));
}

void RecordingUi::Delay_Message_Display(const QString &sMsg, bool bView)
{
    // Set before the call is recorded; Delay_Message_Visible reads this atomic without the mutex.
    delayVisible = bView;
    Call(bView ? QStringLiteral("DELAY SHOW ") + sMsg : QStringLiteral("DELAY HIDE"));
}

void RecordingUi::Delay_Message_Text(const QString &sMsg)
{
    Call(QStringLiteral("DELAY TEXT ") + sMsg);
}

void RecordingUi::Form_Enabled_Process(bool bEnabled)
{
    Call(bEnabled ? QStringLiteral("PANELS ON") : QStringLiteral("PANELS OFF"));
}

void RecordingUi::System_Preset_Button_Image_Change(bool bPcView)
{
    Call(bPcView ? QStringLiteral("PRESETS PC") : QStringLiteral("PRESETS DEVICE"));
}

void RecordingUi::Sts_Value_Process(const QString &statusText)
{
    Call(QStringLiteral("REMOTE ") + statusText);
}

void RecordingUi::State_Image_Ready()
{
    Call(QStringLiteral("IMAGE READY"));
}

void RecordingUi::Port_Stopped(const QString &reason)
{
    Call(QStringLiteral("PORT STOPPED ") + reason);
}

void RecordingUi::LED_Display(const QString &line1, const QString &line2)
{
    Call(QStringLiteral("LED %1|%2").arg(line1, line2));
}

void RecordingUi::Version_SW_Plate(const QString &text)
{
    Call(QStringLiteral("PLATE ") + text);
}

void RecordingUi::Version_HW_Plate(const QString &text)
{
    Call(QStringLiteral("PLATE ") + text);
}

void RecordingUi::Power_Button_Show(bool on)
{
    Call(on ? QStringLiteral("POWER ON") : QStringLiteral("POWER OFF"));
}

bool RecordingUi::Delay_Message_Visible() const
{
    return delayVisible;
}

void RecordingUi::Process_Messages()
{
    // Lets a test run code at the moment the link yields to the window; does nothing when unset.
    if (onProcessMessages)
        onProcessMessages();
}

QStringList RecordingUi::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

QStringList RecordingUi::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

bool RecordingUi::LogContains(const QString &fragment) const
{
    std::lock_guard lock(m_mutex);
    for (const QString &line : m_log) {
        if (line.contains(fragment))
            return true;
    }
    return false;
}

QByteArray Packet(const QByteArray &text)
{
    QByteArray packet = text.left(kPacketSize);
    // Longer text is cut and shorter text padded with zero bytes: Packet("#00") is those three
    // bytes followed by zeros up to kPacketSize.
    packet.append(kPacketSize - packet.size(), '\0');
    return packet;
}

QByteArray ImageReply(const QByteArray &image)
{
    // The image travels as uppercase hex, two digits a byte, so a 713-byte image becomes 1426
    // digits inside the B5 frame.
    return BuildFrame(u"B5", QString::fromLatin1(image.toHex().toUpper())).frame;
}

} // namespace zel::test
