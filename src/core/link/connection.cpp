#include "connection.h"

#include "core/systemcommand.h"

#include "core/commandqueue.h"
#include "core/frame.h"
#include "core/linkstate.h"
#include "linkclock.h"
#include "loadrequest.h"
#include "usbtransport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

constexpr quint32 kVersionWaitMs = 77;
// The driver's result of an open whose settings cannot be used.
constexpr int kOpenBadSettings = 1;
// A device may answer a version request later than the 77 ms wait; reading
// on for this long lets it, and still ends for a device that never answers.
constexpr qint64 kVersionReplyLimitMs = 1000;
constexpr qsizetype kVersionClassOffset = 5; // the class of the reply frame
constexpr qsizetype kVersionOffset = 7; // characters 8 to 12 of the reply
constexpr qsizetype kVersionLength = 5;
constexpr qsizetype kFileVersionOffset = 8;
constexpr qsizetype kFileVersionLength = 8;

const QString kNoVersionSW = QStringLiteral("SW : ----");
const QString kNoVersionHW = QStringLiteral("HW : ----");
const QString kUsb = QStringLiteral("USB");
const QString kOffLine = QStringLiteral("OFF-LINE");
const QString kStateNotLoaded = QStringLiteral("STATE NOT LOADED");

// Clears the busy mark on every way out of the click handler.
class BusyMark
{
public:
    explicit BusyMark(bool &mark)
        : m_mark(mark)
    {
        m_mark = true;
    }
    ~BusyMark() { m_mark = false; }
    BusyMark(const BusyMark &) = delete;
    BusyMark &operator=(const BusyMark &) = delete;

private:
    bool &m_mark;
};

} // namespace

QString OpenFailureText(int result)
{
    // The driver's result codes (zel100_winusb.h).
    static const char *const kReasons[] = {"open", "bad settings", "no device", "no permission", "busy or unusable"};
    const char *reason = result >= 0 && result < int(std::size(kReasons)) ? kReasons[result] : "unknown error";
    return QStringLiteral("USB OPEN ERR : %1 (%2)").arg(result).arg(QLatin1String(reason));
}

QString HardwarePlateText(const QString &deviceVersion, const QString &fileVersion)
{
    const bool older = QString::compare(deviceVersion, fileVersion, Qt::CaseSensitive) < 0;
    return QStringLiteral("HW : ") + deviceVersion + (older ? QStringLiteral("(Upgrade)") : QString());
}

Connection::Connection(CommandQueue &queue, LinkState &state, UsbTransport &usb, ConnectionUi &ui, LinkClock &clock,
                       QString programPath)
    : m_queue(queue)
    , m_state(state)
    , m_usb(usb)
    , m_ui(ui)
    , m_clock(clock)
    , m_programPath(std::move(programPath))
{ }

void Connection::IM_UNT_PWRClick()
{
    if (m_busy)
        return; // a second click while the first is handled
    BusyMark busy(m_busy);
    if (m_ui.Delay_Message_Visible()) {
        m_ui.Memo_Add(QStringLiteral("MessageBox Diplay - Exit"));
        return;
    }
    if (m_state.P_bUSB_OpenYn.load())
        ClickWhileOnLine();
    else if ((!m_port.ensureRunning || m_port.ensureRunning()) && OpenDevice())
        IdentifyAndLoad();
    m_ui.Power_Button_Show(m_state.P_bUSB_OpenYn.load());
    m_ui.Process_Messages();
}

void Connection::ClickWhileOnLine()
{
    m_ui.Version_HW_Plate(kNoVersionHW);
    ResetLedPresetLine();
    {
        // Not in the middle of an exchange of the port thread.
        std::lock_guard lock(m_state.DeviceLock);
        m_usb.Close();
        m_state.P_bUSB_OpenYn = false;
    }
    m_loading = false;
    m_ui.LED_Display(kUsb, kOffLine);
}

