// The row faders (dynamics, output limiter, effect mix), the compressor
// balls and the volume limit faders through real mouse events: LED lines,
// exact commands, where the handles and balls land, and that faders and
// balls follow each other through the store.
#include "controlfixture.h"

#include "controls/nearfind.h"
#include "controls/pixeltables.h"
#include "controls/scales.h"
#include "ui/controls/fadercontrol.h"
#include "ui/mainwindow/faderdesk.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include <functional>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

// Builds the command text in the form the cases compare with Queued(): "A1 ", then the register
// prefix, then the scale's code, so A1(u"E900"_s, code) reads "A1 E900" followed by the code.
QString A1(const QString &prefix, const QString &code)
{
    return u"A1 "_s + prefix + code;
}

// Returns a table's handle pixel for a row. The row must lie inside the table, because it is used
// directly as an index.
int Pixel(PixelTableId table, int row)
{
    return Pixel_Table(table)[std::size_t(row)];
}

// Adds two kinds of drag helper to ControlTest: horizontal faders moved to a row's pixel, and
// compressor balls moved to a corner position.
class FaderTest : public ControlTest
{
protected:
    // Drags a horizontal fader by its handle to the pixel of `row`.
    void DragTo(const char *name, PixelTableId table, int row, Qt::KeyboardModifiers mods = {})
    {
        TMultiImageButton *f = Key(name);
        // The press lands 27 pixels right of the handle's left edge, on the handle itself. The
        // target adds the same 27, so the handle's left edge ends at the row's pixel; the tests
        // check this with A_Picture01_X() == Pixel(table, row).
        const int from = f->A_Picture01_X() + 27;
        Drag(f, {{from, 20}, {Pixel(table, row) + 27, 20}}, mods);
    }

