// The knobs of every page through real wheel and mouse events: each knob's
// LED lines and exact commands under the selections that change them (page,
// ALL/EACH, microphone, output, echo tap, echo or reverb), the knobs that
// send on every call or not at all, the output volume limits, and the
// double-click reset, Shift fine adjust and hover tip.
#include "controlfixture.h"

#include "controls/scales.h"
#include "sections/knobjobs.h"
#include "ui/mainwindow/knobdesk.h"

#include <QHelpEvent>

#include <cmath>
#include <functional>
#include <numbers>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

// One wheel-notch scenario. `setup` applies the selections and the row before the notch, and `up`
// picks the wheel direction. `row`, `led1`, `led2` and `commands` are what the store, the two LED
// lines and the command queue must hold afterwards.
struct KnobCase
{
    const char *what;
    const char *knob;
    std::function<void(ParameterStore &)> setup; // selections and the row before
    bool up;
    // Reads back the one store field this knob is expected to write, so each case checks the right
    // channel, tap or effect rather than whichever field happens to change.
    std::function<int(const ParameterStore &)> stored;
    int row; // stored after the notch
    QString led1;
    QString led2;
    // Expected commands in queue order. An empty list means the knob sends nothing, and the
    // knob-position check in the test is then skipped.
    QStringList commands;
};

// Builds one expected command: "A1 ", then the address prefix, then the value code, with no
// separators. For example, A1("C8", "7F") gives "A1 C87F".
QString A1(const QString &prefix, const QString &code)
{
    return u"A1 "_s + prefix + code;
}

// The volume scale's command code for a row. Output and microphone volume cases share it.
QString Vol(int row)
{
    return Scales::Vol().Val(row);
}

// Puts the microphone page in EACH mode with one microphone chosen. The input and gate knobs then
// write only that channel and send one command instead of one per microphone.
void MicEach(ParameterStore &s, int mic)
{
    s.P_bMIC_ALL_Mode_Yn = false;
    s.P_iMIC_Sel_No = mic;
}

