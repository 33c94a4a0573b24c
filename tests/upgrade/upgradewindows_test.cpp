// The two upgrade windows and the UPGRADE key's road: the choice, the
// notices, the updater start and the progress window during a transfer
// against the device simulator.
#include "recordingreport.h"

#include "core/commandqueue.h"
#include "core/link/drivertransport.h"
#include "core/linkstate.h"
#include "simdevice.h"
#include "testsupport.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/dialogs/tfmsg.h"
#include "upgrade/ui/tfupg_msg.h"
#include "upgrade/ui/tfupg_sts.h"
#include "upgrade/ui/upgradeentry.h"
#include "upgrade/upgraderunner.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(UpgradeChoice, HasItsTitleQuestionAndThreeKeysApart)
{
    TFupg_msg dialog;
    // The window is a fixed 800 by 500, and the three keys sit on one row at exact pixel
    // positions. The key named BT_HW carries the SOFTWARE label and BT_SW carries the hardware
    // label; the parameterised cases below rely on that pairing.
    EXPECT_EQ(dialog.size(), QSize(800, 500));
    EXPECT_EQ(dialog.LB_TIT->text(), QStringLiteral("Upgrade"));
    EXPECT_EQ(dialog.LB_MSG->text(), QStringLiteral("Please select an upgrade item?"));
    EXPECT_EQ(dialog.BT_HW->text(), QStringLiteral("SOFTWARE"));
    EXPECT_EQ(dialog.BT_SW->text(), QStringLiteral("ZEL100 H/W"));
    EXPECT_EQ(dialog.BT_CL->text(), QStringLiteral("CLOSE"));
    EXPECT_EQ(dialog.BT_HW->pos(), QPoint(149, 370));
    EXPECT_EQ(dialog.BT_SW->pos(), QPoint(312, 370));
    EXPECT_EQ(dialog.BT_CL->pos(), QPoint(472, 370));
    // Neighbouring keys must not overlap, or a click would hit two.
    EXPECT_FALSE(dialog.BT_HW->geometry().intersects(dialog.BT_SW->geometry()));
    EXPECT_FALSE(dialog.BT_SW->geometry().intersects(dialog.BT_CL->geometry()));
}

// One key case: name labels the test and its printout, act drives the open dialog, and select is
// the value p_iSelect must hold once exec returns.
struct ChoiceCase
{
    // Lets gtest print a failing case by its name instead of dumping the struct's bytes.
    friend void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    std::function<void(TFupg_msg &)> act;
    int select;
};

class UpgradeChoiceKeys : public ::testing::TestWithParam<ChoiceCase>
{ };

