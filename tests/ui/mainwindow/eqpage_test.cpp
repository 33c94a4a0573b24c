// The EQ area of the microphone/music page through real mouse and wheel
// events: ball drags, band, filter and big faders, the band knobs, the
// PEQ/GEQ keys and FLAT, each checked by its LED lines, the exact commands
// queued and what the page then shows; the curve, the hover readout, the
// highlighted band and the graph error box.
#include "windowfixture.h"

#include "controls/scales.h"
#include "eq/graphaxes.h"
#include "sections/eqedit.h"
#include "state/eqgraph.h"
#include "state/paramedit.h"
#include "state/paramtable.h"
#include "ui/controls/curvegraph.h"
#include "ui/imagestore.h"
#include "ui/mainwindow/eqpage.h"

#include <QApplication>
#include <QWheelEvent>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class EqPageTest : public WindowTest
{
protected:
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store->P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }
    void Drain() { window->Eq().TM_GRPTimer(); }
    QWidget *Page() const { return Ctl(u"PN_MIC"_s); }
    static QString A3(const char *channel, int band, int gainRow, int freqRow, int qRow, bool geq = false)
    {
        return u"A3 "_s + QLatin1StringView(channel) + QString::asprintf("%02X", band) + Scales::EqGain().Val(gainRow)
            + (geq ? Scales::GeqFreq() : Scales::PeqFreq()).Val(freqRow) + (geq ? u"25"_s : Scales::PeqQ().Val(qRow));
    }
    QStringList Led() const { return {Text("LB_LED_01"), Text("LB_LED_02")}; }

    // A press on the ball, a move that puts the pointer at `target` in the
    // page's coordinates, a drain and the release.
    void DragBall(int band, QPoint target, bool release = true)
    {
        TMultiImageButton *ball = Key(BallName(band).toLatin1().constData());
        QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
        clock.Advance(30);
        QTest::mouseMove(ball, ball->mapFrom(Page(), target));
        Drain();
        if (release)
            QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(Page(), target));
    }
    // A band or filter fader dragged so that its knob lands at p.
    void DragFader(const char *name, int p)
    {
        TMultiImageButton *f = Key(name);
        QTest::mousePress(f, Qt::LeftButton, {}, QPoint(18, f->A_Picture01_Y() + 27));
        clock.Advance(30);
        QTest::mouseMove(f, QPoint(18, p + 27));
        clock.Advance(30);
        QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(18, p + 27));
        Drain();
    }
    void Wheel(QWidget *w, bool up)
    {
        const QPointF at = w->rect().center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
        clock.Advance(30);
        Drain();
    }
    void ChoosePeq()
    {
        Press(Key("BT_MIC_PEQ"));
        Queued();
        clock.Advance(30);
    }
    const TEQ_BAND &Band(int b) { return (*ShownEqTable(*store))[b]; }
};

TEST_F(EqPageTest, TheStartPageShowsAFlatCurveWithItsBallsOnIt)
{
    auto *graph = Ctl<CurveGraph>(u"IM_MIC_GRF"_s);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->geometry(), QRect(161, 36, kEqGraphWidth, kEqGraphHeight));
    for (int row : graph->CurveRows())
        ASSERT_EQ(row, 114); // 0 dB
    // Above the curve black, from its row down the clean background.
    const QImage shown = graph->grab().toImage();
    const QImage clean = window->Pictures().EqGraph().toImage();
    for (int x : {0, 345, 689}) {
        EXPECT_EQ(shown.pixel(x, 0), qRgb(0, 0, 0));
        EXPECT_EQ(shown.pixel(x, 113), qRgb(0, 0, 0));
        EXPECT_EQ(shown.pixel(x, 114), clean.pixel(x, 114));
        EXPECT_EQ(shown.pixel(x, 222), clean.pixel(x, 222));
    }
    for (int b = 0; b < kEqBandCount; ++b) {
        TMultiImageButton *ball = Key(BallName(b).toLatin1().constData());
        EXPECT_EQ(ball->pos(), QPoint(Band(b).BallLeft, Band(b).BallTop));
        // The ball's centre sits on its column of the curve.
        EXPECT_EQ(ball->x() + 12 - 161, BallAxisPos(Band(b).Freq) - kAxisColumnOffset) << b;
    }
    EXPECT_EQ(Text("BT_MIC_FAD_08_LB_01"), u"1.0K"_s);
    EXPECT_EQ(Text("BT_MIC_FAD_14_LB_01"), u"16.2K"_s);
    EXPECT_EQ(Text("BT_MIC_FAD_14_LB_02"), QString()); // GEQ: no Q
    EXPECT_EQ(Text("BT_MIC_FAD_14_LB_03"), u"0.0"_s);
    EXPECT_EQ(Text("BT_MIC_FAD_HPF_LB_01"), u"OFF"_s);
    EXPECT_EQ(Key("BT_MIC_FAD_05")->A_Picture01_Y(), 120);
}