// The hover test shows the input knob starting at row 60, so one notch down gives 59 and up gives
// 61. ALL mode sends three commands (8000 to 8002), EACH mode one, and the music page two. Volume
// cases end at row 34, which shows -1dB because row 35 is 0 dB (see the double-click test). The
// low damp case expects the store, the idle LED lines and the queue to stay as they were. The tap
// pan sends left with the reversed percent scale and right with the plain one, so row 1 reads
// L:99% - R:1%.
std::vector<KnobCase> Cases()
{
    // Scales used by several cases, held by reference for the whole table.
    const Scale &in = Scales::InGain();
    const Scale &gate = Scales::Gate();
    const Scale &pct = Scales::Pct();
    const Scale &delay = Scales::OutDelay();
    return {
        {"input, all microphones",
         "NB_MIC_INP",
         [](ParameterStore &) {},
         false,
         [](const ParameterStore &s) { return s.InChannel[1].Input; },
         59,
         u"MIC ALL : INPUT"_s,
         in.Txt(59).trimmed() + u"dB"_s,
         {A1(u"8000"_s, in.Val(59)), A1(u"8001"_s, in.Val(59)), A1(u"8002"_s, in.Val(59))}},
        {"input, microphone 2 alone",
         "NB_MIC_INP",
         [](ParameterStore &s) { MicEach(s, 2); },
         true,
         [](const ParameterStore &s) { return s.InChannel[2].Input; },
         61,
         u"MIC 02 : INPUT"_s,
         in.Txt(61).trimmed() + u"dB"_s,
         {A1(u"8001"_s, in.Val(61))}},
        {"input, music page",
         "NB_MIC_INP",
         [](ParameterStore &s) { s.P_eMain_Mode = MainMode::Music; },
         false,
         [](const ParameterStore &s) { return s.InChannel[0].Input; },
         59,
         u"MUSIC INPUT"_s,
         in.Txt(59).trimmed() + u"dB"_s,
         {A1(u"8003"_s, in.Val(59)), A1(u"8004"_s, in.Val(59))}},
        {"microphone gate, microphone 3",
         "NB_MIC_GAT",
         [](ParameterStore &s) { MicEach(s, 3); },
         true,
         [](const ParameterStore &s) { return s.InChannel[3].Gate; },
         1,
         u"MIC 03 : NOISE GATE"_s,
         gate.Txt(1).trimmed() + u"dB"_s,
         {A1(u"8102"_s, gate.Val(1))}},
        {"music gate",
         "NB_MSC_GAT",
         [](ParameterStore &) {},
         true,
         [](const ParameterStore &s) { return s.InChannel[0].Gate; },
         1,
         u"MUSIC : NOISE GATE"_s,
         gate.Txt(1).trimmed() + u"dB"_s,
         {A1(u"8103"_s, gate.Val(1)), A1(u"8104"_s, gate.Val(1))}},
        {"echo level to its top",
         "NB_EFT_LVL",
         [](ParameterStore &s) { s.Echo.Level = 99; },
         true,
         [](const ParameterStore &s) { return s.Echo.Level; },
         100,
         u"ECHO LEVEL"_s,
         u"100%"_s,
         {A1(u"C8"_s, u"7F"_s)}},
        {"reverb level",
         "NB_EFT_LVL",
         [](ParameterStore &s) { s.P_eECH_REV = EffectMode::Reverb; },
         true,
         [](const ParameterStore &s) { return s.Reverb.Level; },
         51,
         u"REVERB LEVEL"_s,
         pct.Txt(51).trimmed() + u"%"_s,
         {A1(u"B7"_s, pct.Val(51))}},
        {"reverb pre-delay",
         "NB_EFT_DLY",
         [](ParameterStore &s) { s.P_eECH_REV = EffectMode::Reverb; },
         false,
         [](const ParameterStore &s) { return s.Reverb.Delay; },
         8,
         u"REVERB DELEY"_s,
         Scales::RevDelay().Txt(8).trimmed() + u"ms"_s,
         {A1(u"BE"_s, Scales::RevDelay().Val(8))}},
        {"reverb time",
         "NB_EFT_FDB",
         [](ParameterStore &s) { s.P_eECH_REV = EffectMode::Reverb; },
         false,
         [](const ParameterStore &s) { return s.Reverb.Decay; },
         30,
         u"REVERB TIME"_s,
         Scales::RevTime().Txt(30).trimmed() + u"s"_s,
         {A1(u"BA"_s, Scales::RevTime().Val(30))}},
        {"echo feedback",
         "NB_EFT_FDB",
         [](ParameterStore &) {},
         false,
         [](const ParameterStore &s) { return s.Echo.Decay; },
         84,
         u"ECHO FEEDBACK"_s,
         pct.Txt(84).trimmed() + u"%"_s,
         {A1(u"CA"_s, pct.Val(84))}},
        {"echo phase turned",
         "NB_EFT_PHS",
         [](ParameterStore &) {},
         true,
         [](const ParameterStore &s) { return s.Echo.Phase; },
         1,
         u"ECHO PHASE"_s,
         u"180Angle"_s,
         {A1(u"CF00"_s, u"01"_s), A1(u"CF01"_s, u"01"_s)}},
        {"reverb phase turned",
         "NB_EFT_PHS",
         [](ParameterStore &s) { s.P_eECH_REV = EffectMode::Reverb; },
         true,
         [](const ParameterStore &s) { return s.Reverb.Phase; },
         1,
         u"REVERB PHASE"_s,
         u"180Angle"_s,
         {A1(u"CF02"_s, u"01"_s), A1(u"CF03"_s, u"01"_s)}},
        {"low damp of the reverb does nothing",
         "NB_EFT_LDP",
         [](ParameterStore &s) { s.P_eECH_REV = EffectMode::Reverb; },
         true,
         [](const ParameterStore &s) { return s.EchoLDamp; },
         33,
         u"QK MEDIA"_s,
         u"ZEL-100"_s,
         {}},
        {"tap 2 time",
         "NB_EFT_TIM",
         [](ParameterStore &s) { s.P_iECH_TAB = 2; },
         false,
         [](const ParameterStore &s) { return s.EchoTapTime[2]; },
         75,
         u"ECHO TAP(2nd) TIME"_s,
         Scales::TapTime().Txt(75).trimmed() + u"ms"_s,
         {A1(u"CD01"_s, Scales::TapTime().Val(75))}},
        {"tap 3 pan",
         "NB_EFT_PAN",
         [](ParameterStore &s) { s.P_iECH_TAB = 3; },
         true,
         [](const ParameterStore &s) { return s.EchoTapPan[3]; },
         1,
         u"ECHO TAP(3rd) PAN"_s,
         u"L:99% - R:1%"_s,
         {A1(u"CC0200"_s, Scales::PctRev().Val(1)), A1(u"CC0201"_s, pct.Val(1))}},
        {"main volume",
         "NB_OUT_VOL",
         [](ParameterStore &) {},
         false,
         [](const ParameterStore &s) { return s.OutChannel[1].Volume; },
         34,
         u"MAIN OUT"_s,
         u"VOLUME : -1dB"_s,
         {A1(u"88"_s, Vol(34))}},
        {"record volume",
         "NB_OUT_VOL",
         [](ParameterStore &s) { s.P_iOUT_SEL = 5; },
         false,
         [](const ParameterStore &s) { return s.OutChannel[5].Volume; },
         34,
         u"RECORD OUT"_s,
         u"VOLUME : -1dB"_s,
         {A1(u"84"_s, Vol(34))}},
        {"surround microphone left",
         "NB_OUT_MIC",
         [](ParameterStore &s) { s.P_iOUT_SEL = 4; },
         false,
         [](const ParameterStore &s) { return s.OutChannel[4].MicL; },
         34,
         u"SURROUND OUT"_s,
         u"MIC LEFT : -1dB"_s,
         {A1(u"A302"_s, Vol(34))}},
        {"center microphone",
         "NB_OUT_MIC",
         [](ParameterStore &s) { s.P_iOUT_SEL = 2; },
         false,
         [](const ParameterStore &s) { return s.OutChannel[2].MicL; },
         34,
         u"CENTER OUT"_s,
         u"MIC : -1dB"_s,
         {A1(u"A304"_s, Vol(34))}},
        {"record music feeds both sides",
         "NB_OUT_MSC",
         [](ParameterStore &s) { s.P_iOUT_SEL = 5; },
         false,
         [](const ParameterStore &s) { return s.OutChannel[5].MusicL; },
         34,
         u"RECORD OUT"_s,
         u"MUSIC : -1dB"_s,
         {A1(u"A40006"_s, Vol(34)), A1(u"A40107"_s, Vol(34))}},
        {"main effect right",
         "NB_OUT_EFT_R",
         [](ParameterStore &) {},
         false,
         [](const ParameterStore &s) { return s.OutChannel[1].FxR; },
         34,
         u"MAIN OUT"_s,
         u"EFFECT RIGHT : -1dB"_s,
         {A1(u"A50101"_s, Vol(34))}},
        {"main delay left",
         "NB_OUT_DLY",
         [](ParameterStore &) {},
         true,
         [](const ParameterStore &s) { return s.OutChannel[1].DelayL; },
         1,
         u"MAIN OUT"_s,
         u"DELAY TIME LEFT : "_s + QString::number(double(delay.Num(1)), 'f', 1) + u"ms"_s,
         {A1(u"A000"_s, delay.Val(1))}},
        {"surround delay right",
         "NB_OUT_DLY_R",
         [](ParameterStore &s) { s.P_iOUT_SEL = 4; },
         true,
         [](const ParameterStore &s) { return s.OutChannel[4].DelayR; },
         1,
         u"SURROUND OUT"_s,
         u"DELAY TIME RIGHT : "_s + QString::number(double(delay.Num(1)), 'f', 1) + u"ms"_s,
         {A1(u"A003"_s, delay.Val(1))}},
        {"subwoofer phase",
         "NB_OUT_PHA",
         [](ParameterStore &s) { s.P_iOUT_SEL = 3; },
         true,
         [](const ParameterStore &s) { return s.OutChannel[3].Phase; },
         1,
         u"SUBWOOFER OUT"_s,
         u"PHASE : 180Angle"_s,
         {A1(u"A205"_s, u"01"_s)}},
    };
}

