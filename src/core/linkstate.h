#pragma once

// What the port thread and the window thread share about the device link.
// This is the one place that says which items the port thread may touch:
//
//  - flags and small numbers are atomics, read and written by both threads;
//  - texts the status reader fills (DeviceStatus) are replaced whole under a
//    lock and read as a snapshot;
//  - the received image (Recv_Buffer) is published complete before the
//    timer tag is raised, and the window thread takes its own copy;
//  - the upload frame is prepared by the window thread before "A5" is
//    queued and only read by the port thread.
//
// Every exchange with the device (a write and the reads that answer it)
// holds DeviceLock, on both threads.

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <mutex>

namespace zel {

inline constexpr int kPresetCount = 60;

// Power button follow-ups after the next "F3" reply (the button's Tag).
enum PowerFollowUp : int { FollowUpNone = 0, FollowUpLoadState = 1, FollowUpPresetList = 2 };

struct DeviceStatus
{
    QString Status_Text;
    std::array<QString, kPresetCount + 1> Preset_Names; // [1..60]; [0] unused
    QString System_Password;
    QString System_Lock;
    QString System_Power_Mode;
};

class LinkState
{
public:
    std::atomic<bool> P_bUSB_OpenYn {false};
    std::atomic<bool> P_bLast_Status_Get {false};
    std::atomic<int> P_iPreset_Sel_No {0};
    std::atomic<int> PowerButtonTag {FollowUpNone}; // Tag of IM_UNT_PWR
    std::atomic<int> CmdTimerTag {0}; // Tag of TM_CMD: 1 = an image waits for analysis
    // The queue number of the "B5" whose reply the received buffer holds:
    // tells a read asked for by a check from a state load's.
    std::atomic<quint64> RecvCommand {0};
    // The queue number of the open connection's "USB CON": an image read for
    // a command before it belongs to an earlier connection.
    std::atomic<quint64> ConnectedAt {0};
    std::atomic<bool> System_Default_Running {false};
    std::atomic<bool> Remocon_Status_Requested {false};

    std::mutex DeviceLock;

    DeviceStatus Status() const;
    void SetStatus(DeviceStatus status);

    QString PresetPcFileName() const;
    void SetPresetPcFileName(const QString &fileName);

    QByteArray RecvBuffer() const;
    void SetRecvBuffer(QByteArray buffer);

    QByteArray UploadFrame() const;
    void SetUploadFrame(QByteArray frame);

private:
    mutable std::mutex m_mutex;
    DeviceStatus m_status;
    QString m_presetPcFileName;
    QByteArray m_recvBuffer;
    QByteArray m_uploadFrame;
};

} // namespace zel
