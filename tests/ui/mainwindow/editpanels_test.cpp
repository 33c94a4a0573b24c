// The edit panels' knobs and big faders go through the knob and fader desks
// like every other knob and big fader. The knobs (the EQ band's frequency
// and Q, the output band's and filter's knobs) have the double-click back to
// the start value, Shift for single rows and the hover tip; each of these
// sends exactly what a drag to the same row sends: the band's "A3" after
// the graph-move drain, or the output's own register. The big faders of
// both pages show one held look, and a move held back by the send spacing
// still reaches the store and the device.
#include "controlfixture.h"

#include "controls/pixeltables.h"
#include "controls/scales.h"
#include "sections/eqedit.h"
#include "sections/outsection.h"
#include "ui/mainwindow/eqpage.h"
#include "ui/mainwindow/faderdesk.h"

#include <QHelpEvent>

#include <cmath>
#include <functional>
#include <numbers>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

// Where the knob is opened: band 8 of the microphone PEQ (1022 Hz, row
// 113), band 1 of CENTER, the SUBWOOFER low-pass, the CENTER high-pass.
enum class Panel { MicPeqBand8, CenterBand1, SubwooferLpf, CenterHpf };

QString A3(int band, int gainRow, int freqRow, int qRow)
{
    return u"A3 00"_s + QString::asprintf("%02X", band) + Scales::EqGain().Val(gainRow) + Scales::PeqFreq().Val(freqRow)
        + Scales::PeqQ().Val(qRow);
}

class EditKnobTest : public ControlTest
{
protected:
    void Open(Panel panel)
    {
        if (panel == Panel::MicPeqBand8) {
            Select(Key("BT_MIC_PEQ"));
            Select(Key("BT_MIC_FAD_08"));
        } else {
            Select(Key("BT_UNT_OUT"));
            Select(Key(panel == Panel::SubwooferLpf ? "BT_OUT_03" : "BT_OUT_02"));
            Select(Key(panel == Panel::CenterBand1        ? "BT_OUT_BAL_01"
                           : panel == Panel::SubwooferLpf ? "BT_OUT_BAL_LPF"
                                                          : "BT_OUT_BAL_HPF"));
        }
        Queued();
    }
    // The graph-move drain, which the EQ knobs' rows go through.
    void Drain()
    {
        window->Eq().TM_GRPTimer();
        clock.Advance(100);
    }
    QString Tip(QWidget *knob)
    {
        QHelpEvent help(QEvent::ToolTip, knob->rect().center(), knob->mapToGlobal(knob->rect().center()));
        QApplication::sendEvent(knob, &help);
        return knob->toolTip();
    }
};

