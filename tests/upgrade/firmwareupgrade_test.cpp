// The transfer of one image over a scripted device: the frames and waits in
// order, the log lines, the verdict, and the ways a transfer ends early.
#include "recordingreport.h"

#include "core/frame.h"
#include "core/linkstate.h"
#include "fakelink.h"
#include "testsupport.h"
#include "upgrade/firmwareupgrade.h"
#include "upgrade/upgradesequence.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zel {
namespace {

using test::Packet;

// Connects the upgrader to a scripted transport, a fake clock and a recording report. The device
// starts open and every frame gets an immediate one-packet answer.
class Transfer : public ::testing::Test
{
protected:
    Transfer()
    {
        // The upgrader checks this flag before sending. The unplug test clears it partway through.
        state.P_bUSB_OpenYn = true;
        // The class at characters 5–6 is echoed back. A frame with "CHECKSUM" at characters 7–14
        // gets checksumAnswer, and any other frame gets an OK acknowledgement. The length 0007 is
        // 2 + 2 + 3.
        usb.onWrite = [this](const QByteArray &frame) -> QList<QByteArray> {
            const QByteArray cls = frame.mid(5, 2);
            if (frame.mid(7, 8) == "CHECKSUM")
                return {Packet("#0007" + cls + checksumAnswer + "CS$")};
            return {Packet("#0007" + cls + "OK00$")};
        };
        // A fixed time makes every timestamped log line begin with "09:05:07]", so whole lines can
        // be compared.
        upgrader.SetTimeSource([] { return QTime(9, 5, 7); });
    }

    // A failed write marks the test failed but still returns the path, so the transfer then meets
    // a missing or partial file.
    QString Image(const QString &name, const QByteArray &bytes)
    {
        const QString file = dir.file(name);
        EXPECT_TRUE(test::WriteFile(file, bytes));
        return file;
    }

    // The written frames, as text without their data digits.
    QStringList FrameHeads() const
    {
        QStringList heads;
        for (const QByteArray &w : calls.Writes()) {
            const QByteArrayView text = PacketText(w);
            // 31 characters keep a WRITE frame up to its count and drop the hex data. The
            // 18-character checksum text is shorter, and qMin keeps it whole.
            heads.append(QString::fromLatin1(text.first(qMin<qsizetype>(31, text.size()))));
        }
        return heads;
    }

    test::TempDir dir;
    test::CallLog calls;
    test::FakeClock clock {calls};
    test::ScriptedTransport usb {calls, clock};
    LinkState state;
    test::RecordingReport report;
    // The first timing is the 7 ms pause that the event log shows after each write.
    FirmwareUpgrader upgrader {usb, state, clock, report, UpgradeTimings {7, 500, 1000}};
    // Tests that need a failed verification set this to "NG" before running the upgrader.
    QByteArray checksumAnswer = "OK";
};

TEST_F(Transfer, BinOf2048BytesGoesOutAsThreeBlocksWithTheHeader)
{
    // With its 16 header bytes the BIN image is 2048 bytes sent from offset 0. That gives two full
    // blocks plus the empty count-1 block.
    const QByteArray image = test::MakeImage("1.02", 2048 - 16);
    ASSERT_TRUE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("ZEL100.BIN", image)));

    EXPECT_EQ(FrameHeads(),
              QStringList({"#081DF5WRITE 00000000 00000400 ", "#081DF5WRITE 00000400 00000400 ",
                           "#001DF5WRITE 00000800 00000001 ", "#000DF5CHECKSUMCS$"}));
    // The first block starts with the file's own header.
    EXPECT_EQ(calls.Writes()[0].mid(31, 32), image.left(16).toHex().toUpper());
    // Every write is followed by the 7 ms pause and one read.
    QStringList expected;
    // Four writes (three blocks and the checksum request), each followed by one pause and exactly
    // one read.
    for (int i = 0; i < 4; ++i)
        expected << QStringLiteral("W") << QStringLiteral("S 7") << QStringLiteral("R");
    QStringList events;
    // Write events carry the frame bytes, so they are cut to "W" to compare only the order.
    for (const QString &e : calls.Events())
        events.append(e.startsWith(u'W') ? QStringLiteral("W") : e);
    EXPECT_EQ(events, expected);

    EXPECT_EQ(report.Lines(),
              QStringList({"", "", "09:05:07]BIN UPGRADE START ---", "09:05:07]BIN Version   : 1.02    ", "", "",
                           "09:05:07]F5  00000000  00000400", "09:05:07]F5  00000400  00000400",
                           "09:05:07]F5  00000800  00000001", "", "09:05:07]Verification : Please wait 30 seconds.",
                           "09:05:07]Complete."}));
}