class PageKnobTest : public ControlTest
{
protected:
    // The display convention: after any display routine, the knob shows
    // its stored row + 1.
    void Show(const std::function<void(ParameterStore &)> &setup)
    {
        // The setup runs before ShowAll, so the knobs re-read rows and ranges for the new
        // selections. Without ShowAll a knob would keep showing the previous selection's row.
        setup(*store);
        window->Knobs().ShowAll();
    }
};

TEST_F(PageKnobTest, EveryKnobWritesItsLedLinesAndSendsItsCommands)
{
    // Each case gets a fresh window and store from Create, so the selections of one case never
    // leak into the next.
    for (const KnobCase &c : Cases()) {
        SCOPED_TRACE(c.what);
        Create();
        Show(c.setup);
        TMultiImageButton *knob = Key(c.knob);
        ASSERT_NE(knob, nullptr);
        // The knob position before the notch; by the display convention it is the stored row + 1.
        const int before = knob->B_iVal01();
        // The knob is selected first so the wheel event is taken as a turn of this knob.
        Select(knob);
        // Drains whatever Show and Select queued, so the comparison below sees only the notch's
        // commands.
        Queued();
        Wheel(knob, c.up);
        EXPECT_EQ(c.stored(*store), c.row);
        EXPECT_EQ(Led1(), c.led1);
        EXPECT_EQ(Led2(), c.led2);
        EXPECT_EQ(Queued(), c.commands);
        // A knob that sends nothing also does not move, so the one-row step is checked only where
        // commands are expected.
        if (!c.commands.isEmpty()) {
            EXPECT_EQ(knob->B_iVal01(), before + (c.up ? 1 : -1)); // one notch, one row
        }
    }
}

