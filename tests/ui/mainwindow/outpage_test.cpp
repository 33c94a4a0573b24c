// The OUT page through real mouse events: the channel keys' show/hide
// rules, band and filter balls dragged on the output graph (the commands
// they queue, the 47 ms thinning, the filter refusals, RECORD sending
// nothing), the edit panels' knobs, big fader and CLOSE keys, and the page
// following the store.
#include "windowfixture.h"

#include "controls/pixeltables.h"
#include "controls/scales.h"
#include "eq/graphaxes.h"
#include "sections/outsection.h"
#include "state/eqtables.h"
#include "ui/controls/curvegraph.h"
#include "ui/mainwindow/knobdesk.h"

#include <QApplication>
#include <QWheelEvent>

#include <cmath>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kPageTop = 136; // PN_OUT in the client area

class OutPageTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Press(Key("BT_UNT_OUT"));
        Queued();
    }

    QStringList Queued()
    {
        QStringList out;
        while (auto m = store->P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }

    void Channel(int n)
    {
        Press(Key(QStringLiteral("BT_OUT_0%1").arg(n).toLatin1().constData()));
        clock.Advance(100);
    }

    QWidget *Client() const { return Ctl(u"CLIENT"_s); }

    // Presses a ball at its centre, and drags it through client points,
    // with `gapMs` between the moves; the press is released at the end.
    void DragBall(TMultiImageButton *ball, const QList<QPoint> &points, qint64 gapMs = 60)
    {
        QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
        for (const QPoint &p : points) {
            clock.Advance(gapMs);
            QTest::mouseMove(ball, ball->mapFrom(Client(), p));
        }
        const QPoint last = points.isEmpty() ? ball->rect().center() : ball->mapFrom(Client(), points.last());
        QTest::mouseRelease(ball, Qt::LeftButton, {}, last);
        clock.Advance(100);
    }

    // The client y of a pointer that drops a band ball at gain g.
    static int PointerYForGain(float g) { return GainToPix(g) + 282 + 12 + kPageTop; }

    void Wheel(QWidget *w, bool up)
    {
        const QPointF at = w->rect().center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }

    bool Shown(const char *name) const { return !Ctl(QString::fromLatin1(name))->isHidden(); }
};

struct ChannelCase
{
    int channel;
    bool delay, phase, filterBalls, cover;
    const char *side;
    const char *limiterTitle;
};

TEST_F(OutPageTest, ChannelKeysShowTheirChannelsControls)
{
    const ChannelCase cases[] = {
        {2, true, false, true, false, "PN_ETC_OUT", "CENTER LIMITER"},
        {3, true, true, true, false, "PN_ETC_OUT", "SUBWOOFER LIMITER"},
        {4, true, false, false, false, "PN_ETC_OUT", "SURROUND LIMITER"},
        // RECORD keeps the last limiter title and covers the limiter.
        {5, false, false, false, true, "PN_ETC_OUT_NOT", "SURROUND LIMITER"},
        {1, true, false, false, false, "PN_ETC_OUT", "MAIN LIMITER"},
    };
    for (const ChannelCase &c : cases) {
        const QString name = OutChannelName(c.channel);
        SCOPED_TRACE(name.toStdString());
        Channel(c.channel);
        EXPECT_EQ(store->P_iOUT_SEL, c.channel);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(Key(QStringLiteral("BT_OUT_0%1").arg(k).toLatin1().constData())->A_Button_Flip_Yn(),
                      k == c.channel);
        EXPECT_EQ(Shown("NB_OUT_DLY"), c.delay);
        EXPECT_EQ(Shown("LB_OUT_05"), c.delay);
        EXPECT_EQ(Shown("NB_OUT_PHA"), c.phase);
        EXPECT_EQ(Shown("LB_OUT_06"), c.phase);
        EXPECT_EQ(Shown("BT_OUT_BAL_HPF"), c.filterBalls);
        EXPECT_EQ(Shown("BT_OUT_BAL_LPF"), c.filterBalls);
        EXPECT_EQ(Shown("IM_OUT_EM1"), c.cover);
        EXPECT_EQ(FrontSide(), QString::fromLatin1(c.side));
        EXPECT_EQ(Text("LB_ETC_OUT"), QString::fromLatin1(c.limiterTitle));
        EXPECT_EQ(Text("LB_OUT_MODE"), name + u" PEQ"_s);
        EXPECT_EQ(Text("LB_OUT_PQS"), name + u" PEQ EDIT"_s);
        EXPECT_EQ(Text("LB_LED_01"), u"OUT "_s + name + u" MODE"_s);
        EXPECT_EQ(Text("LB_LED_02"), u"-"_s);
        EXPECT_TRUE(Queued().isEmpty());
    }
}