// The drain wakes the window only while moves wait: idle it does not tick,
// the first move pushed starts it, and it stops once the queue is drained.
TEST_F(EqPageTest, TheDrainTimerRunsOnlyWhileMovesWait)
{
    EXPECT_FALSE(window->Eq().DrainTimerActive());
    ChoosePeq();
    DragBall(3, QPoint(393, 104 + 12), false);
    EXPECT_FALSE(window->Eq().DrainTimerActive()); // the drag's move was drained
    ASSERT_FALSE(Queued().isEmpty());
    TMultiImageButton *ball = Key(BallName(3).toLatin1().constData());
    clock.Advance(30);
    QTest::mouseMove(ball, ball->mapFrom(Page(), QPoint(420, 140)));
    ASSERT_EQ(store->P_tGrp_Queue.Count(), 1);
    EXPECT_TRUE(window->Eq().DrainTimerActive());
    // The timer drains the move by itself, 7 ms on, and goes quiet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->P_tGrp_Queue.Empty(); }, 10000));
    EXPECT_FALSE(window->Eq().DrainTimerActive());
    EXPECT_FALSE(Queued().isEmpty());
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(Page(), QPoint(420, 140)));
}

TEST_F(EqPageTest, DraggingAPeqBallSendsItsBandAndShowsIt)
{
    ChoosePeq();
    // Column 393 is about 1025 Hz, which snaps to 1022 Hz (row 113); a top
    // of 104 reads +5.0 dB (row 34).
    DragBall(3, {161 + 393, 104 + 12}, false);
    EXPECT_TRUE(window->Eq().HighlightShown()); // the dragged band's own curve
    EXPECT_EQ(Led(), (QStringList {u"MIC ALL  1.0KHz"_s, u"Gain:5.0dB   Q:3.0"_s}));
    EXPECT_EQ(Queued(), QStringList {A3("00", 3, 34, 113, 10)});
    EXPECT_EQ(Key("BT_MIC_BAL_04")->pos(), QPoint(161 + 393 - 12, 104));
    EXPECT_EQ(Key("BT_MIC_FAD_04")->A_Picture01_Y(), BandKnobOfGain(34));
    EXPECT_EQ(Text("BT_MIC_FAD_04_LB_01"), u"1.0K"_s);
    EXPECT_EQ(Text("BT_MIC_FAD_04_LB_03"), u"5.0"_s);
    EXPECT_EQ(Text("BT_ETC_MIC_FAD_LB_01"), u"5.0"_s);
    EXPECT_EQ(Text("NB_ETC_FRQ_LB_01"), u"1.0K"_s);
    EXPECT_EQ(FrontSide(), u"PN_MIC_PQS"_s);
    EXPECT_EQ(Text("PN_MIC_PQS_TIT"), u"MIC PEQ EDIT"_s);
    EXPECT_TRUE(Key("BT_MIC_BAL_04")->A_Button_Flip_Yn());
    EXPECT_TRUE(Key("BT_MIC_FAD_04")->A_Picture03_Yn()); // the band's fader is marked
    // The curve now peaks near the ball.
    const std::vector<int> &rows = window->Eq().Graph()->CurveRows();
    EXPECT_LT(rows[393], 114 - 30);
    EXPECT_NEAR(rows[20], 114, 1); // far from the band: about 0 dB

    // A second move within 27 ms is ignored: the ball does not move.
    TMultiImageButton *ball = Key("BT_MIC_BAL_04");
    clock.Advance(10);
    QTest::mouseMove(ball, ball->mapFrom(Page(), QPoint(300, 200)));
    Drain();
    EXPECT_EQ(ball->pos(), QPoint(161 + 393 - 12, 104));
    EXPECT_TRUE(Queued().isEmpty());
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->rect().center());
    EXPECT_FALSE(window->Eq().HighlightShown());
}