TEST_F(Transfer, FrmSkipsItsHeaderAndEndsWithTheRemainder)
{
    // FRM starts at offset 16, so only the 1500 data bytes are sent. That is one full block and a
    // last block of 476 bytes with count 477, and no empty block, because 1500 is not a multiple
    // of 1024.
    const QByteArray image = test::MakeImage("2.00", 1500);
    ASSERT_TRUE(upgrader.USB_Firmware_Upgrade(QStringLiteral("FRM"), Image("ZEL100.FRM", image)));

    const QList<QByteArray> writes = calls.Writes();
    ASSERT_EQ(writes.size(), 3);
    EXPECT_TRUE(writes[0].startsWith("#081DF7WRITE 00000000 00000400 "));
    EXPECT_EQ(writes[0].mid(31, 2048), image.mid(16, 1024).toHex().toUpper());
    // 0x3D5 = 981 = 2 + 24 + 952 + 3.
    EXPECT_TRUE(writes[1].startsWith("#03D5F7WRITE 00000400 000001DD ")); // count 477, 476 bytes
    EXPECT_EQ(writes[1].mid(31, 2 * 476), image.mid(16 + 1024).toHex().toUpper());
    EXPECT_EQ(writes[1].size(), 31 + 2 * 476 + 3);
    // FRM asks for a 10-second wait where BIN asks for 30.
    EXPECT_TRUE(report.Lines().contains("09:05:07]Verification : Please wait 10 seconds."));

    // The bar counts the bytes sent and ends full.
    const auto steps = report.Steps();
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.front().position, 0);
    // The progress maximum is the number of bytes sent, which for FRM excludes the header.
    EXPECT_EQ(steps.back().position, 1500);
    EXPECT_EQ(steps.back().maximum, 1500);
}

TEST_F(Transfer, AnyChecksumAnswerButOkFails)
{
    checksumAnswer = "NG";
    // The file name does not matter: the mode alone picks FRM.
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("FRM"), Image("f", test::MakeImage("1", 10))));
    EXPECT_EQ(report.Lines().back(), QStringLiteral("09:05:07]Error.(Please retry.)"));
}

TEST_F(Transfer, MissingFileIsRefusedBeforeAnythingIsSent)
{
    // The file is never created, so opening it fails before any write.
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), dir.file("none.BIN")));
    EXPECT_TRUE(calls.Writes().isEmpty());
    EXPECT_TRUE(report.Lines().back().startsWith("09:05:07]ERROR LEVEL 1 : ")) << report.Lines().back().toStdString();
}

TEST_F(Transfer, UnreadableFileIsRefusedBeforeAnythingIsSent)
{
    const QString file = Image("locked.BIN", test::MakeImage("1.02", 4000));
    // All permissions are removed. If the file still opens, as it does for a user who can read
    // anything, the refusal cannot be provoked, so the test skips.
    QFile::setPermissions(file, QFileDevice::Permissions());
    if (QFile(file).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), file));
    EXPECT_TRUE(calls.Writes().isEmpty());
    EXPECT_TRUE(report.Lines().back().startsWith("09:05:07]ERROR LEVEL 1 : "));
}

TEST_F(Transfer, FileShorterThanItsHeaderIsRefused)
{
    // Six bytes are fewer than the 16 header bytes that FRM skips, which gives level 2 rather than
    // level 1.
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("FRM"), Image("short", "ZEL1.0")));
    EXPECT_TRUE(calls.Writes().isEmpty());
    EXPECT_TRUE(report.Lines().back().startsWith("09:05:07]ERROR LEVEL 2 : "));
}

TEST_F(Transfer, UnplugStopsSendingAtTheNextBlock)
{
    // The removal report drops the open flag while block 3 is answered.
    usb.beforeRead = [this](int reads) {
        // The flag is cleared before a read, so the open check before the next block stops the
        // transfer after three writes, far short of what a 20000-byte image needs.
        if (reads == 2)
            state.P_bUSB_OpenYn = false;
    };
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("b", test::MakeImage("1", 20000))));
    EXPECT_EQ(calls.Writes().size(), 3);
    EXPECT_EQ(report.Lines().back(), "09:05:07]ERROR LEVEL 3 : " + upgrade_text::DeviceGone);
}

TEST_F(Transfer, SilentDeviceEndsTheTransferAtTheReplyDeadline)
{
    // No read ever returns a packet, so the first block's answer runs out its deadline and no
    // second block is sent.
    usb.onWrite = [](const QByteArray &) { return QList<QByteArray>(); };
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("b", test::MakeImage("1", 5000))));
    EXPECT_EQ(calls.Writes().size(), 1);
    EXPECT_EQ(report.Lines().back(), "09:05:07]ERROR LEVEL 3 : " + upgrade_text::NoReply);
}

TEST_F(Transfer, LateBlockAnswerIsNotTakenForTheChecksumVerdict)
{
    // Every answer comes one read late: an empty read first, then the
    // acknowledgement. Reading on until it arrives keeps the exchange in
    // step, so the verdict is the checksum's own "NG".
    checksumAnswer = "NG";
    // The original handler is captured by value so the wrapper calls it rather than itself.
    auto answer = usb.onWrite;
    usb.onWrite = [answer](const QByteArray &frame) {
        // An all-zero packet comes before each real answer. If an empty read were taken as the
        // block's answer, the block's OK would later be read as the checksum verdict.
        return QList<QByteArray> {QByteArray(kPacketSize, '\0')} + answer(frame);
    };
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("FRM"), Image("f", test::MakeImage("1", 3000))));
    EXPECT_EQ(report.Lines().back(), QStringLiteral("09:05:07]Error.(Please retry.)"));
}