TEST_F(OutPageTest, PressesOutsideAKeysClickRectangleAreIgnored)
{
    // The keys' click rectangles leave a two-pixel rim.
    PressAt(Key("BT_OUT_05"), QPoint(1, 1)); // (0, 0) would mean the centre to QTest
    EXPECT_EQ(store->P_iOUT_SEL, 1);
    EXPECT_FALSE(Key("BT_OUT_05")->A_Button_Flip_Yn());
    Channel(5);
    EXPECT_EQ(store->P_iOUT_SEL, 5);

    DragBall(Key("BT_OUT_BAL_01"), {});
    EXPECT_EQ(FrontSide(), u"PN_OUT_PQS"_s);
    PressAt(Key("PN_OUT_PQS_CLS"), QPoint(1, 1));
    EXPECT_EQ(FrontSide(), u"PN_OUT_PQS"_s);
    // CLOSE on RECORD brings back its empty panel, not the limiter.
    Press(Key("PN_OUT_PQS_CLS"));
    EXPECT_EQ(FrontSide(), u"PN_ETC_OUT_NOT"_s);

    // Leaving the page and coming back keeps RECORD's look.
    Press(Key("BT_UNT_MIC"));
    Press(Key("BT_UNT_OUT"));
    EXPECT_EQ(FrontSide(), u"PN_ETC_OUT_NOT"_s);
    EXPECT_TRUE(Shown("IM_OUT_EM1"));
    EXPECT_FALSE(Shown("NB_OUT_DLY"));
}

struct BandDragCase
{
    int channel;
    const char *ball;
    int band;
    QStringList freqPrefixes; // the FRQ commands' registers, in order
    QStringList gainPrefixes;
};

TEST_F(OutPageTest, ADraggedBandBallStoresShowsAndSendsItsChange)
{
    const BandDragCase cases[] = {
        {1, "BT_OUT_BAL_02", 1, {u"8E0001"_s, u"8E0101"_s}, {u"8D0001"_s, u"8D0101"_s}},
        {4, "BT_OUT_BAL_03", 2, {u"8E0202"_s, u"8E0302"_s}, {u"8D0202"_s, u"8D0302"_s}},
        {3, "BT_OUT_BAL_01", 0, {u"8E0500"_s}, {u"8D0500"_s}},
        // RECORD keeps the change but has no EQ on the device.
        {5, "BT_OUT_BAL_02", 1, {}, {}},
    };
    for (const BandDragCase &c : cases) {
        SCOPED_TRACE(c.ball);
        Create();
        Press(Key("BT_UNT_OUT"));
        Channel(c.channel);
        Queued();
        TMultiImageButton *ball = Key(c.ball);
        const std::vector<int> before = Ctl<CurveGraph>(u"IM_OUT_GRF"_s)->CurveRows();
        const QPoint target(600, PointerYForGain(6.0F));
        DragBall(ball, {target});

        // The ball sits under the pointer; the band took the frequency under
        // the ball's centre and +6 dB.
        EXPECT_EQ(ball->pos(), QPoint(target.x() - 12, target.y() - kPageTop - 12));
        const TEQ_BAND &band = store->OutChannel[c.channel].Band[std::size_t(c.band)];
        const float pointed = AxisFreq(target.x() + 4 - 145 + kAxisColumnOffset);
        EXPECT_LT(std::abs(std::log(band.Freq / pointed)), 0.03) << band.Freq << " vs " << pointed;
        EXPECT_EQ(band.GainIdx, 36);
        EXPECT_EQ(band.Gain, 6.0F);
        QStringList expected;
        for (const QString &p : c.freqPrefixes)
            expected.append(u"A1 "_s + p + Scales::PeqFreq().Val(band.FreqIdx));
        for (const QString &p : c.gainPrefixes)
            expected.append(u"A1 "_s + p + Scales::EqGain().Val(36));
        EXPECT_EQ(Queued(), expected);

        // The LED and the band editor show the band; the curve rises about
        // 6 dB there (8 rows a dB).
        EXPECT_EQ(Text("LB_LED_01"), OutChannelName(c.channel) + u" Freq:"_s + OutFreqText(band.Freq) + u"Hz"_s);
        EXPECT_EQ(Text("LB_LED_02"), u"Gain:6.0dB   Q:3.0"_s);
        EXPECT_EQ(FrontSide(), u"PN_OUT_PQS"_s);
        EXPECT_EQ(Text("BT_ETC_OUT_FAD_LB_01"), u"6.0"_s);
        EXPECT_EQ(Key("NB_OUT_PQS_FRQ")->B_iVal01(), band.FreqIdx + 1);
        const auto &rows = Ctl<CurveGraph>(u"IM_OUT_GRF"_s)->CurveRows();
        const int column = int(std::lround(FreqToPix(band.Freq))) - kAxisColumnOffset;
        ASSERT_GT(int(rows.size()), column);
        EXPECT_LT(rows[std::size_t(column)] - before[std::size_t(column)], -30);
    }
}

