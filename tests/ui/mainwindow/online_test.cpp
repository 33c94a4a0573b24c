// The window side of ON-LINE: the power button's guards, the wait panel,
// removal while ON-LINE, and the hand-over that ends a load.
#include "windowfixture.h"

#include "core/link/linksession.h"

#include "core/frame.h"

#include <QWindow>

namespace zel::test {
namespace {

using OnLineTest = WindowTest;

int Queued(CommandQueue &queue, const QString &cls)
{
    int n = 0;
    while (const auto msg = queue.TryTake())
        n += msg->sCmd == cls;
    return n;
}

TEST_F(OnLineTest, PressLoadsWithPanelsDisabledAndTheWaitPanelShown)
{
    AnswerVersions("1.02 ");
    Press(Key("IM_UNT_PWR"));
    EXPECT_TRUE(store->Link.P_bUSB_OpenYn.load());
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("ON-LINE"));
    EXPECT_EQ(Text("LB_VER_HW"), QStringLiteral("HW : 1.02"));
    EXPECT_TRUE(window->Waiting().Delay_Message_Visible());
    EXPECT_EQ(Text("LB_DLY"), QStringLiteral("System State is loading.\r\n\r\nCould take a few minutes..."));
    for (const QString &name : EditingPanelNames())
        EXPECT_FALSE(Ctl(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(Key("IM_UNT_PWR")->isEnabled());
    EXPECT_TRUE(Key("IM_UNT_PWR")->A_Button_Flip_Yn());
    EXPECT_TRUE(Key("IM_UNT_PWR")->toolTip().isEmpty()); // busy mark cleared
}

TEST_F(OnLineTest, DoubleClickOpensOnce)
{
    AnswerVersions();
    QWidget *power = Key("IM_UNT_PWR");
    // What the platform delivers for a double click.
    const QPoint at = power->rect().center();
    QTest::mousePress(power, Qt::LeftButton, {}, at);
    QTest::mouseRelease(power, Qt::LeftButton, {}, at);
    QTest::mouseDClick(power, Qt::LeftButton, {}, at);
    QTest::mouseRelease(power, Qt::LeftButton, {}, at);
    EXPECT_EQ(usb.Opens(), 1);
    EXPECT_EQ(usb.Closes(), 0);
    EXPECT_EQ(Queued(store->P_tCmd_Queue, QStringLiteral("F1")), 1);
}

// One user action, one change: a double click on ON-LINE while ON-LINE goes
// OFF-LINE once, whatever the gap between its two clicks, as the platform
// delivers it (the second press becomes a double click by its time stamp).
TEST_F(OnLineTest, DoubleClickWhileOnLineGoesOffLineOnce)
{
    for (const int gapMs : {20, 100, 250}) {
        SCOPED_TRACE(gapMs);
        AnswerVersions();
        Press(Key("IM_UNT_PWR"));
        ASSERT_TRUE(store->Link.P_bUSB_OpenYn.load());
        // The load ends as the analysis ends it.
        window->Waiting().Delay_Message_Display(QString(), false);
        window->Waiting().Form_Enabled_Process(true);
        window->Link().LoadFinished();
        Queued(store->P_tCmd_Queue, QString());
        const int opens = usb.Opens();
        const int closes = usb.Closes();

        QWidget *power = Key("IM_UNT_PWR");
        QWindow *top = window->windowHandle();
        const QPointF local = power->mapTo(window.get(), power->rect().center());
        const QPointF global = top->mapToGlobal(local);
        const auto send = [&](QEvent::Type type, int at) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            qt_handleMouseEvent(top, local, global, held, Qt::LeftButton, type, {}, at);
        };
        const int t = QTest::lastMouseTimestamp + 1000;
        send(QEvent::MouseButtonPress, t);
        send(QEvent::MouseButtonRelease, t + 10);
        send(QEvent::MouseButtonPress, t + 10 + gapMs);
        send(QEvent::MouseButtonRelease, t + 20 + gapMs);
        QTest::lastMouseTimestamp = t + 20 + gapMs + 1000;
        QCoreApplication::processEvents();

        EXPECT_EQ(usb.Closes(), closes + 1);
        EXPECT_EQ(usb.Opens(), opens);
        EXPECT_FALSE(store->Link.P_bUSB_OpenYn.load());
        EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("OFF-LINE"));
        EXPECT_FALSE(Key("IM_UNT_PWR")->A_Button_Flip_Yn());
        EXPECT_EQ(Queued(store->P_tCmd_Queue, QStringLiteral("F1")), 0);
    }
}

TEST_F(OnLineTest, PressOutsideTheClickRectangleDoesNothing)
{
    TMultiImageButton *power = Key("IM_UNT_PWR");
    PressAt(power, QPoint(power->C_Click_Rect_W() + 1, power->C_Click_Rect_H()));
    EXPECT_EQ(usb.Opens(), 0);
}

TEST_F(OnLineTest, PressWhileTheWaitPanelShowsOnlyLogs)
{
    window->Waiting().Delay_Message_Display(QStringLiteral("busy"), true);
    const QStringList before = LogLines();
    Press(Key("IM_UNT_PWR"));
    EXPECT_EQ(usb.Opens(), 0);
    EXPECT_EQ(LogLines().mid(before.size()), QStringList {QStringLiteral("MessageBox Diplay - Exit")});
    EXPECT_EQ(store->P_tCmd_Queue.Count(), 0);
}

TEST_F(OnLineTest, FailedOpenStaysOffLineWithoutAMessage)
{
    usb.openResult = 2;
    Press(Key("IM_UNT_PWR"));
    EXPECT_FALSE(store->Link.P_bUSB_OpenYn.load());
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("OFF-LINE"));
    EXPECT_EQ(Text("LB_VER_SW"), QStringLiteral("SW : ----"));
    EXPECT_FALSE(Key("IM_UNT_PWR")->A_Button_Flip_Yn());
    EXPECT_TRUE(shownMessages.isEmpty());
}

