// The whole road of ON-LINE against the device simulator: the window, the
// port thread and the driver library, as the program runs them.
#include "showwindow.h"
#include "simdevice.h"
#include "steeredclock.h"
#include "testsupport.h"
#include "windownames.h"

#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

TEST(MainWindowSim, OnLineLoadsTheWholeStateAndEnablesThePanels)
{
    // Each test run gets its own temporary directory; the simulator and the driver library are
    // both configured with that path before any window exists.
    TempDir dir;
    SimDevice sim(dir.path());
    ASSERT_TRUE(sim.Start());
    sim.UseForDriver();
    USB_Configure(dir.path().toUtf8().constData());
    {
        // The window, transport and clock live in this inner scope, so they are destroyed before
        // the simulator is stopped at the end.
        auto store = std::make_unique<ParameterStore>();
        DriverTransport usb;
        SteeredClock clock;
        TFmain window(*store, usb, clock, {dir.path() + u'/', true, 1.0});
        window.Session().Start();
        ASSERT_TRUE(zel::test::ShowMainWindow(window));

        auto *power = window.findChild<TMultiImageButton *>(QStringLiteral("IM_UNT_PWR"));
        QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
        // Loading counts as done only when the link reports ON-LINE and the power key is enabled
        // again; either one alone is not enough, and the wait gives up after 30 seconds.
        const bool loaded
            = PumpUntil([&] { return window.Link().State() == ConnectionStateKind::OnLine && power->isEnabled(); },
                        std::chrono::seconds(30));
        EXPECT_TRUE(loaded);

        // The trace shows the road in order.
        const QStringList lines = window.Log().Lines();
        const QString all = lines.join(u'\n');
        // The search start only moves forward, so each step must appear at or after the previous
        // one; for example, if "F3-" is found at offset 120, the search for "F3 : #" begins at
        // 120.
        qsizetype at = 0;
        for (const char *step :
             {"F1-USB CON", "F3-", "F3 : #", "B5-", "B5 START", "B5 END - Normal", "TM_CMD.Tag = 1"}) {
            const qsizetype found = all.indexOf(QLatin1String(step), at);
            EXPECT_GE(found, 0) << step;
            // If a step is missing, found is -1; qMax keeps the start where it was, so the
            // remaining steps are still checked.
            at = qMax(at, found);
        }
        EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("LB_LED_03"))->text().startsWith(u"[ PRESET "));
        EXPECT_GE(window.Modes().LED_Preset_Tag(), 1);
        EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("LB_VER_HW"))->text().startsWith(u"HW : "));
        EXPECT_NE(window.findChild<QLabel *>(QStringLiteral("LB_VER_HW"))->text(), QStringLiteral("HW : ----"));
        EXPECT_FALSE(window.Waiting().Delay_Message_Visible());
        for (const QString &name : EditingPanelNames())
            EXPECT_TRUE(window.findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
        const QStringList received = sim.Received();
        for (const char *frame : {"F5VERSION", "F7VERSION", "B5"})
            EXPECT_TRUE(received.join(u' ').contains(QLatin1String(frame))) << frame;

        // The four front knobs edit live: one wheel notch each, and the
        // device's image, read back with "B5", holds every new row.
        struct Edit
        {
            const char *knob;
            bool up;
            // A pointer to the store field for this knob, so one loop can read and reset all four
            // rows.
            std::int32_t ParameterStore::*row;
        };
        // The three masters step down and FBC steps up, so every edit changes a row.
        const Edit edits[] = {{"NB_UNT_MIC", false, &ParameterStore::MicVolume},
                              {"NB_UNT_MSC", false, &ParameterStore::MusicVolume},
                              {"NB_UNT_EFT", false, &ParameterStore::EffectVolume},
                              {"NB_UNT_FBC", true, &ParameterStore::FbcRow}};
        std::vector<int> expected;
        for (const Edit &e : edits) {
            auto *knob = window.findChild<TMultiImageButton *>(QString::fromLatin1(e.knob));
            const int before = (*store).*e.row;
            // The click selects the knob; advancing 40 ms then clears the 27 ms spacing, so the
            // notch is sent rather than held back.
            QTest::mouseClick(knob, Qt::LeftButton, {}, knob->rect().center());
            clock.Advance(40); // sends are thinned to one per 27 ms
            const QPointF at = knob->rect().center();
            QWheelEvent notch(at, knob->mapToGlobal(at), QPoint(), QPoint(0, e.up ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(knob, &notch);
            expected.push_back((*store).*e.row);
            EXPECT_EQ(expected.back(), before + (e.up ? 1 : -1)) << e.knob;
            // The button's value is one above the stored row; for example, row 34 is shown as 35.
            EXPECT_EQ(knob->B_iVal01(), expected.back() + 1) << e.knob;
        }
        for (const Edit &e : edits)
            (*store).*e.row = -1; // forgotten here: only the device's image can bring them back
        // Music's EQ is switched to PEQ on the device before the image is read.
        store->P_tCmd_Queue.Cmd_Push(u"F1"_s, u"MUSICPEQ"_s);
        store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
        // Only the first and last of the four fields are waited on before all of them are
        // compared.
        ASSERT_TRUE(PumpUntil([&] { return store->MicVolume >= 0 && store->FbcRow >= 0; }));
        for (std::size_t i = 0; i < std::size(edits); ++i)
            EXPECT_EQ((*store).*edits[i].row, expected[i]) << edits[i].knob;

        // The microphone and music pages show the device's EQ modes.
        auto *peqKey = window.findChild<TMultiImageButton *>(u"BT_MIC_PEQ"_s);
        auto *geqKey = window.findChild<TMultiImageButton *>(u"BT_MIC_GEQ"_s);
        // Before the music page is opened, the EQ keys follow this entry, which is Graphic.
        EXPECT_EQ(store->P_aMIC_PEQ_GEQ_SEL[1], EqMode::Graphic);
        EXPECT_FALSE(peqKey->A_Button_Flip_Yn());
        EXPECT_TRUE(geqKey->A_Button_Flip_Yn());
        auto *musicKey = window.findChild<TMultiImageButton *>(u"BT_UNT_MSC"_s);
        // Opening the music page switches the same two keys over to music's mode, which the
        // "MUSICPEQ" command set to Parametric.
        QTest::mouseClick(musicKey, Qt::LeftButton, {}, musicKey->rect().center());
        EXPECT_EQ(store->P_eMSC_PEQ_GEQ, EqMode::Parametric);
        EXPECT_TRUE(peqKey->A_Button_Flip_Yn());
        EXPECT_FALSE(geqKey->A_Button_Flip_Yn());

        // The session is stopped before the transport it drives is closed.
        window.Session().Stop();
        usb.Close();
    }
    sim.Stop();
}

} // namespace
} // namespace zel::test
