// EQ editing without a window: the graph-move queue, the band fader
// geometry, what ball, fader, big fader and knob moves do to a band, the
// LED lines and "A3" writes, the input filters, the PEQ/GEQ switch, FLAT
// and the band labels.
#include "controls/scales.h"
#include "eq/graphaxes.h"
#include "sections/eqedit.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"
#include "state/store.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zel {
namespace {

using namespace Qt::StringLiterals;

// ---- The queue ----------------------------------------------------------

TEST(GraphMoveQueue, DrainsInOrderOneDrainAtATime)
{
    // Move i is pushed with iAry i, iX 10·i and iY 20·i; the handler records each iAry in the
    // order it is handled.
    GraphMoveQueue q;
    for (int i = 0; i < 3; ++i)
        q.Mov_Push(u"MIC"_s, u"PEQ"_s, u"BALL"_s, i, 10 * i, 20 * i);
    QList<int> seen;
    int nested = -1;
    const int handled = q.Drain([&](const TGRAPH_MSG &m) {
        seen.append(m.iAry);
        if (m.iAry == 0) {
            q.Mov_Push(u"OUT"_s, u"1"_s, u"FADER"_s, 9, 0, 0); // a move arriving mid-drain
            // A Drain called while another is running handles nothing and returns 0; the move
            // pushed here is taken later by the outer drain, after the three moves already queued.
            nested = q.Drain([&](const TGRAPH_MSG &) { seen.append(-1); });
        }
    });
    EXPECT_EQ(nested, 0); // the nested drain left everything to the running one
    // The outer drain counts all four moves it handled: the three pushed before it began and the
    // one pushed during it.
    EXPECT_EQ(handled, 4);
    EXPECT_EQ(seen, (QList<int> {0, 1, 2, 9}));
    EXPECT_TRUE(q.Empty());
}

TEST(GraphMoveQueue, AFailingEntryEndsThePassAndTheRestWait)
{
    GraphMoveQueue q;
    for (int i = 0; i < 3; ++i)
        q.Mov_Push(u"MIC"_s, u"PEQ"_s, u"FADER"_s, i, 0, 0);
    // The exception thrown at entry 1 does not reach the test, so Drain must catch it. Entries 0
    // and 1 have been taken by then, and entry 2 stays queued.
    q.Drain([](const TGRAPH_MSG &m) {
        if (m.iAry == 1)
            throw std::runtime_error("drawing failed");
    });
    // After the failure the queue is no longer marked as draining, so a later Drain can run.
    EXPECT_FALSE(q.Draining());
    ASSERT_EQ(q.Count(), 1);
    EXPECT_EQ(q.Take()->iAry, 2);
}

// ---- Geometry and texts -------------------------------------------------

TEST(EqFaderGeometry, EveryGainRowRoundTripsThroughItsKnobPosition)
{
    // Higher gain rows sit at smaller knob positions: the 0 dB row is at 120 and row 0 (−12 dB) at
    // 182.
    EXPECT_EQ(BandKnobOfGain(kEqGainRowZeroDb), 120);
    EXPECT_EQ(BandKnobOfGain(0), 182);
    for (int g = 0; g <= kEqGainTopRow; ++g)
        EXPECT_EQ(GainOfBandKnob(BandKnobOfGain(g)), g) << g;
    // Above the last row the top of travel still reads +12 dB.
    EXPECT_EQ(GainOfBandKnob(kBandFaderTop), kEqGainTopRow);
    EXPECT_EQ(GainOfBandKnob(kBandFaderBottom), 0);
    EXPECT_EQ(FaderStep(49), 0);
    EXPECT_EQ(FaderStep(23), 67);
    // The big fader covers the band fader's travel.
    EXPECT_EQ(BigKnobOfBandKnob(kBandFaderTop), kBigFaderTop);
    EXPECT_EQ(BandKnobOfBigKnob(kBigFaderBottom), kBandFaderBottom);
    // The mapping through the big fader's scale can round off by one pixel, hence EXPECT_NEAR with
    // a tolerance of 1.
    for (int knob = kBandFaderTop; knob <= kBandFaderBottom; ++knob)
        EXPECT_NEAR(BandKnobOfBigKnob(BigKnobOfBandKnob(knob)), knob, 1) << knob;
}

TEST(EqTexts, FrequenciesAsTheLabelsShowThem)
{
    // Below 1000 a frequency is shown with one decimal and no suffix; from 1000 up it is shown in
    // kHz with one decimal and "K". For example, 1022 gives "1.0K" and 16233 gives "16.2K".
    const std::pair<float, const char *> cases[] = {
        {1022.0F, "1.0K"},   {626.0F, "626.0"}, {16233.0F, "16.2K"},
        {20026.0F, "20.0K"}, {40.9F, "40.9"},   {1000.0F, "1.0K"},
    };
    for (const auto &[f, text] : cases)
        EXPECT_EQ(Freq_Text(f), QLatin1StringView(text)) << f;
    // The two-digit suffix is 1-based and the result is 0-based ("07" gives 6). A suffix that is
    // not a band number, such as "HPF", or that is out of range, such as "16", returns the
    // fallback passed as the second argument.
    EXPECT_EQ(BandOfFaderName(u"BT_MIC_FAD_07"_s), 6);
    EXPECT_EQ(BandOfFaderName(u"BT_MIC_FAD_HPF"_s, 0), 0);
    EXPECT_EQ(BandOfFaderName(u"BT_MIC_FAD_16"_s, 3), 3);
    // BallName goes the other way: band index 14 is named with suffix 15.
    EXPECT_EQ(BallName(14), u"BT_MIC_BAL_15"_s);
}

// ---- Editing on a store ---------------------------------------------------

class EqEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetStartValues(s);
        EQ_Reset(s, u"ALL", 0);
        s.P_eMain_Mode = MainMode::Mic;
        s.P_iMIC_Sel_No = 1;
        s.P_bMIC_ALL_Mode_Yn = true;
        s.P_ePEQ_GEQ = EqMode::Parametric;
        // The observer records the item id of every store notification, so a test can check which
        // parts of the store reported a change.
        s.Observers.Add([this](int item, int, const void *) { told.append(item); });
    }
    QStringList Queued()
    {
        QStringList out;
        while (auto m = s.P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }
    // Builds the expected write: "A3 ", the channel, the band in two hex digits, then the scale
    // codes for gain, frequency and Q. A graphic band uses the GEQ frequency scale and the fixed Q
    // code "25".
    static QString A3(const char *channel, int band, int gainRow, int freqRow, int qRow, bool geq = false)
    {
        return u"A3 "_s + QLatin1StringView(channel) + QString::asprintf("%02X", band) + Scales::EqGain().Val(gainRow)
            + (geq ? Scales::GeqFreq() : Scales::PeqFreq()).Val(freqRow) + (geq ? u"25"_s : Scales::PeqQ().Val(qRow));
    }
    // This is the table the page currently shows for the selected microphone or music and the
    // current EQ mode, so it follows any change made to the store.
    TEQ_BAND &Band(int b) { return (*ShownEqTable(s))[b]; }
    MicMoveOutcome Drain(TGRAPH_MSG m) { return HandleMicMusicMove(s, m, nullptr); }

    ParameterStore s;
    QList<int> told;
};