TEST_F(OutPageTest, BallMovesWithin47MsAreIgnored)
{
    TMultiImageButton *ball = Key("BT_OUT_BAL_01");
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
    clock.Advance(60);
    QTest::mouseMove(ball, ball->mapFrom(Client(), QPoint(400, PointerYForGain(3.0F))));
    const QPoint first = ball->pos();
    const QStringList sent = Queued();
    EXPECT_FALSE(sent.isEmpty());
    // 30 ms later: the move is dropped, the ball stays, nothing is sent.
    clock.Advance(30);
    QTest::mouseMove(ball, ball->mapFrom(Client(), QPoint(500, PointerYForGain(-3.0F))));
    EXPECT_EQ(ball->pos(), first);
    EXPECT_TRUE(Queued().isEmpty());
    // From 47 ms on, moves are taken again.
    clock.Advance(17);
    QTest::mouseMove(ball, ball->mapFrom(Client(), QPoint(500, PointerYForGain(-3.0F))));
    EXPECT_NE(ball->pos(), first);
    EXPECT_EQ(store->OutChannel[1].Band[0].GainIdx, 18);
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->rect().center());
}

// The client x of a pointer whose filter ball's edge stands at frequency f.
int PointerXForFilter(float f)
{
    int left = 0;
    while (PixToFreq(left - 138) < f)
        ++left;
    return left + 12;
}

struct FilterDragCase
{
    int channel;
    const char *ball;
    float to; // where the pointer goes
    bool refused;
};

TEST_F(OutPageTest, FilterBallsStopAtTheOtherFilterAnd412Hz)
{
    const FilterDragCase cases[] = {
        {3, "BT_OUT_BAL_LPF", 430.0F, true}, // the subwoofer low-pass ends at 412 Hz
        {3, "BT_OUT_BAL_LPF", 150.0F, false},
        {2, "BT_OUT_BAL_HPF", 300.0F, true}, // CENTER's low-pass is at 212 Hz here
        {2, "BT_OUT_BAL_HPF", 90.0F, false},
        {2, "BT_OUT_BAL_LPF", 5000.0F, false},
    };
    for (const FilterDragCase &c : cases) {
        SCOPED_TRACE(std::string(c.ball) + " " + std::to_string(c.to));
        Create();
        Press(Key("BT_UNT_OUT"));
        TOUT_CHANNEL &center = store->OutChannel[2];
        int lpfRow = 0;
        while (Scales::CenterLpf().Num(lpfRow) < 212.0F)
            ++lpfRow;
        center.Lpf.Freq = Scales::CenterLpf().Num(lpfRow);
        center.Lpf.FreqIdx = lpfRow;
        ASSERT_LT(center.Lpf.Freq, 300.0F);
        Channel(c.channel);
        Queued();
        TMultiImageButton *ball = Key(c.ball);
        const QPoint before = ball->pos();
        const bool lpf = QByteArray(c.ball).endsWith("LPF");
        const TEQ_BAND was = lpf ? store->OutChannel[c.channel].Lpf : store->OutChannel[c.channel].Hpf;
        DragBall(ball, {QPoint(PointerXForFilter(c.to), kPageTop + 400)});
        const TEQ_BAND &now = lpf ? store->OutChannel[c.channel].Lpf : store->OutChannel[c.channel].Hpf;
        EXPECT_EQ(FrontSide(), u"PN_OUT_HPF"_s);
        if (c.refused) {
            EXPECT_EQ(ball->pos(), before);
            EXPECT_EQ(now.Freq, was.Freq);
            EXPECT_TRUE(Queued().isEmpty());
            continue;
        }
        // Only sideways; one command with the filter's register and code.
        EXPECT_EQ(ball->y(), before.y());
        EXPECT_NE(ball->x(), before.x());
        const Scale &scale = lpf && c.channel == 2 ? Scales::CenterLpf() : Scales::OutFilter();
        const QString reg = (lpf ? u"93"_s : u"95"_s) + (c.channel == 2 ? u"00"_s : u"01"_s);
        EXPECT_EQ(Queued(), QStringList {u"A1 "_s + reg + scale.Val(now.FreqIdx)});
        EXPECT_EQ(Text("NB_OUT_HPF_FRQ_LB_01"), OutFreqText(now.Freq));
        EXPECT_EQ(Key("NB_OUT_HPF_LPF")->B_iVal01(), now.FreqIdx + 1);
        EXPECT_EQ(Key("NB_OUT_HPF_LPF")->B_iVal05(), scale.Rows());
        EXPECT_EQ(Text("LB_LED_01"), OutChannelName(c.channel));
    }
}

