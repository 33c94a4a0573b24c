#include "portthread.h"

#include "core/frame.h"
#include "core/ini.h"
#include "linkclock.h"
#include "linkui.h"
#include "loadrequest.h"
#include "statusreader.h"
#include "usbtransport.h"

#include <QSaveFile>

#include <algorithm>

namespace zel {

namespace {

// No frame can be longer than its four-digit length field allows; a reply
// that runs past this without a '$' is not a frame.
constexpr qsizetype kMaxFrameBytes = 0xFFFF + 5;
// The 713 bytes of a state image as hex digits.
constexpr qsizetype kImageTextSize = 713 * 2;

QString Latin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

bool IsAckClass(const QString &cls)
{
    return cls == u"A1" || cls == u"A3" || cls == u"F1";
}

} // namespace

QByteArray ImageTextOf(const QByteArray &buffer)
{
    if (buffer.size() < 11)
        return {};
    return buffer.mid(7, buffer.size() - 10);
}

QString WriteImageFile(const QString &fileName, const QByteArray &imageText)
{
    if (fileName.isEmpty())
        return QStringLiteral("No file name.");
    // Written to a temporary file and renamed over the target, so an old
    // file is never left half overwritten.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray content = imageText + QByteArrayLiteral("\r\n");
    if (file.write(content) != content.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

PortTimings LoadPortTimings(const QString &iniFile)
{
    PortTimings timings;
    const IniFile ini = IniFile::Load(iniFile);
    const auto read = [&](const char *key, qint64 low, qint64 high) -> std::optional<qint64> {
        bool ok = false;
        const qint64 v = ini.Read(QStringLiteral("LINK"), QString::fromLatin1(key)).toLongLong(&ok);
        return ok && v >= low && v <= high ? std::optional<qint64>(v) : std::nullopt;
    };
    // Below a second a slow but working device would be cut off.
    timings.imageSilenceLimitMs = read("IMAGE_SILENCE_MS", 1000, 3'600'000).value_or(timings.imageSilenceLimitMs);
    timings.defaultSilenceLimitMs = read("DEFAULT_SILENCE_MS", 1000, 3'600'000).value_or(timings.defaultSilenceLimitMs);
    // The device needs its 7 ms; a smaller wait is for the simulator only
    // (the soak benchmark sends a million commands).
    timings.ackWaitMs = quint32(read("ACK_WAIT_MS", 0, 1000).value_or(timings.ackWaitMs));
    return timings;
}

TUSBPortThread::TUSBPortThread(CommandQueue &queue, LinkState &state, UsbTransport &usb, LinkUi &ui, LinkClock &clock,
                               PortTimings timings)
    : m_queue(queue)
    , m_state(state)
    , m_usb(usb)
    , m_ui(ui)
    , m_clock(clock)
    , m_timings(timings)
{ }

TUSBPortThread::~TUSBPortThread()
{
    Terminate();
}

void TUSBPortThread::Start()
{
    if (m_thread.joinable())
        return;
    m_terminate = false;
    m_finished = false;
    m_queue.ConsumerRunning(true);
    m_thread = std::thread([this] { Execute(); });
}

void TUSBPortThread::Terminate()
{
    m_terminate = true;
    m_queue.RequestStop();
    if (m_thread.joinable())
        m_thread.join();
}

void TUSBPortThread::Execute()
{
    while (!m_terminate) {
        // Blocks until a command arrives or Terminate wakes it.
        const std::optional<TCOMMAND_MSG> msg = m_queue.WaitTake();
        if (!msg)
            break;
        const bool goOn = Process(*msg);
        m_queue.TakeDone();
        if (!goOn)
            break;
    }
    m_finished = true;
    // Nobody waits on a command that no one will carry out any more.
    m_queue.ConsumerRunning(false);
}

bool TUSBPortThread::Process(const TCOMMAND_MSG &msg)
{
    m_ui.Queue_Counter_Text(QStringLiteral("Queue : ") + FormatPadded(m_queue.Count(), u"###,###"));

    const QString shownValue = MaskCommandValue(msg.sCmd, msg.sVal);
    if (!m_state.P_bUSB_OpenYn.load()) {
        // Commands made while OFF-LINE are dropped, never sent later.
        m_ui.Memo_Add(QStringLiteral("XXX:") + msg.sCmd + u'-' + shownValue);
        return true;
    }
    m_ui.Memo_Add(msg.sCmd + u'-' + shownValue);

    const FrameResult frame = BuildFrame(msg.sCmd, msg.sVal, kTailQueued);
    if (!frame.ok()) {
        // A value the device cannot hold is refused alone; stopping the whole
        // link for one bad text would leave the editor dead until restarted.
        m_ui.Memo_Add(QStringLiteral("USB ERR : ") + frame.error);
        return true;
    }
    m_imageToFile = msg.sCmd == u"B5" && msg.iVal == kImageToPcFile;
    try {
        Handle(msg.sCmd, frame.frame, msg.gapMs);
    } catch (const std::exception &e) {
        StopOnError(QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

void TUSBPortThread::StopOnError(const QString &reason)
{
    m_ui.Memo_Add(QStringLiteral("USB ERR : ") + reason);
    // Finished from here on, so an ON-LINE pressed before the loop has
    // quite ended already starts a new thread instead of waiting on this one.
    m_finished = true;
    {
        // Nothing queued reaches the device any more: the link is down, and
        // the window must say so at once instead of showing edits as sent.
        std::lock_guard lock(m_state.DeviceLock);
        m_usb.Close();
        m_state.P_bUSB_OpenYn = false;
    }
    m_ui.Port_Stopped(reason);
}

void TUSBPortThread::Handle(const QString &cls, const QByteArray &frame, quint32 gapMs)
{
    std::lock_guard lock(m_state.DeviceLock);
    KeepGap(gapMs);
    m_lastWriteMs = m_clock.NowMs();
    if (IsAckClass(cls))
        ExchangeAck(frame);
    else if (cls == u"F3")
        ExchangeStatus(frame);
    else if (cls == u"B5" || cls == u"BF")
        ExchangeImage(cls, frame);
    else if (cls == u"A5")
        ExchangeUpload();
    // Any other class is dropped once logged.
}

void TUSBPortThread::KeepGap(quint32 gapMs)
{
    if (gapMs == 0)
        return;
    // The clock counts whole milliseconds: an elapsed count equal to the gap
    // may be less than the gap, so that case waits too.
    const qint64 elapsed = m_clock.NowMs() - m_lastWriteMs;
    if (elapsed <= qint64(gapMs))
        m_clock.Sleep(quint32(std::max<qint64>(qint64(gapMs) - elapsed, 1)));
}

void TUSBPortThread::ExchangeAck(const QByteArray &frame)
{
    m_usb.Write(frame);
    m_clock.Sleep(m_timings.ackWaitMs);
    m_usb.Read(); // the acknowledgement is not interpreted
    if (m_state.System_Default_Running.load())
        FactoryDefaultWait();
}

void TUSBPortThread::FactoryDefaultWait()
{
    const qint64 start = m_clock.NowMs();
    for (int counter = 1;; ++counter) {
        const QByteArray packet = m_usb.Read();
        if (!packet.isEmpty() && packet.at(0) != '\0') {
            m_ui.Memo_Add(QStringLiteral("Recv : ") + Latin1(PacketText(packet)));
            m_state.System_Default_Running = false;
            m_ui.Form_Enabled_Process(true);
            m_ui.Delay_Message_Display(QString(), false);
            System_Default_After_Load(m_ui, m_state, m_queue);
            return;
        }
        if (!m_state.P_bUSB_OpenYn.load() || m_terminate.load()) {
            FinishWaitWithoutReply(QStringLiteral("SYSTEM DEFAULT RECV : USB CLOSE - BREAK"));
            return;
        }
        if (m_clock.NowMs() - start >= m_timings.defaultSilenceLimitMs) {
            FinishWaitWithoutReply(QStringLiteral("SYSTEM DEFAULT RECV : NO REPLY - TIME OUT"));
            return;
        }
        m_clock.Sleep(m_timings.defaultPollMs);
        System_Default_Ing(m_ui, counter);
    }
}

void TUSBPortThread::FinishWaitWithoutReply(const QString &logLine)
{
    // The same clean-up as an unplug: nothing is reloaded, the editor is
    // handed back to the user.
    m_ui.Memo_Add(logLine);
    m_state.System_Default_Running = false;
    m_ui.Form_Enabled_Process(true);
    m_ui.Delay_Message_Display(QString(), false);
}

void TUSBPortThread::ExchangeStatus(const QByteArray &frame)
{
    m_usb.Write(frame);
    m_clock.Sleep(m_timings.ackWaitMs);
    m_clock.Sleep(m_timings.statusExtraWaitMs);
    ReadStatus();
    RunFollowUp();
}

void TUSBPortThread::ReadStatus()
{
    QByteArray text = PacketText(m_usb.Read()).toByteArray();
    const int packets = StatusPacketCount(text);
    for (int i = 1; i < packets && m_state.P_bUSB_OpenYn.load() && !m_terminate.load(); ++i)
        text.append(PacketText(m_usb.Read()));

    const QString statusText = Latin1(text);
    const ParsedStatus parsed = ParseStatusText(statusText);
    if (parsed.remoteTable) {
        // Not a status: the preset names, the current preset and the system
        // words stay as the last status left them.
        m_ui.Memo_Add(QStringLiteral("F3 : ") + statusText);
        if (m_state.Remocon_Status_Requested.load())
            m_ui.Sts_Value_Process(statusText);
        return;
    }

    DeviceStatus status = m_state.Status();
    status.Status_Text = statusText;
    status.Preset_Names = parsed.presetNames;
    if (parsed.hasSystem) {
        status.System_Password = parsed.password;
        status.System_Lock = parsed.lock;
        status.System_Power_Mode = parsed.powerMode;
    }
    if (parsed.currentPreset)
        m_state.P_iPreset_Sel_No = *parsed.currentPreset;
    m_state.SetStatus(status);

    m_ui.Memo_Add(QStringLiteral("F3 : ") + MaskStatusText(statusText));
    if (m_state.Remocon_Status_Requested.load())
        m_ui.Sts_Value_Process(statusText);
    const int current = m_state.P_iPreset_Sel_No.load();
    if (current >= 1 && current <= kPresetCount && parsed.presetFound[current])
        m_ui.LED_Preset_Line(LedPresetLineText(current, parsed.presetNames[current]), current);
}

void TUSBPortThread::RunFollowUp()
{
    const int tag = m_state.PowerButtonTag.load();
    if (tag == FollowUpLoadState) {
        m_state.PowerButtonTag = FollowUpNone;
        m_queue.Cmd_Push(QStringLiteral("B5"), QString());
    } else if (tag == FollowUpPresetList) {
        m_state.PowerButtonTag = FollowUpNone;
        m_ui.Delay_Message_Display(QString(), false);
        m_ui.System_Preset_Button_Image_Change(false);
        const DeviceStatus status = m_state.Status();
        for (int i = 1; i <= kPresetCount; ++i)
            m_ui.Memo_Add(QStringLiteral("PRESET %1 : %2").arg(i, 2, 10, QLatin1Char('0')).arg(status.Preset_Names[i]));
    }
}

void TUSBPortThread::ExchangeImage(const QString &cls, const QByteArray &frame)
{
    m_usb.Write(frame);
    if (cls == u"BF")
        m_clock.Sleep(m_timings.dumpWaitMs);
    QByteArray buffer;
    const ImageEnd end = ReceiveImage(cls, &buffer);
    if (end == ImageEnd::Terminated)
        return; // the program is closing: nobody is left to take the image
    if (cls == u"B5")
        DeliverB5(buffer, end);
    else
        DeliverBF(buffer);
}

TUSBPortThread::ImageEnd TUSBPortThread::ReceiveImage(const QString &cls, QByteArray *buffer)
{
    m_ui.Memo_Add(cls + QStringLiteral(" START"));
    buffer->clear();
    qint64 lastData = m_clock.NowMs();
    for (int counter = 1;; ++counter) {
        if (m_terminate.load())
            return ImageEnd::Terminated;
        const QByteArray packet = m_usb.Read();
        // A packet's data ends at its first zero byte, as in every reply.
        const QByteArrayView text = PacketText(packet);
        m_ui.Memo_Add(QStringLiteral("%1 %2 : %3").arg(cls).arg(counter, 2, 10, QLatin1Char('0')).arg(HexDump(text)));
        const qsizetype dollar = text.indexOf(kFrameEnd);
        if (dollar >= 0) {
            buffer->append(text.first(dollar + 1));
            return ImageEnd::Complete;
        }
        buffer->append(text);
        if (!m_state.P_bUSB_OpenYn.load()) {
            m_ui.Memo_Add(cls + QStringLiteral(" RECV : USB CLOSE - BREAK"));
            return ImageEnd::Unplugged;
        }
        const qint64 now = m_clock.NowMs();
        if (!text.isEmpty())
            lastData = now;
        if (now - lastData >= m_timings.imageSilenceLimitMs) {
            m_ui.Memo_Add(cls + QStringLiteral(" RECV : NO REPLY - TIME OUT"));
            return ImageEnd::Silent;
        }
        if (buffer->size() > kMaxFrameBytes) {
            m_ui.Memo_Add(cls + QStringLiteral(" RECV : TOO LONG - BREAK"));
            return ImageEnd::Silent;
        }
    }
}

void TUSBPortThread::DeliverB5(const QByteArray &buffer, ImageEnd end)
{
    if (m_imageToFile) {
        m_ui.Memo_Add(QStringLiteral("B5 END - P_bLast_Status_Get"));
        const QString fileName = m_state.PresetPcFileName();
        // An image cut short or garbled would make a preset file that never
        // loads again (or replace a good one), so only a whole image of hex
        // digits is written.
        const QByteArray text = ImageTextOf(buffer);
        const bool whole = end == ImageEnd::Complete && text.size() == kImageTextSize && HexToBytes(text).ok();
        const QString error = whole ? WriteImageFile(fileName, text) : QStringLiteral("incomplete image");
        if (!error.isEmpty())
            m_ui.Memo_Add(QStringLiteral("B5 RECV : LAST STATUS GET - FILE WRITE ERROR.[") + fileName + u']');
        m_ui.Delay_Message_Display(QString(), false);
        m_ui.Form_Enabled_Process(true);
        m_state.P_bLast_Status_Get = false;
        return;
    }
    // Only a complete image ends normally; a cut one is still handed over,
    // and the analysis refuses it and says so.
    if (end == ImageEnd::Complete)
        m_ui.Memo_Add(QStringLiteral("B5 END - Normal"));
    m_state.RecvCommand = m_queue.LastTaken();
    m_state.SetRecvBuffer(buffer);
    m_state.CmdTimerTag = 1;
    m_ui.State_Image_Ready();
    if (end == ImageEnd::Silent) {
        // An unplug hands the editor back through the removal handler; a
        // silent device that stays attached must do the same here.
        m_ui.Delay_Message_Display(QString(), false);
        m_ui.Form_Enabled_Process(true);
    }
}

void TUSBPortThread::DeliverBF(const QByteArray &buffer)
{
    m_ui.Memo_Add(QStringLiteral("BF END"));
    const QString error = WriteImageFile(m_state.PresetPcFileName(), ImageTextOf(buffer));
    if (!error.isEmpty())
        throw UsbError(QStringLiteral("%1 : %2").arg(m_state.PresetPcFileName(), error).toStdString());
    m_ui.Delay_Message_Display(QString(), false);
    m_ui.Form_Enabled_Process(true);
}

void TUSBPortThread::ExchangeUpload()
{
    const QByteArray upload = m_state.UploadFrame();
    for (const QByteArray &packet : SplitIntoPackets(upload)) {
        m_ui.Memo_Add(QStringLiteral("A5 : ") + Latin1(PacketText(packet)));
        m_usb.Write(packet);
    }
    m_usb.Read();
    m_ui.Delay_Message_Display(QString(), false);
}

} // namespace zel