    // Moves a pressed compressor ball so that its top-left corner would be
    // at `target` in its panel.
    void BallTo(TMultiImageButton *ball, QPoint target)
    {
        // Each move comes 40 ms after the last on the test clock. The big-fader test below drops a
        // move that comes within 27 ms, so this spacing keeps such moves from being dropped.
        clock.Advance(40);
        // The point is in the ball's own coordinates, and the ball was taken at (28, 28). So
        // target + (28, 28) - pos() is where the pointer must be for the top-left corner to reach
        // target. Example: a ball at (281, 33) sent to (298, 53) gets a move at (45, 48).
        const QPoint at = target + QPoint(28, 28) - ball->pos();
        // The button is NoButton and the buttons are LeftButton, so the widget sees a drag with
        // the left button held.
        QMouseEvent move(QEvent::MouseMove, at, ball->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(ball, &move);
    }
    // Presses at (28, 28), the grab offset that BallTo assumes.
    void PressBall(TMultiImageButton *ball) { QTest::mousePress(ball, Qt::LeftButton, {}, {28, 28}); }
};

// One table row. setup changes the store before the faders are shown; row is where the handle
// goes; stored reads back the field that must equal row; commands is empty where nothing may be
// sent, as for RECORD.
struct FaderCase
{
    const char *what;
    const char *fader;
    PixelTableId table;
    std::function<void(ParameterStore &)> setup;
    int row;
    std::function<int(const ParameterStore &)> stored;
    QString led1;
    QString led2;
    QStringList commands;
    const char *label;
    QString labelText;
};

std::vector<FaderCase> FaderCases()
{
    using T = PixelTableId;
    // Attack text uses the scale's number with two decimals. The LED line adds "ms", but the
    // handle label does not.
    const auto attack = [](int row) { return QString::number(double(Scales::Attack().Num(row)), 'f', 2); };
    return {
        {"music ratio",
         "BT_MSC_FAD_RAT",
         T::Ratio,
         [](ParameterStore &) {},
         3,
         [](const ParameterStore &s) { return s.InChannel[0].CompRatio; },
         u"MUSIC RATIO"_s,
         Scales::Ratio().Txt(3).trimmed(),
         {A1(u"EA03"_s, Scales::Ratio().Val(3)), A1(u"EA04"_s, Scales::Ratio().Val(3))},
         "BT_ETC_MSC_FAD_02_LB_01",
         Scales::Ratio().Txt(3).trimmed()},
        {"microphone 2 attack alone",
         "BT_MIC_FAD_ATT",
         T::Attack,
         [](ParameterStore &s) {
             // With all-mic mode off and microphone 2 selected, the drag reaches only
             // InChannel[2]: one E701 command and "MIC 2 ATTACK". The default store makes
             // threshold and compressor gain go to all three microphones.
             s.P_bMIC_ALL_Mode_Yn = false;
             s.P_iMIC_Sel_No = 2;
         },
         10,
         [](const ParameterStore &s) { return s.InChannel[2].CompAttack; },
         u"MIC 2 ATTACK"_s,
         attack(10) + u"ms"_s,
         {A1(u"E701"_s, Scales::Attack().Val(10))},
         "BT_ETC_MIC_FAD_03_LB_01",
         attack(10)},
        {"all microphones threshold",
         "BT_MIC_FAD_THR",
         T::Threshold,
         [](ParameterStore &) {},
         30,
         [](const ParameterStore &s) { return s.InChannel[3].CompThreshold; },
         u"MIC ALL THRESHOLD"_s,
         Scales::Thr().Txt(30).trimmed() + u"dB"_s,
         {A1(u"E900"_s, Scales::Thr().Val(30)), A1(u"E901"_s, Scales::Thr().Val(30)),
          A1(u"E902"_s, Scales::Thr().Val(30))},
         "BT_ETC_MIC_FAD_01_LB_01",
         Scales::Thr().Txt(30).trimmed()},
        {"music release",
         "BT_MSC_FAD_REL",
         T::Release,
         [](ParameterStore &) {},
         50,
         [](const ParameterStore &s) { return s.InChannel[0].CompRelease; },
         u"MUSIC RELEASE"_s,
         Scales::Release().Txt(50).trimmed() + u"s"_s,
         {A1(u"E803"_s, Scales::Release().Val(50)), A1(u"E804"_s, Scales::Release().Val(50))},
         "BT_ETC_MSC_FAD_04_LB_01",
         Scales::Release().Txt(50).trimmed()},
        {"microphone compressor gain",
         "BT_MIC_FAD_COM",
         T::CompGain,
         [](ParameterStore &) {},
         30,
         [](const ParameterStore &s) { return s.InChannel[1].CompGain; },
         u"MIC ALL COMP GAIN"_s,
         Scales::CompGain().Txt(30).trimmed() + u"dB"_s,
         {A1(u"EB00"_s, Scales::CompGain().Val(30)), A1(u"EB01"_s, Scales::CompGain().Val(30)),
          A1(u"EB02"_s, Scales::CompGain().Val(30))},
         "BT_ETC_MIC_FAD_05_LB_01",
         Scales::CompGain().Txt(30).trimmed()},
        {"main limiter threshold",
         "BT_OUT_FAD_THR",
         T::Threshold,
         [](ParameterStore &) {},
         10,
         [](const ParameterStore &s) { return s.OutChannel[1].LimiterThreshold; },
         u"OUT MAIN"_s,
         u"THRESHOLD : "_s + Scales::Thr().Txt(10).trimmed() + u"dB"_s,
         {A1(u"8600"_s, Scales::Thr().Val(10)), A1(u"8601"_s, Scales::Thr().Val(10))},
         "BT_OUT_FAD_THR_LB_01",
         Scales::Thr().Txt(10).trimmed()},
        {"center limiter attack",
         "BT_OUT_FAD_ATT",
         T::Attack,
         [](ParameterStore &s) { s.P_iOUT_SEL = 2; },
         40,
         [](const ParameterStore &s) { return s.OutChannel[2].LimiterAttack; },
         u"OUT CENTER"_s,
         u"ATTACK : "_s + attack(40) + u"ms"_s,
         {A1(u"9004"_s, Scales::Attack().Val(40))},
         "BT_OUT_FAD_ATT_LB_01",
         attack(40)},
        {"record limiter stores but sends nothing",
         "BT_OUT_FAD_REL",
         T::Release,
         [](ParameterStore &s) { s.P_iOUT_SEL = 5; },
         10,
         [](const ParameterStore &s) { return s.OutChannel[5].LimiterRelease; },
         u"OUT RECORD"_s,
         u"RELEASE : "_s + Scales::Release().Txt(10).trimmed() + u"s"_s,
         {},
         "BT_OUT_FAD_REL_LB_01",
         Scales::Release().Txt(10).trimmed()},
        {"echo to reverb",
         "BT_EFT_FAD_ETR",
         T::EchoToReverb,
         [](ParameterStore &) {},
         40,
         [](const ParameterStore &s) { return s.EchoRevSend; },
         u"EFFECT ECHO TO REVERB"_s,
         u"40%"_s,
         {A1(u"CE"_s, Scales::Pct().Val(40))},
         "BT_EFT_FAD_ETR_LB_01",
         u"40"_s},
        {"echo and reverb balance",
         "BT_EFT_FAD_RAT",
         T::EchoRevBalance,
         [](ParameterStore &) {},
         30,
         [](const ParameterStore &s) { return s.FxBalance; },
         u"EFFECT RATIO TO ECHO"_s,
         u"ECHO:"_s + Scales::PctRev().Txt(30).trimmed() + u"% - REVERB:"_s + Scales::Pct().Txt(30).trimmed() + u"%"_s,
         {A1(u"BF"_s, Scales::Pct().Val(30))},
         "BT_EFT_FAD_RAT_LB_02",
         Scales::Pct().Txt(30).trimmed()},
    };
}

TEST_F(FaderTest, EveryFaderWritesItsLabelLedLinesAndCommands)
{
    for (const FaderCase &c : FaderCases()) {
        SCOPED_TRACE(c.what);
        // Each case calls Create() before its setup, so the setup applies to the window the case
        // then checks.
        Create();
        c.setup(*store);
        // ShowAll runs after setup, so the faders are drawn for the selection that setup chose,
        // such as output channel 2 or 5.
        window->Faders().ShowAll();
        // Empties the queue, so the check below sees only the drag's commands.
        Queued();
        DragTo(c.fader, c.table, c.row);
        EXPECT_EQ(c.stored(*store), c.row);
        // The handle snaps to the row's exact pixel, not to where the pointer let go.
        EXPECT_EQ(Key(c.fader)->A_Picture01_X(), Pixel(c.table, c.row));
        EXPECT_EQ(Led1(), c.led1);
        EXPECT_EQ(Led2(), c.led2);
        EXPECT_EQ(Queued(), c.commands);
        EXPECT_EQ(Text(c.label), c.labelText);
    }
}

TEST_F(FaderTest, AMoveWithinOneRowLeavesTheHandleAndCrossingSnapsIt)
{
    TMultiImageButton *f = Key("BT_MIC_FAD_RAT");
    const int row0 = Pixel(PixelTableId::Ratio, 0);
    const int row1 = Pixel(PixelTableId::Ratio, 1);
    // Still nearer row 0, then nearer row 1.
    const int inside = row0 + (row1 - row0) / 2 - 1;
    // Example: with rows at 10 and 20, inside is 10 + 5 - 1 = 14, still nearer row 0. The second
    // drag ends at 19, which is nearer row 1.
    Drag(f, {{row0 + 27, 20}, {inside + 27, 20}});
    EXPECT_EQ(f->A_Picture01_X(), row0);
    EXPECT_TRUE(Queued().isEmpty());
    Drag(f, {{row0 + 27, 20}, {row1 - 1 + 27, 20}});
    EXPECT_EQ(f->A_Picture01_X(), row1);
    EXPECT_EQ(store->InChannel[1].CompRatio, 1);
    // Three commands, one for each microphone register, as in the all-mics cases.
    EXPECT_EQ(Queued().size(), 3);
}

TEST_F(FaderTest, ShiftMovesOneRowAndADoubleClickReturnsToTheStart)
{
    DragTo("BT_MIC_FAD_THR", PixelTableId::Threshold, 40, Qt::ShiftModifier);
    EXPECT_EQ(store->InChannel[1].CompThreshold, 23); // start 22, one row
    Queued();
    // The double-click is made on the handle where the Shift drag left it (row 23). It brings back
    // row 22 and sends the three microphone commands again.
    QTest::mouseDClick(Key("BT_MIC_FAD_THR"), Qt::LeftButton, {}, {Pixel(PixelTableId::Threshold, 23) + 27, 20});
    EXPECT_EQ(store->InChannel[1].CompThreshold, 22);
    EXPECT_EQ(Key("BT_MIC_FAD_THR")->A_Picture01_X(), Pixel(PixelTableId::Threshold, 22));
    const QStringList sent = Queued();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.first(), A1(u"E900"_s, Scales::Thr().Val(22)));
}