bool Connection::OpenDevice()
{
    int result = 0;
    {
        std::lock_guard lock(m_state.DeviceLock);
        result = m_usb.Open();
    }
    if (result != 0) {
        m_ui.Memo_Add(OpenFailureText(result));
        ResetLedPresetLine();
        m_ui.Version_SW_Plate(kNoVersionSW);
        m_ui.LED_Display(kUsb, kOffLine);
        m_state.P_bUSB_OpenYn = false;
        // Settings the user must mend: OFF-LINE alone would not say which.
        if (result == kOpenBadSettings) {
            const QString why = m_usb.OpenProblem();
            m_ui.Error_Message(why.isEmpty() ? QStringLiteral("The USB settings can not be used.") : why,
                               QStringLiteral("Message"));
        }
        return false;
    }
    m_state.P_bUSB_OpenYn = true;
    const TCOMMAND_MSG connect = systemcommand::UsbConnect();
    const quint64 usbConnect = m_queue.PushNumbered(connect.sCmd, connect.sVal);
    m_state.ConnectedAt = usbConnect;
    m_ui.LED_Display(kUsb, QStringLiteral("ON-LINE"));
    // "USB CON" is the first thing a freshly opened device hears: the
    // version requests wait until the port thread has carried it out.
    if (m_port.waitDone && !m_port.waitDone(usbConnect))
        m_ui.Memo_Add(QStringLiteral("USB CON : NOT SENT BEFORE THE VERSION REQUEST"));
    return true;
}

void Connection::IdentifyAndLoad()
{
    m_identifying = true;
    P_sVersion_HW_Bin = VersionCheck_Cmd_Send(QStringLiteral("F5")).trimmed();
    P_sVersion_HW_Frm = VersionCheck_Cmd_Send(QStringLiteral("F7")).trimmed();
    m_identifying = false;
    if (P_sVersion_HW_Bin.isEmpty() || P_sVersion_HW_Frm.isEmpty()) {
        m_ui.Memo_Add(QStringLiteral("USB ERR HW : %1 VERSION - NO REPLY")
                          .arg(P_sVersion_HW_Bin.isEmpty() ? QStringLiteral("F5") : QStringLiteral("F7")));
        ResetLedPresetLine();
        m_ui.Version_SW_Plate(kNoVersionSW);
        GoOffLine();
        return;
    }

    const QString system = QDir(m_programPath).filePath(QStringLiteral("System"));
    P_sVersion_SW_Bin = Firmware_File_Version(QDir(system).filePath(QStringLiteral("ZEL100.BIN"))).trimmed();
    P_sVersion_SW_Frm = Firmware_File_Version(QDir(system).filePath(QStringLiteral("ZEL100.FRM"))).trimmed();
    m_ui.Version_HW_Plate(HardwarePlateText(P_sVersion_HW_Bin, P_sVersion_SW_Bin));

    m_loading = true;
    RequestFullStateLoad(m_ui, m_state, m_queue);
}

void Connection::GoOffLine()
{
    {
        std::lock_guard lock(m_state.DeviceLock);
        m_usb.Close();
        m_state.P_bUSB_OpenYn = false;
    }
    m_ui.LED_Display(kUsb, kOffLine);
    m_ui.Power_Button_Show(false);
}

void Connection::ResetLedPresetLine()
{
    m_ui.LED_Preset_Line(QStringLiteral("[  ---  ]"), 0);
}

QString Connection::VersionCheck_Cmd_Send(const QString &sKind)
{
    const QString kind = sKind == u"F5" ? QStringLiteral("F5") : QStringLiteral("F7");
    QByteArray reply;
    {
        std::lock_guard lock(m_state.DeviceLock);
        m_usb.Write(BuildVersionRequest(kind));
        m_clock.Sleep(kVersionWaitMs);
        reply = ReadVersionReply(kind);
    }
    const QByteArrayView text = PacketText(reply);
    if (text.size() <= kVersionOffset)
        return {};
    const QByteArrayView version = text.sliced(kVersionOffset, qMin(kVersionLength, text.size() - kVersionOffset));
    return QString::fromLatin1(version.data(), version.size());
}

QByteArray Connection::ReadVersionReply(const QString &kind)
{
    // Called with the device lock held. A packet of another class is a late
    // answer to an earlier request, not this one's: it is passed over.
    const qint64 start = m_clock.NowMs();
    for (;;) {
        const QByteArray reply = m_usb.Read();
        const QByteArrayView text = PacketText(reply);
        const bool ours = text.size() < kVersionClassOffset + 2
            || text.sliced(kVersionClassOffset, 2) == QByteArrayView(kind.toLatin1());
        if (!text.isEmpty() && ours)
            return reply;
        if (!text.isEmpty())
            m_ui.Memo_Add(QStringLiteral("%1 VERSION : OTHER REPLY PASSED OVER").arg(kind));
        if (m_clock.NowMs() - start >= kVersionReplyLimitMs || !m_state.P_bUSB_OpenYn.load())
            return {};
    }
}

