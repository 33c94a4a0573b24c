// The OUT page's decisions without a window: the channel view, the element
// texts, the ball drag (thinning, bounds, refusals), the ball move's
// snapping and the commands of every element on every channel.

#include "controls/pixeltables.h"
#include "controls/scales.h"
#include "eq/curves.h"
#include "eq/graphaxes.h"
#include "sections/outsection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace zel {
namespace {

using namespace Qt::StringLiterals;

// The page's top in the window, as the controller passes it.
constexpr int kPageTop = 136;

class OutSection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetStartValues(s);
        s.P_iOUT_SEL = OutMain;
    }

    // Everything queued, as "class value"; the gap each asks for before it
    // goes to `gaps`.
    QStringList Queued()
    {
        QStringList out;
        while (auto m = s.P_tCmd_Queue.TryTake()) {
            out.append(m->sCmd + u' ' + m->sVal);
            gaps.push_back(m->gapMs);
        }
        return out;
    }

    // A ball pressed: selected, dragging, its spot remembered.
    void Press(int channel, int ball, QPoint spot)
    {
        s.P_iOUT_SEL = channel;
        s.P_iOUT_SEL_BALL = ball;
        s.P_bGrf_Move = true;
        s.P_tGrp_Mouse_Position = spot;
    }

    // The page x whose filter-ball refusal frequency is the nearest to f.
    static int BallLeftFor(float f)
    {
        int left = 0;
        while (PixToFreq(left - 138) < f)
            ++left;
        return left;
    }

    std::unique_ptr<ParameterStore> owner = std::make_unique<ParameterStore>();
    ParameterStore &s = *owner;
    std::vector<quint32> gaps;
};

int RowOf(const Scale &scale, float value)
{
    for (int r = 0; r < scale.Rows(); ++r) {
        if (scale.Num(r) == value)
            return r;
    }
    ADD_FAILURE() << "no row holds " << value;
    return 0;
}

struct ViewCase
{
    int channel;
    bool delay, phase, filterBalls, rightSends, limiter;
    int labelTop;
    const char *limiterTitle;
};

TEST(OutChannelView, EachChannelShowsItsOwnControls)
{
    const ViewCase cases[] = {
        {OutMain, true, false, false, true, true, 242, "MAIN LIMITER"},
        {OutCenter, true, false, true, false, true, 162, "CENTER LIMITER"},
        {OutSubwoofer, true, true, true, false, true, 162, "SUBWOOFER LIMITER"},
        {OutSurround, true, false, false, true, true, 242, "SURROUND LIMITER"},
        // RECORD: no delay, no phase, no limiter, and its limiter title stays.
        {OutRecord, false, false, false, false, false, 162, ""},
    };
    for (const ViewCase &c : cases) {
        const QString name = OutChannelName(c.channel);
        SCOPED_TRACE(name.toStdString());
        const OutChannelView v = OutChannelViewOf(c.channel, name);
        EXPECT_EQ(v.delayShown, c.delay);
        EXPECT_EQ(v.phaseShown, c.phase);
        EXPECT_EQ(v.filterBallsShown, c.filterBalls);
        EXPECT_EQ(v.rightSendsShown, c.rightSends);
        EXPECT_EQ(v.hasLimiter, c.limiter);
        EXPECT_EQ(v.sendLabelTop, c.labelTop);
        EXPECT_EQ(v.limiterTitle, QString::fromLatin1(c.limiterTitle));
        EXPECT_EQ(v.led1, u"OUT "_s + name + u" MODE"_s);
        EXPECT_EQ(v.led2, u"-"_s);
        EXPECT_EQ(v.micSendLabel, u"MIC\r\nTO "_s + name);
        EXPECT_EQ(v.effectSendLabel, u"EFFECT\r\nTO "_s + name);
        EXPECT_EQ(v.peqEditTitle, name + u" PEQ EDIT"_s);
        EXPECT_EQ(v.modeTitle, name + u" PEQ"_s);
    }
    EXPECT_EQ(OutChannelName(0), QString());
    EXPECT_EQ(OutChannelName(6), QString());
}

