// The EFFECT page through real mouse input: the processor keys and what
// they show, the type lists with their exact items and the commands a
// choice sends, the tap store reset, the tap tabs, and the four effect
// filter faders with their LED lines and commands.
#include "windowfixture.h"

#include "controls/knobmath.h"
#include "controls/pixeltables.h"
#include "state/paramedit.h"
#include "ui/controls/fadercontrol.h"
#include "ui/imagestore.h"
#include "ui/mainwindow/effectpage.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

// Each test starts on the EFFECT page with the command queue emptied, so only the test's own
// commands are seen.
class EffectPageTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Press(Key("BT_UNT_EFT"));
        Queued();
    }

    // Takes every queued command and joins the command and its value with a space, for example "A1
    // C303". The loop ends when TryTake finds the queue empty.
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store->P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }
    QStringList Led() const { return {Text("LB_LED_01"), Text("LB_LED_02")}; }
    QComboBox *List(const char *name) const { return Ctl<QComboBox>(QString::fromLatin1(name)); }
    // isVisibleTo checks visibility relative to the window, so a control counts as shown whether
    // or not the window itself is on screen.
    bool Shown(const char *name) const { return Ctl(QString::fromLatin1(name))->isVisibleTo(window.get()); }

    // Opens the list with the mouse and picks the item with the keys of the
    // open list, as a person may.
    void Choose(const char *name, int item)
    {
        // A click at the centre opens the popup. The test waits until the popup is exposed before
        // sending keys to it.
        QComboBox *list = List(name);
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
        QAbstractItemView *view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        // Only one of the two loops runs. From item 0 to item 3 this is three Down presses; from 3
        // to 0 it is three Up presses.
        for (int i = list->currentIndex(); i < item; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        for (int i = list->currentIndex(); i > item; --i)
            QTest::keyClick(view, Qt::Key_Up);
        // Return picks the highlighted item and closes the popup; both the closing and the new
        // index are asserted.
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_FALSE(view->isVisible());
        ASSERT_EQ(list->currentIndex(), item);
    }

    // A drag of the fader's handle so that its top lands on fader row `row`.
    void DragTo(const char *fader, PixelTableId table, int row)
    {
        TMultiImageButton *f = Key(fader);
        // The press grabs the handle 27 px below its top and the move keeps that same offset. The
        // handle's top therefore lands at B_iVal01 plus the table's pixel for `row`, which is what
        // the fader test checks afterwards.
        const int y = f->B_iVal01() + Pixel_Table(table)[std::size_t(row)] + 27;
        QTest::mousePress(f, Qt::LeftButton, {}, QPoint(18, f->A_Picture01_Y() + 27));
        // The 100 ms keeps the move clear of the 27 ms send spacing, so a move that changes the
        // row is sent.
        clock.Advance(100);
        QTest::mouseMove(f, QPoint(18, y));
        QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(18, y));
    }
};

TEST_F(EffectPageTest, TheListsCarryTheDevicesTypeNames)
{
    QStringList echo;
    for (int i = 0; i < List("CB_EFT_ECH")->count(); ++i)
        echo << List("CB_EFT_ECH")->itemText(i);
    EXPECT_EQ(echo, (QStringList {u"off"_s, u"mono echo"_s, u"Stereo echo"_s, u"Triplet echo"_s, u"Multi Tap"_s}));
    QStringList reverb;
    for (int i = 0; i < List("CB_EFT_REV")->count(); ++i)
        reverb << List("CB_EFT_REV")->itemText(i);
    EXPECT_EQ(
        reverb,
        (QStringList {u"off"_s, u"short room A"_s, u"short room B"_s, u"short room C"_s, u"room A"_s, u"room B"_s,
                      u"small hall A"_s, u"small hall B"_s, u"large hall A"_s, u"large hall B"_s, u"short plate"_s,
                      u"vocal plate"_s, u"church A"_s, u"church B"_s, u"cathedral"_s, u"spring reverb"_s}));
    // The page opens on the echo processor: its list is shown and the reverb list is hidden.
    EXPECT_TRUE(Shown("CB_EFT_ECH"));
    EXPECT_FALSE(Shown("CB_EFT_REV"));
}

struct EchoTypeCase
{
    int item;
    QStringList commands;
    int tabs; // tab keys shown
};

