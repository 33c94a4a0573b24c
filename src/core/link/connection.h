#pragma once

// How the editor notices the device, opens and closes it, identifies its
// firmware and brings it from OFF-LINE to a loaded ON-LINE state. Runs on
// the window thread; the window supplies a ConnectionUi and forwards the
// power button's click after its own guards (enabled, click rectangle).

#include "linkui.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zel {

class CommandQueue;
class LinkClock;
class LinkState;
class UsbTransport;

// The window side of the connection; called on the window thread only.
class ConnectionUi : public LinkUi
{
public:
    virtual void LED_Display(const QString &line1, const QString &line2) = 0;
    virtual void Version_SW_Plate(const QString &text) = 0; // LB_VER_SW
    virtual void Version_HW_Plate(const QString &text) = 0; // LB_VER_HW
    virtual void Power_Button_Show(bool on) = 0; // A_Button_Flip_Yn of IM_UNT_PWR
    virtual bool Delay_Message_Visible() const = 0; // PN_DLY
    virtual void Process_Messages() = 0;
    // A failure the user must hear of (X_Msg: red picture, one OK key).
    // Without a window it is only logged.
    virtual void Error_Message(const QString &sMsg, const QString &sTit)
    {
        Memo_Add(sTit + QStringLiteral(" : ") + sMsg);
    }
};

// What the connection needs of the port thread; the link session supplies
// it. Without it the connection neither restarts nor waits for the thread.
struct PortHooks
{
    // Starts a new port thread when the last one has ended (a driver error
    // ends it); true when one runs afterwards.
    std::function<bool()> ensureRunning;
    // Waits (bounded) until the command with this queue number is carried out.
    std::function<bool(quint64 number)> waitDone;
};

enum class ConnectionStateKind {
    OffLineNoDevice,
    OffLineDevicePresent,
    Identifying,
    Loading,
    OnLine,
    FactoryDefault,
};

// The device-interface notification as far as the editor keeps it.
struct DeviceInfo
{
    quint32 deviceType = 0;
    QString name;
};

class Connection
{
public:
    Connection(CommandQueue &queue, LinkState &state, UsbTransport &usb, ConnectionUi &ui, LinkClock &clock,
               QString programPath);

    // The ON-LINE button (after the window's guards).
    void IM_UNT_PWRClick();

    // Detector reports, on the window thread.
    void OnZEL_Connected();
    void OnZEL_Leaved();
    void OnZEL_Info(const DeviceInfo &info);

    // One direct version exchange ("F5", anything else means "F7"); the
    // five version characters, fewer when the reply is short.
    QString VersionCheck_Cmd_Send(const QString &sKind);

    // Version text of a firmware file (bytes 8 to 15); empty when missing.
    QString Firmware_File_Version(const QString &fileName);

    void SetPortHooks(PortHooks hooks) { m_port = std::move(hooks); }

    // The state analysis calls this when it has enabled the panels again.
    void LoadFinished();
    // The state read failed (the device went silent, or the image was cut or
    // not hexadecimal): the editor holds no device state, so it says so and
    // goes OFF-LINE rather than show the panels as if they were the device's.
    void LoadFailed();
    // A state image read for a command queued before this connection's
    // "USB CON" (the device was unplugged and opened again meanwhile) says
    // nothing of the device open now: it is dropped, with a log line and the
    // hand-over tag lowered, and true is returned. False leaves the image to
    // the analysis.
    bool DropImageOfEarlierConnection();

    // The port thread ended on an error and closed the device: everything
    // the user sees says OFF-LINE, the panels are usable, the user hears of
    // it once, and the next ON-LINE starts afresh.
    void OnPortStopped();

    ConnectionStateKind State() const;

    QString P_sVersion_HW_Bin;
    QString P_sVersion_HW_Frm;
    QString P_sVersion_SW_Bin;
    QString P_sVersion_SW_Frm;
    DeviceInfo P_tDeviceInfo;

private:
    void ClickWhileOnLine();
    bool OpenDevice();
    void IdentifyAndLoad();
    void ResetLedPresetLine();
    void GoOffLine();
    QByteArray ReadVersionReply(const QString &kind);

    CommandQueue &m_queue;
    LinkState &m_state;
    UsbTransport &m_usb;
    ConnectionUi &m_ui;
    LinkClock &m_clock;
    const QString m_programPath;
    PortHooks m_port;

    bool m_busy = false; // the power button's busy mark
    bool m_devicePresent = false;
    bool m_identifying = false;
    bool m_loading = false;
};

// Why an open failed, for the log: the driver's result code and its meaning.
QString OpenFailureText(int result);

// "HW : " + device version, with "(Upgrade)" when the device's version
// sorts before the file's (ordinal text comparison).
QString HardwarePlateText(const QString &deviceVersion, const QString &fileVersion);

} // namespace zel