TEST_F(EqPageTest, ABallDragStopsAtTheEdgesOfTheGraph)
{
    ChoosePeq();
    TMultiImageButton *ball = Key("BT_MIC_BAL_11");
    DragBall(10, {846 + 12, 150}, false); // the last accepted left
    EXPECT_EQ(ball->x(), 846);
    EXPECT_EQ(Band(10).FreqIdx, 199); // 20026 Hz
    struct Step
    {
        QPoint pointer;
        QPoint ball; // where the ball is afterwards
        int gainRow;
    };
    const Step steps[] = {
        {{900, 150}, {846, 138}, 25}, // further right: it stays
        {{500, 20}, {488, 36}, 48}, // above the graph: held at its top edge, +12 dB
        {{500, 36 + 12}, {488, 36}, 48}, // the highest top: +12 dB
        {{500, 234 + 12}, {488, 234}, 0}, // the lowest: -12 dB
        {{500, 600}, {488, 234}, 0},
    };
    for (const Step &st : steps) {
        clock.Advance(30);
        QTest::mouseMove(ball, ball->mapFrom(Page(), st.pointer));
        Drain();
        EXPECT_EQ(ball->pos(), st.ball) << st.pointer.x() << "," << st.pointer.y();
        EXPECT_EQ(Band(10).GainIdx, st.gainRow) << st.pointer.x() << "," << st.pointer.y();
    }
    EXPECT_EQ(Led()[1], u"Gain:-12.0dB   Q:3.0"_s);
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->rect().center());
}

TEST_F(EqPageTest, AGraphicBallOnlyMovesUpAndDown)
{
    const QPoint before = Key("BT_MIC_BAL_06")->pos();
    DragBall(5, {700, 60 + 12});
    EXPECT_EQ(Key("BT_MIC_BAL_06")->pos(), QPoint(before.x(), 60));
    EXPECT_EQ(Band(5).FreqIdx, 5);
    EXPECT_EQ(Led()[0], u"MIC ALL  412.0Hz"_s);
    EXPECT_EQ(Queued(), QStringList {A3("00", 5, Band(5).GainIdx, 5, 0, true)});
    EXPECT_GT(Band(5).GainIdx, 40);
}