TEST_F(OutPageTest, TheBandEditorsKnobsAndBigFaderSendTheSelectedBand)
{
    Channel(2);
    TMultiImageButton *ball = Key("BT_OUT_BAL_03");
    DragBall(ball, {});
    EXPECT_EQ(store->P_iOUT_SEL_BALL, 2);
    EXPECT_EQ(FrontSide(), u"PN_OUT_PQS"_s);
    Queued();

    // The frequency knob, dragged from the top a quarter turn right.
    TEQ_BAND &band = store->OutChannel[2].Band[2];
    const int before = band.FreqIdx;
    TMultiImageButton *freq = Key("NB_OUT_PQS_FRQ");
    QTest::mousePress(freq, Qt::LeftButton, {}, QPoint(45, 2));
    clock.Advance(100);
    QTest::mouseMove(freq, QPoint(88, 45));
    QTest::mouseRelease(freq, Qt::LeftButton, {}, QPoint(88, 45));
    EXPECT_GT(band.FreqIdx, before);
    EXPECT_EQ(freq->B_iVal01(), band.FreqIdx + 1);
    EXPECT_EQ(Queued(), QStringList {u"A1 8E0402"_s + Scales::PeqFreq().Val(band.FreqIdx)});
    EXPECT_EQ(Text("NB_OUT_PQS_FRQ_LB_01"), OutFreqText(band.Freq));
    // The ball follows the frequency sideways.
    EXPECT_EQ(ball->x(), band.BallLeft);
    clock.Advance(100);

    // The big fader near its top: +11 dB, both handle and text snap.
    TMultiImageButton *fader = Key("BT_ETC_OUT_FAD");
    const std::vector<int> &table = Pixel_Table(PixelTableId::OutEqGainBig);
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(22, 100));
    clock.Advance(100);
    QTest::mouseMove(fader, QPoint(22, 37 + table[2] + 1));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(22, 37 + table[2] + 1));
    EXPECT_EQ(band.GainIdx, 46);
    EXPECT_EQ(Queued(), QStringList {u"A1 8D0402"_s + Scales::EqGain().Val(46)});
    EXPECT_EQ(Text("BT_ETC_OUT_FAD_LB_01"), u"11.0"_s);
    EXPECT_EQ(Text("LB_LED_02"), u"Gain:11.0dB   Q:"_s + QString::number(double(band.Q), 'f', 1));
    EXPECT_EQ(ball->y(), band.BallTop);

    // CLOSE brings the limiter panel back.
    Press(Key("PN_OUT_PQS_CLS"));
    EXPECT_EQ(FrontSide(), u"PN_ETC_OUT"_s);
    EXPECT_TRUE(store->P_sSel_Big_Fader.isEmpty());
}

TEST_F(OutPageTest, TheWheelStepsTheEditKnobLastPressed)
{
    Channel(4);
    DragBall(Key("BT_OUT_BAL_01"), {});
    Queued();
    TEQ_BAND &band = store->OutChannel[4].Band[0];
    const int q = band.QIdx;
    TMultiImageButton *knob = Key("NB_OUT_PQS_QQQ");
    Press(knob);
    clock.Advance(100);
    Wheel(Ctl(u"PN_OUT"_s), true);
    EXPECT_EQ(band.QIdx, q + 1);
    EXPECT_EQ(knob->B_iVal01(), q + 2);
    const QString code = Scales::PeqQ().Val(q + 1);
    EXPECT_EQ(Queued(), (QStringList {u"A1 8F0200"_s + code, u"A1 8F0300"_s + code}));
    EXPECT_EQ(Text("NB_OUT_PQS_QQQ_LB_01"), QString::number(double(band.Q), 'f', 1));
    // A notch within 27 ms of the last send waits for the spacing to end.
    clock.Advance(10);
    Wheel(Ctl(u"PN_OUT"_s), true);
    EXPECT_EQ(band.QIdx, q + 1);
    EXPECT_TRUE(Queued().isEmpty());
    clock.Advance(17);
    window->Knobs().SendHeldBack();
    EXPECT_EQ(band.QIdx, q + 2);
    const QString next = Scales::PeqQ().Val(q + 2);
    EXPECT_EQ(Queued(), (QStringList {u"A1 8F0200"_s + next, u"A1 8F0300"_s + next}));

    // Another knob pressed: the wheel no longer reaches the edit knob.
    Press(Key("NB_UNT_MIC"));
    clock.Advance(100);
    Wheel(Ctl(u"PN_OUT"_s), false);
    EXPECT_EQ(band.QIdx, q + 2);
    EXPECT_EQ(Queued(), QStringList {u"A1 A9"_s + Scales::Vol().Val(34)});
}

