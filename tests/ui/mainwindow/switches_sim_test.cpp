// The switching keys and the EFFECT page against the device simulator: after
// each kind of change, made with the mouse, the device's state read back
// with "F3" and "B5" gives the store the same values again.
#include "showwindow.h"
#include "simdevice.h"
#include "steeredclock.h"
#include "testsupport.h"

#include "controls/pixeltables.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/mainwindow/switchkeys.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

struct Change
{
    const char *name;
    std::function<void()> make; // the mouse work
    std::function<QList<int>()> read; // what the device must give back
    std::function<void()> forget; // the same items set to what no image gives
};

class SwitchesSim : public ::testing::Test
{
protected:
    // Order matters: the simulator must be running and registered for the driver before
    // USB_Configure, and the store must exist before the window that takes it by reference. The
    // keys' pauses are replaced by a callback that returns at once.
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start());
        sim.UseForDriver();
        USB_Configure(dir.path().toUtf8().constData());
        store = std::make_unique<ParameterStore>();
        window = std::make_unique<TFmain>(*store, usb, clock, TFmain::Options {dir.path() + u'/', true, 1.0});
        window->Switches().SetPause([](unsigned) {});
        window->Session().Start();
        ASSERT_TRUE(zel::test::ShowMainWindow(*window));
        // Clicking the power key starts the connection; the wait, allowed up to 30 seconds, ends
        // only when the link reports OnLine and the power key is enabled again.
        TMultiImageButton *power = Key("IM_UNT_PWR");
        QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
        ASSERT_TRUE(
            PumpUntil([&] { return window->Link().State() == ConnectionStateKind::OnLine && power->isEnabled(); },
                      std::chrono::seconds(30)));
    }

    // The session is stopped before its transport closes, and the window goes before the simulator
    // it talks to; the null check covers a SetUp that failed before the window was made.
    void TearDown() override
    {
        if (window)
            window->Session().Stop();
        usb.Close();
        window.reset();
        sim.Stop();
    }

    // Gives nullptr when the window has no key of that object name; Press asserts on that.
    TMultiImageButton *Key(const char *name) const
    {
        return window->findChild<TMultiImageButton *>(QString::fromLatin1(name));
    }
    void Press(const char *name)
    {
        TMultiImageButton *key = Key(name);
        ASSERT_NE(key, nullptr) << name;
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    // Opens the popup, waits until it is exposed, then steps with the arrow keys from the current
    // index to the wanted item, so at most one of the two loops runs; for example, current 0 and
    // item 3 gives three Down presses, then Return commits.
    void Choose(const char *list, int item)
    {
        auto *combo = window->findChild<QComboBox *>(QString::fromLatin1(list));
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        QAbstractItemView *view = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        for (int i = combo->currentIndex(); i < item; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        for (int i = combo->currentIndex(); i > item; --i)
            QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
    }
    // Sends are thinned to one per 27 ms: the drag's time is moved on past it.
    void DragTo(const char *name, PixelTableId table, int row)
    {
        TMultiImageButton *f = Key(name);
        // The target height is the fader's B_iVal01 plus the table's pixel for the row, with the
        // same 27 offset the press point uses above the picture's top.
        const int y = f->B_iVal01() + Pixel_Table(table)[std::size_t(row)] + 27;
        QTest::mousePress(f, Qt::LeftButton, {}, QPoint(18, f->A_Picture01_Y() + 27));
        // Moving the steered time on 40 ms after the press puts the move's send past the 27 ms
        // spacing, so it is not thinned away.
        clock.Advance(40);
        QTest::mouseMove(f, QPoint(18, y));
        QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(18, y));
    }

    // The device's whole state, status and image, into the store again.
    bool ReadBack()
    {
        // Counts Presets notifications so the wait can tell that a full read of the device has
        // reached the store.
        int loads = 0;
        const int handle = store->Observers.Add([&loads](int item, int, const void *) {
            if (item == int(StoreItem::Presets))
                ++loads;
        });
        store->P_tCmd_Queue.Cmd_Push(u"F3"_s, QString());
        store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
        // Done only once a preset load has been seen and the wait panel has gone; the observer is
        // removed whether or not this succeeds.
        const bool done = PumpUntil([&] { return loads > 0 && !window->Waiting().Delay_Message_Visible(); });
        store->Observers.Remove(handle);
        return done;
    }

    // Declaration order gives the teardown order: the window is destroyed first, before the store,
    // clock, transport, simulator and folder it relies on, and the folder exists before the
    // simulator takes its path.
    TempDir dir;
    SimDevice sim {dir.path()};
    DriverTransport usb;
    SteeredClock clock;
    std::unique_ptr<ParameterStore> store;
    std::unique_ptr<TFmain> window;
};