TEST_F(EqPageTest, BandFadersSendOnlyWhenTheirRowChanges)
{
    struct Step
    {
        const char *what;
        int knob;
        int gainRow;
        bool sends;
    };
    const Step steps[] = {
        {"three rows up", BandKnobOfGain(27), 27, true},
        {"one pixel within the row", BandKnobOfGain(27) + 1, 27, false},
        // The pointer counts from 28 to 236: p = y - 27 clamped to the travel.
        {"to the top", 1, 48, true},
        {"to the bottom", 209, 0, true},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        DragFader("BT_MIC_FAD_05", st.knob);
        EXPECT_EQ(Band(4).GainIdx, st.gainRow);
        const QStringList q = Queued();
        if (!st.sends) {
            EXPECT_TRUE(q.isEmpty());
            continue;
        }
        EXPECT_EQ(q, QStringList {A3("00", 4, st.gainRow, 4, 0, true)});
        const QString gain = OneDecimal(Scales::EqGain().Num(st.gainRow));
        EXPECT_EQ(Led(), (QStringList {u"MIC ALL  252.0Hz"_s, u"Gain:"_s + gain + u"dB"_s}));
        EXPECT_EQ(Text("BT_MIC_FAD_05_LB_03"), gain);
        EXPECT_EQ(Text("BT_ETC_MIC_FAD_LB_01"), gain);
        EXPECT_EQ(Key("BT_MIC_BAL_05")->y(), GainToPix(Scales::EqGain().Num(st.gainRow)));
    }
    EXPECT_EQ(FrontSide(), u"PN_MIC_PQS"_s);
    EXPECT_TRUE(Key("BT_MIC_BAL_05")->A_Button_Flip_Yn());
    // The band's own curve is highlighted while its fader is held.
    TMultiImageButton *f = Key("BT_MIC_FAD_05");
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(18, f->A_Picture01_Y() + 27));
    EXPECT_TRUE(window->Eq().HighlightShown());
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(18, f->A_Picture01_Y() + 27));
    EXPECT_FALSE(window->Eq().HighlightShown());
}

TEST_F(EqPageTest, TheWheelOverABandFaderStepsOneRow)
{
    Press(Key("BT_MIC_FAD_02")); // selects it for the wheel
    Queued();
    Wheel(Page(), true);
    EXPECT_EQ(Band(1).GainIdx, 25);
    EXPECT_EQ(Queued(), QStringList {A3("00", 1, 25, 1, 0, true)});
    for (int i = 0; i < 30; ++i)
        Wheel(Page(), true);
    EXPECT_EQ(Band(1).GainIdx, 48);
    Queued();
    Wheel(Page(), true); // at +12 dB: nothing
    EXPECT_EQ(Band(1).GainIdx, 48);
    EXPECT_TRUE(Queued().isEmpty());
    Wheel(Page(), false);
    EXPECT_EQ(Band(1).GainIdx, 47);
}

TEST_F(EqPageTest, AMoveQueuedBeforeAModeSwitchIsDropped)
{
    ChoosePeq();
    TMultiImageButton *ball = Key("BT_MIC_BAL_03");
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
    clock.Advance(30);
    QTest::mouseMove(ball, ball->mapFrom(Page(), QPoint(400, 60)));
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(Page(), QPoint(400, 60)));
    ASSERT_EQ(store->P_tGrp_Queue.Count(), 1);
    Press(Key("BT_MIC_GEQ"));
    EXPECT_EQ(Queued(), QStringList {u"F1 MIC1GEQ"_s});
    Drain();
    EXPECT_TRUE(store->P_tGrp_Queue.Empty());
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(store->MicPeqBand[1][2].GainIdx, 24);
}

TEST_F(EqPageTest, FilterFadersSendTheirRowAndOpenTheFilterPanel)
{
    struct Case
    {
        const char *fader;
        bool each;
        int row;
        QStringList led;
        QString command;
    };
    const Case cases[] = {
        {"BT_MIC_FAD_HPF", false, 1, {u"MIC ALL HPF"_s, u"20.5Hz"_s}, u"A1 8200"_s + Scales::Hpf().Val(1)},
        {"BT_MIC_FAD_HPF",
         true,
         40,
         {u"MIC 2 HPF"_s, Scales::Hpf().Txt(40) + u"Hz"_s},
         u"A1 8201"_s + Scales::Hpf().Val(40)},
        {"BT_MIC_FAD_HPF", true, 0, {u"MIC 2 HPF"_s, u" OFF"_s}, u"A1 8201"_s + Scales::Hpf().Val(0)},
        {"BT_MIC_FAD_LPF", true, 100, {u"MIC 2 LPF"_s, u"10.0KHz"_s}, u"A1 8301"_s + Scales::Lpf().Val(100)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.led.join(u'|').toStdString());
        store->P_bMIC_ALL_Mode_Yn = !c.each;
        store->P_iMIC_Sel_No = c.each ? 2 : 1;
        const bool hpf = QLatin1StringView(c.fader).endsWith(u"HPF");
        DragFader(c.fader, FilterSmallKnob(hpf ? InputFilter::Hpf : InputFilter::Lpf, c.row));
        EXPECT_EQ(Led(), c.led);
        EXPECT_EQ(Queued(), QStringList {c.command});
        EXPECT_EQ(FrontSide(), u"PN_MIC_PQH"_s);
        EXPECT_EQ(Text("PN_MIC_PQH_TIT"), u"MIC GEQ HIGH/LOW EDIT"_s);
        const QString text = (hpf ? Scales::Hpf() : Scales::Lpf()).Txt(c.row).trimmed();
        EXPECT_EQ(Text(hpf ? "BT_MIC_FAD_HPF_LB_01" : "BT_MIC_FAD_LPF_LB_01"), text);
        EXPECT_EQ(Text(hpf ? "BT_ETC_HPF_FAD_LB_01" : "BT_ETC_LPF_FAD_LB_01"), text);
    }
    // The high-pass at 240 Hz pulls the low end of the curve down.
    DragFader("BT_MIC_FAD_HPF", FilterSmallKnob(InputFilter::Hpf, 117));
    Queued();
    EXPECT_GT(window->Eq().Graph()->CurveRows()[0], 114 + 20);
}