TEST_F(PageKnobTest, TheInputKnobResendsOnTheMicrophonePageButNotOnTheMusicPage)
{
    struct Case
    {
        MainMode page;
        int sends;
    };
    // In the default ALL mode, the microphone page resends the unchanged row to all three
    // microphones. The music page sends nothing when the row is the same.
    for (const Case c : {Case {MainMode::Mic, 3}, Case {MainMode::Music, 0}}) {
        Create();
        Show([&](ParameterStore &s) { s.P_eMain_Mode = c.page; });
        TMultiImageButton *knob = Key("NB_MIC_INP");
        // A drag that does not leave the row: a knob job call with the row
        // already stored.
        Drag(knob, {{45, 2}, {46, 2}});
        // Queued returns and clears the queue, so the count is only what this drag caused.
        EXPECT_EQ(Queued().size(), c.sends);
    }
}

TEST_F(PageKnobTest, TheTapPanSendsEveryCallAndTheAllModeReachesEveryMicrophone)
{
    // Tap 1 is chosen so the pan knob has a tap to address.
    Show([](ParameterStore &s) { s.P_iECH_TAB = 1; });
    Drag(Key("NB_EFT_PAN"), {{45, 2}, {46, 2}});
    // Row unchanged, yet the pan knob still sends both sides.
    EXPECT_EQ(Queued().size(), 2); // left and right level, unchanged row
    // The microphone page is still in its default ALL mode, so one notch on the gate writes row 1
    // into microphones 1 to 3 alike.
    Select(Key("NB_MIC_GAT"));
    Wheel(Key("NB_MIC_GAT"), true);
    for (int mic = 1; mic <= 3; ++mic)
        EXPECT_EQ(store->InChannel[mic].Gate, 1) << mic;
}

TEST_F(PageKnobTest, AnOutputVolumeStopsAtItsLimitAndMainHasNone)
{
    struct Case
    {
        int out;
        int limitSlot;
        int row; // stored after a notch up from 31 (row 30) with a limit of 5
    };
    // Outputs 2, 3 and 4 read limit slots 3, 4 and 5. Output 1 (main) is given slot 3, which holds
    // a limit of 5, yet it still rises from 30 to 31 because main has no limit. The other outputs
    // stay at 30.
    for (const Case c : {Case {2, 3, 30}, Case {3, 4, 30}, Case {4, 5, 30}, Case {1, 3, 31}}) {
        SCOPED_TRACE(c.out);
        Create();
        // The limit is set before Show, so the knob's range is built with it.
        store->VolLimitMax[c.limitSlot] = 5;
        Show([&](ParameterStore &s) {
            s.P_iOUT_SEL = c.out;
            s.OutChannel[c.out].Volume = 30;
        });
        Select(Key("NB_OUT_VOL"));
        // Drains the commands from Show and Select so only the notch's sends remain.
        Queued();
        Wheel(Key("NB_OUT_VOL"), true);
        EXPECT_EQ(store->OutChannel[c.out].Volume, c.row);
        // A command goes out exactly when the row moved; a refused notch sends nothing.
        EXPECT_EQ(Queued().isEmpty(), c.row == 30);
    }
}

TEST_F(PageKnobTest, EffectKnobsFollowTheEffectModeAndTheRightKnobsTheOutput)
{
    Show([](ParameterStore &s) { s.P_eECH_REV = EffectMode::Reverb; });
    // The range values differ with the effect mode, so switching from echo to reverb must rebuild
    // each effect knob, not only its row.
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal05(), 51);
    EXPECT_EQ(Key("NB_EFT_FDB")->B_iVal05(), 61);
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal01(), store->Reverb.Delay + 1);
    Show([](ParameterStore &s) { s.P_eECH_REV = EffectMode::Echo; });
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal05(), 93);
    EXPECT_EQ(Key("NB_EFT_DLY")->B_iVal01(), store->Echo.Delay + 1);

    // Opens the output page so its labels and knobs are laid out for the loop below.
    Press(Key("BT_UNT_OUT"));
    for (int out = 1; out <= 5; ++out) {
        store->P_iOUT_SEL = out;
        // The window learns of the new output selection only through this notification; changing
        // P_iOUT_SEL alone redraws nothing.
        store->Observers.Notify(StoreItem::Outputs);
        // Only main and surround carry a separate right microphone knob.
        const bool pair = out == 1 || out == 4;
        EXPECT_EQ(Key("NB_OUT_MIC_R")->isVisibleTo(window.get()), pair) << out;
        // The label is two lines joined by CR LF, naming the selected output.
        EXPECT_EQ(Ctl<QLabel>(u"LB_OUT_02"_s)->text(), u"MIC\r\nTO "_s + OutputName(out));
    }
}