TEST_F(EqEdit, TheA3WriteIsFourteenCharactersOnTheChannelOfThePage)
{
    struct Case
    {
        MainMode page;
        bool all;
        int mic;
        const char *led1;
        const char *channel;
    };
    // In ALL mode the write goes to channel "00" whatever microphone is selected. In the other
    // cases shown, microphone N goes to channel N−1 and music goes to "03".
    const Case cases[] = {
        {MainMode::Mic, true, 2, "MIC ALL  1.0KHz", "00"},
        {MainMode::Mic, false, 2, "MIC2  1.0KHz", "01"},
        {MainMode::Mic, false, 3, "MIC3  1.0KHz", "02"},
        {MainMode::Music, false, 1, "MUSIC PEQ  1.0KHz", "03"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.led1);
        s.P_bMIC_ALL_Mode_Yn = c.all;
        const BandSerial r = Mic_Music_Serial(s, c.page, EqMode::Parametric, c.mic, 7, true);
        EXPECT_EQ(r.led.line1, QLatin1StringView(c.led1));
        EXPECT_EQ(r.led.line2, u"Gain:0.0dB   Q:3.0"_s);
        const QStringList q = Queued();
        ASSERT_EQ(q.size(), 1);
        // After the reset, band 7 is at gain row 24 (0 dB), frequency row 113 and Q row 10.
        EXPECT_EQ(q[0], A3(c.channel, 7, 24, 113, 10));
        // The 3 counts "A3 "; the rest of the write is 14 characters.
        EXPECT_EQ(q[0].size(), 3 + 14);
    }
    // A graphic band: its GEQ frequency, Q code "25", no Q on the LED.
    const BandSerial geq = Mic_Music_Serial(s, MainMode::Music, EqMode::Graphic, 1, 12, true);
    EXPECT_EQ(geq.led.line1, u"MUSIC GEQ  10.2KHz"_s);
    EXPECT_EQ(geq.led.line2, u"Gain:0.0dB"_s);
    // On the graphic table the frequency row equals the band index, here 12.
    EXPECT_EQ(Queued(), QStringList {A3("03", 12, 24, 12, 0, true)});
    // One write spelled out: band 5 of the graphic table at +12 dB.
    s.MicGeqBand[1][4].GainIdx = 48;
    Mic_Music_Serial(s, MainMode::Mic, EqMode::Graphic, 1, 4, true);
    // Reading from the front: channel "00", band "04", then the gain, frequency and Q codes, the
    // last of them being "25".
    EXPECT_EQ(Queued(), QStringList {u"A3 00047F01F04225"_s});
    // Sending is separate from showing.
    Mic_Music_Serial(s, MainMode::Mic, EqMode::Parametric, 1, 0, false);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(EqEdit, BallMovesSnapFrequencyAndGainToTheTables)
{
    const GraphOrigins g;
    struct Case
    {
        const char *what;
        // Both values are in graph pixels; the 0 dB line corresponds to iY 138.
        int iX, iY; // ball centre X, ball top - 4
        int freqRow, gainRow;
    };
    // A point past either end is clamped to the scale's end: frequency row 199 at the far right,
    // gain row 48 above +12 dB and row 0 below −12 dB.
    const Case cases[] = {
        // Far right: the ball stops at left 846, centre 858.
        {"far right", 858, 138, 199, 24},
        {"up past +12", 500, 20, -1, 48},
        {"down past -12", 500, 260, -1, 0},
        {"0 dB line", 500, 138, -1, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the tables first, so band 3 always starts from the reset values.
        EQ_Reset(s, u"ALL", 0);
        Mic_Music_Ball_Move(s, 3, c.iX, c.iY, g);
        const TEQ_BAND &b = Band(3);
        int expectRow = 0;
        const float expectFreq = c.freqRow >= 0 ? Scales::PeqFreq().Num(c.freqRow) : 0.0F;
        if (c.freqRow >= 0) {
            EXPECT_EQ(b.FreqIdx, c.freqRow);
            EXPECT_EQ(b.Freq, expectFreq);
        } else {
            // The frequency nearest the pointer's column.
            const float f = PixToFreq(c.iX - g.micLeft);
            expectRow = b.FreqIdx;
            EXPECT_LE(std::abs(Scales::PeqFreq().Num(expectRow) - f),
                      std::abs(Scales::PeqFreq().Num(expectRow + 1) - f));
            EXPECT_LE(std::abs(Scales::PeqFreq().Num(expectRow) - f),
                      std::abs(Scales::PeqFreq().Num(expectRow - 1) - f));
        }
        EXPECT_EQ(b.GainIdx, c.gainRow);
        EXPECT_EQ(b.Gain, Scales::EqGain().Num(c.gainRow));
        // A ball move also puts the band fader on the knob position of the new gain row.
        EXPECT_EQ(b.FaderPos, BandKnobOfGain(c.gainRow)); // the fader follows
    }
}

TEST_F(EqEdit, AGraphicBallKeepsItsFrequency)
{
    s.P_ePEQ_GEQ = EqMode::Graphic;
    const TEQ_BAND before = Band(5);
    EXPECT_TRUE(Mic_Music_Ball_Move(s, 5, 858, 60, {}));
    EXPECT_EQ(Band(5).Freq, before.Freq);
    EXPECT_EQ(Band(5).FreqIdx, before.FreqIdx);
    // A pointer at iY 60 is well above the 0 dB line at 138, so the gain rises while the frequency
    // stays where it was.
    EXPECT_GT(Band(5).GainIdx, 40);
}

TEST_F(EqEdit, DrainedMovesChangeOnlyWhenTheRowChanges)
{
    struct Step
    {
        const char *what;
        TGRAPH_MSG msg;
        bool changed;
        int gainRow; // afterwards
    };
    const int knob24 = BandKnobOfGain(24);
    // The steps share one store and run in order: each step starts from the gain row the previous
    // step left on band 2.
    const Step steps[] = {
        {"fader within the same row", {u"MIC"_s, u"PEQ"_s, u"FADER"_s, 2, 0, knob24 + 1}, false, 24},
        {"fader one row down", {u"MIC"_s, u"PEQ"_s, u"FADER"_s, 2, 0, BandKnobOfGain(23)}, true, 23},
        {"wheel up", {u"MIC"_s, u"PEQ"_s, u"FADER"_s, 2, +1, BandKnobOfGain(23)}, true, 24},
        {"big fader to the top", {u"MIC"_s, u"PEQ"_s, u"BIG_FADER"_s, 2, 0, kBigFaderTop}, true, 48},
        {"wheel up at +12", {u"MIC"_s, u"PEQ"_s, u"FADER"_s, 2, +1, kBandFaderTop}, false, 48},
        {"ball of another mode", {u"MIC"_s, u"GEQ"_s, u"BALL"_s, 2, 500, 260}, false, 48},
        {"ball of another page", {u"MSC"_s, u"PEQ"_s, u"BALL"_s, 2, 500, 260}, false, 48},
        {"wheel down", {u"MIC"_s, u"PEQ"_s, u"FADER"_s, 2, -1, kBandFaderTop}, true, 47},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        told.clear();
        const bool routed = RouteOf(s, st.msg) == GraphMoveRoute::MicMusic;
        const MicMoveOutcome r = routed ? Drain(st.msg) : MicMoveOutcome {};
        EXPECT_EQ(r.changed, st.changed);
        EXPECT_EQ(Band(2).GainIdx, st.gainRow);
        const QStringList q = Queued();
        if (st.changed) {
            // Frequency row 47 and Q row 10 are band 2's values after the reset, and they stay the
            // same while only the gain is edited.
            EXPECT_EQ(q, QStringList {A3("00", 2, st.gainRow, 47, 10)});
            EXPECT_EQ(told, QList<int> {int(StoreItem::EqBands)});
            EXPECT_EQ(GainOfBandKnob(Band(2).FaderPos), st.gainRow); // the knob stays on the row
            // The ball is redrawn at the height for the new gain.
            EXPECT_EQ(Band(2).BallTop, GainToPix(Band(2).Gain));
        } else {
            EXPECT_TRUE(q.isEmpty());
            EXPECT_TRUE(told.isEmpty());
        }
    }
}

TEST_F(EqEdit, RoutesOutputMovesAwayAndDropsUnknownOnes)
{
    EXPECT_EQ(RouteOf(s, {u"OUT"_s, u"2"_s, u"FADER"_s, 0, 0, 0}), GraphMoveRoute::Out);
    // A module name or EQ word that is not known, here "EFT" or "XEQ", is dropped.
    EXPECT_EQ(RouteOf(s, {u"EFT"_s, u"PEQ"_s, u"BALL"_s, 0, 0, 0}), GraphMoveRoute::Drop);
    EXPECT_EQ(RouteOf(s, {u"MIC"_s, u"XEQ"_s, u"BALL"_s, 0, 0, 0}), GraphMoveRoute::Drop);
    EXPECT_EQ(RouteOf(s, {u"MIC"_s, u"PEQ"_s, u"BALL"_s, 0, 0, 0}), GraphMoveRoute::MicMusic);
}

TEST_F(EqEdit, KnobEntriesSetFrequencyAndQ)
{
    // iX 500 is past the end of the frequency scale, so it is clamped to row 199. placeBall is the
    // band index plus one (band 4 gives 5).
    MicMoveOutcome r = Drain({u"MIC"_s, u"PEQ"_s, u"NB_ETC_FRQ"_s, 4, 500, 0}); // clamped to 199
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.placeBall, 5);
    EXPECT_EQ(Band(4).FreqIdx, 199);
    EXPECT_EQ(Band(4).BallLeft, MicBallLeft({}, BallAxisPos(Band(4).Freq)));
    EXPECT_EQ(Queued(), QStringList {A3("00", 4, 24, 199, 10)});
    // A Q entry of 0 selects Q row 0, which is a Q of 1.0.
    r = Drain({u"MIC"_s, u"PEQ"_s, u"NB_ETC_QQQ"_s, 4, 0, 0});
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(Band(4).Q, 1.0F);
    EXPECT_EQ(Queued(), QStringList {A3("00", 4, 24, 199, 0)});
    // −3 is clamped to row 0, which is already stored, so nothing changes and nothing is sent.
    EXPECT_FALSE(Drain({u"MIC"_s, u"PEQ"_s, u"NB_ETC_QQQ"_s, 4, -3, 0}).changed); // still row 0
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(EqEdit, InputFiltersSendOnlyANewRow)
{
    struct Case
    {
        MainMode page;
        bool all;
        int mic;
        InputFilter which;
        int row;
        const char *led1;
        const char *led2;
        QStringList prefixes;
    };
    // Music filters send two writes, on channels 03 and 04; the microphone channels follow the
    // same rule as the A3 writes. HPF row 0 shows " OFF" in place of a frequency.
    const Case cases[] = {
        {MainMode::Mic, true, 1, InputFilter::Hpf, 1, "MIC ALL HPF", "20.5Hz", {u"A1 8200"_s}},
        {MainMode::Mic, false, 2, InputFilter::Hpf, 5, "MIC 2 HPF", "27.9Hz", {u"A1 8201"_s}},
        {MainMode::Mic, false, 2, InputFilter::Hpf, 0, "MIC 2 HPF", " OFF", {u"A1 8201"_s}},
        {MainMode::Music, false, 1, InputFilter::Hpf, 1, "MUSIC HPF", "20.5Hz", {u"A1 8203"_s, u"A1 8204"_s}},
        {MainMode::Music, false, 1, InputFilter::Lpf, 100, "MUSIC LPF", "10.0KHz", {u"A1 8303"_s, u"A1 8304"_s}},
        {MainMode::Mic, false, 3, InputFilter::Lpf, 126, "MIC 3 LPF", "20.0KHz", {u"A1 8302"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.led1);
        s.P_eMain_Mode = c.page;
        s.P_bMIC_ALL_Mode_Yn = c.all;
        s.P_iMIC_Sel_No = c.mic;
        // Start one row away, so that every case is a change (row 0 from 1).
        const int channel = ShownInputChannel(s);
        // Starting one row away makes every case a change: the row below, or row 1 when the target
        // is row 0.
        const int start = c.row == 0 ? 1 : c.row - 1;
        (c.which == InputFilter::Hpf ? s.InChannel[channel].HpfIdx : s.InChannel[channel].LpfIdx) = start;
        // The graph queue is emptied first, so that only this edit's redraw is counted.
        s.P_tGrp_Queue.Clear();
        const FilterEdit r = HPF_LPF_Process(s, c.which, FilterSmallKnob(c.which, c.row), nullptr);
        ASSERT_TRUE(r.changed);
        EXPECT_EQ(r.row, c.row);
        EXPECT_EQ(r.led.line1, QLatin1StringView(c.led1));
        EXPECT_EQ(r.led.line2, QString::fromLatin1(c.led2));
        QStringList expected;
        const Scale &scale = c.which == InputFilter::Hpf ? Scales::Hpf() : Scales::Lpf();
        for (const QString &p : c.prefixes)
            expected.append(p + scale.Val(c.row));
        EXPECT_EQ(Queued(), expected);
        const float graphFreq = c.which == InputFilter::Hpf ? s.GraphHpf.Freq : s.GraphLpf.Freq;
        // The graph curve takes the frequency of the new row straight from the scale.
        EXPECT_EQ(graphFreq, scale.Num(c.row));
        ASSERT_EQ(s.P_tGrp_Queue.Count(), 1); // the curve is redrawn through the queue
        EXPECT_EQ(s.P_tGrp_Queue.Take()->sFlg, c.which == InputFilter::Hpf ? u"HPF"_s : u"LPF"_s);
        // The same knob again, or one pixel off within the row: nothing.
        EXPECT_FALSE(HPF_LPF_Process(s, c.which, FilterSmallKnob(c.which, c.row), nullptr).changed);
        EXPECT_TRUE(Queued().isEmpty());
    }
}

TEST_F(EqEdit, TheBigFilterFadersHandOnASmallFaderPosition)
{
    // A big filter fader position is turned into the small fader's position for the same row, and
    // a position below the big fader's bottom gives the small position of LPF row 0.
    EXPECT_EQ(FilterSmallOfBig(FilterBigKnob(InputFilter::Lpf, 127)), FilterSmallKnob(InputFilter::Lpf, 127));
    EXPECT_EQ(FilterSmallOfBig(kBigFaderBottom + 10), FilterSmallKnob(InputFilter::Lpf, 0));
}

TEST_F(EqEdit, ModeChangeQueuesF1WithThePageWords)
{
    struct Case
    {
        MainMode page;
        bool all;
        int mic;
        EqMode mode;
        const char *led1;
        const char *f1;
    };
    // In ALL mode the F1 word names microphone 1 even though microphone 2 is selected.
    const Case cases[] = {
        {MainMode::Mic, false, 3, EqMode::Graphic, "MIC3 GEQ MODE", "MIC3GEQ"},
        {MainMode::Mic, true, 2, EqMode::Parametric, "MIC ALL PEQ MODE", "MIC1PEQ"},
        {MainMode::Music, false, 1, EqMode::Graphic, "MUSIC GEQ MODE", "MUSICGEQ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f1);
        s.P_eMain_Mode = c.page;
        s.P_bMIC_ALL_Mode_Yn = c.all;
        s.P_iMIC_Sel_No = c.mic;
        told.clear();
        const ModeChange r = PEQ_GEQ_Mode_Change(s, c.mode, true);
        EXPECT_EQ(r.led.line1, QLatin1StringView(c.led1));
        EXPECT_EQ(r.led.line2, u"-"_s);
        EXPECT_EQ(Queued(), QStringList {u"F1 "_s + QLatin1StringView(c.f1)});
        EXPECT_EQ(s.P_ePEQ_GEQ, c.mode);
        // The new mode is also kept per page: for music in P_eMSC_PEQ_GEQ, for a microphone in its
        // slot of P_aMIC_PEQ_GEQ_SEL.
        EXPECT_EQ(c.page == MainMode::Music ? s.P_eMSC_PEQ_GEQ : s.P_aMIC_PEQ_GEQ_SEL[c.mic], c.mode);
        EXPECT_TRUE(told.contains(int(StoreItem::EqModes)));
    }
}

TEST_F(EqEdit, FlatResetsOnlyTheShownTableAndSendsIt)
{
    // Microphone 2 in EACH mode, PEQ: microphone 1 keeps its changes.
    s.P_bMIC_ALL_Mode_Yn = false;
    s.P_iMIC_Sel_No = 2;
    for (int mic : {1, 2}) {
        s.MicPeqBand[mic][3].GainIdx = 30;
        s.MicPeqBand[mic][3].Gain = 3.0F;
        s.InChannel[mic].HpfIdx = 7;
    }
    // FLAT resets the shown table and that channel's filters, then sends every band followed by
    // the HPF at row 0 and the LPF at row 127. It also selects the fader of band 1.
    const CommandList sent = EqFlat(s);
    EXPECT_EQ(s.MicPeqBand[2][3].GainIdx, 24);
    EXPECT_EQ(s.InChannel[2].HpfIdx, 0);
    EXPECT_EQ(s.MicPeqBand[1][3].GainIdx, 30);
    EXPECT_EQ(s.InChannel[1].HpfIdx, 7);
    QStringList expected;
    for (int b = 0; b < kEqBandCount; ++b)
        expected.append(A3("01", b, 24, kEqResetPeqFreqIdx[std::size_t(b)], 10));
    // The filter writes use microphone 2's channel "01", in the same "A1 82"/"A1 83" form as an
    // input filter edit.
    expected << u"A1 8201"_s + Scales::Hpf().Val(0) << u"A1 8301"_s + Scales::Lpf().Val(127);
    EXPECT_EQ(Queued(), expected);
    EXPECT_EQ(s.P_sSel_Fader, u"BT_MIC_FAD_01"_s);
    EXPECT_TRUE(told.contains(int(StoreItem::EqBands)));

    // Music in GEQ: the graphic frequency codes and Q "25" on channel 03.
    s.P_eMain_Mode = MainMode::Music;
    s.P_ePEQ_GEQ = EqMode::Graphic;
    EqFlat(s);
    const QStringList music = Queued();
    // Music sends each band once plus four filter writes: the HPF and the LPF, each on channels 03
    // and 04.
    ASSERT_EQ(music.size(), kEqBandCount + 4);
    for (int b = 0; b < kEqBandCount; ++b)
        EXPECT_EQ(music[b], A3("03", b, 24, b, 0, true));
    EXPECT_EQ(music.mid(kEqBandCount),
              (QStringList {u"A1 8203"_s + Scales::Hpf().Val(0), u"A1 8204"_s + Scales::Hpf().Val(0),
                            u"A1 8303"_s + Scales::Lpf().Val(127), u"A1 8304"_s + Scales::Lpf().Val(127)}));
}

TEST_F(EqEdit, LabelsShowTheShownTable)
{
    // After the reset, band 13 shows 16.2K, Q 3.0 and 0.0 dB. The HPF label shows row 0's scale
    // text.
    EqLabels l = MIC_MUSIC_Label_Display(s);
    EXPECT_EQ(l.bands[13].freq, u"16.2K"_s);
    EXPECT_EQ(l.bands[13].q, u"3.0"_s);
    EXPECT_EQ(l.bands[13].gain, u"0.0"_s);
    EXPECT_EQ(l.hpf, Scales::Hpf().Txt(0));
    s.P_ePEQ_GEQ = EqMode::Graphic;
    s.MicGeqBand[1][6].Gain = -3.5F;
    l = MIC_MUSIC_Label_Display(s);
    // A graphic band shows no Q, and its gain is shown with one decimal.
    EXPECT_TRUE(l.bands[13].q.isEmpty());
    EXPECT_EQ(l.bands[6].gain, u"-3.5"_s);
}

} // namespace
} // namespace zel
