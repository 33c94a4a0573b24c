// The page knobs and faders against the device simulator: an edit on each
// page reaches the device, and the image read back with "B5" holds every
// new row.

#include "simwindowfixture.h"

#include "controls/pixeltables.h"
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
{ };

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
            QTest::qWait(40); // sends are thinned to one per 27 ms
            const QPointF at = w->rect().center();
            QWheelEvent notch(at, w->mapToGlobal(at), QPoint(), QPoint(0, e.up ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &notch);
        } else {
            const QPoint from(w->A_Picture01_X() + 27, 20);
            const QPoint to(e.faderTo + 27, 20);
            QTest::mousePress(w, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(w, &move);
            QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        }
        QTest::qWait(40);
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

} // namespace
} // namespace zel::test
