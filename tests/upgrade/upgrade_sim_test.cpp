// The firmware transfer against the device simulator, through the driver
// library's sim backend: the simulator checks every block as the device
// would and answers the checksum.
#include "recordingreport.h"

#include "core/link/drivertransport.h"
#include "core/linkstate.h"
#include "simdevice.h"
#include "testsupport.h"
#include "upgrade/firmwareupgrade.h"
#include "upgrade/preciseclock.h"
#include "upgrade/upgradesequence.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace zel {
namespace {

// Counts the writes made after the device was reported gone.
class WatchedTransport : public DriverTransport
{
public:
    explicit WatchedTransport(LinkState &state)
        : m_state(state)
    { }
    void Write(QByteArrayView bytes) override
    {
        if (!m_state.P_bUSB_OpenYn.load())
            ++writesAfterRemoval;
        DriverTransport::Write(bytes);
    }
    std::atomic<int> writesAfterRemoval {0};

private:
    LinkState &m_state;
};

class SimUpgrade : public ::testing::Test
{
protected:
    void Start(const QStringList &args = {})
    {
        ASSERT_TRUE(sim.Start(args));
        sim.UseForDriver();
        detector = std::make_unique<UsbDetector>(
            UsbDetector::Handlers {{}, {}, [this] { state.P_bUSB_OpenYn = false; }}); // as the removal handler does
        std::lock_guard lock(state.DeviceLock);
        ASSERT_EQ(usb.Open(), 0);
        state.P_bUSB_OpenYn = true;
    }
    void TearDown() override
    {
        detector.reset();
        usb.Close();
        sim.Stop();
    }

    QString Image(const QString &name, const QByteArray &bytes)
    {
        const QString file = dir.file(name);
        EXPECT_TRUE(test::WriteFile(file, bytes));
        return file;
    }
    // The firmware frames the simulator received, cut to their fields.
    QStringList ReceivedHeads() const
    {
        QStringList heads;
        for (const QString &f : sim.Received())
            if (f.startsWith(QStringLiteral("#")) && (f.contains(QStringLiteral("WRITE")) || f.contains("CHECKSUM")))
                heads.append(f.left(31));
        return heads;
    }
    QString SimStatus() { return sim.Control(QStringLiteral("status")); }

    test::TempDir dir;
    test::SimDevice sim {dir.path()};
    LinkState state;
    WatchedTransport usb {state};
    PreciseLinkClock clock;
    test::RecordingReport report;
    std::unique_ptr<UsbDetector> detector;
    FirmwareUpgrader upgrader {usb, state, clock, report, UpgradeTimings {7, 2000, 2000}};
};

TEST_F(SimUpgrade, Bin2048BytesIsAcceptedAsThreeBlocksAndBecomesTheDeviceVersion)
{
    Start({"--bin-version", "1.00"});
    ASSERT_TRUE(
        upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("ZEL100.BIN", test::MakeImage("1.07", 2048 - 16))));
    EXPECT_EQ(ReceivedHeads(),
              QStringList({"#081DF5WRITE 00000000 00000400 ", "#081DF5WRITE 00000400 00000400 ",
                           "#001DF5WRITE 00000800 00000001 ", "#000DF5CHECKSUMCS$"}));
    EXPECT_EQ(report.Lines().back().mid(9), QStringLiteral("Complete."));
    EXPECT_TRUE(SimStatus().contains(QStringLiteral("bin=1.07"))) << SimStatus().toStdString();
}

