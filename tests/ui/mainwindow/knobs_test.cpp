// The front panel knobs through real mouse and wheel events: the pictures
// they start with, a wheel notch moving one row with its LED lines and
// commands, the send thinning, the mute lock, the volume limit, a drag
// around the pivot, and redrawing when the store changes under them.
#include "windowfixture.h"

#include "controls/knobmath.h"
#include "controls/scales.h"
#include "state/paramedit.h"
#include "ui/imagestore.h"
#include "ui/mainwindow/knobdesk.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class KnobTest : public WindowTest
{
protected:
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store->P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }

    void Wheel(QWidget *w, bool up)
    {
        const QPointF at = w->rect().center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }

    void Type(QWidget *w, int key, bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w, &press);
        clock.Advance(autoRepeat ? 10 : 100);
    }

    // A press selects the knob for the wheel; time passes between notches,
    // as it does between a person's notches.
    void Select(const char *knob)
    {
        Press(Key(knob));
        clock.Advance(100);
    }

    bool ShowsFrame(const char *knob, KnobFrame frame)
    {
        TMultiImageButton *k = Key(knob);
        const QPixmap expectedPointer = window->KnobPictures().KnobPointer(frame.pointer);
        const QPixmap expectedRing = window->KnobPictures().KnobRing(k->B_sVal01(), frame.ring);
        return k->A_Picture02().toImage() == expectedPointer.toImage()
            && k->A_Picture03().toImage() == expectedRing.toImage();
    }
};

TEST_F(KnobTest, EveryFrontKnobStartsAtItsStartRowWithItsPictures)
{
    // Masters at 0 dB (row 35, the last of 36 positions), FBC at OFF.
    EXPECT_EQ(Key("NB_UNT_MIC")->B_iVal01(), 36);
    EXPECT_EQ(Key("NB_UNT_MSC")->B_iVal01(), 36);
    EXPECT_EQ(Key("NB_UNT_EFT")->B_iVal01(), 36);
    EXPECT_EQ(Key("NB_UNT_FBC")->B_iVal01(), 11);
    EXPECT_TRUE(ShowsFrame("NB_UNT_MIC", {128, 15}));
    EXPECT_TRUE(ShowsFrame("NB_UNT_FBC", {64, 8}));
}

struct NotchCase
{
    const char *knob;
    bool up;
    int row; // the stored row after the notch
    const char *led1;
    QStringList (*commands)(int row);
};

QStringList MasterCommand(const char *address, int row)
{
    return {u"A1 "_s + QLatin1StringView(address) + Scales::Vol().Val(row)};
}

const NotchCase kNotches[] = {
    {"NB_UNT_MIC", false, 34, "MIC VOL", [](int row) { return MasterCommand("A9", row); }},
    {"NB_UNT_MSC", false, 34, "MUSIC VOL", [](int row) { return MasterCommand("A8", row); }},
    {"NB_UNT_EFT", false, 34, "EFFECT VOL", [](int row) { return MasterCommand("D9", row); }},
    // Leaving OFF turns the switch on before the amount.
    {"NB_UNT_FBC", true, 11, "FBC",
     [](int row) {
         return QStringList {u"A1 C0"_s + Scales::Fbc().Val2(row), u"A1 C1"_s + Scales::Fbc().Val(row)};
     }},
    {"NB_UNT_FBC", false, 9, "FBC",
     [](int row) {
         return QStringList {u"A1 C0"_s + Scales::Fbc().Val2(row), u"A1 C1"_s + Scales::Fbc().Val(row)};
     }},
};

TEST_F(KnobTest, AWheelNotchMovesOneRowShowsItAndSendsIt)
{
    for (const NotchCase &c : kNotches) {
        SCOPED_TRACE(c.knob);
        Create();
        Select(c.knob);
        Wheel(Key(c.knob), c.up);
        EXPECT_EQ(Key(c.knob)->B_iVal01(), c.row + 1);
        EXPECT_EQ(Text("LB_LED_01"), QString::fromLatin1(c.led1));
        EXPECT_FALSE(Text("LB_LED_02").isEmpty());
        EXPECT_EQ(Queued(), c.commands(c.row));
    }
}

