// The band table maintenance on a parameter store, and the curves and balls
// of the current page.

#include "eq/graphaxes.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"

#include <gtest/gtest.h>

#include <memory>

namespace zel {
namespace {

// A band nobody would reset to, so every field a reset touches shows.
constexpr TEQ_BAND kDirty {777.0F, 5, 6.6F, 28, -7.5F, 9, 33, 444, 555};

// Before each test, every microphone (1..3) and music band table is filled with kDirty, and their
// HPF/LPF indexes are set to 50/60. A table left alone by the call under test then stays
// recognisably different from a reset one.
class Store : public ::testing::Test
{
protected:
    // The EQ_Reset test also calls this directly before each case, so the tables are dirty again
    // after the previous case reset some of them.
    void SetUp() override
    {
        for (int mic = 1; mic <= 3; ++mic) {
            s.MicPeqBand[mic].Fill(kDirty);
            s.MicGeqBand[mic].Fill(kDirty);
            s.InChannel[mic].HpfIdx = 50;
            s.InChannel[mic].LpfIdx = 60;
        }
        s.MusicPeqBand.Fill(kDirty);
        s.MusicGeqBand.Fill(kDirty);
        s.InChannel[kMusicChannel].HpfIdx = 50;
        s.InChannel[kMusicChannel].LpfIdx = 60;
    }