TEST_F(OutSection, BandTextsShowFrequencyGainAndQ)
{
    TEQ_BAND &band = s.OutChannel[OutSurround].Band[1];
    band.FreqIdx = RowOf(Scales::PeqFreq(), 1022.0F);
    band.GainIdx = 35; // +5.5 dB
    band.QIdx = 12; // 3.4
    const OutElementTexts t = Out_PEQ_Display(s, OutSurround, 1);
    EXPECT_EQ(t.led1, u"SURROUND Freq:1.0KHz"_s);
    EXPECT_EQ(t.led2, u"Gain:5.5dB   Q:3.4"_s);
    EXPECT_EQ(t.freq, u"1.0K"_s);
    EXPECT_EQ(t.gain, u"5.5"_s);
    EXPECT_EQ(t.q, u"3.4"_s);

    band.FreqIdx = RowOf(Scales::PeqFreq(), 626.0F);
    band.GainIdx = 0;
    EXPECT_EQ(Out_PEQ_Display(s, OutSurround, 1).led1, u"SURROUND Freq:626.0Hz"_s);
    EXPECT_EQ(Out_PEQ_Display(s, OutSurround, 1).gain, u"-12.0"_s);
}

struct FilterTextCase
{
    int channel;
    int ball;
    float freq;
    int type;
    const char *line2;
    const char *typeText;
};

TEST_F(OutSection, FilterTextsNameTheSlopeOrOff)
{
    const FilterTextCase cases[] = {
        {OutCenter, kOutBallHpf, 121.0F, 1, "Freq:121.0 Type:-12dB/Oct", "-12"},
        {OutCenter, kOutBallHpf, 121.0F, 0, "Freq:121.0 Type:OFF", "OFF"},
        {OutSubwoofer, kOutBallLpf, 412.0F, 2, "Freq:412.0 Type:-24dB/Oct", "-24"},
        // The CENTER low-pass reads its own table, in kHz from 1000 Hz up.
        {OutCenter, kOutBallLpf, 20000.0F, 1, "Freq:20.0K Type:-12dB/Oct", "-12"},
    };
    for (const FilterTextCase &c : cases) {
        SCOPED_TRACE(c.line2);
        TOUT_CHANNEL &ch = s.OutChannel[c.channel];
        const bool lpf = c.ball == kOutBallLpf;
        const Scale &scale = lpf && c.channel == OutCenter ? Scales::CenterLpf() : Scales::OutFilter();
        (lpf ? ch.Lpf : ch.Hpf).FreqIdx = RowOf(scale, c.freq);
        (lpf ? ch.LpfType : ch.HpfType) = c.type;
        const OutElementTexts t = Out_PEQ_Display(s, c.channel, c.ball);
        EXPECT_EQ(t.led1, OutChannelName(c.channel));
        EXPECT_EQ(t.led2, QString::fromLatin1(c.line2));
        EXPECT_EQ(t.type, QString::fromLatin1(c.typeText));
    }
}

// The routing of every element's commands: which registers on which
// channel, in order, with the row's code; RECORD and the channels without
// filters send nothing.
struct RouteCase
{
    int channel;
    int ball;
    const char *flag;
    QStringList prefixes;
};