TEST_F(EqPageTest, TheBigFadersEditTheSelectedBandAndTheFilters)
{
    Press(Key("BT_MIC_FAD_09")); // band 8 selected, edit panel in front
    Queued();
    TMultiImageButton *big = Key("BT_ETC_MIC_FAD");
    QTest::mousePress(big, Qt::LeftButton, {}, QPoint(22, big->A_Picture01_Y() + 37));
    clock.Advance(30);
    QTest::mouseMove(big, QPoint(22, 0 + 37)); // to the top
    QTest::mouseRelease(big, Qt::LeftButton, {}, QPoint(22, 37));
    Drain();
    EXPECT_EQ(Band(8).GainIdx, 48);
    EXPECT_EQ(Queued(), QStringList {A3("00", 8, 48, 8, 0, true)});
    EXPECT_EQ(Key("BT_MIC_FAD_09")->A_Picture01_Y(), kBandFaderTop);

    clock.Advance(30);
    TMultiImageButton *lpf = Key("BT_ETC_LPF_FAD");
    QTest::mousePress(lpf, Qt::LeftButton, {}, QPoint(22, lpf->A_Picture01_Y() + 37));
    clock.Advance(30);
    QTest::mouseMove(lpf, QPoint(22, 220 + 37)); // to the bottom: 69 Hz
    QTest::mouseRelease(lpf, Qt::LeftButton, {}, QPoint(22, 220 + 37));
    EXPECT_EQ(store->InChannel[1].LpfIdx, 0);
    EXPECT_EQ(Queued(), QStringList {u"A1 8300"_s + Scales::Lpf().Val(0)});
    // The row text keeps its padding, as the LED lines of every filter do.
    EXPECT_EQ(Led(), (QStringList {u"MIC ALL LPF"_s, u"   69Hz"_s}));
}

TEST_F(EqPageTest, TheBandKnobsSetFrequencyAndQOfThePeqBand)
{
    ChoosePeq();
    Press(Key("BT_MIC_FAD_08")); // 1022 Hz, row 113
    Queued();
    TMultiImageButton *frq = Key("NB_ETC_FRQ");
    EXPECT_EQ(frq->B_iVal01(), 114);
    Press(frq);
    clock.Advance(40);
    Wheel(Page(), true);
    EXPECT_EQ(Band(7).FreqIdx, 114);
    EXPECT_EQ(Text("NB_ETC_FRQ_LB_01"), Freq_Text(Scales::PeqFreq().Num(114)));
    EXPECT_EQ(Queued(), QStringList {A3("00", 7, 24, 114, 10)});
    Press(Key("NB_ETC_QQQ"));
    clock.Advance(40);
    Wheel(Page(), false);
    EXPECT_EQ(Band(7).QIdx, 9);
    EXPECT_EQ(Queued(), QStringList {A3("00", 7, 24, 114, 9)});
    EXPECT_EQ(Led()[1], u"Gain:0.0dB   Q:"_s + OneDecimal(Scales::PeqQ().Num(9)));
}