    std::unique_ptr<ParameterStore> owner = std::make_unique<ParameterStore>();
    ParameterStore &s = *owner;
};

// Reset values: Freq comes from kEqResetFreq, Q is 3.0, gain is 0 at row 24 and the fader is at
// 120. A PEQ table takes its frequency rows from kEqResetPeqFreqIdx with Q row 10. A GEQ table
// uses band b as its own frequency row, with Q row 0.
void ExpectReset(const EqBandTable &table, bool peq, const char *what)
{
    for (int b = 0; b < kEqBandCount; ++b) {
        const TEQ_BAND &band = table[b];
        EXPECT_EQ(band.Freq, kEqResetFreq[std::size_t(b)]) << what << " band " << b;
        EXPECT_EQ(band.FreqIdx, peq ? kEqResetPeqFreqIdx[std::size_t(b)] : b) << what << " band " << b;
        EXPECT_EQ(band.Q, 3.0F) << what;
        EXPECT_EQ(band.QIdx, peq ? 10 : 0) << what;
        EXPECT_EQ(band.Gain, 0.0F) << what;
        EXPECT_EQ(band.GainIdx, 24) << what;
        EXPECT_EQ(band.FaderPos, 120) << what;
        // The balls stay where they were until they are placed again.
        EXPECT_EQ(band.BallLeft, kDirty.BallLeft) << what;
        EXPECT_EQ(band.BallTop, kDirty.BallTop) << what;
    }
}

void ExpectUntouched(const EqBandTable &table, const char *what)
{
    for (const TEQ_BAND &band : table)
        EXPECT_EQ(band, kDirty) << what;
}

// The cases show how the mic argument is read. MIC_PEQ with mic 2 resets only mic 2. Mic 0 with a
// MIC_ mode resets all three. ALL with mic 1 resets mic 1 and both music tables. The unknown mode
// "MIC" and the out-of-range mic 4 reset nothing. The MSC_ modes ignore the mic number.
TEST_F(Store, EqResetTouchesExactlyTheNamedTables)
{
    struct Case
    {
        const char16_t *mode;
        int mic;
        // Index 0 is unused, so the flags line up with microphone numbers 1..3.
        bool micPeq[4]; // index 1..3
        bool micGeq[4];
        bool musicPeq;
        bool musicGeq;
    };
    const Case cases[] = {
        {u"MIC_PEQ", 2, {false, false, true, false}, {}, false, false},
        {u"MIC_GEQ", 0, {}, {false, true, true, true}, false, false},
        {u"MSC_PEQ", 0, {}, {}, true, false},
        {u"MSC_GEQ", 3, {}, {}, false, true},
        {u"ALL", 0, {false, true, true, true}, {false, true, true, true}, true, true},
        {u"ALL", 1, {false, true, false, false}, {false, true, false, false}, true, true},
        {u"MIC", 0, {}, {}, false, false},
        {u"MIC_PEQ", 4, {}, {}, false, false},
    };
    for (const Case &c : cases) {
        SetUp();
        const std::string what = QString::fromUtf16(c.mode).toStdString() + " " + std::to_string(c.mic);
        EQ_Reset(s, QStringView(c.mode), c.mic);
        for (int mic = 1; mic <= 3; ++mic) {
            if (c.micPeq[mic])
                ExpectReset(s.MicPeqBand[mic], true, what.c_str());
            else
                ExpectUntouched(s.MicPeqBand[mic], what.c_str());
            if (c.micGeq[mic])
                ExpectReset(s.MicGeqBand[mic], false, what.c_str());
            else
                ExpectUntouched(s.MicGeqBand[mic], what.c_str());
            // Resetting either EQ table of a channel also opens its filters: HPF index 0 and LPF
            // index 127.
            const bool filters = c.micPeq[mic] || c.micGeq[mic];
            EXPECT_EQ(s.InChannel[mic].HpfIdx, filters ? 0 : 50) << what << " mic " << mic;
            EXPECT_EQ(s.InChannel[mic].LpfIdx, filters ? 127 : 60) << what << " mic " << mic;
        }
        if (c.musicPeq)
            ExpectReset(s.MusicPeqBand, true, what.c_str());
        else
            ExpectUntouched(s.MusicPeqBand, what.c_str());
        if (c.musicGeq)
            ExpectReset(s.MusicGeqBand, false, what.c_str());
        else
            ExpectUntouched(s.MusicGeqBand, what.c_str());
        const bool musicFilters = c.musicPeq || c.musicGeq;
        EXPECT_EQ(s.InChannel[kMusicChannel].HpfIdx, musicFilters ? 0 : 50) << what;
        EXPECT_EQ(s.InChannel[kMusicChannel].LpfIdx, musicFilters ? 127 : 60) << what;
    }
}

// Out_EQ_Reset resets only the bands of the named channel. Its third argument decides whether the
// HPF/LPF are reset too (to 1 Hz and 23000 Hz). The channel volume is kept, and channels outside
// 1..5, such as 0 and 7, are ignored.
TEST_F(Store, OutEqResetTouchesOneChannel)
{
    for (int out = 1; out <= 5; ++out) {
        s.OutChannel[out].Band.fill(kDirty);
        s.OutChannel[out].Hpf = kDirty;
        s.OutChannel[out].Volume = 3;
    }
    Out_EQ_Reset(s, 3, false);
    EXPECT_EQ(s.OutChannel[3].Band[0].Freq, 35.5F);
    EXPECT_EQ(s.OutChannel[3].Band[2].FreqIdx, 57);
    EXPECT_EQ(s.OutChannel[3].Hpf, kDirty); // no filters asked for
    EXPECT_EQ(s.OutChannel[3].Volume, 3);
    EXPECT_EQ(s.OutChannel[2].Band[0], kDirty);

    Out_EQ_Reset(s, 2, true);
    EXPECT_EQ(s.OutChannel[2].Band[1].Freq, 1022.0F);
    EXPECT_EQ(s.OutChannel[2].Hpf.Freq, 1.0F);
    EXPECT_EQ(s.OutChannel[2].Lpf.Freq, 23000.0F);
    Out_EQ_Reset(s, 0, true); // no such channel: nothing happens
    Out_EQ_Reset(s, 7, true);
    EXPECT_EQ(s.OutChannel[1].Band[0], kDirty);

    // Out_EQ_Init, by contrast, sets up all five channels, including volume 35 and flat gain row
    // 24. Channel 3 alone gets a 412 Hz LPF of type 1.
    Out_EQ_Init(s);
    for (int out = 1; out <= 5; ++out) {
        EXPECT_EQ(s.OutChannel[out].Volume, 35) << out;
        EXPECT_EQ(s.OutChannel[out].Band[0].GainIdx, 24) << out;
    }
    EXPECT_EQ(s.OutChannel[3].Lpf.Freq, 412.0F);
    EXPECT_EQ(s.OutChannel[3].LpfType, 1);
}

// MIC_EQ_Copy copies microphone 1's PEQ and GEQ tables, its filter indexes, its input and its
// compressor and gate settings onto microphones 2 and 3. Microphone 1 and the music channel are
// left as they were.
TEST_F(Store, MicCopyCopiesMicrophoneOneOntoTheOthers)
{
    EQ_Reset(s, u"ALL", 0);
    s.MicPeqBand[1][4].Gain = 6.5F;
    s.MicGeqBand[1][9].GainIdx = 40;
    s.InChannel[1].HpfIdx = 12;
    s.InChannel[1].LpfIdx = 90;
    s.InChannel[1].Input = 61;
    s.InChannel[1].EqBypass = 1;
    s.InChannel[1].CompOn = 1;
    s.InChannel[1].Gate = 7;
    s.InChannel[1].CompThreshold = 8;
    s.InChannel[1].CompRatio = 3;
    s.InChannel[1].CompAttack = 9;
    s.InChannel[1].CompRelease = 10;
    s.InChannel[1].CompGain = 11;
    s.MusicPeqBand[0].Gain = -3.0F;
    s.InChannel[kMusicChannel].Input = 5;

    MIC_EQ_Copy(s);
    for (int mic = 2; mic <= 3; ++mic) {
        EXPECT_EQ(s.MicPeqBand[mic], s.MicPeqBand[1]);
        EXPECT_EQ(s.MicGeqBand[mic], s.MicGeqBand[1]);
        EXPECT_EQ(s.InChannel[mic].HpfIdx, 12);
        EXPECT_EQ(s.InChannel[mic].LpfIdx, 90);
        EXPECT_EQ(s.InChannel[mic].Input, 61);
        EXPECT_EQ(s.InChannel[mic].EqBypass, 1);
        EXPECT_EQ(s.InChannel[mic].CompOn, 1);
        EXPECT_EQ(s.InChannel[mic].Gate, 7);
        EXPECT_EQ(s.InChannel[mic].CompThreshold, 8);
        EXPECT_EQ(s.InChannel[mic].CompRatio, 3);
        EXPECT_EQ(s.InChannel[mic].CompAttack, 9);
        EXPECT_EQ(s.InChannel[mic].CompRelease, 10);
        EXPECT_EQ(s.InChannel[mic].CompGain, 11);
    }
    EXPECT_EQ(s.MicPeqBand[1][4].Gain, 6.5F);
    EXPECT_EQ(s.MusicPeqBand[0].Gain, -3.0F);
    EXPECT_EQ(s.InChannel[kMusicChannel].Input, 5);
}

// Ball left is 161 + the band's pixel - 312; for 1022 Hz, 161 + 695 - 312 = 544. Ball top is the
// curve row + 23, so a flat band sits at 114 + 23 = 137.
TEST_F(Store, StartUpBallsSitOnTheBandCurve)
{
    EQ_Reset(s, u"ALL", 0);
    s.MicPeqBand[2][7].Gain = 11.6F; // 1022 Hz; drawn at a whole 12 dB
    EQ_Ball_Init(s, u"MIC", u"PEQ");

    const TEQ_BAND &boosted = s.MicPeqBand[2][7];
    EXPECT_EQ(boosted.BallLeft, 161 + 695 - 312);
    // The band's own level at its centre rounds to 12 dB (row 18), plus
    // 36 - 12 - 1.
    EXPECT_EQ(boosted.BallTop, 18 + 23);
    // Flat table: every ball on the 0 dB row.
    for (int b = 0; b < kEqBandCount; ++b) {
        const TEQ_BAND &band = s.MicPeqBand[1][b];
        // The pixel is rounded half-to-even before the offset is applied.
        EXPECT_EQ(band.BallLeft, 161 + RoundHalfEven(FreqToPix(band.Freq)) - 312) << b;
        EXPECT_EQ(band.BallTop, 114 + 23) << b;
    }
    // Only the named tables were placed.
    EXPECT_EQ(s.MicGeqBand[1][0].BallLeft, kDirty.BallLeft);
    EXPECT_EQ(s.MusicPeqBand[0].BallLeft, kDirty.BallLeft);

    // "ALL" with an empty page places every table, including the music GEQ and microphone 3's GEQ.
    EQ_Ball_Init(s, u"ALL", u"");
    EXPECT_EQ(s.MusicGeqBand[0].BallTop, 114 + 23);
    EXPECT_EQ(s.MicGeqBand[3][14].BallTop, 114 + 23);
}

// Output balls use 330 in place of 312. A band's top is 114 + 319 - 15 = 418, and the filter
// balls' left and top are preset to 5 and 6 to show which ones move.
TEST_F(Store, StartUpOutputBalls)
{
    Out_EQ_Init(s);
    for (int out = 1; out <= 5; ++out) {
        s.OutChannel[out].Hpf.BallLeft = s.OutChannel[out].Lpf.BallLeft = 5;
        s.OutChannel[out].Hpf.BallTop = s.OutChannel[out].Lpf.BallTop = 6;
    }
    // Channel 1 without filters: only its band balls move. Channel 2, which was not asked for,
    // keeps left 0.
    Out_Ball_Init(s, 1, false);
    EXPECT_EQ(s.OutChannel[1].Band[1].BallLeft, 161 + 695 - 330);
    EXPECT_EQ(s.OutChannel[1].Band[1].BallTop, 114 + 319 - 15);
    EXPECT_EQ(s.OutChannel[1].Hpf.BallLeft, 5);
    EXPECT_EQ(s.OutChannel[2].Band[1].BallLeft, 0);

    // Channel 6 is read as every channel with filters. Channel 3's LPF ball moves to 439/419.
    // Channel 5's HPF ball goes to left -100 while its top keeps the 6 set above.
    Out_Ball_Init(s, 6, true);
    EXPECT_EQ(s.OutChannel[4].Band[1].BallLeft, 161 + 695 - 330);
    EXPECT_EQ(s.OutChannel[2].Hpf.BallLeft, 133);
    EXPECT_EQ(s.OutChannel[2].Lpf.BallLeft, 824);
    EXPECT_EQ(s.OutChannel[3].Lpf.BallLeft, 439);
    EXPECT_EQ(s.OutChannel[3].Lpf.BallTop, 419);
    EXPECT_EQ(s.OutChannel[5].Hpf.BallLeft, -100);
    EXPECT_EQ(s.OutChannel[5].Hpf.BallTop, 6);
}

// The effect page has no EQ curve, so MicMusicCurveRows returns false. The graph filters' Q is
// still forced to 0.707, even for the HPF given 0.1.
TEST_F(Store, CurveOfTheShownPage)
{
    EQ_Reset(s, u"ALL", 0);
    s.GraphHpf = TFILTER_PARAM {1.0F, 0.1F, 48000.0F, 0};
    s.GraphLpf = TFILTER_PARAM {23000.0F, 5.0F, 48000.0F, kFilterLowPass};
    s.MicGeqBand[2][7].Gain = 12.0F;
    s.MicGeqBand[2][7].FreqIdx = 7;
    std::array<int, kEqGraphWidth> rows {};

    s.P_eMain_Mode = MainMode::Effect;
    s.P_ePEQ_GEQ = EqMode::Graphic;
    EXPECT_FALSE(MicMusicCurveRows(s, kAxisColumnOffset, rows));
    EXPECT_EQ(s.GraphHpf.Q, 0.707F); // set again on every redraw

    s.P_eMain_Mode = MainMode::Mic;
    s.P_iMIC_Sel_No = 2;
    ASSERT_TRUE(MicMusicCurveRows(s, kAxisColumnOffset, rows));
    EXPECT_EQ(s.GraphLpf.Q, 0.707F);
    // Each entry of rows holds the row for pixel x at index x - kAxisColumnOffset. Microphone 2's
    // GEQ band boosted 12 dB shows that level at pixel 693.
    EXPECT_EQ(rows[693 - kAxisColumnOffset], LevelToRow(12.0));

    s.P_ePEQ_GEQ = EqMode::Parametric; // microphone 2's PEQ table is flat
    ASSERT_TRUE(MicMusicCurveRows(s, kAxisColumnOffset, rows));
    // Row 114 is the 0 dB row, so a flat PEQ table with wide-open filters draws a straight line.
    for (int row : rows)
        ASSERT_EQ(row, 114);
}

// The second argument selects what is placed. 2 places one ball, numbered from 1 (ball 8 is band
// 7). 1 draws the curve only. 3 places every ball. Ball 16 is past the last band and moves
// nothing.
TEST_F(Store, MicBallsAfterARedraw)
{
    EQ_Reset(s, u"ALL", 0);
    s.P_eMain_Mode = MainMode::Music;
    s.P_ePEQ_GEQ = EqMode::Graphic;
    s.MusicGeqBand[7].Gain = 12.0F;

    PlaceMicBalls(s, 2, 8, {});
    EXPECT_EQ(s.MusicGeqBand[7].BallLeft, kDirty.BallLeft); // a GEQ ball only moves vertically
    // After a redraw the top is the summed curve of all 15 bands at the ball's pixel + 27, not the
    // + 23 used at start-up.
    EXPECT_EQ(s.MusicGeqBand[7].BallTop, LevelToRow(PEQ_Response_dB(695, &s.MusicGeqBand[0], 15)) + 27);

    s.P_ePEQ_GEQ = EqMode::Parametric;
    s.MusicPeqBand[3].Freq = 1000.0F;
    PlaceMicBalls(s, 2, 4, {});
    EXPECT_EQ(s.MusicPeqBand[3].BallLeft, 161 + RoundHalfEven(FreqToPix(1000.0F)) - 312);
    EXPECT_EQ(s.MusicPeqBand[3].BallTop, kDirty.BallTop); // its top follows the drag

    PlaceMicBalls(s, 2, 16, {}); // no such ball
    PlaceMicBalls(s, 1, 1, {}); // curve only
    EXPECT_EQ(s.MusicPeqBand[0].BallLeft, kDirty.BallLeft);

    PlaceMicBalls(s, 3, 0, {});
    // Mode 3 on the flat music PEQ table sets every left from its frequency and every top to 114 +
    // 27.
    for (const TEQ_BAND &band : s.MusicPeqBand) {
        EXPECT_EQ(band.BallLeft, 161 + RoundHalfEven(FreqToPix(band.Freq)) - 312);
        EXPECT_EQ(band.BallTop, 114 + 27);
    }
}

// Channels 1 and 2 are given the same 100 Hz type-1 HPF. Only channel 2 draws it, as a two-section
// response at Q 0.707. Channel 1 stays flat at row 114, and channel 0 has no curve.
TEST_F(Store, OutputCurveDrawsFiltersOnlyWhereTheChannelHasThem)
{
    Out_EQ_Init(s);
    for (int out : {1, 2}) {
        s.OutChannel[out].Hpf.Freq = 100.0F;
        s.OutChannel[out].HpfType = 1;
    }
    std::array<int, kEqGraphWidth> center {};
    std::array<int, kEqGraphWidth> main {};
    ASSERT_TRUE(OutCurveRows(s, 2, kAxisColumnOffset, center));
    ASSERT_TRUE(OutCurveRows(s, 1, kAxisColumnOffset, main));
    EXPECT_FALSE(OutCurveRows(s, 0, kAxisColumnOffset, main));

    const TFILTER_PARAM twoSections {100.0F, 0.707F, 48000.0F, 0};
    for (int c = 0; c < kEqGraphWidth; c += 10) {
        EXPECT_EQ(main[std::size_t(c)], 114) << c;
        // Column c is read here as pixel c + 300 when the expected filter level is computed.
        EXPECT_EQ(center[std::size_t(c)], LevelToRow(Filter_Response_dB(c + 300, twoSections))) << c;
    }
    EXPECT_GT(center[0], 200); // two sections deep at 20 Hz: about -55 dB, below the image
}

TEST_F(Store, OutputBallPlacementByFlag)
{
    Out_EQ_Init(s);
    TOUT_CHANNEL &ch = s.OutChannel[2];
    ch.Band[1] = TEQ_BAND {2000.0F, 0, 3.0F, 10, 6.0F, 36, 120, 1, 2};
    ch.Hpf.Freq = 100.0F;
    ch.Lpf.Freq = 5000.0F;
    const int px = RoundHalfEven(FreqToPix(2000.0F));

    // "KNOB_F" moves only the left of band 1 and asks for the control to move as well. The top
    // keeps its old value of 2.
    OutBallFlag f = PlaceOutBall(s, 2, 1, u"KNOB_F");
    EXPECT_TRUE(f.moveControl);
    EXPECT_EQ(ch.Band[1].BallLeft, 161 + px - 330);
    EXPECT_EQ(ch.Band[1].BallTop, 2); // left only

    f = PlaceOutBall(s, 2, 1, u"FADER");
    // "FADER" sets the top to the summed response of the first three bands at the ball's pixel,
    // plus 36 + 267.
    EXPECT_EQ(ch.Band[1].BallTop, LevelToRow(PEQ_Response_dB(px, ch.Band.data(), 3)) + 36 + 267);

    // Element 3 with "FADER_HPF" targets the HPF ball: its left follows 100 Hz with the 330 offset
    // and its top is 420. Element 4 with "LPF" targets the LPF.
    f = PlaceOutBall(s, 2, 3, u"FADER_HPF");
    EXPECT_EQ(f.target, OutBallTarget::Hpf);
    EXPECT_EQ(ch.Hpf.BallLeft, 161 + RoundHalfEven(FreqToPix(100.0F)) - 330);
    EXPECT_EQ(ch.Hpf.BallTop, 420);
    PlaceOutBall(s, 2, 4, u"LPF");
    EXPECT_EQ(ch.Lpf.BallLeft, 161 + RoundHalfEven(FreqToPix(5000.0F)) - 330);

    // A band flag for the HPF element has no band to store into.
    const TOUT_CHANNEL before = ch;
    // A band flag on element 3, or any flag on channel 9, leaves the whole channel unchanged.
    PlaceOutBall(s, 2, 3, u"FADER");
    PlaceOutBall(s, 9, 1, u"FADER");
    EXPECT_EQ(ch, before);
}

} // namespace
} // namespace zel