TEST_F(EditKnobTest, ADoubleClickReturnsAnEditKnobToItsStartRowAsADragWould)
{
    struct Case
    {
        const char *knob;
        Panel panel;
        bool up; // the notch that leaves the start row first
        std::function<int(const ParameterStore &)> stored;
        int start;
        QString tip; // at the start row
        QStringList commands; // of the double-click
    };
    const Case cases[] = {
        {"NB_ETC_FRQ",
         Panel::MicPeqBand8,
         true,
         [](const ParameterStore &s) { return s.MicPeqBand[1][7].FreqIdx; },
         113,
         u"BAND 08 FREQ : 1.0KHz"_s,
         {A3(7, 24, 113, 10)}},
        {"NB_ETC_QQQ",
         Panel::MicPeqBand8,
         false,
         [](const ParameterStore &s) { return s.MicPeqBand[1][7].QIdx; },
         10,
         u"BAND 08 Q : 3.0"_s,
         {A3(7, 24, 113, 10)}},
        {"NB_OUT_PQS_QQQ",
         Panel::CenterBand1,
         false,
         [](const ParameterStore &s) { return s.OutChannel[2].Band[0].QIdx; },
         10,
         u"CENTER BAND 1 Q : 3.0"_s,
         {u"A1 8F0400"_s + Scales::PeqQ().Val(10)}},
        {"NB_OUT_HPF_LPF",
         Panel::CenterHpf,
         true,
         [](const ParameterStore &s) { return s.OutChannel[2].Hpf.FreqIdx; },
         0,
         u"CENTER HPF FREQ : "_s + OutFreqText(Scales::OutFilter().Num(0)) + u"Hz"_s,
         {u"A1 9500"_s + Scales::OutFilter().Val(0)}},
        // The subwoofer's low-pass slope starts at -12, one above OFF.
        {"NB_OUT_HPF_TYP",
         Panel::SubwooferLpf,
         true,
         [](const ParameterStore &s) { return s.OutChannel[3].LpfType; },
         1,
         u"SUBWOOFER LPF TYPE : -12dB/Oct"_s,
         {u"A1 9201"_s + u"01"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.knob);
        Create();
        Open(c.panel);
        TMultiImageButton *knob = Key(c.knob);
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->B_iVal01(), c.start + 1);
        EXPECT_EQ(Tip(knob), c.tip);
        Select(knob);
        Wheel(knob, c.up);
        Drain();
        EXPECT_EQ(c.stored(*store), c.start + (c.up ? 1 : -1));
        Queued();

        QTest::mouseDClick(knob, Qt::LeftButton, {}, knob->rect().center());
        Drain();
        EXPECT_EQ(c.stored(*store), c.start);
        EXPECT_EQ(knob->B_iVal01(), c.start + 1);
        EXPECT_EQ(Queued(), c.commands);
    }
}

TEST_F(EditKnobTest, ShiftTurnsAnEditKnobsDragIntoSingleRows)
{
    // 28 degrees clockwise from the top: a 200-position knob moves
    // Round(200 / 280 x 28) = 20 rows, with Shift 28 / 7 = 4 rows.
    const QPoint top {45, 2};
    const double rad = 28.0 * std::numbers::pi / 180.0;
    const QPoint turned {int(std::lround(45 + 43 * std::sin(rad))), int(std::lround(45 - 43 * std::cos(rad)))};
    struct Case
    {
        const char *knob;
        Panel panel;
        std::function<int(const ParameterStore &)> stored;
        std::function<QString(int row)> command;
    };
    const Case cases[] = {
        {"NB_ETC_FRQ", Panel::MicPeqBand8, [](const ParameterStore &s) { return s.MicPeqBand[1][7].FreqIdx; },
         [](int row) { return A3(7, 24, row, 10); }},
        {"NB_OUT_PQS_FRQ", Panel::CenterBand1, [](const ParameterStore &s) { return s.OutChannel[2].Band[0].FreqIdx; },
         [](int row) { return u"A1 8E0400"_s + Scales::PeqFreq().Val(row); }},
    };
    for (const Case &c : cases) {
        for (const auto &[mods, rows] :
             {std::pair {Qt::KeyboardModifiers(), 20}, std::pair {Qt::KeyboardModifiers(Qt::ShiftModifier), 4}}) {
            SCOPED_TRACE(std::string(c.knob) + (mods.testFlag(Qt::ShiftModifier) ? " with Shift" : ""));
            Create();
            Open(c.panel);
            const int before = c.stored(*store);
            Drag(Key(c.knob), {top, turned}, mods);
            Drain();
            EXPECT_EQ(c.stored(*store), before + rows);
            EXPECT_EQ(Key(c.knob)->B_iVal01(), before + rows + 1);
            EXPECT_EQ(Queued(), QStringList {c.command(before + rows)});
        }
    }
}

