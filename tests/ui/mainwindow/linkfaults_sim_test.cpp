// Faults users met on the link, each against the device simulator with the
// whole program road: the window, the port thread and the driver library.
#include "simwindowfixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace zel::test {
namespace {

using LinkFaults = SimWindowTest;

// A state read that fails must not look like success: the user hears of it,
// the LED and the power key say OFF-LINE, and the next ON-LINE loads.
TEST_F(LinkFaults, FailedStateReadIsToldAndLeavesTheEditorOffLine)
{
    // The ON-LINE road's frames: USB CON, F5, F7, F3, B5 (the fifth).
    const struct
    {
        const char *what;
        const char *fault;
        bool frameEnded; // the reply still ended with '$'
    } cases[] = {
        {"device silent after the state request", "at 5 silent", false},
        {"image not hexadecimal", "at 5 garble", true},
        {"image cut after ten packets", "at 5 cut 10", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        window->Log().Memo_Add(QStringLiteral("---- ") + QLatin1String(c.what));
        const qsizetype logStart = window->Log().Lines().size();
        ASSERT_EQ(sim.Control(QLatin1String(c.fault)), QStringLiteral("OK"));
        ClickPower();
        ASSERT_TRUE(PumpUntil([&] { return !messages.isEmpty(); })) << "no message";
        EXPECT_TRUE(messages.front().startsWith(QStringLiteral("System State could not be loaded.")));
        ExpectOffLineAndUsable();
        EXPECT_EQ(Text("LB_LED_01"), QStringLiteral("STATE NOT LOADED"));
        EXPECT_EQ(Text("LB_VER_HW"), QStringLiteral("HW : ----"));
        const QStringList lines = window->Log().Lines().mid(logStart);
        // A receive that ran into the silence limit did not end normally.
        EXPECT_EQ(lines.join(u'\n').contains(QStringLiteral("B5 END - Normal")), c.frameEnded);

        // Pressed again, ON-LINE reads everything afresh.
        ClickPower();
        ASSERT_TRUE(OnLineLoaded());
        ExpectOnLineAndUsable();
        ClickPower();
        ASSERT_FALSE(store->Link.P_bUSB_OpenYn.load());
    }
}

// The port thread ends on a driver error: at that moment the window says the
// link is down (once), an edit made meanwhile is not shown as sent and never
// reaches the device, and one ON-LINE press loads again.
TEST_F(LinkFaults, ThePortThreadEndingOnAnErrorShowsTheLinkDownAndOneOnLineLoads)
{
    ClickPower();
    ASSERT_TRUE(OnLineLoaded());
    messages.clear();
    // "BF" from the log window's command panel with no file name.
    TFlog &log = window->Log();
    log.ED_CMD()->setText(QStringLiteral("BF"));
    log.CB_DATA()->setCurrentIndex(-1);
    log.CB_DATA()->clearEditText();
    log.BT_SENDClick();
    // Not pumped: the thread is gone before the window has heard of it.
    ASSERT_TRUE(WaitUntil([&] { return !window->Session().Running(); }));
    QWidget *mute = window->findChild<QWidget *>(QStringLiteral("BT_UNT_EFT_LGH"));
    Click(mute);

    ASSERT_TRUE(PumpUntil([&] { return !messages.isEmpty(); })) << "the link went down without a word";
    EXPECT_TRUE(LogHas(QStringLiteral("USB ERR :  : No file name.")));
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("The USB link stopped on an error.")));
    ExpectOffLineAndUsable();
    EXPECT_EQ(Text("LB_LED_01"), QStringLiteral("USB"));
    EXPECT_EQ(Text("LB_VER_HW"), QStringLiteral("HW : ----"));

    ClickPower();
    ASSERT_TRUE(OnLineLoaded()) << "left behind the wait panel";
    ExpectOnLineAndUsable();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(sim.Received().count(QStringLiteral("#0005F300$")), 2);
    // The edit was dropped as made OFF-LINE, not sent to the new connection.
    EXPECT_TRUE(LogContains(QStringLiteral("XXX:F1-MUTE EFFECT")));
    EXPECT_TRUE(Sent("F1").filter(QStringLiteral("MUTE EFFECT")).isEmpty()) << Sent("F1").join(u'/').toStdString();
}

// A freshly opened device hears "USB CON" before anything else, every time.
TEST_F(LinkFaults, UsbConnectGoesOutBeforeTheVersionRequests)
{
    for (int i = 0; i < 6; ++i) {
        ClickPower();
        ASSERT_TRUE(OnLineLoaded());
        ClickPower();
        ASSERT_FALSE(store->Link.P_bUSB_OpenYn.load());
    }
    const QStringList frames = sim.Received();
    int versions = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (frames[i] != QStringLiteral("#000CF5VERSIONCS$"))
            continue;
        ++versions;
        ASSERT_GE(i, 1);
        EXPECT_EQ(frames[i - 1], QStringLiteral("#000CF1USB CON00$")) << "connection " << versions;
    }
    EXPECT_EQ(versions, 6);
}

// Why an ON-LINE press failed is in the log window, not only on standard
// error.
TEST_F(LinkFaults, FailedOpenAndMissingVersionAreLogged)
{
    // No device at all.
    sim.Stop();
    ASSERT_TRUE(PumpUntil([&] { return Text("LB_LED_02") == QStringLiteral("OFF-LINE"); }));
    ClickPower();
    ExpectOffLineAndUsable();
    EXPECT_TRUE(LogHas(QStringLiteral("USB OPEN ERR : 2 (no device)")));
    EXPECT_TRUE(PumpUntil([&] { return LogContains(QStringLiteral("USB DRV : no simulator at ")); }));

    // A device that answers the version requests with nothing.
    ASSERT_TRUE(sim.Start({QStringLiteral("--empty-version")}));
    ASSERT_TRUE(PumpUntil([&] { return Text("LB_LED_02") == QStringLiteral("DEVICE READY"); }));
    ClickPower();
    ExpectOffLineAndUsable();
    EXPECT_TRUE(LogHas(QStringLiteral("USB ERR HW : F5 VERSION - NO REPLY")));
}

// A device that answers half a second late can still be opened.
class SlowDevice : public SimWindowTest
{
    SimWindowOptions FixtureOptions() const override
    {
        return {.simArguments = {QStringLiteral("--slow"), QStringLiteral("500")}};
    }
};

TEST_F(SlowDevice, AnsweringVersionLateStillOpens)
{
    ClickPower();
    ASSERT_TRUE(OnLineLoaded(std::chrono::seconds(30)));
    ExpectOnLineAndUsable();
    EXPECT_EQ(window->Link().P_sVersion_HW_Bin, QStringLiteral("1.00"));
    EXPECT_EQ(window->Link().P_sVersion_HW_Frm, QStringLiteral("1.00"));
}

} // namespace
} // namespace zel::test
