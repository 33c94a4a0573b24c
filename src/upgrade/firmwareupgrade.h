#pragma once

// Writes one firmware image to the device: every block as its own exchange
// of a write, the fixed pause and one reply, then the checksum request whose
// answer decides. Runs on a worker thread; holds the device lock for the
// whole image so no queued command lands between its blocks.

#include "upgradereport.h"

#include <QByteArray>
#include <QString>
#include <QTime>

#include <atomic>
#include <functional>

namespace zel {

class LinkClock;
class LinkState;
class UsbTransport;

struct UpgradeTimings
{
    quint32 blockWaitMs = 7; // between each write and its read
    // The driver's reads return after a short timeout whether or not the
    // device answered; these bound how long an answer is waited for.
    qint64 replyDeadlineMs = 10'000; // a data block's acknowledgement
    qint64 verifyMarginMs = 30'000; // on top of the verification time the device announces
};

class FirmwareUpgrader
{
public:
    FirmwareUpgrader(UsbTransport &usb, LinkState &state, LinkClock &clock, UpgradeReport &report,
                     UpgradeTimings timings = {});

    // The clock of the "HH:NN:SS]" prefixes.
    void SetTimeSource(std::function<QTime()> now) { m_now = std::move(now); }

    // sMode "BIN" or "FRM", sFile the image. True only when the device
    // confirmed the checksum.
    bool USB_Firmware_Upgrade(const QString &sMode, const QString &sFile);

    // Ends a transfer in progress at its next block or reply (thread-safe).
    void RequestStop() { m_stop = true; }

    // "HH:NN:SS]" + text.
    QString Stamped(const QString &text) const;

private:
    enum class ReplyEnd { Answered, DeviceGone, Silent, Stopped };

    bool Transfer(const FirmwareImageRules &rules, const QByteArray &image);
    ReplyEnd AwaitReply(qint64 deadlineMs, QByteArray *packet);
    bool Fail(int level, const QString &text);
    void LogStamped(const QString &text) { m_report.Log(Stamped(text)); }

    UsbTransport &m_usb;
    LinkState &m_state;
    LinkClock &m_clock;
    UpgradeReport &m_report;
    const UpgradeTimings m_timings;
    std::function<QTime()> m_now;
    std::atomic<bool> m_stop {false};
};

// Reasons a transfer ends early, as its "ERROR LEVEL 3 : " lines say them.
namespace upgrade_text {
inline const QString DeviceGone = QStringLiteral("The USB device was disconnected. Transfer stopped.");
inline const QString NoReply = QStringLiteral("The device did not answer. Transfer stopped.");
inline const QString Stopped = QStringLiteral("Transfer stopped.");
} // namespace upgrade_text

} // namespace zel