TEST_F(FaderTest, KeysAndAScreenReaderMoveAFaderAsADragDoes)
{
    TMultiImageButton *f = Key("BT_MIC_FAD_THR");
    // Sends only a KeyPress, with no release. That is enough for each key below to move one step.
    const auto type = [f](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(f, &press);
    };
    f->setFocus(Qt::TabFocusReason);
    Queued();
    type(Qt::Key_Right); // start 22
    EXPECT_EQ(store->InChannel[1].CompThreshold, 23);
    EXPECT_EQ(f->A_Picture01_X(), Pixel(PixelTableId::Threshold, 23));
    EXPECT_EQ(Queued().first(), A1(u"E900"_s, Scales::Thr().Val(23)));
    // From 23, PageDown goes ten rows to 13, Home goes to row 0, and Delete returns to the start
    // row 22, the same row the double-click gives.
    type(Qt::Key_PageDown);
    EXPECT_EQ(store->InChannel[1].CompThreshold, 13);
    type(Qt::Key_Home);
    EXPECT_EQ(store->InChannel[1].CompThreshold, 0);
    type(Qt::Key_Delete);
    EXPECT_EQ(store->InChannel[1].CompThreshold, 22);
    // Empties the keyboard commands, so the accessibility check sees only what setCurrentValue
    // sends.
    Queued();

    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(f);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), u"Microphone 1 threshold"_s);
    EXPECT_EQ(slider->text(QAccessible::Value), Scales::Thr().Txt(22).trimmed() + u"dB"_s);
    ASSERT_NE(slider->valueInterface(), nullptr);
    // The value is the row number itself. It takes the drag's path: store, command and LED line.
    slider->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(store->InChannel[1].CompThreshold, 30);
    EXPECT_EQ(Queued().first(), A1(u"E900"_s, Scales::Thr().Val(30)));
    EXPECT_EQ(Led1(), u"MIC ALL THRESHOLD"_s);
}