TEST_P(UpgradeChoiceKeys, LeaveTheirSelection)
{
    TFupg_msg dialog;
    // exec blocks in its own event loop, so the action is queued with a zero delay and runs once
    // that loop starts. If the action leaves the dialog open, done(Rejected) ends the loop so the
    // test cannot hang.
    QTimer::singleShot(0, &dialog, [&] {
        GetParam().act(dialog);
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
    // Seeding -1 proves the key itself wrote the value, including the 0 left by Close and Escape.
    dialog.p_iSelect = -1;
    dialog.exec();
    EXPECT_EQ(dialog.p_iSelect, GetParam().select);
}

// The name generator turns each case into a suffix such as
// Keys/UpgradeChoiceKeys.LeaveTheirSelection/Software.
INSTANTIATE_TEST_SUITE_P(
    Keys, UpgradeChoiceKeys,
    ::testing::Values(ChoiceCase {"Software", [](TFupg_msg &d) { QTest::mouseClick(d.BT_HW, Qt::LeftButton); }, 1},
                      ChoiceCase {"Hardware", [](TFupg_msg &d) { QTest::mouseClick(d.BT_SW, Qt::LeftButton); }, 2},
                      ChoiceCase {"Close", [](TFupg_msg &d) { QTest::mouseClick(d.BT_CL, Qt::LeftButton); }, 0},
                      ChoiceCase {"Escape", [](TFupg_msg &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase> &i) { return std::string(i.param.name); });

// The entry with a recorded message box and a scripted choice.
class Entry : public ::testing::Test
{
protected:
    Entry()
    {
        // Every dialog shown through the service is rejected at once, so nothing waits for a user;
        // a TFmsg box first has its text appended to notices.
        dialogs.SetShowHook([this](ZelDialog &d) {
            if (auto *box = qobject_cast<TFmsg *>(&d))
                notices.append(box->p_sMsg);
            d.reject();
        });
        context.dialogs = &dialogs;
        context.state = &state;
        context.usb = &usb;
        // The temp folder with a trailing separator serves as the program folder, where the
        // updater script and the System images are placed.
        context.sPath = dir.path() + u'/';
        // The lambda reads the field at click time, so versions changed after construction, as
        // ProgressWindow::SetUp does, are still seen.
        context.versions = [this] { return versions; };
        // Each shown window's objectName is logged. The choice window is answered with BT_HW when
        // choose is 1 and BT_SW otherwise. Any other window is treated as the progress window and
        // handed to onProgress.
        context.showHook = [this](ZelDialog &d) {
            shown.append(d.objectName());
            if (auto *choice = qobject_cast<TFupg_msg *>(&d))
                QTest::mouseClick(choose == 1 ? choice->BT_HW : choice->BT_SW, Qt::LeftButton);
            else if (onProgress)
                onProgress(*qobject_cast<TFupg_sts *>(&d));
        };
    }

    test::TempDir dir;
    CommandQueue queue;
    LinkState state;
    DriverTransport usb;
    // queue is declared above dialogs, so it is already constructed when it is passed to the
    // service.
    DialogService dialogs {nullptr, queue, DialogContext {}};
    UpgradeEntryContext context;
    // The first pair equals the second pair, which the NoNeed test depends on.
    UpgradeVersions versions {"1.02", "1.01", "1.02", "1.01"};
    // 2 picks the hardware key by default; the software tests set 1.
    int choose = 2;
    QStringList notices;
    QStringList shown;
    std::function<void(TFupg_sts &)> onProgress;
};

TEST_F(Entry, HardwareWhileOffLineSaysNotConnected)
{
    // P_bUSB_OpenYn is never set here, so the click stops at the connection check and shows a
    // single notice.
    EXPECT_EQ(BT_UPGRADEClick(context), UpgradeEntryResult::NotConnected);
    EXPECT_EQ(notices, QStringList({"The USB device is not connected."}));
}

TEST_F(Entry, HardwareWithEqualVersionsSaysNoNeed)
{
    state.P_bUSB_OpenYn = true;
    EXPECT_EQ(BT_UPGRADEClick(context), UpgradeEntryResult::NoNeed);
    EXPECT_EQ(notices, QStringList({"No need to upgrade."}));
    // Only the choice window appears; with equal versions no progress window opens.
    EXPECT_EQ(shown, QStringList({"TFupg_msg"}));
}

TEST_F(Entry, SoftwareStartsTheUpdaterFromTheProgramFolder)
{
    choose = 1;
    const QString marker = dir.file(QStringLiteral("started"));
    const QString updater = dir.file(QStringLiteral("ZEL100_UPG"));
    // The script writes its working directory into the marker, which shows where the updater was
    // started from.
    ASSERT_TRUE(test::WriteFile(updater, "#!/bin/sh\npwd > \"" + marker.toUtf8() + "\"\n"));
    // Owner execute permission is required to launch the script.
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(BT_UPGRADEClick(context), UpgradeEntryResult::UpdaterStarted);
    // The updater runs on its own, so the test polls. The size check covers the moment the shell
    // redirection has created the file but pwd has not yet written to it.
    ASSERT_TRUE(test::WaitUntil([&] { return QFile::exists(marker) && QFileInfo(marker).size() > 0; }));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // Both sides are canonicalised so that a symlinked temp path still compares equal.
    EXPECT_EQ(QString::fromLocal8Bit(started.readAll()).trimmed(), QDir(dir.path()).canonicalPath());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(Entry, SoftwareWithoutUpdaterDoesNothing)
{
    choose = 1;
    bool started = false;
    // No updater file exists, and any launch attempt would set started.
    context.startProgram = [&](const QString &) { return started = true; };
    EXPECT_EQ(BT_UPGRADEClick(context), UpgradeEntryResult::UpdaterMissing);
    EXPECT_FALSE(started);
    EXPECT_TRUE(notices.isEmpty());
}

// The progress window over a real transfer.
class ProgressWindow : public Entry
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start({"--bin-version", "1.00", "--frm-version", "1.00", "--slow", "40"}));
        sim.UseForDriver();
        // The guard holds DeviceLock until SetUp returns, covering Open and the connected flag.
        std::lock_guard lock(state.DeviceLock);
        ASSERT_EQ(usb.Open(), 0);
        state.P_bUSB_OpenYn = true;
        ASSERT_TRUE(test::WriteFile(dir.file("System/ZEL100.BIN"), test::MakeImage("1.02", 6000)));
        ASSERT_TRUE(test::WriteFile(dir.file("System/ZEL100.FRM"), test::MakeImage("1.01", 3000)));
        // The device reports 1.00 for both parts, while the images carry 1.02 and 1.01, so both
        // transfers are due.
        versions = {"1.00", "1.00", "1.02", "1.01"};
    }
    void TearDown() override
    {
        // The link is closed before the simulator it talks to is stopped.
        usb.Close();
        sim.Stop();
    }

    // simDir is declared before sim, so the folder exists when sim is built from its path.
    test::TempDir simDir;
    test::SimDevice sim {simDir.path()};
};

TEST_F(ProgressWindow, StaysLiveWithItsCloseKeyDisabledWhileTheTransferRuns)
{
    bool sawRunning = false;
    onProgress = [&](TFupg_sts &w) {
        EXPECT_EQ(w.size(), QSize(800, 500));
        EXPECT_TRUE(w.C_MEMO->toPlainText().isEmpty());
        EXPECT_TRUE(w.C_BT_CLS->isEnabled()); // until the start timer fires
        // Calling the timer slot directly starts the transfer without waiting the one-second
        // delay.
        w.C_TMTimer();
        // Block lines arrive on this thread while the transfer is still
        // running: the window is not blocked by it.
        ASSERT_TRUE(test::PumpUntil([&] { return w.C_MEMO->toPlainText().count(QStringLiteral("]F7  ")) >= 2; }));
        sawRunning = w.Running();
        EXPECT_FALSE(w.C_BT_CLS->isEnabled());
        // Neither the disabled key nor Escape may close the window while the transfer runs.
        QTest::mouseClick(w.C_BT_CLS, Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());

        // The close key comes back only when both transfers have finished.
        ASSERT_TRUE(test::PumpUntil([&] { return w.C_BT_CLS->isEnabled(); }));
        const QString log = w.C_MEMO->toPlainText();
        EXPECT_LT(log.indexOf(QStringLiteral("FRM UPGRADE START ---")),
                  log.indexOf(QStringLiteral("BIN UPGRADE START")));
        EXPECT_TRUE(log.endsWith(
            QStringLiteral("         \n         Please restart your ZEL-100 after upgrade processing is completed.")));
        EXPECT_EQ(w.C_FRM_PRG->value(), w.C_FRM_PRG->maximum());
        EXPECT_EQ(w.C_BIN_PRG->value(), w.C_BIN_PRG->maximum());
        EXPECT_EQ(w.C_BIN_PRG->maximum(), 6016);
        EXPECT_EQ(w.C_FRM_PRG->maximum(), 3000);
        // This click closes the window, which lets BT_UPGRADEClick return.
        QTest::mouseClick(w.C_BT_CLS, Qt::LeftButton);
    };
    EXPECT_EQ(BT_UPGRADEClick(context), UpgradeEntryResult::FirmwareShown);
    EXPECT_TRUE(sawRunning);
    EXPECT_EQ(shown, QStringList({"TFupg_msg", "TFupg_sts"}));
    // The simulator now reports the BIN version taken from the image.
    EXPECT_TRUE(sim.Control(QStringLiteral("status")).contains(QStringLiteral("bin=1.02")));
}

TEST_F(ProgressWindow, StartsOneSecondAfterShowingAndStaysBlueUnderTheProgramsLook)
{
    // The program dresses its dialogs in its grey picture.
    context.look = [](ZelDialog &d) {
        QPixmap grey(d.size());
        grey.fill(QColor(72, 72, 76));
        d.SetBackground(grey);
    };
    onProgress = [&](TFupg_sts &w) {
        // The panel face left of the wells.
        const QColor face = w.grab().toImage().pixelColor(10, 250);
        // The grey fill has blue minus red of 76 minus 72, which is 4, so a margin of 15 fails
        // unless the window keeps its own bluish face.
        EXPECT_GE(face.blue() - face.red(), 15) << face.name().toStdString();
        EXPECT_TRUE(w.C_TM->isActive());
        EXPECT_EQ(w.C_TM->interval(), 1000);
        EXPECT_TRUE(w.C_TM->isSingleShot());
        ASSERT_TRUE(test::PumpUntil([&] { return !w.C_MEMO->toPlainText().isEmpty(); }));
        // Once the memo has text the single-shot timer has fired and is no longer active.
        EXPECT_FALSE(w.C_TM->isActive());
        ASSERT_TRUE(test::PumpUntil([&] { return w.C_BT_CLS->isEnabled(); }));
        QTest::mouseClick(w.C_BT_CLS, Qt::LeftButton);
    };
    EXPECT_EQ(BT_UPGRADEClick(context), UpgradeEntryResult::FirmwareShown);
}

} // namespace
} // namespace zel