// The eight CC commands, all ending in 00, that the types showing no tap tabs (items 0 and 1) send
// after their own command.
const QStringList kSilentPans {u"A1 CC000000"_s, u"A1 CC000100"_s, u"A1 CC010000"_s, u"A1 CC010100"_s,
                               u"A1 CC020000"_s, u"A1 CC020100"_s, u"A1 CC030000"_s, u"A1 CC030100"_s};

TEST_F(EffectPageTest, AnEchoTypeSendsItselfAndItsTapDefaults)
{
    // The cases are ordered so that each choice differs from the one before it, so each one sends.
    const EchoTypeCase cases[] = {
        {3,
         {u"A1 C303"_s, u"A1 CD0066"_s, u"A1 CD014C"_s, u"A1 CD0240"_s, u"A1 CD0300"_s, u"A1 CC00007F"_s,
          u"A1 CC000100"_s, u"A1 CC010000"_s, u"A1 CC01017F"_s, u"A1 CC02007F"_s, u"A1 CC020100"_s, u"A1 CC030000"_s,
          u"A1 CC030100"_s},
         3},
        {1, QStringList {u"A1 C301"_s, u"A1 CD0000"_s, u"A1 CD0100"_s, u"A1 CD0200"_s, u"A1 CD0300"_s} + kSilentPans,
         0},
        {2,
         {u"A1 C302"_s, u"A1 CD0066"_s, u"A1 CD014C"_s, u"A1 CD0200"_s, u"A1 CD0300"_s, u"A1 CC00007F"_s,
          u"A1 CC000100"_s, u"A1 CC010000"_s, u"A1 CC01017F"_s, u"A1 CC020000"_s, u"A1 CC020100"_s, u"A1 CC030000"_s,
          u"A1 CC030100"_s},
         2},
        {4,
         {u"A1 C304"_s, u"A1 CD0066"_s, u"A1 CD014C"_s, u"A1 CD0240"_s, u"A1 CD037F"_s, u"A1 CC00007F"_s,
          u"A1 CC000100"_s, u"A1 CC010000"_s, u"A1 CC01017F"_s, u"A1 CC02007F"_s, u"A1 CC020100"_s, u"A1 CC030000"_s,
          u"A1 CC03017F"_s},
         4},
        {0, QStringList {u"A1 C300"_s, u"A1 CD0000"_s, u"A1 CD0100"_s, u"A1 CD0200"_s, u"A1 CD0300"_s} + kSilentPans,
         0},
    };
    const char *tabs[] = {"BT_EFT_TB1", "BT_EFT_TB2", "BT_EFT_TB3", "BT_EFT_TB4"};
    for (const EchoTypeCase &c : cases) {
        SCOPED_TRACE(c.item);
        // Another tap selected and other tap values: the choice resets both.
        store->P_iECH_TAB = 3;
        store->EchoTapTime[1] = 5;
        store->EchoTapPan[2] = 40;
        Choose("CB_EFT_ECH", c.item);
        EXPECT_EQ(Queued(), c.commands);
        // The store keeps the selection one above the item: item 3 is stored as 4.
        EXPECT_EQ(store->P_iEffect_Type_Echo_Sel, c.item + 1);
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(Shown(tabs[t]), t < c.tabs) << tabs[t];
        EXPECT_EQ(Shown("IM_EFT_ECHO_NOT"), c.tabs == 0);
        EXPECT_EQ(Shown("NB_EFT_TIM"), c.tabs > 0);
        EXPECT_EQ(Shown("NB_EFT_PAN"), c.tabs > 0);
        // Every type, even one with no tabs, sets the tap times to 102, 76, 64, 127 and the pans
        // to 0, 100, 0, 100.
        for (int tap = 1; tap <= 4; ++tap) {
            EXPECT_EQ(store->EchoTapTime[tap], (std::array {102, 76, 64, 127})[std::size_t(tap - 1)]);
            EXPECT_EQ(store->EchoTapPan[tap], (std::array {0, 100, 0, 100})[std::size_t(tap - 1)]);
        }
        if (c.tabs > 0) {
            EXPECT_EQ(store->P_iECH_TAB, 1);
            EXPECT_TRUE(Key("BT_EFT_TB1")->A_Button_Flip_Yn());
            EXPECT_FALSE(Key("BT_EFT_TB2")->A_Button_Flip_Yn());
            // The knob shows its row plus one: the tap 1 time of 102 reads as 103.
            EXPECT_EQ(Key("NB_EFT_TIM")->B_iVal01(), 103);
        }
    }
}

