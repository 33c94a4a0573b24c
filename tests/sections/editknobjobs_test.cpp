// The jobs of the edit panels' knobs without a window: the row each shows
// under the page's selections (none where it edits nothing), where a
// double-click takes it, and what a new row does: an EQ band knob queues
// a graph move under its own name, an output knob edits through the output
// section and reports refusals.

#include "controls/scales.h"
#include "sections/editknobjobs.h"
#include "state/eqtables.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using namespace Qt::StringLiterals;

class EditKnobJobs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The microphone page, microphone 1, band 8 selected.
        SetStartValues(s);
        EQ_Reset(s, u"ALL", 0);
        s.P_ePEQ_GEQ = EqMode::Parametric;
        s.P_sSel_Fader = u"BT_MIC_FAD_08"_s;
    }
    QList<TGRAPH_MSG> Moves()
    {
        QList<TGRAPH_MSG> out;
        s.P_tGrp_Queue.Drain([&](const TGRAPH_MSG &m) { out.append(m); });
        return out;
    }
    QStringList Queued()
    {
        QStringList out;
        while (auto m = s.P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }
    ParameterStore s;
};

TEST_F(EditKnobJobs, EqBandKnobsShowTheSelectedBandAndQueueTheirRowAsAGraphMove)
{
    struct Case
    {
        EqBandKnob which;
        const char *flag;
        int row; // of band 8 after the reset
        int start;
        QString tip;
    };
    const Case cases[] = {
        {EqBandKnob::Freq, "NB_ETC_FRQ", 113, 113, u"BAND 08 FREQ : 1.0KHz"_s},
        {EqBandKnob::Q, "NB_ETC_QQQ", 10, 10, u"BAND 08 Q : 3.0"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        const KnobJob job = EqBandKnobJob(c.which);
        EXPECT_EQ(job.row(s), c.row);
        EXPECT_EQ(job.startRow(s), c.start);
        EXPECT_EQ(job.title(s) + u" : "_s + job.valueText(s, c.row), c.tip);
        // Nothing changes yet: the drain stores, writes the LED and sends.
        const ParamEditResult r = job.apply(s, c.row + 3, nullptr);
        EXPECT_FALSE(r.changed);
        EXPECT_TRUE(Queued().isEmpty());
        const QList<TGRAPH_MSG> moves = Moves();
        ASSERT_EQ(moves.size(), 1);
        EXPECT_EQ(moves[0].sMod, u"MIC"_s);
        EXPECT_EQ(moves[0].sSub, u"PEQ"_s);
        EXPECT_EQ(moves[0].sFlg, QLatin1StringView(c.flag));
        EXPECT_EQ(moves[0].iAry, 7);
        EXPECT_EQ(moves[0].iX, c.row + 3);
        EXPECT_EQ(moves[0].iY, 0);

        // A graphic band has no frequency or Q to show; off the EQ pages
        // there is no band at all.
        s.P_ePEQ_GEQ = EqMode::Graphic;
        EXPECT_FALSE(job.row(s).has_value());
        s.P_ePEQ_GEQ = EqMode::Parametric;
        s.P_eMain_Mode = MainMode::Out;
        EXPECT_FALSE(job.row(s).has_value());
        s.P_eMain_Mode = MainMode::Mic;
    }
}

TEST_F(EditKnobJobs, OutputKnobsEditTheSelectedElementAndReportRefusals)
{
    QList<OutEdit> edits;
    auto job = [&](OutEditKnob which) { return OutEditKnobJob(which, [&](const OutEdit &e) { edits.append(e); }); };
    s.P_iOUT_SEL = OutCenter;
    s.P_iOUT_SEL_BALL = 2;
    TOUT_CHANNEL &center = s.OutChannel[OutCenter];

    // A band selected: the band knobs show it, the filter knobs nothing.
    const KnobJob q = job(OutEditKnob::Q);
    EXPECT_EQ(q.row(s), center.Band[2].QIdx);
    EXPECT_FALSE(job(OutEditKnob::FilterFreq).row(s).has_value());
    EXPECT_FALSE(job(OutEditKnob::FilterFreq).positions(s).has_value());
    const ParamEditResult r = q.apply(s, 12, nullptr);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(center.Band[2].QIdx, 12);
    EXPECT_EQ(r.ledLine1, u"CENTER Freq:"_s + OutFreqText(center.Band[2].Freq) + u"Hz"_s);
    EXPECT_EQ(r.ledLine2, u"Gain:0.0dB   Q:"_s + QString::number(double(Scales::PeqQ().Num(12)), 'f', 1));
    EXPECT_EQ(Queued(), QStringList {u"A1 8F0402"_s + Scales::PeqQ().Val(12)});
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits[0].move.sFlg, u"KNOB_Q"_s);
    EXPECT_EQ(q.startRow(s), 10);

    // The CENTER low-pass: 128 rows; a frequency below the high-pass is
    // refused and the knob goes back to the stored row.
    s.P_iOUT_SEL_BALL = kOutBallLpf;
    const KnobJob lpf = job(OutEditKnob::FilterFreq);
    EXPECT_FALSE(q.row(s).has_value());
    EXPECT_EQ(lpf.positions(s), 128);
    EXPECT_EQ(lpf.row(s), center.Lpf.FreqIdx);
    EXPECT_EQ(lpf.startRow(s), 127);
    center.Hpf.Freq = 100.0F;
    edits.clear();
    const int stored = center.Lpf.FreqIdx;
    EXPECT_FALSE(lpf.apply(s, 0, nullptr).changed);
    ASSERT_EQ(edits.size(), 1);
    EXPECT_TRUE(edits[0].refused);
    EXPECT_EQ(edits[0].storedRow, stored);
    EXPECT_EQ(center.Lpf.FreqIdx, stored);
    EXPECT_TRUE(Queued().isEmpty());

    // MAIN has no filters: the filter knobs edit nothing there.
    s.P_iOUT_SEL = OutMain;
    EXPECT_FALSE(lpf.row(s).has_value());
}

} // namespace
} // namespace zel