struct BoundaryCase
{
    friend void PrintTo(const BoundaryCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    const char *mode;
    qsizetype dataBytes; // after the 16-byte header
    int blocks;
};

class SimBoundaries : public SimUpgrade, public ::testing::WithParamInterface<BoundaryCase>
{ };

TEST_P(SimBoundaries, DeviceAcceptsEveryBlockAndConfirms)
{
    Start();
    const BoundaryCase &c = GetParam();
    ASSERT_TRUE(upgrader.USB_Firmware_Upgrade(QString::fromLatin1(c.mode),
                                              Image(QStringLiteral("image"), test::MakeImage("9.99", c.dataBytes))))
        << report.Lines().join(u'\n').toStdString();
    EXPECT_EQ(ReceivedHeads().size(), c.blocks + 1);
}

// Sent lengths around 1024 and 2048: BIN is sent with its header, FRM without.
INSTANTIATE_TEST_SUITE_P(
    Lengths, SimBoundaries,
    ::testing::Values(BoundaryCase {"Bin1023", "BIN", 1023 - 16, 1}, BoundaryCase {"Bin1024", "BIN", 1024 - 16, 2},
                      BoundaryCase {"Bin1025", "BIN", 1025 - 16, 2}, BoundaryCase {"Frm1024", "FRM", 1024, 2},
                      BoundaryCase {"Frm1500", "FRM", 1500, 2}, BoundaryCase {"Frm2047", "FRM", 2047, 2},
                      BoundaryCase {"FrmEmpty", "FRM", 0, 1}),
    [](const ::testing::TestParamInfo<BoundaryCase> &i) { return std::string(i.param.name); });

TEST_F(SimUpgrade, FrmOf1500BytesEndsWithCount477)
{
    Start();
    ASSERT_TRUE(upgrader.USB_Firmware_Upgrade(QStringLiteral("FRM"), Image("ZEL100.FRM", test::MakeImage("2", 1500))));
    const QStringList heads = ReceivedHeads();
    ASSERT_EQ(heads.size(), 3);
    EXPECT_EQ(heads[1], QStringLiteral("#03D5F7WRITE 00000400 000001DD "));
}

TEST_F(SimUpgrade, ChecksumAnswerOtherThanOkFails)
{
    Start({"--checksum-ng"});
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("b", test::MakeImage("1.09", 3000))));
    EXPECT_EQ(report.Lines().back().mid(9), QStringLiteral("Error.(Please retry.)"));
    EXPECT_TRUE(SimStatus().contains(QStringLiteral("bin=1.00")));
}

TEST_F(SimUpgrade, SlowDeviceIsWaitedForBlockByBlock)
{
    // Each answer comes after the driver's read timeout of 250 ms.
    Start({"--slow", "300"});
    EXPECT_TRUE(upgrader.USB_Firmware_Upgrade(QStringLiteral("FRM"), Image("f", test::MakeImage("1", 2100))))
        << report.Lines().join(u'\n').toStdString();
}

TEST_F(SimUpgrade, SilentDeviceEndsTheTransferWithoutSendingOn)
{
    Start({"--silent"});
    EXPECT_FALSE(upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), Image("b", test::MakeImage("1", 8000))));
    EXPECT_EQ(ReceivedHeads().size(), 1);
    EXPECT_EQ(report.Lines().back().mid(9), "ERROR LEVEL 3 : " + upgrade_text::NoReply);
}

