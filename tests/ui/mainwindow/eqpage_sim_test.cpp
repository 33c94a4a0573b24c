// The EQ page against the device simulator: after ON-LINE the graph shows
// the device's EQ, and a band dragged with the mouse reaches the device:
// its state image, read back with "B5", holds the band's new codes.

#include "simwindowfixture.h"

#include "controls/registermap_rows.h"
#include "controls/scales.h"
#include "sections/eqedit.h"
#include "state/store.h"
#include "ui/controls/curvegraph.h"
#include "ui/mainwindow/eqpage.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/multiimagebutton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class EqPageSim : public SimWindowTest
{ };

TEST_F(EqPageSim, TheGraphShowsTheDevicesEqAndADraggedBandReachesTheDevice)
{
    ClickPower();
    ASSERT_TRUE(OnLineLoaded(std::chrono::seconds(30)));
    const CurveGraph *graph = window->Eq().Graph();
    for (int row : graph->CurveRows())
        ASSERT_EQ(row, 114); // the simulator starts flat
    const EqMode mode = store->P_aMIC_PEQ_GEQ_SEL[1];
    ASSERT_EQ(store->P_ePEQ_GEQ, mode);

    // Another hand raises band 5 of microphone 1 on the device; the next
    // load shows it.
    const InputTarget all = InputTarget::Microphones(true, 1);
    for (const TCOMMAND_MSG &c : BuildInputEqBandRows(all, mode, 4, 40, mode == EqMode::Graphic ? 4 : 73, 10))
        store->P_tCmd_Queue.Cmd_Push(c.sCmd, c.sVal);
    store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    ASSERT_TRUE(
        PumpUntil([&] { return store->MicGeqBand[1][4].GainIdx == 40 || store->MicPeqBand[1][4].GainIdx == 40; },
                  std::chrono::seconds(20)));
    QTest::qWait(50);
    EXPECT_LT(*std::min_element(graph->CurveRows().begin(), graph->CurveRows().end()), 114 - 40);
    auto *fader5 = window->findChild<TMultiImageButton *>(u"BT_MIC_FAD_05"_s);
    EXPECT_EQ(fader5->A_Picture01_Y(), BandKnobOfGain(40));
    EXPECT_EQ(window->findChild<QLabel *>(u"BT_MIC_FAD_05_LB_03"_s)->text(), u"8.0"_s);

    // Band 2's fader dragged down to -6 dB with the mouse.
    auto *fader = window->findChild<TMultiImageButton *>(u"BT_MIC_FAD_02"_s);
    clock.Advance(40); // moves and sends are thinned by the clock
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(18, fader->A_Picture01_Y() + 27));
    clock.Advance(40);
    QTest::mouseMove(fader, QPoint(18, BandKnobOfGain(12) + 27));
    clock.Advance(40);
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(18, BandKnobOfGain(12) + 27));
    ASSERT_TRUE(PumpUntil([&] { return store->P_tGrp_Queue.Empty() && store->P_tCmd_Queue.Count() == 0; }));
    EqBandTable &table = mode == EqMode::Graphic ? store->MicGeqBand[1] : store->MicPeqBand[1];
    EXPECT_EQ(table[1].GainIdx, 12);
    table[1].GainIdx = -1; // forgotten: only the device's image can bring it back
    store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    ASSERT_TRUE(PumpUntil([&] { return table[1].GainIdx >= 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(table[1].GainIdx, 12);
    EXPECT_EQ(table[1].Gain, -6.0F);
    EXPECT_EQ(table[4].GainIdx, 40);
}

} // namespace
} // namespace zel::test
