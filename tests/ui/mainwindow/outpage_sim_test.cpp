// The OUT page against the device simulator: balls dragged on three
// channels reach the device's registers, and the state read back with
// "B5" brings the same bands and filters, and the same curve, onto the page;
// FLAT sets the device's output EQ back to its reset values.
#include "simwindowfixture.h"

#include "controls/scales.h"
#include "eq/graphaxes.h"
#include "state/eqtables.h"
#include "ui/controls/curvegraph.h"

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kPageTop = 136;

class OutPageSim : public SimWindowTest
{
protected:
    SimWindowOptions FixtureOptions() const override
    {
        return {.simArguments = {}, .quickSilence = false, .onLine = true};
    }

    TMultiImageButton *Key(const QString &name) const { return window->findChild<TMultiImageButton *>(name); }

    // Drags a ball to a client point, in steps the 47 ms rule lets through.
    void Drag(const QString &name, QPoint to)
    {
        TMultiImageButton *ball = Key(name);
        QWidget *client = window->findChild<QWidget *>(u"CLIENT"_s);
        QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
        clock.Advance(60);
        QTest::mouseMove(ball, ball->mapFrom(client, to));
        clock.Advance(60);
        QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(client, to));
    }
};

TEST_F(OutPageSim, DraggedBallsReachTheDeviceAndComeBackWithItsState)
{
    Click(Key(u"BT_UNT_OUT"_s));
    // MAIN band 3 up 6 dB near 2 kHz.
    Drag(u"BT_OUT_BAL_03"_s, QPoint(600, GainToPix(6.0F) + 282 + 12 + kPageTop));
    // SUBWOOFER: low-pass down to about 150 Hz. CENTER: high-pass up to about 90 Hz.
    Click(Key(u"BT_OUT_03"_s));
    Drag(u"BT_OUT_BAL_LPF"_s, QPoint(int(std::lround(FreqToPix(150.0F))) - 300 + 138 - 2 + 12, kPageTop + 420));
    Click(Key(u"BT_OUT_02"_s));
    Drag(u"BT_OUT_BAL_HPF"_s, QPoint(int(std::lround(FreqToPix(90.0F))) - 300 + 138 - 2 + 12, kPageTop + 420));
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, std::chrono::seconds(10)));

    const TOUT_CHANNEL dragged[] = {store->OutChannel[1], store->OutChannel[2], store->OutChannel[3]};
    const TEQ_BAND &band = dragged[0].Band[2];
    EXPECT_EQ(band.GainIdx, 36);
    EXPECT_LT(dragged[2].Lpf.Freq, 200.0F);
    EXPECT_GT(dragged[1].Hpf.Freq, 60.0F);
    const QStringList sent = Sent("A1");
    for (const QString &value :
         {u"8E0002"_s + Scales::PeqFreq().Val(band.FreqIdx), u"8E0102"_s + Scales::PeqFreq().Val(band.FreqIdx),
          u"8D0002"_s + Scales::EqGain().Val(36), u"8D0102"_s + Scales::EqGain().Val(36),
          u"9301"_s + Scales::OutFilter().Val(dragged[2].Lpf.FreqIdx),
          u"9500"_s + Scales::OutFilter().Val(dragged[1].Hpf.FreqIdx)})
        EXPECT_TRUE(sent.contains(value)) << value.toStdString();

    // Forget the outputs here, then read the device's state back.
    Out_EQ_Init(*store);
    Click(Key(u"BT_OUT_01"_s));
    const std::vector<int> flat = window->findChild<CurveGraph *>(u"IM_OUT_GRF"_s)->CurveRows();
    store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    ASSERT_TRUE(
        PumpUntil([&] { return store->OutChannel[1].Band[2].GainIdx == 36 && Idle(); }, std::chrono::seconds(20)));

    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const TOUT_CHANNEL &back = store->OutChannel[c];
        const TOUT_CHANNEL &was = dragged[c - 1];
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(back.Band[std::size_t(b)].FreqIdx, was.Band[std::size_t(b)].FreqIdx);
            EXPECT_EQ(back.Band[std::size_t(b)].GainIdx, was.Band[std::size_t(b)].GainIdx);
            EXPECT_EQ(back.Band[std::size_t(b)].QIdx, was.Band[std::size_t(b)].QIdx);
        }
    }
    EXPECT_EQ(store->OutChannel[3].Lpf.FreqIdx, dragged[2].Lpf.FreqIdx);
    EXPECT_EQ(store->OutChannel[2].Hpf.FreqIdx, dragged[1].Hpf.FreqIdx);

    // The page shows MAIN's curve from the device: raised at band 3.
    const std::vector<int> shown = window->findChild<CurveGraph *>(u"IM_OUT_GRF"_s)->CurveRows();
    const int column = int(std::lround(FreqToPix(store->OutChannel[1].Band[2].Freq))) - kAxisColumnOffset;
    EXPECT_LT(shown[std::size_t(column)] - flat[std::size_t(column)], -30);
    EXPECT_EQ(Key(u"BT_OUT_BAL_03"_s)->pos(),
              QPoint(store->OutChannel[1].Band[2].BallLeft, store->OutChannel[1].Band[2].BallTop));
    // And the SUBWOOFER low-pass ball sits at the device's frequency.
    Click(Key(u"BT_OUT_03"_s));
    EXPECT_EQ(Key(u"BT_OUT_BAL_LPF"_s)->x(), store->OutChannel[3].Lpf.BallLeft);
    EXPECT_LT(store->OutChannel[3].Lpf.BallLeft, 439); // left of its start spot (412 Hz)
}

