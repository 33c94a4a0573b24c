// What the window shows where it used to show something else: the OUT
// page's titles at its first show, the delay pair's labels on the page, the
// CENTER filter balls in front of the band balls, the threshold ball within
// reach at 0 dB, the echo low-pass out of use while the reverb shows.
#include "windowfixture.h"

#include "controls/scales.h"
#include "sections/eqedit.h"
#include "state/paramedit.h"
#include "state/paramtable.h"

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class LooksTest : public WindowTest
{
protected:
    // The control a person's pointer reaches at the centre of `w`.
    static QWidget *OnTopAtCentreOf(const QWidget *w) { return OnTopAt(w, w->rect().center()); }
    static QWidget *OnTopAt(const QWidget *w, QPoint at) { return w->parentWidget()->childAt(w->mapToParent(at)); }
};

TEST_F(LooksTest, TheOutPageShowsItsTitlesAtItsFirstShow)
{
    Press(Key("BT_UNT_OUT"));
    EXPECT_EQ(Text("LB_OUT_MODE"), u"MAIN PEQ"_s);
    EXPECT_EQ(Text("LB_OUT_PQS"), u"MAIN PEQ EDIT"_s);
    EXPECT_EQ(Text("LB_ETC_OUT"), u"MAIN LIMITER"_s);
}

TEST_F(LooksTest, TheDelayPairIsLabelledAboveEachKnob)
{
    Press(Key("BT_UNT_OUT"));
    const QWidget *left = Ctl(u"NB_OUT_DLY_R_L"_s);
    const QWidget *right = Ctl(u"NB_OUT_DLY_R_R"_s);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->isVisibleTo(window.get()));
    EXPECT_EQ(left->geometry().bottomLeft() + QPoint(0, 1), Ctl(u"NB_OUT_DLY"_s)->pos());
    EXPECT_EQ(right->geometry().bottomLeft() + QPoint(0, 1), Ctl(u"NB_OUT_DLY_R"_s)->pos());
}

TEST_F(LooksTest, TheCenterFilterBallsLieInFrontOfTheBandBalls)
{
    // A device's CENTER high-pass near band 1's frequency: both balls sit
    // in one spot.
    TOUT_CHANNEL &center = store->OutChannel[2];
    int row = 0;
    while (row < Scales::OutFilter().Last() && Scales::OutFilter().Num(row + 1) <= center.Band[0].Freq)
        ++row;
    center.Hpf.FreqIdx = row;
    center.Hpf.Freq = Scales::OutFilter().Num(row);
    store->Observers.Notify(StoreItem::Outputs);
    Press(Key("BT_UNT_OUT"));
    Press(Key("BT_OUT_02"));
    TMultiImageButton *hpf = Key("BT_OUT_BAL_HPF");
    ASSERT_TRUE(Key("BT_OUT_BAL_01")->geometry().contains(hpf->geometry().center()));
    for (const char *name : {"BT_OUT_BAL_HPF", "BT_OUT_BAL_LPF"})
        EXPECT_EQ(OnTopAtCentreOf(Key(name)), Key(name)) << name;
}

TEST_F(LooksTest, AtA0dBThresholdAPressOnTheBallsTakesTheThreshold)
{
    SetParam(*store, ParamId::InputCompThreshold, ShownInputChannel(*store), 42, nullptr);
    TMultiImageButton *threshold = Key("BT_MIC_COM_BAL_01");
    TMultiImageButton *ratio = Key("BT_MIC_COM_BAL_02");
    ASSERT_EQ(threshold->pos(), ratio->pos());
    // Whichever of the two lies on top receives a press on the dot.
    const QPoint dot(28, 28);
    auto *top = qobject_cast<TMultiImageButton *>(OnTopAt(threshold, dot));
    ASSERT_TRUE(top == threshold || top == ratio);
    QTest::mousePress(top, Qt::LeftButton, {}, dot);
    QTest::mouseRelease(top, Qt::LeftButton, {}, dot);
    EXPECT_EQ(store->P_Select_Component_Name, u"BT_MIC_FAD_THR"_s);
    EXPECT_TRUE(Key("BT_MIC_FAD_THR")->A_Picture03_Yn());
    // Apart, the ratio ball is its own again.
    SetParam(*store, ParamId::InputCompThreshold, ShownInputChannel(*store), 20, nullptr);
    QTest::mousePress(ratio, Qt::LeftButton, {}, dot);
    QTest::mouseRelease(ratio, Qt::LeftButton, {}, dot);
    EXPECT_EQ(store->P_Select_Component_Name, u"BT_MIC_FAD_RAT"_s);
}

TEST_F(LooksTest, TheEchoLowPassIsOutOfUseWhileTheReverbShows)
{
    Press(Key("BT_UNT_EFT"));
    TMultiImageButton *lpf = Key("BT_EFT_FAD_LPF");
    ASSERT_TRUE(lpf->isEnabled());
    ASSERT_TRUE(lpf->A_Picture01_Yn());
    Press(Key("BT_EFT_REV"));
    EXPECT_FALSE(lpf->isEnabled());
    EXPECT_FALSE(lpf->A_Picture01_Yn());
    EXPECT_FALSE(Ctl(u"BT_EFT_FAD_LPF_LB_02"_s)->isEnabled());
    EXPECT_EQ(Text("BT_EFT_FAD_LPF_LB_01"), u"-"_s);
    Press(Key("BT_EFT_ECH"));
    EXPECT_TRUE(lpf->isEnabled());
    EXPECT_TRUE(lpf->A_Picture01_Yn());
}

} // namespace
} // namespace zel::test