TEST_F(FaderTest, ABigFaderFollowsTheHandAndHandsOnAMoveOncePer27ms)
{
    // A big fader is built on a new button inside PN_MIC_PQS and registered with AddBig. The
    // callback records each position the desk hands on, so the thinning can be checked.
    auto *button = new TMultiImageButton(Ctl(u"PN_MIC_PQS"_s));
    button->setObjectName(u"BT_ETC_MIC_FAD"_s);
    auto *fader = new FaderControl(button, window->Pictures(), FaderControl::Family::Big);
    QList<int> moves;
    window->Faders().AddBig(fader, [&moves](FaderControl &, int p) { moves.append(p); });
    // Pressed 37 pixels below the handle's top, so the handle's top then follows the pointer's y
    // minus 37.
    QTest::mousePress(button, Qt::LeftButton, {}, {22, 37});
    EXPECT_TRUE(store->P_bSel_Fader);
    // While the fader is held, its button shows the held picture; release restores it.
    EXPECT_FALSE(button->A_Picture01_Yn()); // held look
    struct Step
    {
        int y;
        int advanceMs;
        int handle;
    };
    // The handle keeps the spot it was taken by (37 pixels below its top)
    // and stays on its track.
    for (const Step s : {Step {100, 30, 63}, Step {110, 10, 73}, Step {290, 20, 220}, Step {400, 40, 220}}) {
        clock.Advance(s.advanceMs);
        QMouseEvent move(QEvent::MouseMove, QPoint(22, s.y), button->mapToGlobal(QPoint(22, s.y)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(button, &move);
        EXPECT_EQ(fader->Position(), s.handle) << s.y;
    }
    // The second came within 27 ms; the last lay past the press area.
    EXPECT_EQ(moves, (QList<int> {63, 220}));
    QTest::mouseRelease(button, Qt::LeftButton, {}, {22, 400});
    // Release clears P_bSel_Fader, which the press set.
    EXPECT_FALSE(store->P_bSel_Fader);
    EXPECT_TRUE(button->A_Picture01_Yn());
}

// ---- Compressor balls ------------------------------------------------------------

TEST_F(FaderTest, AThresholdFaderMovesTheBallsAndTheCurve)
{
    DragTo("BT_MIC_FAD_THR", PixelTableId::Threshold, 41);
    // Row 41 sits at (169, 15) of the curve; ratio 1/1 lifts the end ball
    // to the top.
    EXPECT_EQ(Key("BT_MIC_COM_BAL_01")->pos(), QPoint(281, 33));
    EXPECT_EQ(Key("BT_MIC_COM_BAL_02")->pos(), QPoint(298, 18));
    DragTo("BT_MIC_FAD_RAT", PixelTableId::Ratio, 2); // slope 0.5
    // Half the 15-pixel rise is 7.5. std::nearbyint in the default rounding mode rounds it to the
    // even 8, so the end ball is expected at y 25.
    EXPECT_EQ(Key("BT_MIC_COM_BAL_02")->y(), 33 - int(std::nearbyint((33 - 18) * 0.5)));
}

TEST_F(FaderTest, TheRatioBallBelowTheThresholdFlattensTheCurveAndMovesItsFader)
{
    TMultiImageButton *ratio = Key("BT_MIC_COM_BAL_02");
    const int thresholdTop = Key("BT_MIC_COM_BAL_01")->y();
    Queued();
    PressBall(ratio);
    // The target is 20 pixels below the threshold ball. The ratio goes to its last row shown here,
    // 7 ("1/128"), and the ball is held at the threshold's height, giving a flat curve.
    BallTo(ratio, {298, thresholdTop + 20});
    QTest::mouseRelease(ratio, Qt::LeftButton, {}, {28, 28});
    EXPECT_EQ(store->InChannel[1].CompRatio, 7);
    EXPECT_EQ(ratio->y(), thresholdTop);
    EXPECT_EQ(Led1(), u"MIC ALL RATIO"_s);
    EXPECT_EQ(Led2(), u"1/128"_s);
    EXPECT_EQ(Queued(), (QStringList {A1(u"EA00"_s, u"7F"_s), A1(u"EA01"_s, u"7F"_s), A1(u"EA02"_s, u"7F"_s)}));
    // The ratio fader follows the ball through the store, reaching row 7's pixel.
    EXPECT_EQ(Key("BT_MIC_FAD_RAT")->A_Picture01_X(), Pixel(PixelTableId::Ratio, 7));
    EXPECT_EQ(Text("BT_ETC_MIC_FAD_02_LB_01"), u"1/128"_s);
}

TEST_F(FaderTest, TheThresholdBallStopsAtZeroDbAndResendsWithinAStep)
{
    TMultiImageButton *ball = Key("BT_MIC_COM_BAL_01");
    Queued();
    PressBall(ball);
    BallTo(ball, {290, 40});
    // The first move sets the ball on the line. The second clamps to row 42 while the ball keeps x
    // 290.
    BallTo(ball, {400, 0}); // past the right edge: the last row, the last column inside
    EXPECT_EQ(store->InChannel[1].CompThreshold, 42);
    EXPECT_EQ(ball->x(), 290);
    EXPECT_EQ(Led2(), Scales::Thr().Txt(42).trimmed() + u"dB"_s);
    EXPECT_EQ(Key("BT_MIC_FAD_THR")->A_Picture01_X(), Pixel(PixelTableId::Threshold, 42));
    Queued();
    // A pixel along the line: the ball slides, the row stays and is sent again.
    const QPoint at = ball->pos();
    // One pixel along the line moves the ball to x 291. The row stays 42, but the command is
    // queued again.
    BallTo(ball, at + QPoint(1, -1));
    EXPECT_EQ(ball->x(), 291);
    BallTo(ball, at + QPoint(2, -2));
    QTest::mouseRelease(ball, Qt::LeftButton, {}, {28, 28});
    const QString code = A1(u"E900"_s, Scales::Thr().Val(42));
    const QStringList sent = Queued();
    // Two moves, each sending three microphone commands, make six. The first of each triple,
    // indices 0 and 3, carries the same row 42 code.
    ASSERT_EQ(sent.size(), 6);
    EXPECT_EQ(sent[0], code);
    EXPECT_EQ(sent[3], code);
}

TEST_F(FaderTest, MusicAndLimiterBallsSendTheirOwnChannels)
{
    struct Case
    {
        const char *ball;
        int out;
        QStringList prefixes; // of the commands
    };
    for (const Case &c :
         {Case {"BT_MSC_COM_BAL_01", 1, {u"A1 E903"_s, u"A1 E904"_s}},
          Case {"BT_OUT_COM_BAL_01", 1, {u"A1 8600"_s, u"A1 8601"_s}}, Case {"BT_OUT_COM_BAL_01", 5, {}}}) {
        SCOPED_TRACE(c.ball);
        Create();
        store->P_iOUT_SEL = c.out;
        window->Faders().ShowAll();
        TMultiImageButton *ball = Key(c.ball);
        Queued();
        PressBall(ball);
        BallTo(ball, {150, 100});
        QStringList prefixes;
        for (const QString &cmd : Queued())
            prefixes.append(cmd.left(7));
        EXPECT_EQ(prefixes, c.prefixes);
    }
}

// ---- Volume limits ------------------------------------------------------------------

class LimitTest : public FaderTest
{
protected:
    // The volume-limit table's pixel for a row.
    int P(int row) const { return Pixel(PixelTableId::VolumeLimit, row); }
    // The limit handle dragged so that it stands for `row`.
    void DragMax(const char *fader, int row)
    {
        // The maximum handle runs opposite to the table, so its target is q = 246 - P(row). The
        // press starts 4 pixels below A_Picture04_Y(), and the drag ends at q + 7.
        const int q = 246 - P(row);
        Drag(Key(fader), {{24, Key(fader)->A_Picture04_Y() + 4}, {24, q + 7}});
    }
    // The store fields are set directly, so the page redraws only once VolumeLimits is notified.
    void ShowLimits() { store->Observers.Notify(StoreItem::VolumeLimits); }
};

TEST_F(LimitTest, TheSurroundMaximumIsSentEvenWhenTheSubwooferHasTheSameValue)
{
    store->VolLimitStart[5] = 35; // power-on volume at the bottom
    // Limits are stored as 35 minus the row: row 29 gives 6, and the start value 35 is row 0.
    store->VolLimitMax[4] = 35 - 29; // the subwoofer's maximum already -6 dB
    store->OutChannel[4].Volume = 20;
    ShowLimits();
    Queued();
    DragMax("BT_ETC_SET_SUR", 29);
    EXPECT_EQ(store->VolLimitMax[5], 35 - 29);
    EXPECT_EQ(Led1(), u"SYSTEM SURROUND VOL"_s);
    EXPECT_EQ(Led2(), u"MAX : "_s + Scales::Vol().Txt(29).trimmed());
    EXPECT_EQ(Queued(), QStringList {u"F1 VOL SURROUND MAX "_s + Scales::Vol().Val(29)});
    EXPECT_EQ(Text("BT_ETC_SET_SUR_LB_01"), Scales::Vol().Txt(29).trimmed());
    // The limit bar's height is 246 - P(29) - 6.
    EXPECT_EQ(Ctl(u"BT_ETC_SET_SUR_LMT"_s)->height(), 246 - P(29) - 6);
}

TEST_F(LimitTest, TheMaximumStaysAboveMinus12DbAndAboveTheMasterVolume)
{
    store->VolLimitStart[0] = 35;
    store->MicVolume = 30; // -5 dB
    ShowLimits();
    Queued();
    // MicVolume 30 lies above row 29, so the maximum is refused and stays 0. The drag past 92 is
    // refused too, and neither one queues a command.
    DragMax("BT_ETC_SET_MIC", 29); // -6 dB: below the master
    EXPECT_EQ(store->VolLimitMax[0], 0);
    Drag(Key("BT_ETC_SET_MIC"), {{24, Key("BT_ETC_SET_MIC")->A_Picture04_Y() + 4}, {24, 93 + 7}}); // past 92
    EXPECT_EQ(store->VolLimitMax[0], 0);
    EXPECT_TRUE(Queued().isEmpty());
    DragMax("BT_ETC_SET_MIC", 31);
    // Row 31 is accepted and stored as 35 - 31 = 4.
    EXPECT_EQ(store->VolLimitMax[0], 4);
    EXPECT_EQ(Queued(), QStringList {u"F1 VOL MIC MAX "_s + Scales::Vol().Val(31)});
    // The master knob now stops at the new maximum.
    Select(Key("NB_UNT_MIC"));
    Wheel(Key("NB_UNT_MIC"), true);
    Wheel(Key("NB_UNT_MIC"), true);
    // B_iVal01 is the row plus 1. From 30, two notches up stop at row 31, the new maximum, which
    // shows as 32.
    EXPECT_EQ(Key("NB_UNT_MIC")->B_iVal01(), 32);
}

TEST_F(LimitTest, APowerOnDragToTheBottomStoresMinusInfinity)
{
    TMultiImageButton *f = Key("BT_ETC_SET_MIC");
    Queued();
    Drag(f, {{24, 60}, {24, 228 + 27}});
    // At the bottom the start handle sits at y 228, and the row is 0 (stored 35). That row shows
    // as -Inf and is sent with its own code.
    EXPECT_EQ(store->VolLimitStart[0], 35);
    EXPECT_EQ(f->A_Picture01_Y(), 228);
    EXPECT_EQ(Led1(), u"SYSTEM MIC VOL"_s);
    EXPECT_EQ(Led2(), u"START : -Inf"_s);
    EXPECT_EQ(Queued(), QStringList {u"F1 VOL MIC START 00F000"_s});
    EXPECT_EQ(Text("BT_ETC_SET_MIC_LB_02"), u"-Inf"_s);
}

TEST_F(LimitTest, ShiftMovesAPowerOnVolumeOneRowAtATime)
{
    store->VolLimitStart[1] = 10; // row 25
    ShowLimits();
    TMultiImageButton *f = Key("BT_ETC_SET_EFF");
    Queued();
    // Even though the Shift drag goes to the bottom, the start moves one row: stored 10 becomes
    // 11, which is row 25 becoming row 24. The handle sits at P(11) - 9.
    Drag(f, {{24, f->A_Picture01_Y() + 27}, {24, 228 + 27}}, Qt::ShiftModifier);
    EXPECT_EQ(store->VolLimitStart[1], 11);
    EXPECT_EQ(f->A_Picture01_Y(), P(11) - 9);
    EXPECT_EQ(Queued(), QStringList {u"F1 VOL EFFECT START "_s + Scales::Vol().Val(24)});
}

TEST_F(LimitTest, TheDisplayPlacesBothHandlesLabelsAndLinesFromTheStore)
{
    store->VolLimitMax[2] = 10;
    store->VolLimitStart[2] = 20;
    ShowLimits();
    TMultiImageButton *f = Key("BT_ETC_SET_MSC");
    // The maximum handle sits 9 pixels below its row's pixel and the start handle 9 above. The
    // limit value is P(max) + 7, and the labels show rows 35 - 10 and 35 - 20.
    EXPECT_EQ(f->A_Picture04_Y(), P(10) + 9);
    EXPECT_EQ(f->A_Picture01_Y(), P(20) - 9);
    EXPECT_EQ(f->Fader_Limit_Value(), P(10) + 7);
    EXPECT_EQ(Text("BT_ETC_SET_MSC_LB_01"), Scales::Vol().Txt(25).trimmed());
    EXPECT_EQ(Text("BT_ETC_SET_MSC_LB_02"), Scales::Vol().Txt(15).trimmed());
    EXPECT_EQ(Ctl(u"BT_ETC_SET_MSC_LMT"_s)->height(), P(10) + 9 - 6);
    // The FAD widget's y is the start handle's y plus the button's y plus 20.
    EXPECT_EQ(Ctl(u"BT_ETC_SET_MSC_FAD"_s)->y(), P(20) - 9 + f->y() + 20);
}

} // namespace
} // namespace zel::test