TEST_F(EffectPageTest, AReverbTypeSendsItsPresetCode)
{
    // The reverb key shows the reverb list; the queue is emptied before the choices.
    Press(Key("BT_EFT_REV"));
    Queued();
    // The code sent is not always the item index: items 4 and 10 send 04 and 0A, while item 15
    // sends 1B.
    const std::pair<int, const char *> cases[] = {{15, "A1 B31B"}, {4, "A1 B304"}, {10, "A1 B30A"}, {0, "A1 B300"}};
    for (const auto &[item, command] : cases) {
        SCOPED_TRACE(item);
        Choose("CB_EFT_REV", item);
        EXPECT_EQ(Queued(), QStringList {QString::fromLatin1(command)});
        EXPECT_EQ(store->P_iEffect_Type_Revb_Sel, item + 1);
    }
    // The reverb's choice leaves the echo's tap selection alone.
    EXPECT_EQ(store->P_iEffect_Type_Echo_Sel, 0);
}

TEST_F(EffectPageTest, TheProcessorKeysRepointTheKnobsAndCovers)
{
    // The reverb key repoints the shared knobs to their reverb ranges and start rows, relabels
    // them and hides the echo-only controls.
    Press(Key("BT_EFT_REV"));
    EXPECT_EQ(Led(), (QStringList {u"EFFECT REVERB MODE"_s, QString()}));
    EXPECT_EQ(store->P_eECH_REV, EffectMode::Reverb);
    EXPECT_TRUE(Key("BT_EFT_REV")->A_Button_Flip_Yn());
    EXPECT_FALSE(Key("BT_EFT_ECH")->A_Button_Flip_Yn());
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal05(), 51);
    EXPECT_EQ(Key("NB_EFT_FDB")->B_iVal05(), 61);
    // The reverb's start rows: pre-delay 9, time 31.
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal01(), 10);
    EXPECT_EQ(Key("NB_EFT_FDB")->B_iVal01(), 32);
    EXPECT_EQ(Text("LB_EFT_02"), u"PRE-DELEY"_s);
    EXPECT_EQ(Text("LB_EFT_03"), u"TIME"_s);
    EXPECT_FALSE(Shown("NB_EFT_LDP"));
    EXPECT_FALSE(Shown("LB_EFT_05"));
    EXPECT_TRUE(Shown("IM_EFT_ECHO_NOT2"));
    EXPECT_TRUE(Shown("IM_EFT_ECHO_NOT"));
    EXPECT_FALSE(Shown("NB_EFT_TIM"));
    EXPECT_TRUE(Shown("CB_EFT_REV"));
    EXPECT_FALSE(Shown("CB_EFT_ECH"));
    // Switching the processor only changes what the page shows; nothing is queued.
    EXPECT_TRUE(Queued().isEmpty());

    // Back on echo, the same knobs take their echo ranges and labels again.
    Press(Key("BT_EFT_ECH"));
    EXPECT_EQ(Led(), (QStringList {u"EFFECT ECHO MODE"_s, QString()}));
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal05(), 93);
    EXPECT_EQ(Key("NB_EFT_FDB")->B_iVal05(), 101);
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal01(), 27);
    EXPECT_EQ(Text("LB_EFT_02"), u"DELEY"_s);
    EXPECT_EQ(Text("LB_EFT_03"), u"FEEDBACK"_s);
    EXPECT_TRUE(Shown("NB_EFT_LDP"));
    EXPECT_FALSE(Shown("IM_EFT_ECHO_NOT2"));
    EXPECT_TRUE(Shown("CB_EFT_ECH"));
    EXPECT_FALSE(Shown("CB_EFT_REV"));
}

TEST_F(EffectPageTest, TapTabsChooseTheTapTheKnobsShow)
{
    // Item 4 has four tap tabs. The queue is emptied so the tab presses can be shown to send
    // nothing.
    Choose("CB_EFT_ECH", 4);
    Queued();
    Press(Key("BT_EFT_TB3"));
    EXPECT_EQ(store->P_iECH_TAB, 3);
    // Tap 3's defaults are time 64 and pan 0, so the knobs show 65 and 1.
    EXPECT_EQ(Key("NB_EFT_TIM")->B_iVal01(), 65);
    EXPECT_EQ(Key("NB_EFT_PAN")->B_iVal01(), 1);
    EXPECT_TRUE(Key("BT_EFT_TB3")->A_Button_Flip_Yn());
    EXPECT_FALSE(Key("BT_EFT_TB1")->A_Button_Flip_Yn());
    // The tab already selected changes nothing, not even the knobs.
    store->EchoTapTime[3] = 10;
    Press(Key("BT_EFT_TB3"));
    EXPECT_EQ(Key("NB_EFT_TIM")->B_iVal01(), 65);
    Press(Key("BT_EFT_TB4"));
    // Tap 4's time 127 and pan 100 show as 128 and 101.
    EXPECT_EQ(Key("NB_EFT_TIM")->B_iVal01(), 128);
    EXPECT_EQ(Key("NB_EFT_PAN")->B_iVal01(), 101);
    // Its picture follows as well: the pointer of the last of 101 rows.
    const KnobFrame right = Knob_Top_Angle_Frame(KnobLook::General, 101, 101);
    EXPECT_EQ(Key("NB_EFT_PAN")->A_Picture02().toImage(), window->KnobPictures().KnobPointer(right.pointer).toImage());
    EXPECT_TRUE(Queued().isEmpty());
}