// Settings the driver cannot use are the user's to mend: the window says
// which and where, once for every press.
TEST_F(OnLineTest, UnusableUsbSettingsAreShownOncePerPress)
{
    usb.openResult = 1;
    usb.openProblem = QStringLiteral("The USB settings can not be used (section [USB] of "
                                     "/home/user/.local/share/zel100/Setup_ZEL100.INI, or the ZEL100_USB_* "
                                     "variables):\nVID \"zz\" is not a hexadecimal USB id");
    // As the user sees it (written under the build tree for a look).
    window->Dialogs().SetShowHook([this](ZelDialog &dialog) {
        auto *box = qobject_cast<TFmsg *>(&dialog);
        ASSERT_NE(box, nullptr);
        shownMessages.append(box->p_sMsg);
        dialog.grab().save(qEnvironmentVariable("ZEL_TEST_TMP") + QStringLiteral("/usb_settings_message.png"));
        box->BT_YES->click();
    });
    Press(Key("IM_UNT_PWR"));
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("OFF-LINE"));
    EXPECT_EQ(shownMessages, QStringList {usb.openProblem});
    Press(Key("IM_UNT_PWR"));
    EXPECT_EQ(shownMessages, (QStringList {usb.openProblem, usb.openProblem}));
    EXPECT_EQ(usb.Opens(), 2);
}

TEST_F(OnLineTest, UnplugWhileOnLineShowsOffLineWithoutAMessage)
{
    AnswerVersions();
    Press(Key("IM_UNT_PWR"));
    ASSERT_TRUE(window->Waiting().Delay_Message_Visible());
    window->Link().OnZEL_Leaved();
    EXPECT_FALSE(store->Link.P_bUSB_OpenYn.load());
    EXPECT_EQ(Text("LB_LED_01"), QStringLiteral("USB"));
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("OFF-LINE"));
    EXPECT_FALSE(Key("IM_UNT_PWR")->A_Button_Flip_Yn());
    EXPECT_FALSE(window->Waiting().Delay_Message_Visible());
    for (const QString &name : EditingPanelNames())
        EXPECT_TRUE(Ctl(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(shownMessages.isEmpty());
    EXPECT_EQ(usb.Closes(), 0); // the device is gone; the driver is not asked to close it

    // The next press opens anew.
    Press(Key("IM_UNT_PWR"));
    EXPECT_EQ(usb.Opens(), 2);
}

TEST_F(OnLineTest, ArrivalShowsDeviceReadyWithoutOpening)
{
    window->Link().OnZEL_Connected();
    EXPECT_EQ(Text("LB_LED_01"), QStringLiteral("USB"));
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("DEVICE READY"));
    EXPECT_EQ(usb.Opens(), 0);
}

TEST_F(OnLineTest, DamagedImageIsLoggedEndsTheLoadAndSaysTheStateIsNotLoaded)
{
    AnswerVersions();
    Press(Key("IM_UNT_PWR"));
    ASSERT_FALSE(Key("IM_UNT_PWR")->isEnabled());

    QByteArray damaged = "#059BB5" + QByteArray(1426, '0') + "00$";
    damaged[7 + 10] = 'G';
    // As the port thread hands an image over: read for the last command.
    store->Link.RecvCommand = store->P_tCmd_Queue.LastPushed();
    store->Link.SetRecvBuffer(damaged);
    store->Link.CmdTimerTag = 1;
    window->Session().PortUi().State_Image_Ready();
    ASSERT_TRUE(PumpUntil([&] { return Key("IM_UNT_PWR")->isEnabled(); }));
    EXPECT_EQ(store->Link.CmdTimerTag.load(), 0);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("B5 ERR : 18  -  G  -  0")));
    EXPECT_FALSE(window->Waiting().Delay_Message_Visible());
    for (const QString &name : EditingPanelNames())
        EXPECT_TRUE(Ctl(name)->isEnabled()) << name.toStdString();
    // The editor holds no device state: it says so and is OFF-LINE.
    EXPECT_EQ(window->Link().State(), ConnectionStateKind::OffLineNoDevice);
    EXPECT_FALSE(store->Link.P_bUSB_OpenYn.load());
    EXPECT_EQ(Text("LB_LED_01"), QStringLiteral("STATE NOT LOADED"));
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("OFF-LINE"));
    EXPECT_FALSE(Key("IM_UNT_PWR")->A_Button_Flip_Yn());
    EXPECT_EQ(usb.Closes(), 1);
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_EQ(shownMessages.front(),
              QStringLiteral("System State could not be loaded.\r\n\r\nPress \"ON-LINE\" to try again."));
}

} // namespace
} // namespace zel::test