TEST_F(PageKnobTest, ADoubleClickReturnsAKnobToItsStartValueAsADragWould)
{
    TMultiImageButton *knob = Key("NB_UNT_MIC");
    Select(knob);
    // Two notches down take MicVolume from 35 to 33.
    Wheel(knob, false);
    Wheel(knob, false); // within 27 ms: shown, sent when the spacing ends
    // Advancing past the spacing lets SendHeldBack release the second notch's command.
    clock.Advance(100);
    window->Knobs().SendHeldBack();
    EXPECT_EQ(store->MicVolume, 33);
    clock.Advance(100);
    Queued();
    // A double click goes back to the start row 35: the knob shows 36, the LED shows 0, and one A9
    // command is sent.
    QTest::mouseDClick(knob, Qt::LeftButton, {}, knob->rect().center());
    EXPECT_EQ(store->MicVolume, 35);
    EXPECT_EQ(knob->B_iVal01(), 36);
    EXPECT_EQ(Led2(), u"0"_s);
    EXPECT_EQ(Queued(), QStringList {A1(u"A9"_s, u"7FF000"_s)});

    // Under a volume limit the start value is out of reach: refused.
    store->VolLimitMax[0] = 5;
    Select(knob);
    Wheel(knob, false); // brought down to the limit, row 30
    clock.Advance(100);
    Queued();
    // Row 35 lies above the limit, so the double click leaves 30 and sends nothing.
    QTest::mouseDClick(knob, Qt::LeftButton, {}, knob->rect().center());
    EXPECT_EQ(store->MicVolume, 30);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(PageKnobTest, ShiftTurnsADragIntoSingleRows)
{
    // 28 degrees clockwise from the top: a 101-position knob moves
    // Round(101 / 280 x 28) = 10 rows, with Shift 28 / 7 = 4 rows.
    const QPoint top {45, 2};
    // A point on a 43-pixel circle around the knob centre (45, 45), turned 28 degrees clockwise
    // from the top. Screen y grows downward, hence the minus on the cosine.
    const double rad = 28.0 * std::numbers::pi / 180.0;
    const QPoint turned {int(std::lround(45 + 43 * std::sin(rad))), int(std::lround(45 - 43 * std::cos(rad)))};
    struct Case
    {
        Qt::KeyboardModifiers mods;
        int rows;
    };
    for (const Case c : {Case {Qt::NoModifier, 10}, Case {Qt::ShiftModifier, 4}}) {
        Create();
        // Default selections keep the effect knobs on echo, so the level knob writes Echo.Level.
        Show([](ParameterStore &) {});
        const int before = store->Echo.Level;
        Drag(Key("NB_EFT_LVL"), {top, turned}, c.mods);
        // With a base row of 50, for example, the plain drag would give 60 and the Shift drag 54.
        EXPECT_EQ(store->Echo.Level, before + c.rows);
        EXPECT_EQ(Queued(), QStringList {A1(u"C8"_s, Scales::Pct().Val(before + c.rows))});
    }
}

TEST_F(PageKnobTest, TheHoverTipNamesTheParameterAndItsValue)
{
    // Surround with its left microphone at 34, so the tip reads -1dB.
    Show([](ParameterStore &s) {
        s.P_iOUT_SEL = 4;
        s.OutChannel[4].MicL = 34;
    });
    struct Case
    {
        const char *knob;
        QString tip;
    };
    // The input knob's tip shows row 60, its starting row in ALL mode.
    for (const Case &c :
         {Case {"NB_UNT_MSC", u"MUSIC VOL : 0"_s}, Case {"NB_OUT_MIC", u"SURROUND OUT : MIC LEFT : -1dB"_s},
          Case {"NB_MIC_INP", u"MIC ALL : INPUT : "_s + Scales::InGain().Txt(60).trimmed() + u"dB"_s}}) {
        TMultiImageButton *knob = Key(c.knob);
        // A ToolTip help event is sent directly, so the knob sets its tip without a real hover or
        // its delay.
        QHelpEvent help(QEvent::ToolTip, knob->rect().center(), knob->mapToGlobal(knob->rect().center()));
        QApplication::sendEvent(knob, &help);
        EXPECT_EQ(knob->toolTip(), c.tip) << c.knob;
    }
}

} // namespace
} // namespace zel::test