struct FaderCase
{
    const char *processor;
    const char *fader;
    PixelTableId table;
    // A fader row and the stored value run in opposite directions. For the pre-HPF, row 127 stores
    // 0, row 0 stores 127 and row 27 stores 100. The tone gain stores its row but sends EqGain's
    // value for 48 minus the row: row 0 sends Val(48) and row 36 sends Val(12).
    int row; // fader row, 0 at the top
    const char *led1;
    QString led2;
    QString command;
    ParamId param;
    int stored;
};

TEST_F(EffectPageTest, EffectFadersStoreShowAndSendTheirReversedRows)
{
    const FaderCase cases[] = {
        {"BT_EFT_ECH", "BT_EFT_FAD_GAN", PixelTableId::FxToneGain, 24, "ECHO TONE GAIN", u"0.0dB"_s, u"A1 C540"_s,
         ParamId::EchoToneGain, 24},
        {"BT_EFT_ECH", "BT_EFT_FAD_GAN", PixelTableId::FxToneGain, 0, "ECHO TONE GAIN", u"12.0dB"_s,
         u"A1 C5"_s + Scales::EqGain().Val(48), ParamId::EchoToneGain, 0},
        {"BT_EFT_ECH", "BT_EFT_FAD_LPF", PixelTableId::EchoLpf, 67, "ECHO FILTER LPF",
         Scales::EchoLpf().Txt(0) + u"Hz"_s, u"A1 D0"_s + Scales::EchoLpf().Val(0), ParamId::EchoLowPass, 0},
        {"BT_EFT_ECH", "BT_EFT_FAD_HPF", PixelTableId::FxPreHpf, 127, "ECHO FILTER HPF", Scales::FxHpf().Txt(0),
         u"A1 C400"_s, ParamId::EchoPreHp, 0},
        {"BT_EFT_ECH", "BT_EFT_FAD_HPF", PixelTableId::FxPreHpf, 0, "ECHO FILTER HPF",
         Scales::FxHpf().Txt(127) + u"Hz"_s, u"A1 C47F"_s, ParamId::EchoPreHp, 127},
        {"BT_EFT_ECH", "BT_EFT_FAD_FRQ", PixelTableId::EchoToneFreq, 111, "ECHO TONE FREQ",
         Scales::EchoTone().Txt(0) + u"Hz"_s, u"A1 C6"_s + Scales::EchoTone().Val(0), ParamId::EchoToneFreq, 0},
        {"BT_EFT_REV", "BT_EFT_FAD_HPF", PixelTableId::FxPreHpf, 27, "REVERB FILTER HPF",
         Scales::FxHpf().Txt(100) + u"Hz"_s, u"A1 B664"_s, ParamId::ReverbPreHp, 100},
        {"BT_EFT_REV", "BT_EFT_FAD_GAN", PixelTableId::FxToneGain, 36, "REVERB TONE GAIN", u"-6.0dB"_s,
         u"A1 B5"_s + Scales::EqGain().Val(12), ParamId::ReverbToneGain, 36},
        {"BT_EFT_REV", "BT_EFT_FAD_FRQ", PixelTableId::RevToneFreq, 127, "REVERB TONE FREQ",
         Scales::RevTone().Txt(0) + u"Hz"_s, u"A1 B400"_s, ParamId::ReverbToneFreq, 0},
    };
    for (const FaderCase &c : cases) {
        SCOPED_TRACE(std::string(c.processor) + ' ' + c.fader + ' ' + std::to_string(c.row));
        Press(Key(c.processor));
        // Another row before, so that the drag changes it.
        Param(c.param).set(*store, 0, c.stored == 0 ? 1 : 0);
        Queued();
        DragTo(c.fader, c.table, c.row);
        EXPECT_EQ(Led(), (QStringList {QString::fromLatin1(c.led1), c.led2}));
        EXPECT_EQ(Queued(), QStringList {c.command});
        EXPECT_EQ(Param(c.param).get(*store, 0), c.stored);
        TMultiImageButton *f = Key(c.fader);
        EXPECT_EQ(f->A_Picture01_Y(), f->B_iVal01() + Pixel_Table(c.table)[std::size_t(c.row)]);
        // After the release the fader shows its resting picture and no fader is marked as held.
        EXPECT_TRUE(f->A_Picture01_Yn()); // released: the resting look
        EXPECT_FALSE(store->P_bSel_Fader);
    }
}