TEST_F(OutSection, EveryElementIsSentToItsChannelsRegisters)
{
    const RouteCase cases[] = {
        {OutMain, 2, "QQQ", {u"8F0002"_s, u"8F0102"_s}},
        {OutCenter, 0, "QQQ", {u"8F0400"_s}},
        {OutSubwoofer, 1, "QQQ", {u"8F0501"_s}},
        {OutSurround, 1, "QQQ", {u"8F0201"_s, u"8F0301"_s}},
        {OutRecord, 1, "QQQ", {}},
        {OutMain, 0, "FRQ", {u"8E0000"_s, u"8E0100"_s}},
        {OutCenter, 1, "FRQ", {u"8E0401"_s}},
        {OutSubwoofer, 2, "FRQ", {u"8E0502"_s}},
        {OutSurround, 0, "FRQ", {u"8E0200"_s, u"8E0300"_s}},
        {OutRecord, 0, "FRQ", {}},
        {OutMain, 1, "GAN", {u"8D0001"_s, u"8D0101"_s}},
        {OutCenter, 2, "GAN", {u"8D0402"_s}},
        {OutSubwoofer, 0, "GAN", {u"8D0500"_s}},
        {OutSurround, 2, "GAN", {u"8D0202"_s, u"8D0302"_s}},
        {OutRecord, 2, "GAN", {}},
        {OutMain, kOutBallHpf, "HPF", {}},
        {OutCenter, kOutBallHpf, "HPF", {u"9500"_s}},
        {OutSubwoofer, kOutBallHpf, "HPF", {u"9501"_s}},
        {OutSurround, kOutBallHpf, "HPF", {}},
        {OutRecord, kOutBallHpf, "HPF", {}},
        {OutMain, kOutBallLpf, "LPF", {}},
        {OutCenter, kOutBallLpf, "LPF", {u"9300"_s}},
        {OutSubwoofer, kOutBallLpf, "LPF", {u"9301"_s}},
        {OutRecord, kOutBallLpf, "LPF", {}},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 ball %2 %3").arg(c.channel).arg(c.ball).arg(c.flag).toStdString());
        TOUT_CHANNEL &ch = s.OutChannel[c.channel];
        for (TEQ_BAND &band : ch.Band) {
            band.QIdx = 7;
            band.FreqIdx = 150;
            band.GainIdx = 40;
        }
        ch.Hpf.FreqIdx = 20;
        ch.Lpf.FreqIdx = 30;
        QString code;
        const QString flag = QString::fromLatin1(c.flag);
        if (flag == u"QQQ")
            code = Scales::PeqQ().Val(7);
        else if (flag == u"FRQ")
            code = Scales::PeqFreq().Val(150);
        else if (flag == u"GAN")
            code = Scales::EqGain().Val(40);
        else if (flag == u"HPF")
            code = Scales::OutFilter().Val(20);
        else
            code = (c.channel == OutCenter ? Scales::CenterLpf() : Scales::OutFilter()).Val(30);
        gaps.clear();
        const CommandList sent = Out_Cmd_Send(s, c.channel, c.ball, flag);
        QStringList expected;
        for (const QString &prefix : c.prefixes)
            expected.append(u"A1 "_s + prefix + code);
        EXPECT_EQ(Queued(), expected);
        EXPECT_EQ(sent.size(), c.prefixes.size());
        // One millisecond before the second channel of a pair, none before the first.
        std::vector<quint32> expectedGaps(std::size_t(c.prefixes.size()), 1);
        if (!expectedGaps.empty())
            expectedGaps.front() = 0;
        EXPECT_EQ(gaps, expectedGaps);
    }
}

TEST_F(OutSection, ABallMoveSnapsAndSendsOnlyWhatChanged)
{
    // Band 1 of MAIN dragged to the axis spot of 4003 Hz at +6 dB: both the
    // frequency and the gain change, each sent to both MAIN channels.
    const int freqRow = RowOf(Scales::PeqFreq(), 4003.0F);
    const int iX = 145 + int(FreqToPix(4003.0F)) - 300 - 2;
    const int iY = GainToPix(6.0F);
    ASSERT_TRUE(Out_Ball_Move(s, OutMain, 1, iX, iY, u""));
    const TEQ_BAND &band = s.OutChannel[OutMain].Band[1];
    EXPECT_EQ(band.FreqIdx, freqRow);
    EXPECT_EQ(band.Freq, 4003.0F);
    EXPECT_EQ(band.GainIdx, 36);
    EXPECT_EQ(band.Gain, 6.0F);
    const QString f = Scales::PeqFreq().Val(freqRow);
    const QString g = Scales::EqGain().Val(36);
    EXPECT_EQ(Queued(), (QStringList {u"A1 8E0001"_s + f, u"A1 8E0101"_s + f, u"A1 8D0001"_s + g, u"A1 8D0101"_s + g}));

    // The same spot again: nothing changes, nothing is sent.
    EXPECT_FALSE(Out_Ball_Move(s, OutMain, 1, iX, iY, u""));
    EXPECT_TRUE(Queued().isEmpty());

    // Only the gain moves on SURROUND: "8D02" then "8D03".
    s.OutChannel[OutSurround].Band[1] = band;
    ASSERT_TRUE(Out_Ball_Move(s, OutSurround, 1, iX, GainToPix(-3.0F), u""));
    const QString g2 = Scales::EqGain().Val(18);
    EXPECT_EQ(Queued(), (QStringList {u"A1 8D0201"_s + g2, u"A1 8D0301"_s + g2}));

    // Far above +12 dB and past the right end: +12 dB and 20026 Hz.
    ASSERT_TRUE(Out_Ball_Move(s, OutCenter, 0, 2000, -500, u""));
    EXPECT_EQ(s.OutChannel[OutCenter].Band[0].GainIdx, 48);
    EXPECT_EQ(s.OutChannel[OutCenter].Band[0].FreqIdx, 199);
    Queued();
}