TEST_F(EditKnobTest, EveryBigFaderShowsTheSameHeldLook)
{
    // Layer 2 (the pressed knob) while held; the marked track (layer 3) is
    // the band faders' selection mark and stays off here.
    struct Case
    {
        const char *fader;
        Panel panel;
    };
    for (const Case c : {Case {"BT_ETC_MIC_FAD", Panel::MicPeqBand8}, Case {"BT_ETC_HPF_FAD", Panel::MicPeqBand8},
                         Case {"BT_ETC_LPF_FAD", Panel::MicPeqBand8}, Case {"BT_ETC_OUT_FAD", Panel::CenterBand1}}) {
        SCOPED_TRACE(c.fader);
        Create();
        Open(c.panel);
        TMultiImageButton *f = Key(c.fader);
        const QPoint at(22, f->A_Picture01_Y() + 37);
        QTest::mousePress(f, Qt::LeftButton, {}, at);
        EXPECT_TRUE(store->P_bSel_Fader);
        EXPECT_FALSE(f->A_Picture01_Yn());
        EXPECT_TRUE(f->A_Picture02_Yn());
        EXPECT_FALSE(f->A_Picture03_Yn());
        QTest::mouseRelease(f, Qt::LeftButton, {}, at);
        EXPECT_FALSE(store->P_bSel_Fader);
        EXPECT_TRUE(f->A_Picture01_Yn());
        EXPECT_FALSE(f->A_Picture02_Yn());
        EXPECT_FALSE(f->A_Picture03_Yn());
    }
}