TEST_F(EffectPageTest, TheLowPassAtItsTopIsOffWithoutUnit)
{
    // The fader is first moved off the top, then the queue is emptied and the clock advanced, so
    // the move to row 0 is a sendable change.
    DragTo("BT_EFT_FAD_LPF", PixelTableId::EchoLpf, 30);
    Queued();
    clock.Advance(100);
    DragTo("BT_EFT_FAD_LPF", PixelTableId::EchoLpf, 0);
    // At its top the low-pass reads " OFF " with no Hz unit and stores 67, the reverse of row 0.
    EXPECT_EQ(Led(), (QStringList {u"ECHO FILTER LPF"_s, u" OFF "_s}));
    EXPECT_EQ(Queued(), QStringList {u"A1 D080F080"_s});
    EXPECT_EQ(store->EchoPreLowPass, 67);
}

TEST_F(EffectPageTest, AFaderMoveSendsOnlyChangesAndOnlyEvery27ms)
{
    TMultiImageButton *f = Key("BT_EFT_FAD_GAN");
    const auto yOf = [f](int row) { return f->B_iVal01() + Pixel_Table(PixelTableId::FxToneGain)[row] + 27; };
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(18, yOf(24)));
    EXPECT_TRUE(f->A_Picture02_Yn()); // held
    clock.Advance(100);
    // A move onto the row already stored sends nothing.
    QTest::mouseMove(f, QPoint(18, yOf(24))); // the stored row: nothing
    EXPECT_TRUE(Queued().isEmpty());
    clock.Advance(100);
    QTest::mouseMove(f, QPoint(18, yOf(20)));
    EXPECT_EQ(Queued().size(), 1);
    clock.Advance(10);
    // A move 10 ms after a sent one is dropped, not held back: the store keeps row 20 and nothing
    // more is queued.
    QTest::mouseMove(f, QPoint(18, yOf(10))); // within 27 ms: dropped
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(store->Echo.ToneGain, 20);
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(18, yOf(10)));
    clock.Advance(100);
    // After the release, a mouse move is not a drag and changes nothing.
    QTest::mouseMove(f, QPoint(18, yOf(5))); // released: no drag
    EXPECT_TRUE(Queued().isEmpty());
}

// With the reverb selected the low-pass fader neither stores nor sends.
TEST_F(EffectPageTest, TheLowPassFaderDoesNothingForTheReverb)
{
    Press(Key("BT_EFT_REV"));
    Queued();
    const int before = store->EchoPreLowPass;
    DragTo("BT_EFT_FAD_LPF", PixelTableId::EchoLpf, 10);
    EXPECT_EQ(store->EchoPreLowPass, before);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(EffectPageTest, FadersFollowTheStoreWhenTheDeviceChangesIt)
{
    // Stored value 11 puts the handle at row 100, since this fader's row 111 stores 0 (111 - 11 =
    // 100).
    SetParam(*store, ParamId::EchoToneFreq, 0, 11, nullptr);
    TMultiImageButton *f = Key("BT_EFT_FAD_FRQ");
    EXPECT_EQ(f->A_Picture01_Y(), f->B_iVal01() + Pixel_Table(PixelTableId::EchoToneFreq)[100]);
    // A new type from the device redraws the page without sending.
    store->P_iEffect_Type_Echo_Sel = 4;
    store->Observers.Notify(StoreItem::EffectTypes);
    EXPECT_EQ(List("CB_EFT_ECH")->currentIndex(), 3);
    EXPECT_TRUE(Shown("BT_EFT_TB3"));
    EXPECT_FALSE(Shown("BT_EFT_TB4"));
    EXPECT_TRUE(Queued().isEmpty());
}

} // namespace
} // namespace zel::test