TEST_F(EqPageTest, ThePeqAndGeqKeysSwitchTheTableAndTellTheDevice)
{
    struct Case
    {
        const char *key;
        bool each;
        int mic;
        const char *led1;
        const char *f1;
        bool cover;
    };
    const Case cases[] = {
        {"BT_MIC_PEQ", false, 1, "MIC ALL PEQ MODE", "F1 MIC1PEQ", false},
        {"BT_MIC_GEQ", true, 3, "MIC3 GEQ MODE", "F1 MIC3GEQ", true},
        {"BT_MIC_PEQ", true, 3, "MIC3 PEQ MODE", "F1 MIC3PEQ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f1);
        store->P_bMIC_ALL_Mode_Yn = !c.each;
        store->P_iMIC_Sel_No = c.mic;
        Press(Key(c.key));
        EXPECT_EQ(Led(), (QStringList {QString::fromLatin1(c.led1), u"-"_s}));
        EXPECT_EQ(Queued(), QStringList {QString::fromLatin1(c.f1)});
        // Its own flag: the edit panel that holds it may lie covered.
        EXPECT_EQ(!Ctl(u"IM_PEQ_NOT"_s)->isHidden(), c.cover);
        EXPECT_EQ(Text("BT_MIC_FAD_01_LB_02").isEmpty(), c.cover); // Q labels on PEQ only
        EXPECT_TRUE(Key(c.key)->A_Button_Flip_Yn());
    }
}

TEST_F(EqPageTest, FlatAsksFirstThenResetsAndSendsTheShownTable)
{
    DragFader("BT_MIC_FAD_03", 1); // to the top
    Queued();
    answerYes = false;
    Press(Key("BT_MIC_FLT"));
    EXPECT_EQ(shownMessages, QStringList {u"Flat processing will reset the EQ. Are you sure?"_s});
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(Band(2).GainIdx, 48);

    answerYes = true;
    store->P_bMIC_ALL_Mode_Yn = false;
    store->P_iMIC_Sel_No = 1;
    Press(Key("BT_MIC_FLT"));
    QStringList expected;
    for (int b = 0; b < kEqBandCount; ++b)
        expected.append(A3("00", b, 24, b, 0, true));
    expected << u"A1 8200"_s + Scales::Hpf().Val(0) << u"A1 8300"_s + Scales::Lpf().Val(127);
    EXPECT_EQ(Queued(), expected);
    EXPECT_EQ(Band(2).GainIdx, 24);
    EXPECT_EQ(Key("BT_MIC_FAD_03")->A_Picture01_Y(), 120);
    EXPECT_TRUE(Key("BT_MIC_BAL_01")->A_Button_Flip_Yn());
    EXPECT_TRUE(Key("BT_MIC_FAD_01")->A_Picture03_Yn());
    for (int row : window->Eq().Graph()->CurveRows())
        ASSERT_EQ(row, 114);
}

// A drag keeps the curve's columns, the filter levels and the picture from
// one step to the next. A state from elsewhere in the middle of a drag (an
// image from the device, an undo) changes bands and filters under it: the
// graph must then show that state's curve, as a fresh drawing would.
TEST_F(EqPageTest, AStateFromElsewhereMidDragRedrawsItsOwnCurve)
{
    ChoosePeq();
    DragBall(3, {161 + 393, 104 + 12}, false);
    ASSERT_TRUE(window->Eq().HighlightShown());
    TEQ_BAND &band = (*ShownEqTable(*store))[9];
    band.Gain = -9.0F;
    store->Observers.Notify(StoreItem::EqBands);
    ASSERT_TRUE(SetParam(*store, ParamId::InputHpf, ShownInputChannel(*store), 60, nullptr));
    clock.Advance(30);
    QTest::mouseMove(Key("BT_MIC_BAL_04"), Key("BT_MIC_BAL_04")->mapFrom(Page(), QPoint(161 + 393, 140 + 12)));
    Drain();
    QTest::mouseRelease(Key("BT_MIC_BAL_04"), Qt::LeftButton);

    std::array<int, kEqGraphWidth> fresh {};
    ASSERT_TRUE(MicMusicCurveRows(*store, kAxisColumnOffset, fresh));
    CurveGraph *graph = window->Eq().Graph();
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), graph->CurveRows().begin(), graph->CurveRows().end()));
    EXPECT_GT(fresh[0], 114 + 20); // the high-pass is in it
    CurveGraph drawn(nullptr, u"IM_FRESH_GRF"_s, {}, window->Pictures().EqGraph());
    drawn.ShowCurve(fresh);
    EXPECT_EQ(graph->grab().toImage(), drawn.grab().toImage());
}