TEST_F(EditKnobTest, ABigFaderMoveHeldBackByTheSpacingReachesTheStoreAndTheDevice)
{
    // A drag's first move is sent; the next comes 10 ms later, inside the
    // 27 ms spacing, and is the drag's last. Wherever the hand lets go, the
    // handle, the store and the commands end on that last position.
    struct Case
    {
        const char *fader;
        Panel panel;
        int firstAt; // handle positions of the two moves
        int lastAt;
        int lastRow; // the stored row the last position means
        std::function<int(const ParameterStore &)> stored;
        std::function<QString(const ParameterStore &, int row)> command;
        std::function<int(int row)> handle;
        bool graphMove; // the rows go through the graph-move drain
    };
    const std::vector<int> &outGain = Pixel_Table(PixelTableId::OutEqGainBig);
    const Case cases[] = {
        {"BT_ETC_OUT_FAD", Panel::CenterBand1, outGain[20], outGain[2], 46,
         [](const ParameterStore &s) { return s.OutChannel[2].Band[0].GainIdx; },
         [](const ParameterStore &, int row) { return u"A1 8D0400"_s + Scales::EqGain().Val(row); },
         [](int row) { return OutBigFaderPos(row); }, false},
        {"BT_ETC_LPF_FAD", Panel::MicPeqBand8, 100, 220, 0,
         [](const ParameterStore &s) { return s.InChannel[1].LpfIdx; },
         [](const ParameterStore &, int row) { return u"A1 8300"_s + Scales::Lpf().Val(row); },
         [](int row) { return FilterBigKnob(InputFilter::Lpf, row); }, false},
        {"BT_ETC_MIC_FAD", Panel::MicPeqBand8, 100, 0, 48,
         [](const ParameterStore &s) { return s.MicPeqBand[1][7].GainIdx; },
         [](const ParameterStore &s, int row) {
             const TEQ_BAND &band = s.MicPeqBand[1][7];
             return A3(7, row, band.FreqIdx, band.QIdx);
         },
         [](int) { return 0; }, true},
    };
    enum class End { LetGoAfterTheSpacing, LetGoInsideTheSpacing, SpacingEndsWhileHeld };
    for (const Case &c : cases) {
        for (const End end : {End::LetGoAfterTheSpacing, End::LetGoInsideTheSpacing, End::SpacingEndsWhileHeld}) {
            SCOPED_TRACE(std::string(c.fader) + " ending " + std::to_string(int(end)));
            Create();
            Open(c.panel);
            TMultiImageButton *f = Key(c.fader);
            QStringList sent;
            const auto collect = [&] {
                if (c.graphMove)
                    window->Eq().TM_GRPTimer();
                sent += Queued();
            };
            const auto moveTo = [f](int handle) {
                const QPoint at(22, handle + 37);
                QMouseEvent move(QEvent::MouseMove, at, f->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
                QApplication::sendEvent(f, &move);
            };
            const auto lastSent = [&] {
                collect();
                return c.stored(*store) == c.lastRow;
            };
            QTest::mousePress(f, Qt::LeftButton, {}, QPoint(22, f->A_Picture01_Y() + 37));
            clock.Advance(100);
            moveTo(c.firstAt);
            collect();
            const int firstRow = c.stored(*store);
            ASSERT_NE(firstRow, c.lastRow);
            EXPECT_EQ(sent, QStringList {c.command(*store, firstRow)});
            clock.Advance(10);
            moveTo(c.lastAt);
            EXPECT_EQ(f->A_Picture01_Y(), c.lastAt); // the handle follows the hand
            collect();
            EXPECT_EQ(sent.size(), 1); // held back

            const QPoint letGo(22, c.lastAt + 37);
            switch (end) {
            case End::LetGoAfterTheSpacing:
                clock.Advance(30);
                QTest::mouseRelease(f, Qt::LeftButton, {}, letGo);
                collect();
                break;
            case End::LetGoInsideTheSpacing:
                clock.Advance(5);
                QTest::mouseRelease(f, Qt::LeftButton, {}, letGo);
                collect();
                EXPECT_EQ(sent.size(), 1); // the spacing still holds it
                clock.Advance(27);
                EXPECT_TRUE(PumpUntil(lastSent));
                break;
            case End::SpacingEndsWhileHeld:
                clock.Advance(27);
                EXPECT_TRUE(PumpUntil(lastSent));
                QTest::mouseRelease(f, Qt::LeftButton, {}, letGo);
                collect();
                break;
            }
            EXPECT_EQ(c.stored(*store), c.lastRow);
            EXPECT_EQ(f->A_Picture01_Y(), c.handle(c.lastRow));
            EXPECT_EQ(sent, (QStringList {c.command(*store, firstRow), c.command(*store, c.lastRow)}));
            EXPECT_FALSE(window->Faders().HoldsBack()); // nothing left to wake for
        }
    }
}

TEST_F(EditKnobTest, AStoreChangeUnderAHeldBackBigFaderPositionWins)
{
    struct Case
    {
        const char *fader;
        Panel panel;
        int firstAt; // handle positions of the two moves
        int lastAt;
        std::function<int &(ParameterStore &)> row;
        StoreItem item;
        int storeRow; // what the device's state brings inside the spacing
        std::function<int(int row)> handle;
    };
    const std::vector<int> &outGain = Pixel_Table(PixelTableId::OutEqGainBig);
    const Case cases[] = {
        {"BT_ETC_OUT_FAD", Panel::CenterBand1, outGain[20], outGain[2],
         [](ParameterStore &s) -> int & { return s.OutChannel[2].Band[0].GainIdx; }, StoreItem::Outputs, 10,
         [](int row) { return OutBigFaderPos(row); }},
        {"BT_ETC_LPF_FAD", Panel::MicPeqBand8, 100, 220,
         [](ParameterStore &s) -> int & { return s.InChannel[1].LpfIdx; }, StoreItem::EqBands, 10,
         [](int row) { return FilterBigKnob(InputFilter::Lpf, row); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fader);
        Create();
        Open(c.panel);
        TMultiImageButton *f = Key(c.fader);
        const auto moveTo = [f](int handle) {
            const QPoint at(22, handle + 37);
            QMouseEvent move(QEvent::MouseMove, at, f->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(f, &move);
        };
        QTest::mousePress(f, Qt::LeftButton, {}, QPoint(22, f->A_Picture01_Y() + 37));
        clock.Advance(100);
        moveTo(c.firstAt);
        clock.Advance(10);
        moveTo(c.lastAt); // held back
        Queued();
        ASSERT_TRUE(window->Faders().HoldsBack());
        c.row(*store) = c.storeRow;
        store->Observers.Notify(c.item);
        clock.Advance(27);
        window->Faders().SendHeldBack(); // the held-back timer's tick
        QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(22, c.lastAt + 37));
        EXPECT_FALSE(window->Faders().HoldsBack());
        EXPECT_TRUE(Queued().isEmpty());
        EXPECT_EQ(c.row(*store), c.storeRow);
        EXPECT_EQ(f->A_Picture01_Y(), c.handle(c.storeRow));
    }
}

} // namespace
} // namespace zel::test