TEST_F(OutSection, RecordTakesBallMovesButSendsNothing)
{
    ASSERT_TRUE(Out_Ball_Move(s, OutRecord, 2, 400, GainToPix(9.0F), u""));
    EXPECT_EQ(s.OutChannel[OutRecord].Band[2].Gain, 9.0F);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(OutSection, DragMovesAreThinnedTo47Ms)
{
    const QPoint start(400, 405);
    Press(OutMain, 0, start);
    const QPoint pointer(500, kPageTop + 400);
    OutBallDrag d = Out_Ball_Drag(s, pointer, kPageTop, 1000);
    ASSERT_EQ(d.outcome, OutBallDrag::Moved);
    EXPECT_EQ(d.ball, QPoint(488, 388));
    EXPECT_EQ(d.move.iMode, OutMain);
    EXPECT_EQ(d.move.iAry, 0);
    EXPECT_EQ(d.move.iX, 488 + 16);
    EXPECT_EQ(d.move.iY, 388 - 282);
    EXPECT_TRUE(d.move.sFlg.isEmpty());

    // 30 ms later: ignored entirely; at 47 ms the next move is taken.
    EXPECT_EQ(Out_Ball_Drag(s, pointer + QPoint(40, 0), kPageTop, 1030).outcome, OutBallDrag::Ignored);
    EXPECT_EQ(s.P_tGrp_Last_Time, 1000);
    EXPECT_EQ(Out_Ball_Drag(s, pointer + QPoint(40, 0), kPageTop, 1046).outcome, OutBallDrag::Ignored);
    d = Out_Ball_Drag(s, pointer + QPoint(40, 0), kPageTop, 1047);
    EXPECT_EQ(d.outcome, OutBallDrag::Moved);
    EXPECT_EQ(d.ball, QPoint(528, 388));

    // No drag without a press.
    s.P_bGrf_Move = false;
    EXPECT_EQ(Out_Ball_Drag(s, pointer, kPageTop, 5000).outcome, OutBallDrag::Ignored);
}

TEST_F(OutSection, APointerOffTheGraphHoldsTheBallAtItsEdge)
{
    Press(OutMain, 2, QPoint(300, 400));
    struct Step
    {
        QPoint pointer;
        QPoint ball;
    };
    const Step steps[] = {
        {{600, kPageTop + 350}, {588, 338}},
        // Left of the graph: x at its left edge, y follows.
        {{143, kPageTop + 360}, {132, 348}},
        {{144, kPageTop + 360}, {132, 348}},
        // Right of it, and above and below it: held at the edges.
        {{843, kPageTop + 329}, {830, 318}},
        {{842, kPageTop + 530}, {830, 516}},
        {{700, kPageTop + 528}, {688, 516}},
    };
    qint64 now = 0;
    for (const Step &st : steps) {
        now += 50;
        const OutBallDrag d = Out_Ball_Drag(s, st.pointer, kPageTop, now);
        ASSERT_EQ(d.outcome, OutBallDrag::Moved);
        EXPECT_EQ(d.ball, st.ball) << st.pointer.x() << "," << st.pointer.y();
    }
}

TEST_F(OutSection, FilterBallsRefuseTheOtherFilterAnd412Hz)
{
    // SUBWOOFER: low-pass at 200 Hz, high-pass at 60 Hz.
    TOUT_CHANNEL &sub = s.OutChannel[OutSubwoofer];
    sub.Lpf.Freq = 212.0F;
    sub.Hpf.Freq = 60.0F;
    sub.Lpf.BallLeft = 300;
    struct Case
    {
        int channel;
        int ball;
        float pointerFreq;
        OutBallDrag::Outcome outcome;
    };
    const Case cases[] = {
        {OutSubwoofer, kOutBallLpf, 300.0F, OutBallDrag::Moved},
        {OutSubwoofer, kOutBallLpf, 413.0F, OutBallDrag::Refused},
        {OutSubwoofer, kOutBallLpf, 59.0F, OutBallDrag::Refused},
        {OutSubwoofer, kOutBallHpf, 100.0F, OutBallDrag::Moved},
        {OutSubwoofer, kOutBallHpf, 213.0F, OutBallDrag::Refused},
        // CENTER's low-pass may go past 412 Hz; its high-pass may not pass it.
        {OutCenter, kOutBallLpf, 5000.0F, OutBallDrag::Moved},
        {OutCenter, kOutBallHpf, 413.0F, OutBallDrag::Refused},
    };
    s.OutChannel[OutCenter].Lpf.Freq = 8000.0F;
    qint64 now = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pointerFreq);
        Press(c.channel, c.ball, QPoint(300, 420));
        TEQ_BAND &filter = c.ball == kOutBallLpf ? s.OutChannel[c.channel].Lpf : s.OutChannel[c.channel].Hpf;
        filter.BallLeft = 300;
        const int left = BallLeftFor(c.pointerFreq);
        now += 100;
        const OutBallDrag d = Out_Ball_Drag(s, QPoint(left + 12, kPageTop + 420), kPageTop, now);
        EXPECT_EQ(d.outcome, c.outcome);
        if (c.outcome == OutBallDrag::Moved) {
            EXPECT_EQ(d.ball, QPoint(left, 420));
            EXPECT_EQ(filter.BallLeft, left);
            EXPECT_EQ(d.move.sFlg, c.ball == kOutBallLpf ? u"LPF"_s : u"HPF"_s);
        } else {
            EXPECT_EQ(filter.BallLeft, 300);
        }
    }
}

