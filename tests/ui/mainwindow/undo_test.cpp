// Undo and redo on the main window through real mouse, wheel and key
// events: the window marks the gestures without any control's help, and
// Ctrl+Z / Ctrl+Shift+Z / Ctrl+Y restore through the store, the knobs and
// the LED, queueing the commands an edit would.
#include "windowfixture.h"

#include "controls/scales.h"
#include "sections/eqedit.h"
#include "state/edithistory.h"
#include "state/eqgraph.h"
#include "ui/mainwindow/eqpage.h"
#include "ui/mainwindow/gesturefilter.h"

#include <QApplication>
#include <QWheelEvent>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class UndoTest : public WindowTest
{
protected:
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store->P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }

    void Wheel(QWidget *w, bool up)
    {
        const QPointF at = w->rect().center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }

    void Keys(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(window.get(), key, mods);
        window->Gestures().Settle();
    }

    // A drag on the FBC knob from the top to the right, as the knob tests do.
    void DragFbc()
    {
        TMultiImageButton *fbc = Key("NB_UNT_FBC");
        QTest::mousePress(fbc, Qt::LeftButton, {}, QPoint(45, 2));
        clock.Advance(100);
        QTest::mouseMove(fbc, QPoint(70, 10));
        clock.Advance(100);
        QTest::mouseMove(fbc, QPoint(88, 45));
        QTest::mouseRelease(fbc, Qt::LeftButton, {}, QPoint(88, 45));
        window->Gestures().Settle();
    }

    static QStringList Fbc(int row)
    {
        const Scale &s = Scales::Fbc();
        // Going OFF sends the amount first.
        if (s.Val2(row) == u"00")
            return {u"A1 C1"_s + s.Val(row), u"A1 C0"_s + s.Val2(row)};
        return {u"A1 C0"_s + s.Val2(row), u"A1 C1"_s + s.Val(row)};
    }
};

TEST_F(UndoTest, CtrlZUndoesAWholeDragAndCtrlShiftZAndCtrlYRedoIt)
{
    const int start = store->FbcRow;
    DragFbc();
    const int dragged = store->FbcRow;
    ASSERT_NE(dragged, start);
    Queued();

    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->FbcRow, start);
    EXPECT_EQ(Key("NB_UNT_FBC")->B_iVal01(), start + 1); // the knob that edited is redrawn too
    EXPECT_EQ(Queued(), Fbc(start));
    EXPECT_EQ(Text("LB_LED_01"), u"FBC"_s);
    EXPECT_EQ(Text("LB_LED_02"), Scales::Fbc().Txt(start).trimmed());

    Keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(store->FbcRow, dragged);
    EXPECT_EQ(Queued(), Fbc(dragged));
    Keys(Qt::Key_Z, Qt::ControlModifier);
    Queued();
    Keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(store->FbcRow, dragged);
    EXPECT_EQ(Queued(), Fbc(dragged));
}

TEST_F(UndoTest, ABurstOfWheelNotchesIsOneStepAndAPauseStartsAnother)
{
    Press(Key("NB_UNT_MSC")); // selects the knob; a click alone changes nothing
    window->Gestures().Settle();
    const int start = store->MusicVolume;
    for (int i = 0; i < 3; ++i) {
        clock.Advance(100);
        Wheel(Key("NB_UNT_MSC"), false);
    }
    const int afterBurst = store->MusicVolume;
    ASSERT_EQ(afterBurst, start - 3);
    clock.Advance(EditHistory::kWheelBurstMs + 100);
    Wheel(Key("NB_UNT_MSC"), false);
    ASSERT_EQ(store->MusicVolume, start - 4);
    Queued();

    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->MusicVolume, afterBurst);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->MusicVolume, start);
    EXPECT_EQ(Queued(),
              (QStringList {u"A1 A8"_s + Scales::Vol().Val(afterBurst), u"A1 A8"_s + Scales::Vol().Val(start)}));
    EXPECT_EQ(Key("NB_UNT_MSC")->B_iVal01(), start + 1);
    // Nothing more to undo: the press before the burst changed nothing.
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(UndoTest, ANotchOverAnotherKnobStartsItsOwnStep)
{
    Press(Key("NB_UNT_MSC"));
    window->Gestures().Settle();
    const int music = store->MusicVolume;
    const int mic = store->MicVolume;
    clock.Advance(100);
    Wheel(Key("NB_UNT_MSC"), false);
    // Within the burst time, over the microphone master, never pressed.
    clock.Advance(100);
    Wheel(Key("NB_UNT_MIC"), false);
    ASSERT_EQ(store->MusicVolume, music - 1);
    ASSERT_EQ(store->MicVolume, mic - 1);

    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->MicVolume, mic);
    EXPECT_EQ(store->MusicVolume, music - 1);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->MusicVolume, music);
}

TEST_F(UndoTest, UndoWaitsWhileTheMouseIsDownAndWhileTheWindowIsDisabled)
{
    DragFbc();
    const int dragged = store->FbcRow;
    QTest::mousePress(Key("NB_UNT_MIC"), Qt::LeftButton, {}, QPoint(45, 2));
    QTest::keyClick(Key("NB_UNT_FBC"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->FbcRow, dragged);
    QTest::mouseRelease(Key("NB_UNT_MIC"), Qt::LeftButton, {}, QPoint(45, 2));
    window->Gestures().Settle();

    window->Waiting().Form_Enabled_Process(false);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->FbcRow, dragged);
    window->Waiting().Form_Enabled_Process(true);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(store->FbcRow, dragged);
}

TEST_F(UndoTest, AnEqBallDragIsOneStepAndUndoSendsTheBandBack)
{
    store->P_bMIC_ALL_Mode_Yn = false; // one microphone, one command per change
    store->P_iMIC_Sel_No = 1;
    Press(Key("BT_MIC_PEQ"));
    clock.Advance(30);
    window->Gestures().Settle();
    Queued();
    const EqBandTable &table = *ShownEqTable(*store);
    const TEQ_BAND before = table[6];

    TMultiImageButton *ball = Key(BallName(6).toLatin1().constData());
    QWidget *page = Ctl(u"PN_MIC"_s);
    const QPoint target = ball->mapFrom(page, QPoint(470, 60));
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
    clock.Advance(30);
    QTest::mouseMove(ball, target);
    window->Eq().TM_GRPTimer();
    QTest::mouseRelease(ball, Qt::LeftButton, {}, target);
    window->Eq().TM_GRPTimer();
    window->Gestures().Settle();
    const QStringList drag = Queued();
    ASSERT_FALSE(drag.isEmpty());
    ASSERT_FALSE(table[6] == before);

    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(table[6].GainIdx, before.GainIdx);
    EXPECT_EQ(table[6].FreqIdx, before.FreqIdx);
    EXPECT_EQ(table[6].QIdx, before.QIdx);
    // The band's own "A3" with its earlier rows, as a drag back would send.
    const QString restore = drag.last().left(7) + Scales::EqGain().Val(before.GainIdx)
        + Scales::PeqFreq().Val(before.FreqIdx) + Scales::PeqQ().Val(before.QIdx);
    EXPECT_EQ(Queued(), QStringList {restore});
}

} // namespace
} // namespace zel::test