TEST_F(EqPageTest, TheEditPanelsFollowThePageAndCloseToItsDynamics)
{
    struct Case
    {
        const char *pageKey;
        const char *title;
        const char *dynamics;
        const char *hpfLed;
        QStringList hpfCommands;
    };
    const Case cases[] = {
        {"BT_UNT_MIC", "MIC GEQ EDIT", "PN_MIC_NOS", "MIC ALL HPF", {u"A1 8200"_s + Scales::Hpf().Val(1)}},
        {"BT_UNT_MSC",
         "MUSIC GEQ EDIT",
         "PN_MSC_NOS",
         "MUSIC HPF",
         {u"A1 8203"_s + Scales::Hpf().Val(1), u"A1 8204"_s + Scales::Hpf().Val(1)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Press(Key(c.pageKey));
        Press(Key("BT_MIC_FAD_03"));
        EXPECT_EQ(FrontSide(), u"PN_MIC_PQS"_s);
        EXPECT_EQ(Text("PN_MIC_PQS_TIT"), QLatin1StringView(c.title));
        EXPECT_EQ(store->P_sSel_Big_Fader, u"IM_MIC_PQS"_s);
        Press(Key("BT_PEQ_CLOS"));
        EXPECT_EQ(FrontSide(), QLatin1StringView(c.dynamics));
        EXPECT_TRUE(store->P_sSel_Big_Fader.isEmpty());
        // The wheel over the high-pass fader steps its row.
        Press(Key("BT_MIC_FAD_HPF"));
        EXPECT_EQ(FrontSide(), u"PN_MIC_PQH"_s);
        Queued();
        Wheel(Page(), true);
        EXPECT_EQ(Led(), (QStringList {QLatin1StringView(c.hpfLed), u"20.5Hz"_s}));
        EXPECT_EQ(Queued(), c.hpfCommands);
        Press(Key("PN_MIC_PQH_CLOS"));
        EXPECT_EQ(FrontSide(), QLatin1StringView(c.dynamics));
    }
}

TEST_F(EqPageTest, HoveringTheGraphReadsFrequencyAndLevel)
{
    ChoosePeq();
    DragBall(7, {161 + 393, 104 + 12}); // 1022 Hz, +5 dB
    auto *graph = window->Eq().Graph();
    QTest::mouseMove(graph, QPoint(393, 50));
    EXPECT_EQ(window->Eq().HoverText(), u"1.0KHz   +5.0dB"_s);
    QTest::mouseMove(graph, QPoint(5, 50));
    EXPECT_EQ(window->Eq().HoverText(), Freq_Text(PixToFreq(5)) + u"Hz   0.0dB"_s);
}

TEST_F(EqPageTest, AFilterThatCannotBeComputedShowsTheGraphErrorBox)
{
    store->GraphHpf.SampleRate = 0; // the coefficients divide by zero
    Press(Key("BT_MIC_PEQ")); // a redraw
    EXPECT_TRUE(shownMessages.contains(u"Graph Error DiV"_s));
}

} // namespace
} // namespace zel::test