TEST_F(KnobTest, TheWheelWorksAnywhereOnTheWindowOnTheKnobLastPressed)
{
    Select("NB_UNT_MIC");
    Wheel(Ctl(u"PN_MIC"_s), false);
    EXPECT_EQ(store->MicVolume, 34);
    EXPECT_EQ(Text("LB_LED_02"), Scales::Vol().Txt(34).trimmed());
    // The MUSIC page key clears the selection: the wheel then does nothing.
    Press(Key("BT_UNT_MSC"));
    clock.Advance(100);
    Queued();
    Wheel(Ctl(u"PN_MIC"_s), false);
    EXPECT_EQ(store->MicVolume, 34);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(KnobTest, TheWheelOverAKnobStepsThatKnobAndSelectsIt)
{
    Select("NB_UNT_MIC");
    Queued();
    // Over the music master, never pressed: it takes the notch, not the
    // microphone master pressed last.
    Wheel(Key("NB_UNT_MSC"), false);
    EXPECT_EQ(store->MusicVolume, 34);
    EXPECT_EQ(store->MicVolume, 35);
    EXPECT_EQ(Key("NB_UNT_MSC")->B_iVal01(), 35);
    EXPECT_EQ(Text("LB_LED_01"), u"MUSIC VOL"_s);
    EXPECT_EQ(Queued(), MasterCommand("A8", 34));
    // It is the selected knob now: a notch elsewhere on the window steps it.
    clock.Advance(100);
    Wheel(Ctl(u"PN_MIC"_s), false);
    EXPECT_EQ(store->MusicVolume, 33);
    EXPECT_EQ(store->MicVolume, 35);
}

TEST_F(KnobTest, KeysStepAFocusedKnobThroughTheSameRoadAsTheWheel)
{
    TMultiImageButton *mic = Key("NB_UNT_MIC");
    mic->setFocus(Qt::TabFocusReason);
    Queued();
    struct Step
    {
        int key;
        int row;
    };
    // Start at 0 dB, row 35 of 36.
    const Step steps[] = {
        {Qt::Key_Down, 34},   {Qt::Key_Left, 33}, {Qt::Key_Up, 34},  {Qt::Key_Right, 35},    {Qt::Key_PageDown, 25},
        {Qt::Key_PageUp, 35}, {Qt::Key_Home, 0},  {Qt::Key_End, 35}, {Qt::Key_PageDown, 25}, {Qt::Key_Delete, 35},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key);
        Type(mic, s.key);
        EXPECT_EQ(store->MicVolume, s.row);
        EXPECT_EQ(mic->B_iVal01(), s.row + 1);
        EXPECT_EQ(Queued(), MasterCommand("A9", s.row));
        EXPECT_EQ(Text("LB_LED_01"), u"MIC VOL"_s);
    }
    // Under a volume limit End goes as high as the limit lets it.
    store->VolLimitMax[0] = 5;
    Type(mic, Qt::Key_Home);
    Type(mic, Qt::Key_End);
    EXPECT_EQ(store->MicVolume, 30);
    // A muted master takes no key.
    Queued();
    Press(Key("BT_UNT_MIC_LGH"));
    clock.Advance(100);
    Queued();
    mic->setFocus(Qt::TabFocusReason);
    Type(mic, Qt::Key_Down);
    EXPECT_EQ(store->MicVolume, 30);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(KnobTest, AHeldKeyMovesThePictureAndTheLastRowIsSent)
{
    TMultiImageButton *music = Key("NB_UNT_MSC");
    music->setFocus(Qt::TabFocusReason);
    Queued();
    for (int i = 0; i < 5; ++i)
        Type(music, Qt::Key_Down, true); // the keyboard's repeat, 10 ms apart
    EXPECT_EQ(music->B_iVal01(), 31);
    EXPECT_LT(Queued().size(), 5); // the spacing thins them
    clock.Advance(30);
    window->Knobs().SendHeldBack();
    EXPECT_EQ(store->MusicVolume, 30);
    EXPECT_EQ(music->B_iVal01(), 31);
}

TEST_F(KnobTest, TheFocusRingShowsForTheKeyboardNotForAClick)
{
    TMultiImageButton *fbc = Key("NB_UNT_FBC");
    const QImage unfocused = fbc->grab().toImage();
    fbc->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(fbc->hasFocus());
    EXPECT_EQ(fbc->grab().toImage(), unfocused);
    fbc->clearFocus();
    fbc->setFocus(Qt::TabFocusReason);
    EXPECT_NE(fbc->grab().toImage(), unfocused);
    fbc->clearFocus();
    EXPECT_EQ(fbc->grab().toImage(), unfocused);
}

TEST_F(KnobTest, AScreenReaderReadsAndTurnsAKnobThroughItsJob)
{
    QAccessibleInterface *dial = QAccessible::queryAccessibleInterface(Key("NB_UNT_MIC"));
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->role(), QAccessible::Dial);
    EXPECT_EQ(dial->text(QAccessible::Name), u"Microphone master volume"_s);
    EXPECT_EQ(dial->text(QAccessible::Value), Scales::Vol().Txt(35).trimmed());
    QAccessibleValueInterface *value = dial->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 35);
    EXPECT_EQ(value->maximumValue().toInt(), 35);
    Queued();
    value->setCurrentValue(20);
    EXPECT_EQ(store->MicVolume, 20);
    EXPECT_EQ(Key("NB_UNT_MIC")->B_iVal01(), 21);
    EXPECT_EQ(Queued(), MasterCommand("A9", 20));
    EXPECT_EQ(Text("LB_LED_01"), u"MIC VOL"_s);
    clock.Advance(100);
    dial->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(store->MicVolume, 21);
    // The volume limit is the top; above it nothing is sent.
    store->VolLimitMax[0] = 5;
    EXPECT_EQ(value->maximumValue().toInt(), 30);
    clock.Advance(100);
    Queued();
    value->setCurrentValue(33);
    EXPECT_EQ(store->MicVolume, 21);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(KnobTest, EveryKnobIsADialWithANameAndAValue)
{
    int knobs = 0;
    for (TMultiImageButton *b : window->findChildren<TMultiImageButton *>()) {
        if (b->Object_Type() != u"KNOB"_s)
            continue;
        SCOPED_TRACE(b->objectName().toStdString());
        QAccessibleInterface *dial = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(dial, nullptr);
        EXPECT_EQ(dial->role(), QAccessible::Dial);
        EXPECT_FALSE(dial->text(QAccessible::Name).isEmpty());
        EXPECT_NE(dial->text(QAccessible::Name), b->objectName());
        EXPECT_NE(dial->valueInterface(), nullptr);
        ++knobs;
    }
    EXPECT_GT(knobs, 20);
}