QString Connection::Firmware_File_Version(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_ui.Memo_Add(QStringLiteral("USB ERR HW : ") + file.errorString());
        return {};
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_ui.Memo_Add(QStringLiteral("USB ERR HW : ") + file.errorString());
        return {};
    }
    // A file shorter than its header gives the characters it has.
    const QByteArray bytes = content.mid(kFileVersionOffset, kFileVersionLength);
    const QString version = QString::fromLatin1(bytes);
    m_ui.Memo_Add(QDir::toNativeSeparators(fileName) + QStringLiteral(" Version : ") + version);
    m_ui.Memo_Add(QStringLiteral("Version   : ") + version);
    return version;
}

void Connection::OnZEL_Connected()
{
    m_devicePresent = true;
    m_ui.LED_Display(kUsb, QStringLiteral("DEVICE READY"));
    m_ui.Memo_Add(QStringLiteral("ZEL-100 USB ON"));
    m_state.System_Default_Running = false;
    m_ui.Form_Enabled_Process(true);
    m_ui.Delay_Message_Display(QString(), false);
}

void Connection::OnZEL_Leaved()
{
    m_devicePresent = false;
    m_loading = false;
    // The driver's close is not called: the device is already gone, and
    // the next press of the power button opens it anew.
    m_state.P_bUSB_OpenYn = false;
    m_ui.Power_Button_Show(false);
    m_ui.LED_Display(kUsb, kOffLine);
    m_ui.Memo_Add(QStringLiteral("ZEL-100 USB OFF"));
    m_state.System_Default_Running = false;
    m_ui.Form_Enabled_Process(true);
    m_ui.Delay_Message_Display(QString(), false);
}

void Connection::OnZEL_Info(const DeviceInfo &info)
{
    P_tDeviceInfo = info;
}

void Connection::LoadFinished()
{
    m_loading = false;
}

bool Connection::DropImageOfEarlierConnection()
{
    if (m_state.RecvCommand.load() >= m_state.ConnectedAt.load())
        return false;
    m_state.CmdTimerTag = 0;
    m_ui.Memo_Add(QStringLiteral("B5 RECV : IMAGE OF AN EARLIER CONNECTION - DROPPED"));
    return true;
}

void Connection::LoadFailed()
{
    m_loading = false;
    // Unplugged: the removal has already shown OFF-LINE, without a message.
    if (!m_state.P_bUSB_OpenYn.load())
        return;
    // OFF-LINE rather than ON-LINE with a warning: the power key, the LED and
    // the enabled panels then all say the same thing, and the next ON-LINE
    // reads everything afresh.
    m_ui.Version_HW_Plate(kNoVersionHW);
    ResetLedPresetLine();
    GoOffLine();
    m_ui.LED_Display(kStateNotLoaded, kOffLine);
    m_ui.Form_Enabled_Process(true);
    m_ui.Delay_Message_Display(QString(), false);
    m_ui.Memo_Add(QStringLiteral("B5 LOAD ERR : STATE NOT LOADED - OFF-LINE"));
    m_ui.Error_Message(QStringLiteral("System State could not be loaded.\r\n\r\nPress \"ON-LINE\" to try again."),
                       QStringLiteral("Error"));
}

void Connection::OnPortStopped()
{
    // ON-LINE was pressed again before this report came: the new connection
    // has a thread of its own and says for itself how it is.
    if (m_state.P_bUSB_OpenYn.load())
        return;
    m_loading = false;
    m_state.System_Default_Running = false;
    m_ui.Version_HW_Plate(kNoVersionHW);
    ResetLedPresetLine();
    m_ui.Power_Button_Show(false);
    m_ui.LED_Display(kUsb, kOffLine);
    m_ui.Form_Enabled_Process(true);
    m_ui.Delay_Message_Display(QString(), false);
    // Why is in the log, on the "USB ERR : " line.
    m_ui.Error_Message(QStringLiteral("The USB link stopped on an error.\r\n\r\nPress \"ON-LINE\" to connect again."),
                       QStringLiteral("Error"));
}

ConnectionStateKind Connection::State() const
{
    if (m_state.System_Default_Running.load())
        return ConnectionStateKind::FactoryDefault;
    if (!m_state.P_bUSB_OpenYn.load())
        return m_devicePresent ? ConnectionStateKind::OffLineDevicePresent : ConnectionStateKind::OffLineNoDevice;
    if (m_identifying)
        return ConnectionStateKind::Identifying;
    if (m_loading)
        return ConnectionStateKind::Loading;
    return ConnectionStateKind::OnLine;
}

} // namespace zel