TEST_F(SimUpgrade, UnplugInTheMiddleEndsWithAClearLineAndNoMoreBlocks)
{
    Start();
    const QString file = Image("big", test::MakeImage("1.05", 400 * 1024));
    auto done = std::async(std::launch::async, [&] { return upgrader.USB_Firmware_Upgrade("BIN", file); });
    const auto blocksLogged = [&] { return report.Lines().filter(QStringLiteral("]F5  ")).size(); };
    ASSERT_TRUE(test::PumpUntil([&] { return blocksLogged() >= 20; }));
    EXPECT_EQ(sim.Control(QStringLiteral("unplug")), QStringLiteral("OK"));
    // The removal report reaches this (the window) thread, which drops the flag.
    ASSERT_TRUE(test::PumpUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_FALSE(done.get());
    EXPECT_EQ(report.Lines().back().mid(9), "ERROR LEVEL 3 : " + upgrade_text::DeviceGone);
    // One block may already be past its check when the flag drops; none after it.
    EXPECT_LE(usb.writesAfterRemoval.load(), 1);
    EXPECT_LT(blocksLogged(), 200);
    EXPECT_TRUE(report.Lines().filter(QStringLiteral("Verification")).isEmpty());
}

// A fault at each exchange of a three-block transfer (the blocks, then the
// checksum). Every reply of the transfer is a single packet, so a cut reply
// is a silent one and has no rows of its own.
struct TransferFaultCase
{
    friend void PrintTo(const TransferFaultCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    int exchange; // 1..3 a block, 4 the checksum
    const char *fault;
    bool completes;
    QString lastLine; // what the report ends with
};

class SimTransferFaults : public SimUpgrade, public ::testing::WithParamInterface<TransferFaultCase>
{
protected:
    bool Transfer()
    {
        // On a worker, as the progress window runs it: the removal report
        // reaches this thread, which drops the open flag.
        auto done = std::async(std::launch::async, [&] { return fastUpgrader.USB_Firmware_Upgrade("BIN", file); });
        EXPECT_TRUE(test::PumpUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                    std::chrono::seconds(20)));
        return done.get();
    }

    QString file;
    // The device's 30 s verification shortened to 2 s in all, so a silent
    // checksum answer ends the row quickly.
    FirmwareUpgrader fastUpgrader {usb, state, clock, report, UpgradeTimings {7, 2000, -28'000}};
};

TEST_P(SimTransferFaults, EndsWithAClearLineAndALaterTransferWorks)
{
    const TransferFaultCase &c = GetParam();
    Start({"--bin-version", "1.00"});
    file = Image("ZEL100.BIN", test::MakeImage("1.07", 2048 - 16));
    ASSERT_EQ(sim.Control(QStringLiteral("at %1 %2").arg(c.exchange).arg(QString::fromLatin1(c.fault))),
              QStringLiteral("OK"));

    EXPECT_EQ(Transfer(), c.completes);
    EXPECT_EQ(report.Lines().back().mid(9), c.lastLine);
    if (!c.completes && c.exchange < 4) {
        // Nothing after the exchange that failed, and no firmware taken.
        EXPECT_EQ(ReceivedHeads().size(), c.exchange);
        EXPECT_TRUE(SimStatus().contains(QStringLiteral("bin=1.00"))) << SimStatus().toStdString();
    }
    EXPECT_EQ(usb.writesAfterRemoval.load(), 0);
    EXPECT_EQ(state.P_bUSB_OpenYn.load(), QByteArray(c.fault) != "unplug");

    // The device plugged in again and opened, a new transfer goes through.
    if (!state.P_bUSB_OpenYn.load()) {
        ASSERT_TRUE(test::PumpUntil([&] { return sim.Control(QStringLiteral("replug")) == QStringLiteral("OK"); }));
        usb.Close();
        std::lock_guard lock(state.DeviceLock);
        ASSERT_EQ(usb.Open(), 0);
        state.P_bUSB_OpenYn = true;
    }
    file = Image("ZEL100.BIN", test::MakeImage("1.08", 2048 - 16));
    EXPECT_TRUE(Transfer()) << report.Lines().join(u'\n').toStdString();
    EXPECT_TRUE(SimStatus().contains(QStringLiteral("bin=1.08"))) << SimStatus().toStdString();
}

const QString kRetry = QStringLiteral("Error.(Please retry.)");
const QString kComplete = QStringLiteral("Complete.");
const QString kGone = "ERROR LEVEL 3 : " + upgrade_text::DeviceGone;
const QString kSilent = "ERROR LEVEL 3 : " + upgrade_text::NoReply;

INSTANTIATE_TEST_SUITE_P(Exchanges, SimTransferFaults,
                         ::testing::Values(TransferFaultCase {"UnplugAtBlock1", 1, "unplug", false, kGone},
                                           TransferFaultCase {"UnplugAtBlock2", 2, "unplug", false, kGone},
                                           TransferFaultCase {"UnplugAtLastBlock", 3, "unplug", false, kGone},
                                           TransferFaultCase {"UnplugAtChecksum", 4, "unplug", false, kGone},
                                           TransferFaultCase {"SilentAtBlock1", 1, "silent", false, kSilent},
                                           TransferFaultCase {"SilentAtLastBlock", 3, "silent", false, kSilent},
                                           TransferFaultCase {"SilentAtChecksum", 4, "silent", false, kRetry},
                                           // A block's acknowledgement is waited for, not examined.
                                           TransferFaultCase {"GarbleAtBlock2", 2, "garble", true, kComplete},
                                           TransferFaultCase {"GarbleAtChecksum", 4, "garble", false, kRetry}),
                         [](const ::testing::TestParamInfo<TransferFaultCase> &i) {
                             return std::string(i.param.name);
                         });

TEST_F(SimUpgrade, SequenceWithOnlyFrmOlderUpgradesFrmAlone)
{
    Start({"--frm-version", "1.00", "--frm-new-version", "1.01", "--bin-version", "1.02"});
    Image("System/ZEL100.BIN", test::MakeImage("1.02", 3000));
    Image("System/ZEL100.FRM", test::MakeImage("1.01", 3000));
    const UpgradeOutcome o = RunUpgradeSequence(upgrader, report, {"1.02", "1.00", "1.02", "1.01"}, dir.path() + u'/');
    EXPECT_TRUE(o.frmDone);
    EXPECT_FALSE(o.binTried);
    EXPECT_EQ(report.Lines().back().mid(9), QStringLiteral("Complete."));
    for (const QString &head : ReceivedHeads())
        EXPECT_EQ(head.mid(5, 2), QStringLiteral("F7"));
    EXPECT_TRUE(SimStatus().contains(QStringLiteral("frm=1.01")));
}

} // namespace
} // namespace zel