TEST_F(KnobTest, NotchesWithin27msMoveThePictureButSendOnce)
{
    Select("NB_UNT_MSC");
    Wheel(Key("NB_UNT_MSC"), false);
    clock.Advance(20);
    Wheel(Key("NB_UNT_MSC"), false);
    EXPECT_EQ(Key("NB_UNT_MSC")->B_iVal01(), 34); // the picture follows the hand
    EXPECT_EQ(store->MusicVolume, 34); // but only the first notch was sent
    EXPECT_EQ(Queued().size(), 1);
    clock.Advance(30);
    Wheel(Key("NB_UNT_MSC"), false);
    EXPECT_EQ(store->MusicVolume, 32);
    EXPECT_EQ(Queued(), MasterCommand("A8", 32));
}

TEST_F(KnobTest, ADragMoveHeldBackByTheSpacingIsSentOnReleaseOrWhenTheSpacingEnds)
{
    struct Case
    {
        const char *what;
        qint64 releaseAfterMs; // after the held-back move
        bool sentOnRelease;
    };
    const Case cases[] = {
        {"let go after the spacing", 30, true},
        {"let go inside the spacing", 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Create();
        TMultiImageButton *music = Key("NB_UNT_MSC");
        Select("NB_UNT_MSC");
        Wheel(music, false); // sent: row 34
        // A drag step 10 ms after that send: shown, held back.
        QTest::mousePress(music, Qt::LeftButton, {}, QPoint(45, 2));
        clock.Advance(10);
        QTest::mouseMove(music, QPoint(88, 45)); // a quarter turn: to the top, 36
        EXPECT_EQ(music->B_iVal01(), 36);
        EXPECT_EQ(Queued(), MasterCommand("A8", 34));
        clock.Advance(c.releaseAfterMs);
        QTest::mouseRelease(music, Qt::LeftButton, {}, QPoint(88, 45));
        EXPECT_EQ(window->Knobs().HoldsBack(), !c.sentOnRelease);
        if (!c.sentOnRelease) {
            EXPECT_TRUE(Queued().isEmpty());
            clock.Advance(27);
            window->Knobs().SendHeldBack(); // the held-back timer's tick
        }
        EXPECT_FALSE(window->Knobs().HoldsBack()); // nothing left to wake for
        EXPECT_EQ(store->MusicVolume, 35);
        EXPECT_EQ(Text("LB_LED_02"), Scales::Vol().Txt(35).trimmed());
        EXPECT_EQ(Queued(), MasterCommand("A8", 35));
    }
}

TEST_F(KnobTest, TwentyFastNotchesEndWithTheKnobTheLedAndTheStoreOnOneRowAndTheNextNotchGoesOn)
{
    TMultiImageButton *mic = Key("NB_UNT_MIC");
    Select("NB_UNT_MIC");
    for (int i = 0; i < 20; ++i)
        Wheel(mic, false);
    EXPECT_EQ(Queued(), MasterCommand("A9", 34)); // the first; the rest wait
    EXPECT_TRUE(window->Knobs().HoldsBack());
    // The tick before the spacing is up sends nothing and waits on.
    clock.Advance(26);
    window->Knobs().SendHeldBack();
    EXPECT_TRUE(Queued().isEmpty());
    clock.Advance(1);
    window->Knobs().SendHeldBack();
    EXPECT_EQ(Queued(), MasterCommand("A9", 15));
    EXPECT_EQ(mic->B_iVal01(), 16);
    EXPECT_EQ(store->MicVolume, 15);
    EXPECT_EQ(Text("LB_LED_02"), Scales::Vol().Txt(15).trimmed());
    clock.Advance(100);
    Wheel(mic, true);
    EXPECT_EQ(Queued(), MasterCommand("A9", 16));
    EXPECT_FALSE(window->Knobs().HoldsBack());
}

TEST_F(KnobTest, AStoreChangeUnderAHeldBackValueWins)
{
    TMultiImageButton *music = Key("NB_UNT_MSC");
    Select("NB_UNT_MSC");
    Wheel(music, false);
    Wheel(music, false); // held back: 34 shown, row 34 stored
    Queued();
    SetParam(*store, ParamId::MusicVolume, 0, 10, nullptr); // the device's state arrives
    EXPECT_EQ(music->B_iVal01(), 11);
    EXPECT_FALSE(window->Knobs().HoldsBack());
    clock.Advance(100);
    window->Knobs().SendHeldBack();
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(store->MusicVolume, 10);
}

TEST_F(KnobTest, AMutedChannelsKnobDoesNotMove)
{
    Key("BT_UNT_EFT_LGH")->setA_Button_Flip_Yn(true);
    Select("NB_UNT_EFT");
    Wheel(Key("NB_UNT_EFT"), false);
    EXPECT_EQ(Key("NB_UNT_EFT")->B_iVal01(), 36);
    EXPECT_EQ(store->EffectVolume, 35);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(KnobTest, TheVolumeLimitHoldsAMasterDown)
{
    store->VolLimitMax[0] = 5; // the microphone master may not pass 31
    Select("NB_UNT_MIC");
    Wheel(Key("NB_UNT_MIC"), true); // from 36: brought down to the limit
    EXPECT_EQ(Key("NB_UNT_MIC")->B_iVal01(), 31);
    EXPECT_EQ(store->MicVolume, 30);
    EXPECT_EQ(Queued(), MasterCommand("A9", 30));
    clock.Advance(100);
    Wheel(Key("NB_UNT_MIC"), true); // at the limit: nothing
    EXPECT_EQ(Key("NB_UNT_MIC")->B_iVal01(), 31);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(KnobTest, ADragAroundThePivotFollowsTheAngle)
{
    TMultiImageButton *fbc = Key("NB_UNT_FBC");
    // Press at the top (180 degrees) and move to the right (270): 21
    // positions over 280 degrees make Round(6.75) = 7 more.
    QTest::mousePress(fbc, Qt::LeftButton, {}, QPoint(45, 2));
    clock.Advance(100);
    QTest::mouseMove(fbc, QPoint(88, 45));
    QTest::mouseRelease(fbc, Qt::LeftButton, {}, QPoint(88, 45));
    EXPECT_EQ(fbc->B_iVal01(), 18);
    EXPECT_EQ(store->FbcRow, 17);
    EXPECT_EQ(Text("LB_LED_01"), u"FBC"_s);
    EXPECT_EQ(Text("LB_LED_02"), Scales::Fbc().Txt(17).trimmed());
    EXPECT_EQ(Queued(), (QStringList {u"A1 C0"_s + Scales::Fbc().Val2(17), u"A1 C1"_s + Scales::Fbc().Val(17)}));
}

TEST_F(KnobTest, ADragIntoTheBottomGapEndsIt)
{
    TMultiImageButton *mic = Key("NB_UNT_MIC");
    QTest::mousePress(mic, Qt::LeftButton, {}, QPoint(88, 45));
    clock.Advance(100);
    QTest::mouseMove(mic, QPoint(45, 88)); // straight below the pivot
    clock.Advance(100);
    QTest::mouseMove(mic, QPoint(2, 45)); // no longer dragging
    QTest::mouseRelease(mic, Qt::LeftButton, {}, QPoint(2, 45));
    EXPECT_EQ(store->MicVolume, 35);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(KnobTest, KnobsFollowTheStoreWhenTheDeviceChangesIt)
{
    SetParam(*store, ParamId::MusicVolume, 0, 10, nullptr);
    EXPECT_EQ(Key("NB_UNT_MSC")->B_iVal01(), 11);
    EXPECT_TRUE(ShowsFrame("NB_UNT_MSC", Knob_Top_Angle_Frame(KnobLook::General, 36, 11)));
    // After such a display one notch moves exactly one row.
    Select("NB_UNT_MSC");
    Wheel(Key("NB_UNT_MSC"), true);
    EXPECT_EQ(store->MusicVolume, 11);
    // The microphone input knob of the page follows its channel too.
    SetParam(*store, ParamId::InputGain, 1, 40, nullptr);
    EXPECT_EQ(Key("NB_MIC_INP")->B_iVal01(), 41);
}

TEST_F(KnobTest, TheUpgradeKeyOffersTheUpgradeChoice)
{
    Press(Key("BT_UNT_MEMU"));
    Press(Key("BT_ETC_SET"));
    QString shown;
    QTimer::singleShot(0, window.get(), [&shown] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = dialog->objectName();
            dialog->close();
        }
    });
    Press(Key("BT_UPGRADE"));
    EXPECT_EQ(shown, u"TFupg_msg"_s);
    EXPECT_TRUE(shownMessages.isEmpty()); // closed: nothing else follows
}

} // namespace
} // namespace zel::test
