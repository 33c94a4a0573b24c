/*
 * Writes a firmware image file to the device over the USB transport and reports progress and
 * timestamped log lines to an UpgradeReport. USB_Firmware_Upgrade looks up the mode's rules, reads
 * the whole file, checks its header and logs the version found there, then hands over to Transfer.
 * Transfer sends the data after the rules' start offset in planned blocks while holding the device
 * lock, pausing after each write and waiting for a reply through AwaitReply. It then requests a
 * checksum, and that answer decides the result. The stop flag and LinkState's open flag are
 * checked before each block and each read, so either one ends the run at its next step, and every
 * failure goes out as an "ERROR LEVEL n : " line with false returned.
 */
#include "firmwareupgrade.h"

#include "core/frame.h"
#include "core/link/linkclock.h"
#include "core/link/usbtransport.h"
#include "core/linkstate.h"

#include <QFile>

#include <mutex>

namespace zel {

// The stamps default to the wall clock; SetTimeSource can swap in a fixed time so stamped lines
// become predictable.
FirmwareUpgrader::FirmwareUpgrader(UsbTransport &usb, LinkState &state, LinkClock &clock, UpgradeReport &report,
                                   UpgradeTimings timings)
    : m_usb(usb)
    , m_state(state)
    , m_clock(clock)
    , m_report(report)
    , m_timings(timings)
    , m_now([] { return QTime::currentTime(); })
{ }

QString FirmwareUpgrader::Stamped(const QString &text) const
{
    // At 09:05:03 this gives "09:05:03]" followed directly by the text, with no space, so any
    // spacing comes from the caller's text.
    return m_now().toString(QStringLiteral("HH:mm:ss")) + u']' + text;
}

// The result is always false, so a caller can return Fail(...) as its own result; the level shows
// only in the logged text.
bool FirmwareUpgrader::Fail(int level, const QString &text)
{
    LogStamped(QStringLiteral("ERROR LEVEL %1 : ").arg(level) + text);
    return false;
}

bool FirmwareUpgrader::USB_Firmware_Upgrade(const QString &sMode, const QString &sFile)
{
    // Two empty lines set this run's output apart from whatever the report already holds.
    m_report.Log(QString());
    m_report.Log(QString());
    // An unknown mode is refused before the file is even opened.
    const FirmwareImageRules *rules = RulesForMode(sMode);
    if (!rules)
        return Fail(1, QStringLiteral("Unknown image kind: ") + sMode);
    LogStamped(rules->mode + QStringLiteral(" UPGRADE START ---"));

    // The whole image is read before anything goes to the device, so a file
    // that cannot be read never leaves the device half-written.
    QFile file(sFile);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(1, file.errorString());
    const QByteArray image = file.readAll();
    // readAll does not report failure by itself; checking error() afterwards tells a failed read
    // apart from a file that is simply empty.
    if (file.error() != QFileDevice::NoError)
        return Fail(1, file.errorString());
    file.close();

    // A file shorter than the header is refused before the version is cut out of it, and nothing
    // has reached the device yet.
    if (image.size() < kFirmwareHeaderBytes)
        return Fail(2, QStringLiteral("The file is shorter than its %1-byte header.").arg(kFirmwareHeaderBytes));
    // fromLatin1 maps each byte to one character, so any byte values give a version string of that
    // many characters.
    const QString version = QString::fromLatin1(image.mid(kFirmwareVersionOffset, kFirmwareVersionLength));
    LogStamped(rules->mode + QStringLiteral(" Version   : ") + version);
    m_report.Log(QString());
    m_report.Log(QString());

    // A std::exception thrown anywhere in the transfer becomes a level 3 line and false, so
    // callers only ever see a bool.
    try {
        return Transfer(*rules, image);
    } catch (const std::exception &e) {
        return Fail(3, QString::fromLocal8Bit(e.what()));
    }
}

bool FirmwareUpgrader::Transfer(const FirmwareImageRules &rules, const QByteArray &image)
{
    // The bytes before the rules' start offset are never sent; block offsets and progress count
    // from here. For example, a start offset of 64 in a 1088-byte file leaves 1024 bytes to send.
    const QByteArrayView data = QByteArrayView(image).sliced(rules.startOffset);
    const QList<FirmwareBlock> blocks = PlanFirmwareBlocks(data.size());
    // The bar is reset to zero before the lock is taken, so it shows the new run even while
    // another command still holds the device.
    m_report.Progress(rules.kind, 0, data.size());

    // The lock covers every block and the checksum exchange, and it is released on each return
    // path, early failures included.
    std::lock_guard lock(m_state.DeviceLock);
    // The buffer is reused for every reply; a block's reply content only matters in that it is not
    // empty.
    QByteArray reply;
    for (const FirmwareBlock &block : blocks) {
        if (m_stop.load())
            return Fail(3, upgrade_text::Stopped);
        // An unplugged device gets no more blocks.
        if (!m_state.P_bUSB_OpenYn.load())
            return Fail(3, upgrade_text::DeviceGone);
        const QByteArray frame = BuildFirmwareBlockFrame(rules.cls, block, data.sliced(block.offset, block.dataBytes));
        // Progress counts the end of this block before it is written. A block at offset 512 with
        // 256 data bytes reports 768 of the total.
        m_report.Progress(rules.kind, block.offset + block.dataBytes, data.size());
        LogStamped(rules.cls + QStringLiteral("  ") + QString::fromLatin1(Hex8(block.offset)) + QStringLiteral("  ")
                   + QString::fromLatin1(Hex8(block.count)));
        m_usb.Write(frame);
        // This fixed pause comes between every write and its first read.
        m_clock.Sleep(m_timings.blockWaitMs);
        // The acknowledgement is not examined, but it is waited for: a late
        // one read in place of the checksum answer would read as success.
        switch (AwaitReply(m_timings.replyDeadlineMs, &reply)) {
        case ReplyEnd::Answered:
            break;
        case ReplyEnd::DeviceGone:
            return Fail(3, upgrade_text::DeviceGone);
        case ReplyEnd::Silent:
            return Fail(3, upgrade_text::NoReply);
        case ReplyEnd::Stopped:
            return Fail(3, upgrade_text::Stopped);
        }
    }

    m_report.Log(QString());
    // The wait announced here is the device's verification time from the rules, not the deadline
    // used below.
    LogStamped(QStringLiteral("Verification : Please wait %1 seconds.").arg(rules.verifySeconds));
    m_usb.Write(BuildChecksumRequest(rules.cls));
    m_clock.Sleep(m_timings.blockWaitMs);
    // The deadline is the announced seconds plus the margin. With 20 seconds and the default
    // margin it is 20,000 + 30,000 = 50,000 ms. The qint64 cast comes before the multiply.
    const ReplyEnd end = AwaitReply(qint64(rules.verifySeconds) * 1000 + m_timings.verifyMarginMs, &reply);
    if (end == ReplyEnd::DeviceGone)
        return Fail(3, upgrade_text::DeviceGone);
    if (end == ReplyEnd::Stopped)
        return Fail(3, upgrade_text::Stopped);
    // A silent device and an answer that does not confirm the checksum both end in the retry line
    // and false, without an ERROR LEVEL line.
    if (end == ReplyEnd::Answered && ChecksumConfirmed(reply)) {
        LogStamped(QStringLiteral("Complete."));
        return true;
    }
    LogStamped(QStringLiteral("Error.(Please retry.)"));
    return false;
}

// Reads until a non-empty packet arrives, a stop is requested, the device closes or the deadline
// passes. The deadline is tested after each read, so even a zero deadline gets one read.
FirmwareUpgrader::ReplyEnd FirmwareUpgrader::AwaitReply(qint64 deadlineMs, QByteArray *packet)
{
    // The deadline is fixed once on entry from the link clock, so the time spent in each read
    // counts against it.
    const qint64 end = m_clock.NowMs() + deadlineMs;
    for (;;) {
        if (m_stop.load())
            return ReplyEnd::Stopped;
        if (!m_state.P_bUSB_OpenYn.load())
            return ReplyEnd::DeviceGone;
        // Each read returns within the driver's timeout; zeros mean nothing came.
        *packet = m_usb.Read();
        if (!PacketText(*packet).isEmpty())
            return ReplyEnd::Answered;
        if (m_clock.NowMs() >= end)
            return ReplyEnd::Silent;
    }
}

} // namespace zel