// For each change: read, make it with the mouse, read again, spoil the store with forget, read the
// device back, and expect the made values to return.
TEST_F(SwitchesSim, EveryKindOfChangeComesBackFromTheDevice)
{
    ParameterStore &s = *store;
    const Change changes[] = {
        {"mute", [&] { Press("BT_UNT_EFT_LGH"); },
         [&] {
             return QList<int> {s.MuteEffect, s.MuteMic};
         },
         [&] {
             // Toggling each flag is enough to make the store disagree with what the device holds.
             s.MuteEffect = !s.MuteEffect;
             s.MuteMic = !s.MuteMic;
         }},
        {"music source", [&] { Press("BT_ETC_AUX"); }, [&] { return QList<int> {s.MusicSourceBgm}; },
         [&] { s.MusicSourceBgm = !s.MusicSourceBgm; }},
        {"music key",
         [&] {
             Press("BT_UNT_KEY_UP");
             Press("BT_UNT_KEY_UP");
         },
         [&] { return QList<int> {s.MusicKey}; }, [&] { s.MusicKey = -1; }},
        {"each mode", [&] { Press("BT_MIC_ECH"); }, [&] { return QList<int> {s.P_bMIC_ALL_Mode_Yn}; },
         [&] { s.P_bMIC_ALL_Mode_Yn = !s.P_bMIC_ALL_Mode_Yn; }},
        {"microphone bypass and compressor",
         [&] {
             Press("BT_UNT_MIC");
             Press("BT_MIC_BPS");
             Press("BT_MIC_ON");
         },
         [&] {
             return QList<int> {s.InChannel[1].EqBypass, s.InChannel[1].CompOn, s.InChannel[2].EqBypass};
         },
         [&] { s.InChannel[1].EqBypass = s.InChannel[1].CompOn = s.InChannel[2].EqBypass = 7; }},
        {"music bypass and compressor",
         [&] {
             Press("BT_UNT_MSC");
             Press("BT_MIC_BPS");
             Press("BT_MSC_ON");
         },
         [&] {
             return QList<int> {s.InChannel[0].EqBypass, s.InChannel[0].CompOn};
         },
         [&] { s.InChannel[0].EqBypass = s.InChannel[0].CompOn = 7; }},
        {"output bypass and limiter",
         [&] {
             Press("BT_UNT_OUT");
             Press("BT_OUT_BPS");
             Press("BT_OUT_ON");
         },
         [&] {
             return QList<int> {s.OutChannel[1].Bypass, s.OutChannel[1].LimiterOn};
         },
         [&] { s.OutChannel[1].Bypass = s.OutChannel[1].LimiterOn = 7; }},
        {"echo type",
         [&] {
             Press("BT_UNT_EFT");
             // Choosing echo type 3 also changes the tap times and pans, so they are read with the
             // type.
             Choose("CB_EFT_ECH", 3);
         },
         [&] {
             return QList<int> {s.P_iEffect_Type_Echo_Sel, s.EchoTapTime[1], s.EchoTapTime[2], s.EchoTapTime[3],
                                s.EchoTapPan[1],           s.EchoTapPan[2],  s.EchoTapPan[3]};
         },
         [&] {
             s.P_iEffect_Type_Echo_Sel = 0;
             for (int tap = 1; tap <= 3; ++tap)
                 s.EchoTapTime[tap] = s.EchoTapPan[tap] = -1;
         }},
        {"echo filter faders",
         [&] {
             DragTo("BT_EFT_FAD_LPF", PixelTableId::EchoLpf, 20);
             // A 40 ms gap between drags on different faders keeps every send beyond the 27 ms
             // spacing.
             clock.Advance(40);
             DragTo("BT_EFT_FAD_HPF", PixelTableId::FxPreHpf, 90);
             clock.Advance(40);
             DragTo("BT_EFT_FAD_GAN", PixelTableId::FxToneGain, 30);
             clock.Advance(40);
             DragTo("BT_EFT_FAD_FRQ", PixelTableId::EchoToneFreq, 40);
         },
         [&] {
             return QList<int> {s.EchoPreLowPass, s.Echo.PreHP, s.Echo.ToneGain, s.Echo.ToneFreq};
         },
         [&] { s.EchoPreLowPass = s.Echo.PreHP = s.Echo.ToneGain = s.Echo.ToneFreq = -1; }},
        {"reverb type and faders",
         [&] {
             Press("BT_EFT_REV");
             Choose("CB_EFT_REV", 15);
             DragTo("BT_EFT_FAD_HPF", PixelTableId::FxPreHpf, 20);
             clock.Advance(40);
             DragTo("BT_EFT_FAD_GAN", PixelTableId::FxToneGain, 10);
             clock.Advance(40);
             DragTo("BT_EFT_FAD_FRQ", PixelTableId::RevToneFreq, 60);
         },
         [&] {
             return QList<int> {s.P_iEffect_Type_Revb_Sel, s.Reverb.PreHP, s.Reverb.ToneGain, s.Reverb.ToneFreq};
         },
         [&] { s.P_iEffect_Type_Revb_Sel = 0, s.Reverb.PreHP = s.Reverb.ToneGain = s.Reverb.ToneFreq = -1; }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        const QList<int> before = c.read();
        c.make();
        const QList<int> made = c.read();
        // Guards against a change that left the store as it was, which would make the readback
        // comparison prove nothing.
        EXPECT_NE(made, before); // the mouse work changed something
        c.forget();
        ASSERT_TRUE(ReadBack());
        EXPECT_EQ(c.read(), made);
    }
}

} // namespace
} // namespace zel::test