TEST_F(OutSection, AQueuedHighPassNeverLandsOnOrPastTheLowPass)
{
    // The drag measures from the ball's edge, the stored value from nine
    // pixels further right: a spot that passed the drag's test must still
    // keep the high-pass below the low-pass.
    TOUT_CHANNEL &center = s.OutChannel[OutCenter];
    center.Lpf.Freq = 212.0F;
    const int left = BallLeftFor(200.0F);
    ASSERT_LT(PixToFreq(left - 138), 212.0F);
    const float before = center.Hpf.Freq;
    EXPECT_FALSE(Out_Ball_Move(s, OutCenter, kOutBallHpf, left + 16, 0, u"HPF"));
    EXPECT_EQ(center.Hpf.Freq, before);
    EXPECT_TRUE(Queued().isEmpty());

    // Well below the low-pass it is stored and sent.
    const int low = BallLeftFor(100.0F);
    ASSERT_TRUE(Out_Ball_Move(s, OutCenter, kOutBallHpf, low + 16, 0, u"HPF"));
    EXPECT_LT(center.Hpf.Freq, 212.0F);
    EXPECT_EQ(Queued(), QStringList {u"A1 9500"_s + Scales::OutFilter().Val(center.Hpf.FreqIdx)});
}

TEST_F(OutSection, EditKnobsStoreSendAndRefuse)
{
    s.P_iOUT_SEL = OutCenter;
    s.P_iOUT_SEL_BALL = 1;
    OutEdit e = Out_Knob_Edit(s, OutEditKnob::Freq, 120);
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.move.sFlg, u"KNOB_F"_s);
    EXPECT_EQ(e.move.iAry, 1);
    EXPECT_EQ(e.move.iX, -1);
    EXPECT_EQ(s.OutChannel[OutCenter].Band[1].Freq, Scales::PeqFreq().Num(120));
    EXPECT_EQ(Queued(), QStringList {u"A1 8E0401"_s + Scales::PeqFreq().Val(120)});
    EXPECT_FALSE(Out_Knob_Edit(s, OutEditKnob::Freq, 120).changed);
    e = Out_Knob_Edit(s, OutEditKnob::Q, 20);
    EXPECT_EQ(e.move.sFlg, u"KNOB_Q"_s);
    EXPECT_EQ(Queued(), QStringList {u"A1 8F0401"_s + Scales::PeqQ().Val(20)});

    // CENTER high-pass: up to just below the low-pass, never onto it.
    TOUT_CHANNEL &ch = s.OutChannel[OutCenter];
    ch.Lpf.Freq = 200.0F;
    s.P_iOUT_SEL_BALL = kOutBallHpf;
    e = Out_Knob_Edit(s, OutEditKnob::FilterFreq, RowOf(Scales::OutFilter(), 197.0F));
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.move.sFlg, u"FADER_HPF"_s);
    EXPECT_EQ(Queued(), QStringList {u"A1 9500"_s + Scales::OutFilter().Val(33)});
    e = Out_Knob_Edit(s, OutEditKnob::FilterFreq, RowOf(Scales::OutFilter(), 212.0F));
    EXPECT_TRUE(e.refused);
    EXPECT_EQ(e.storedRow, 33);
    EXPECT_EQ(ch.Hpf.Freq, 197.0F);
    EXPECT_TRUE(Queued().isEmpty());

    // CENTER low-pass refuses the high-pass frequency itself.
    s.P_iOUT_SEL_BALL = kOutBallLpf;
    ch.Hpf.Freq = Scales::CenterLpf().Num(10);
    EXPECT_TRUE(Out_Knob_Edit(s, OutEditKnob::FilterFreq, 10).refused);
    EXPECT_TRUE(Out_Knob_Edit(s, OutEditKnob::FilterFreq, 11).changed);
    EXPECT_EQ(Queued(), QStringList {u"A1 9300"_s + Scales::CenterLpf().Val(11)});

    // Slopes; the subwoofer's low-pass has no OFF.
    e = Out_Knob_Edit(s, OutEditKnob::FilterType, 2);
    EXPECT_EQ(e.move.sFlg, u"FADER_LPF"_s);
    EXPECT_EQ(Queued(), QStringList {u"A1 9200"_s + u"02"_s});
    s.P_iOUT_SEL = OutSubwoofer;
    e = Out_Knob_Edit(s, OutEditKnob::FilterType, 0);
    EXPECT_TRUE(e.refused);
    EXPECT_EQ(e.storedRow, s.OutChannel[OutSubwoofer].LpfType);
    s.P_iOUT_SEL_BALL = kOutBallHpf;
    EXPECT_TRUE(Out_Knob_Edit(s, OutEditKnob::FilterType, 1).changed);
    EXPECT_EQ(Queued(), QStringList {u"A1 9401"_s + u"01"_s});

    // The filter knobs do nothing on a channel without filters.
    s.P_iOUT_SEL = OutMain;
    EXPECT_FALSE(Out_Knob_Edit(s, OutEditKnob::FilterType, 1).changed);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(OutSection, TheBigFaderSnapsToItsTableAndSendsTheGain)
{
    s.P_iOUT_SEL = OutMain;
    s.P_iOUT_SEL_BALL = 2;
    const std::vector<int> &table = Pixel_Table(PixelTableId::OutEqGainBig);
    // Top of travel is +12 dB; a pointer between two rows takes the nearer.
    struct Case
    {
        int p;
        int gainIdx;
    };
    const Case cases[] = {{0, 48}, {table[10] + 1, 38}, {220, 0}, {table[24], 24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        const int before = s.OutChannel[OutMain].Band[2].GainIdx;
        const OutEdit e = Out_Big_Fader_Edit(s, c.p);
        EXPECT_EQ(e.changed, before != c.gainIdx);
        EXPECT_EQ(s.OutChannel[OutMain].Band[2].GainIdx, c.gainIdx);
        EXPECT_EQ(OutBigFaderPos(c.gainIdx), table[std::size_t(48 - c.gainIdx)]);
        const QString code = Scales::EqGain().Val(c.gainIdx);
        const QStringList expected
            = e.changed ? QStringList {u"A1 8D0002"_s + code, u"A1 8D0102"_s + code} : QStringList {};
        EXPECT_EQ(Queued(), expected);
    }
    // A filter selected: the fader is not in front and changes nothing.
    s.P_iOUT_SEL_BALL = kOutBallHpf;
    EXPECT_FALSE(Out_Big_Fader_Edit(s, 100).changed);
}

} // namespace
} // namespace zel
