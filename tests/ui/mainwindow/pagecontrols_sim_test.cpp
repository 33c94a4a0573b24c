// The page knobs and faders against the device simulator: an edit on each
// page reaches the device, and the image read back with "B5" holds every
// new row; a burst of wheel notches ends with the knob, the LED, the store
// and the device on one row.

#include "simwindowfixture.h"

#include "controls/pixeltables.h"
#include "controls/scales.h"
#include "state/store.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

struct Edit
{
    const char *control;
    // A wheel notch (knobs) or a drag to this handle position (faders).
    bool up;
    int faderTo; // -1 for a knob
    std::function<std::int32_t &(ParameterStore &)> row;
};

class PageControlsSim : public SimWindowTest
{
protected:
    TMultiImageButton *Key(const char *name) const
    {
        return window->findChild<TMultiImageButton *>(QString::fromLatin1(name));
    }
    static void Notch(QWidget *w, bool up)
    {
        const QPointF at = w->rect().center();
        QWheelEvent notch(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &notch);
    }
    // The values of the "A1" frames the device got for these addresses, in
    // order.
    QStringList SentTo(const QStringList &addresses) const
    {
        QStringList values;
        for (const QString &v : Sent("A1"))
            if (addresses.contains(v.left(4)))
                values.append(v);
        return values;
    }
};

TEST_F(PageControlsSim, EditsOnEveryPageComeBackInTheDevicesImage)
{
    ClickPower();
    ASSERT_TRUE(OnLineLoaded(std::chrono::seconds(30)));

    const auto &thr = Pixel_Table(PixelTableId::Threshold);
    const auto &att = Pixel_Table(PixelTableId::Attack);
    const Edit edits[] = {
        {"NB_MIC_INP", false, -1, [](ParameterStore &s) -> std::int32_t & { return s.InChannel[1].Input; }},
        {"NB_MIC_GAT", true, -1, [](ParameterStore &s) -> std::int32_t & { return s.InChannel[2].Gate; }},
        {"NB_EFT_LVL", false, -1, [](ParameterStore &s) -> std::int32_t & { return s.Echo.Level; }},
        {"NB_EFT_TIM", false, -1, [](ParameterStore &s) -> std::int32_t & { return s.EchoTapTime[1]; }},
        {"NB_OUT_VOL", false, -1, [](ParameterStore &s) -> std::int32_t & { return s.OutChannel[1].Volume; }},
        {"NB_OUT_MSC_R", false, -1, [](ParameterStore &s) -> std::int32_t & { return s.OutChannel[1].MusicR; }},
        {"NB_OUT_DLY", true, -1, [](ParameterStore &s) -> std::int32_t & { return s.OutChannel[1].DelayL; }},
        {"BT_MSC_FAD_THR", false, thr[5],
         [](ParameterStore &s) -> std::int32_t & { return s.InChannel[0].CompThreshold; }},
        {"BT_MIC_FAD_ATT", false, att[7],
         [](ParameterStore &s) -> std::int32_t & { return s.InChannel[3].CompAttack; }},
        {"BT_OUT_FAD_THR", false, thr[12],
         [](ParameterStore &s) -> std::int32_t & { return s.OutChannel[1].LimiterThreshold; }},
    };
    std::vector<int> expected;
    for (const Edit &e : edits) {
        auto *w = window->findChild<TMultiImageButton *>(QString::fromLatin1(e.control));
        ASSERT_NE(w, nullptr) << e.control;
        const int before = e.row(*store);
        if (e.faderTo < 0) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            clock.Advance(40); // sends are thinned to one per 27 ms
            Notch(w, e.up);
        } else {
            const QPoint from(w->A_Picture01_X() + 27, 20);
            const QPoint to(e.faderTo + 27, 20);
            QTest::mousePress(w, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(w, &move);
            QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        }
        clock.Advance(40);
        expected.push_back(e.row(*store));
        EXPECT_NE(expected.back(), before) << e.control;
    }
    for (const Edit &e : edits)
        e.row(*store) = -1; // forgotten here: only the device's image can bring them back
    store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    ASSERT_TRUE(PumpUntil([&] {
        for (const Edit &e : edits)
            if (e.row(*store) < 0)
                return false;
        return true;
    }));
    for (std::size_t i = 0; i < std::size(edits); ++i)
        EXPECT_EQ(edits[i].row(*store), expected[i]) << edits[i].control;
}

TEST_F(PageControlsSim, AWheelBurstEndsWithTheKnobTheLedTheStoreAndTheDeviceOnOneRow)
{
    ClickPower();
    ASSERT_TRUE(OnLineLoaded(std::chrono::seconds(30)));
    const Scale &gain = Scales::InGain();
    const QStringList mics {u"8000"_s, u"8001"_s, u"8002"_s};
    const auto allMicsAt = [&](int row) {
        QStringList values;
        for (const QString &mic : mics)
            values.append(mic + gain.Val(row));
        return values;
    };

    TMultiImageButton *knob = Key("NB_MIC_INP");
    QTest::mouseClick(knob, Qt::LeftButton, {}, knob->rect().center());
    clock.Advance(100);
    const int start = store->InChannel[1].Input;
    // Twenty notches in one instant: the first is sent at once, the rest
    // wait for the spacing.
    clock.Stop();
    for (int i = 0; i < 20; ++i)
        Notch(knob, false);
    const int row = start - 20;
    EXPECT_EQ(knob->B_iVal01(), row + 1);
    clock.Advance(27);
    clock.Go();
    ASSERT_TRUE(PumpUntil([&] { return Idle() && SentTo(mics).mid(SentTo(mics).size() - 3) == allMicsAt(row); }))
        << SentTo(mics).join(u' ').toStdString();
    for (int mic = 1; mic <= 3; ++mic)
        EXPECT_EQ(store->InChannel[mic].Input, row) << mic;
    EXPECT_EQ(knob->B_iVal01(), row + 1);
    EXPECT_EQ(Text("LB_LED_02"), gain.Txt(row).trimmed() + u"dB"_s);

    // The device's own image says the same.
    store->InChannel[1].Input = -1;
    store->P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    ASSERT_TRUE(PumpUntil([&] { return store->InChannel[1].Input >= 0; }));
    EXPECT_EQ(store->InChannel[1].Input, row);
    EXPECT_EQ(knob->B_iVal01(), row + 1);

    // The next notch moves on from there by one row (the state load ends
    // the selection: the knob is pressed again).
    QTest::mouseClick(knob, Qt::LeftButton, {}, knob->rect().center());
    clock.Advance(100);
    const qsizetype before = SentTo(mics).size();
    Notch(knob, true);
    ASSERT_TRUE(PumpUntil([&] { return Idle() && SentTo(mics).size() >= before + 3; }));
    EXPECT_EQ(SentTo(mics).mid(before), allMicsAt(row + 1));
    EXPECT_EQ(knob->B_iVal01(), row + 2);
}

} // namespace
} // namespace zel::test