TEST_F(OutPageSim, FlatSetsTheDevicesOutputEqBackToItsResetValues)
{
    Click(Key(u"BT_UNT_OUT"_s));
    // MAIN band 3 up, SUBWOOFER band 1 down and its low-pass lower; then
    // FLAT on both (the question is answered YES).
    Drag(u"BT_OUT_BAL_03"_s, QPoint(600, GainToPix(6.0F) + 282 + 12 + kPageTop));
    Click(Key(u"BT_OUT_FLT"_s));
    Click(Key(u"BT_OUT_03"_s));
    Drag(u"BT_OUT_BAL_01"_s, QPoint(250, GainToPix(-6.0F) + 282 + 12 + kPageTop));
    Drag(u"BT_OUT_BAL_LPF"_s, QPoint(int(std::lround(FreqToPix(150.0F))) - 300 + 138 - 2 + 12, kPageTop + 420));
    Click(Key(u"BT_OUT_FLT"_s));
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, std::chrono::seconds(10)));

    // Forget the outputs here, then read the device's state back.
    for (int c : {1, 3})
        for (TEQ_BAND &band : store->OutChannel[c].Band)
            band.GainIdx = 40;
    store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    ASSERT_TRUE(PumpUntil(
        [&] {
            return store->OutChannel[1].Band[2].GainIdx != 40 && store->OutChannel[3].Band[0].GainIdx != 40 && Idle();
        },
        std::chrono::seconds(20)));
    for (int c : {1, 3}) {
        SCOPED_TRACE(c);
        TOUT_CHANNEL fresh;
        ResetOutChannelEq(fresh, c, true);
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(store->OutChannel[c].Band[std::size_t(b)].GainIdx, 24);
            EXPECT_EQ(store->OutChannel[c].Band[std::size_t(b)].FreqIdx, fresh.Band[std::size_t(b)].FreqIdx);
            EXPECT_EQ(store->OutChannel[c].Band[std::size_t(b)].QIdx, fresh.Band[std::size_t(b)].QIdx);
        }
    }
    EXPECT_EQ(store->OutChannel[3].Lpf.FreqIdx, 44);
    EXPECT_EQ(store->OutChannel[3].HpfType, 0);
    EXPECT_EQ(store->OutChannel[3].LpfType, 1);
}

} // namespace
} // namespace zel::test