TEST_F(Transfer, DriverErrorIsLevelThree)
{
    // The driver's message appears verbatim after "ERROR LEVEL 3 : ".
    usb.writeError = QStringLiteral("pipe broken");
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("b", test::MakeImage("1", 100))));
    EXPECT_EQ(report.Lines().back(), QStringLiteral("09:05:07]ERROR LEVEL 3 : pipe broken"));
}

TEST_F(Transfer, DeviceLockIsHeldForTheWholeImage)
{
    usb.beforeRead = [this](int) {
        // Success here would mean the upgrader released DeviceLock while the image was still being
        // sent. In that case it is unlocked at once so the test does not leave it held.
        const bool free = state.DeviceLock.try_lock();
        if (free)
            state.DeviceLock.unlock();
        EXPECT_FALSE(free);
    };
    EXPECT_TRUE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("b", test::MakeImage("1", 3000))));
}

// The sequence: FRM before BIN, each only when older, FRM failure stops.
class Sequence : public Transfer
{
protected:
    UpgradeOutcome Run(const UpgradeVersions &v)
    {
        // Both images sit under System/ in the temp dir, and the trailing slash on the directory
        // is passed as the base path.
        Image("System/ZEL100.BIN", test::MakeImage("1.02", 1500));
        Image("System/ZEL100.FRM", test::MakeImage("1.01", 700));
        return RunUpgradeSequence(upgrader, report, v, dir.path() + u'/');
    }
    QStringList Classes() const
    {
        // Consecutive writes of one class are merged into a single entry, so the list shows only
        // the order in which images were sent.
        QStringList classes;
        for (const QByteArray &w : calls.Writes())
            if (classes.isEmpty() || classes.back() != QString::fromLatin1(w.mid(5, 2)))
                classes.append(QString::fromLatin1(w.mid(5, 2)));
        return classes;
    }
};

TEST_F(Sequence, BothOlderSendsFrmFirstThenBinAndAsksForARestart)
{
    // By the cases below, the first and third versions decide BIN, and the second and fourth
    // decide FRM.
    const UpgradeOutcome o = Run({"1.00", "1.00", "1.02", "1.01"});
    EXPECT_TRUE(o.frmDone && o.binDone);
    EXPECT_EQ(Classes(), QStringList({"F7", "F5"}));
    const QStringList lines = report.Lines();
    ASSERT_GE(lines.size(), 2);
    // The restart notice follows a line of nine spaces, and appears only when BIN was sent.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("         "));
    EXPECT_EQ(lines.back(),
              QStringLiteral("         Please restart your ZEL-100 after upgrade processing is completed."));
}

TEST_F(Sequence, OnlyFrmOlderEndsWithCompleteAndNoRestartLine)
{
    const UpgradeOutcome o = Run({"1.02", "1.00", "1.02", "1.01"});
    EXPECT_TRUE(o.frmDone);
    EXPECT_FALSE(o.binTried);
    EXPECT_EQ(Classes(), QStringList({"F7"}));
    EXPECT_EQ(report.Lines().back(), QStringLiteral("09:05:07]Complete."));
}

TEST_F(Sequence, OnlyBinOlderByItsLastCharacterSendsBinAlone)
{
    const UpgradeOutcome o = Run({"1.01", "1.01", "1.02", "1.01"});
    EXPECT_FALSE(o.frmTried);
    EXPECT_TRUE(o.binDone);
    EXPECT_EQ(Classes(), QStringList({"F5"}));
}

TEST_F(Sequence, FailedFrmLeavesBinUntried)
{
    // NG fails FRM's verification, and the sequence then never starts BIN.
    checksumAnswer = "NG";
    const UpgradeOutcome o = Run({"1.00", "1.00", "1.02", "1.01"});
    EXPECT_TRUE(o.frmTried);
    EXPECT_FALSE(o.frmDone);
    EXPECT_FALSE(o.binTried);
    EXPECT_EQ(Classes(), QStringList({"F7"}));
}

TEST(UpgradeDecision, EqualVersionsNeedNothing)
{
    EXPECT_FALSE(AnyUpgradeNeeded({"1.02", "1.01", "1.02", "1.01"}));
    // Empty file versions mean there are no files, so nothing is needed.
    EXPECT_FALSE(AnyUpgradeNeeded({"1.02", "1.01", "", ""})); // no files
    EXPECT_TRUE(AnyUpgradeNeeded({"1.01", "1.01", "1.02", "1.01"}));
    EXPECT_TRUE(AnyUpgradeNeeded({"1.02", "1.00", "1.02", "1.01"}));
}

} // namespace
} // namespace zel