TEST_F(OutPageTest, TheFilterEditorRefusesWhatTheFilterCannotTake)
{
    Channel(3);
    DragBall(Key("BT_OUT_BAL_LPF"), {});
    EXPECT_EQ(FrontSide(), u"PN_OUT_HPF"_s);
    EXPECT_EQ(Key("NB_OUT_HPF_LPF")->B_iVal05(), 45);
    Queued();
    // The subwoofer's low-pass slope cannot go OFF: the knob stays.
    TMultiImageButton *type = Key("NB_OUT_HPF_TYP");
    const int typeBefore = store->OutChannel[3].LpfType;
    QTest::mousePress(type, Qt::LeftButton, {}, QPoint(45, 2));
    clock.Advance(100);
    QTest::mouseMove(type, QPoint(10, 70));
    QTest::mouseRelease(type, Qt::LeftButton, {}, QPoint(10, 70));
    EXPECT_EQ(store->OutChannel[3].LpfType, typeBefore);
    EXPECT_EQ(type->B_iVal01(), typeBefore + 1);
    EXPECT_TRUE(Queued().isEmpty());
    clock.Advance(100);
    // Up to -24: sent as "02" to the subwoofer's low-pass slope.
    QTest::mousePress(type, Qt::LeftButton, {}, QPoint(10, 70));
    clock.Advance(100);
    QTest::mouseMove(type, QPoint(80, 70));
    QTest::mouseRelease(type, Qt::LeftButton, {}, QPoint(80, 70));
    EXPECT_EQ(store->OutChannel[3].LpfType, 2);
    EXPECT_EQ(Queued(), QStringList {u"A1 9201"_s + u"02"_s});
    EXPECT_EQ(Text("NB_OUT_HPF_TYP_LB_01"), u"-24"_s);
    EXPECT_TRUE(Text("LB_LED_02").endsWith(u" Type:-24dB/Oct"_s));

    Press(Key("PN_OUT_HPF_CLS"));
    EXPECT_EQ(FrontSide(), u"PN_ETC_OUT"_s);
}

TEST_F(OutPageTest, ThePageRedrawsWhenTheOutputsChangeInTheStore)
{
    const std::vector<int> flat = Ctl<CurveGraph>(u"IM_OUT_GRF"_s)->CurveRows();
    TEQ_BAND &band = store->OutChannel[1].Band[0];
    band.Gain = -9.0F;
    band.GainIdx = 6;
    store->OutChannel[3].Hpf.Freq = 100.0F; // not the main channel: no effect on the graph
    // As a load does: the balls placed, then the observers told.
    Out_Ball_Init(*store, 6, true);
    store->Observers.Notify(StoreItem::Outputs);
    const std::vector<int> &now = Ctl<CurveGraph>(u"IM_OUT_GRF"_s)->CurveRows();
    const int column = int(std::lround(FreqToPix(band.Freq))) - kAxisColumnOffset;
    EXPECT_GT(now[std::size_t(column)], flat[std::size_t(column)]);
    EXPECT_EQ(Key("BT_OUT_BAL_01")->pos(), QPoint(band.BallLeft, band.BallTop));
    // The subwoofer's high-pass ball is placed at its frequency.
    Channel(3);
    EXPECT_EQ(Key("BT_OUT_BAL_HPF")->x(), store->OutChannel[3].Hpf.BallLeft);
    // (the start spot of a high-pass ball is the left end, 133)
    EXPECT_GT(store->OutChannel[3].Hpf.BallLeft, 133);
}

} // namespace
} // namespace zel::test
