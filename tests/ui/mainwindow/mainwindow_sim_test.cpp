// The whole road of ON-LINE against the device simulator: the window, the
// port thread and the driver library, as the program runs them.
#include "simdevice.h"
#include "testsupport.h"
#include "windownames.h"

#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/multiimagebutton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

TEST(MainWindowSim, OnLineLoadsTheWholeStateAndEnablesThePanels)
{
    TempDir dir;
    SimDevice sim(dir.path());
    ASSERT_TRUE(sim.Start());
    sim.UseForDriver();
    USB_Configure(dir.path().toUtf8().constData());
    {
        auto store = std::make_unique<ParameterStore>();
        DriverTransport usb;
        SteadyLinkClock clock;
        TFmain window(*store, usb, clock, {dir.path() + u'/', true, 1.0});
        window.Session().Start();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        auto *power = window.findChild<TMultiImageButton *>(QStringLiteral("IM_UNT_PWR"));
        QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
        const bool loaded
            = PumpUntil([&] { return window.Link().State() == ConnectionStateKind::OnLine && power->isEnabled(); },
                        std::chrono::seconds(30));
        EXPECT_TRUE(loaded);

        // The trace shows the road in order.
        const QStringList lines = window.Log().Lines();
        const QString all = lines.join(u'\n');
        qsizetype at = 0;
        for (const char *step :
             {"F1-USB CON", "F3-", "F3 : #", "B5-", "B5 START", "B5 END - Normal", "TM_CMD.Tag = 1"}) {
            const qsizetype found = all.indexOf(QLatin1String(step), at);
            EXPECT_GE(found, 0) << step;
            at = qMax(at, found);
        }
        EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("LB_LED_03"))->text().startsWith(u"[ PRESET "));
        EXPECT_GE(window.LED_Preset_Tag(), 1);
        EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("LB_VER_HW"))->text().startsWith(u"HW : "));
        EXPECT_NE(window.findChild<QLabel *>(QStringLiteral("LB_VER_HW"))->text(), QStringLiteral("HW : ----"));
        EXPECT_FALSE(window.Delay_Message_Visible());
        for (const QString &name : EditingPanelNames())
            EXPECT_TRUE(window.findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
        const QStringList received = sim.Received();
        for (const char *frame : {"F5VERSION", "F7VERSION", "B5"})
            EXPECT_TRUE(received.join(u' ').contains(QLatin1String(frame))) << frame;

        window.Session().Stop();
        usb.Close();
    }
    sim.Stop();
}

} // namespace
} // namespace zel::test
