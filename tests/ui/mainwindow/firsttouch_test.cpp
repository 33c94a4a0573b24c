// The first touch of a control through real mouse events: a fader taken by
// its handle moves only as far as the pointer does, a ball dragged past the
// graph stops at the graph's end values and keeps its frequency when it
// moves straight up or down, FLAT on the OUT page, selection marks that do
// not outlive a page, microphone or mode change, and the band caption of
// the band editor.
#include "controlfixture.h"

#include "controls/scales.h"
#include "eq/graphaxes.h"
#include "sections/effectsection.h"
#include "sections/eqedit.h"
#include "state/eqgraph.h"
#include "state/paramedit.h"
#include "state/paramtable.h"
#include "ui/imagestore.h"
#include "ui/mainwindow/eqpage.h"

#include <cstdlib>
#include <functional>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class FirstTouchTest : public ControlTest
{
protected:
    void Drain() { window->Eq().TM_GRPTimer(); }
    QWidget *MicPage() const { return Ctl(u"PN_MIC"_s); }
    QWidget *Client() const { return Ctl(u"CLIENT"_s); }
    void ChoosePeq()
    {
        Press(Key("BT_MIC_PEQ"));
        clock.Advance(40);
        Queued();
    }
    const TEQ_BAND &Band(int b) { return (*ShownEqTable(*store))[b]; }
    TMultiImageButton *Ball(int band) const { return Key(BallName(band).toLatin1().constData()); }

    // A press at `at` on a control, a move by `by`, the release there, and
    // time enough around each for it to be taken.
    void PressMoveRelease(QWidget *w, QPoint at, QPoint by, qint64 gapMs = 60)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        clock.Advance(gapMs);
        QTest::mouseMove(w, at + by);
        Drain();
        clock.Advance(gapMs);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at + by);
        Drain();
        clock.Advance(gapMs);
    }
};

// ---- A fader taken by its handle ---------------------------------------------

int InputRow(const ParameterStore &s, ParamId id)
{
    return GetParam(s, id, ShownInputChannel(s));
}

int EffectRow(const ParameterStore &s, EffectFader f)
{
    return Effect_Fader_Row(s, *Effect_Fader_Rule(f, s.P_eECH_REV));
}

class GrabTest : public FirstTouchTest
{
public:
    void Tap(const char *name) { Press(Key(name)); }
    void TapCentre(const char *name)
    {
        TMultiImageButton *w = Key(name);
        QTest::mousePress(w, Qt::LeftButton, {}, {12, 12});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {12, 12});
    }
    void Settle()
    {
        Drain();
        clock.Advance(100);
        Queued();
    }
};

struct GrabCase
{
    const char *fader;
    int drawnCap; // the drawn handle's height, centred in its picture
    std::function<void(GrabTest &, ParameterStore &)> prepare;
    std::function<int(ParameterStore &)> value; // the row the fader sets
};

std::vector<GrabCase> GrabCases()
{
    constexpr int kBand = 18; // band and effect filter faders
    constexpr int kBig = 26; // the big faders of the edit panels
    const auto midInput = [](ParameterStore &s) {
        SetParam(s, ParamId::InputHpf, ShownInputChannel(s), 60, nullptr);
        SetParam(s, ParamId::InputLpf, ShownInputChannel(s), 60, nullptr);
    };
    const auto effect = [](EffectFader f, int value) {
        return [f, value](GrabTest &t, ParameterStore &s) {
            t.Tap("BT_UNT_EFT");
            SetParam(s, Effect_Fader_Rule(f, s.P_eECH_REV)->param, 0, value, nullptr);
        };
    };
    const auto effectRow = [](EffectFader f) { return [f](const ParameterStore &s) { return EffectRow(s, f); }; };
    const auto bandGain = [](int b) { return [b](ParameterStore &s) { return (*ShownEqTable(s))[b].GainIdx; }; };
    return {
        {"BT_MIC_FAD_05", kBand, [](GrabTest &, ParameterStore &) {}, bandGain(4)},
        {"BT_MIC_FAD_HPF", kBand, [midInput](GrabTest &, ParameterStore &s) { midInput(s); },
         [](const ParameterStore &s) { return InputRow(s, ParamId::InputHpf); }},
        {"BT_MIC_FAD_LPF", kBand, [midInput](GrabTest &, ParameterStore &s) { midInput(s); },
         [](const ParameterStore &s) { return InputRow(s, ParamId::InputLpf); }},
        {"BT_EFT_FAD_LPF", kBand, effect(EffectFader::LowPass, 30), effectRow(EffectFader::LowPass)},
        {"BT_EFT_FAD_HPF", kBand, effect(EffectFader::HighPass, 60), effectRow(EffectFader::HighPass)},
        {"BT_EFT_FAD_GAN", kBand, effect(EffectFader::ToneGain, 24), effectRow(EffectFader::ToneGain)},
        {"BT_EFT_FAD_FRQ", kBand, effect(EffectFader::ToneFreq, 60), effectRow(EffectFader::ToneFreq)},
        // The big band fader edits the band last pressed.
        {"BT_ETC_MIC_FAD", kBig, [](GrabTest &t, ParameterStore &) { t.Tap("BT_MIC_FAD_05"); }, bandGain(4)},
        {"BT_ETC_HPF_FAD", kBig,
         [midInput](GrabTest &t, ParameterStore &s) {
             midInput(s);
             t.Tap("BT_MIC_FAD_HPF");
         },
         [](const ParameterStore &s) { return InputRow(s, ParamId::InputHpf); }},
        {"BT_ETC_LPF_FAD", kBig,
         [midInput](GrabTest &t, ParameterStore &s) {
             midInput(s);
             t.Tap("BT_MIC_FAD_LPF");
         },
         [](const ParameterStore &s) { return InputRow(s, ParamId::InputLpf); }},
        {"BT_ETC_OUT_FAD", kBig,
         [](GrabTest &t, ParameterStore &) {
             t.Tap("BT_UNT_OUT");
             t.TapCentre("BT_OUT_BAL_01");
         },
         [](const ParameterStore &s) { return s.OutChannel[1].Band[0].GainIdx; }},
    };
}

TEST_F(GrabTest, AFaderTakenAnywhereOnItsHandleMovesOnlyAsFarAsThePointer)
{
    for (const GrabCase &c : GrabCases()) {
        SCOPED_TRACE(c.fader);
        Create();
        c.prepare(*this, *store);
        Settle();
        TMultiImageButton *f = Key(c.fader);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisibleTo(window.get()));
        const int cap = f->A_Picture01().height();
        // The top, the middle and the bottom of the drawn handle.
        for (int grip : {(cap - c.drawnCap) / 2 + 1, cap / 2, (cap + c.drawnCap) / 2 - 1}) {
            SCOPED_TRACE(grip);
            const int row = c.value(*store);
            const int handle = f->A_Picture01_Y();
            PressMoveRelease(f, {f->width() / 2, handle + grip}, {0, 1});
            // One pixel of motion crosses at most one row, and the handle
            // lands within a row's pixels of where the pointer took it.
            EXPECT_LE(std::abs(c.value(*store) - row), 1) << "from row " << row;
            EXPECT_LE(std::abs(f->A_Picture01_Y() - (handle + 1)), 3) << "from " << handle;
            Settle();
        }
    }
}

TEST_F(GrabTest, APressBesideTheHandleStillTakesItBelowThePointer)
{
    // Band 5 at 0 dB (handle top 120): a press 27 pixels below the handle's
    // top, beside it, and a move 30 pixels down puts the handle at 150,
    // -6 dB ((182 - 150) / (127 / 49) = 12.3 steps up from -12 dB).
    TMultiImageButton *f = Key("BT_MIC_FAD_05");
    ASSERT_EQ(f->A_Picture01_Y(), 120);
    PressMoveRelease(f, {18, 120 + 27}, {0, 30});
    EXPECT_EQ(f->A_Picture01_Y(), 150);
    EXPECT_EQ(Band(4).GainIdx, 12);
}

// ---- Balls past the graph ------------------------------------------------------

TEST_F(FirstTouchTest, ABallDraggedPastTheGraphStopsAtItsEndValues)
{
    ChoosePeq();
    TMultiImageButton *ball = Ball(4);
    const QPoint grip(12, 12);
    QTest::mousePress(ball, Qt::LeftButton, {}, grip);
    // Inside the graph first, then a flick far below it, then far above.
    const QPoint inside(ball->x() + 12, 200);
    for (const auto &[y, gain] : {std::pair {inside.y(), -99.0F}, std::pair {900, -12.0F}, std::pair {-600, 12.0F}}) {
        clock.Advance(40);
        QTest::mouseMove(ball, ball->mapFrom(MicPage(), QPoint(inside.x(), y)));
        Drain();
        if (gain > -99.0F) {
            EXPECT_EQ(Band(4).Gain, gain) << y;
        }
    }
    QTest::mouseRelease(ball, Qt::LeftButton, {}, grip);
}

TEST_F(FirstTouchTest, AnOutputBallDraggedPastTheGraphStopsAtItsEndValues)
{
    Press(Key("BT_UNT_OUT"));
    Queued();
    TMultiImageButton *ball = Key("BT_OUT_BAL_02");
    QTest::mousePress(ball, Qt::LeftButton, {}, {12, 12});
    const int x = ball->mapTo(Client(), QPoint(12, 12)).x();
    for (const auto &[y, gain] : {std::pair {560, -99.0F}, std::pair {1400, -12.0F}, std::pair {-400, 12.0F}}) {
        clock.Advance(60);
        QTest::mouseMove(ball, ball->mapFrom(Client(), QPoint(x, y)));
        if (gain > -99.0F) {
            EXPECT_EQ(store->OutChannel[1].Band[1].Gain, gain) << y;
        }
    }
    QTest::mouseRelease(ball, Qt::LeftButton, {}, {12, 12});
}

// ---- A ball moved straight up keeps its frequency -------------------------------

TEST_F(FirstTouchTest, ABallMovedStraightUpKeepsItsFrequency)
{
    ChoosePeq();
    for (int b = 0; b < kEqBandCount; ++b) {
        SCOPED_TRACE(b);
        const int freqRow = Band(b).FreqIdx;
        const int gainRow = Band(b).GainIdx;
        PressMoveRelease(Ball(b), {12, 12}, {0, -20}, 40);
        EXPECT_EQ(Band(b).FreqIdx, freqRow);
        EXPECT_GT(Band(b).GainIdx, gainRow);
        // The band's command carries its own frequency again.
        const QStringList sent = Queued();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last().mid(3 + 6, 6), Scales::PeqFreq().Val(freqRow)) << sent.last().toStdString();
    }
}

TEST_F(FirstTouchTest, AnOutputBallMovedStraightUpSendsOnlyItsGain)
{
    Press(Key("BT_UNT_OUT"));
    Queued();
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const int freqRow = store->OutChannel[1].Band[std::size_t(b)].FreqIdx;
        PressMoveRelease(Key(QStringLiteral("BT_OUT_BAL_0%1").arg(b + 1).toLatin1().constData()), {12, 12}, {0, -20});
        EXPECT_EQ(store->OutChannel[1].Band[std::size_t(b)].FreqIdx, freqRow);
        const QStringList sent = Queued();
        ASSERT_EQ(sent.size(), 2);
        for (const QString &command : sent)
            EXPECT_TRUE(command.startsWith(u"A1 8D"_s)) << command.toStdString();
    }
}

// ---- FLAT on the OUT page ------------------------------------------------------

class OutFlatTest : public FirstTouchTest
{
protected:
    void SetUp() override
    {
        FirstTouchTest::SetUp();
        Press(Key("BT_UNT_OUT"));
        clock.Advance(100);
    }
    void Channel(int n)
    {
        Press(Key(QStringLiteral("BT_OUT_0%1").arg(n).toLatin1().constData()));
        clock.Advance(100);
    }
    // Every band of the output moved off its reset values.
    void Detune(int channel)
    {
        for (TEQ_BAND &band : store->OutChannel[channel].Band) {
            band.GainIdx = 40;
            band.Gain = Scales::EqGain().Num(40);
            band.FreqIdx += 7;
            band.QIdx = 20;
        }
        store->OutChannel[channel].Hpf.FreqIdx = 9;
        store->OutChannel[channel].Lpf.FreqIdx = 30;
        store->OutChannel[channel].HpfType = 2;
        store->OutChannel[channel].LpfType = 2;
    }
};

// The reset EQ of an output as the device is told it: gains, frequencies
// and Qs, each for every channel byte with its three bands.
QStringList ResetBandCommands(const QStringList &channelBytes, int outSel)
{
    TOUT_CHANNEL fresh;
    ResetOutChannelEq(fresh, outSel, true);
    QStringList out;
    for (const char *reg : {"8D", "8E", "8F"}) {
        for (const QString &nn : channelBytes) {
            for (int b = 0; b < 3; ++b) {
                const TEQ_BAND &band = fresh.Band[std::size_t(b)];
                const QString code = QLatin1StringView(reg) == u"8D"_s ? u"40"_s
                    : QLatin1StringView(reg) == u"8E"_s                ? Scales::PeqFreq().Val(band.FreqIdx)
                                                                       : Scales::PeqQ().Val(band.QIdx);
                out.append(u"A1 "_s + QLatin1StringView(reg) + nn + QStringLiteral("%1").arg(b, 2, 10, QChar(u'0'))
                           + code);
            }
        }
    }
    return out;
}

TEST_F(OutFlatTest, FlatResetsTheShownOutputAndTellsTheDevice)
{
    struct Case
    {
        int channel;
        QStringList bytes;
        QStringList filters;
    };
    const Case cases[] = {
        {1, {u"00"_s, u"01"_s}, {}},
        {2,
         {u"04"_s},
         {u"A1 9500"_s + Scales::OutFilter().Val(0), u"A1 9300"_s + Scales::CenterLpf().Val(127), u"A1 940000"_s,
          u"A1 920000"_s}},
        {3,
         {u"05"_s},
         {u"A1 9501"_s + Scales::OutFilter().Val(0), u"A1 9301"_s + Scales::OutFilter().Val(44), u"A1 940100"_s,
          u"A1 920101"_s}},
        {4, {u"02"_s, u"03"_s}, {}},
        {5, {}, {}}, // RECORD: reset, nothing sent
    };
    answerYes = true;
    ASSERT_NE(Key("BT_OUT_FLT"), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channel);
        Channel(c.channel);
        Detune(c.channel);
        Queued();
        shownMessages.clear();
        Press(Key("BT_OUT_FLT"));
        EXPECT_EQ(shownMessages, QStringList {u"Flat processing will reset the EQ. Are you sure?"_s});
        QStringList expected = c.bytes.isEmpty() ? QStringList {} : ResetBandCommands(c.bytes, c.channel);
        expected += c.filters;
        EXPECT_EQ(Queued(), expected);
        const TOUT_CHANNEL &ch = store->OutChannel[c.channel];
        for (const TEQ_BAND &band : ch.Band) {
            EXPECT_EQ(band.GainIdx, 24);
            EXPECT_EQ(band.QIdx, 10);
        }
        // The balls sit on the flat line; the first band's texts show.
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(Key(QStringLiteral("BT_OUT_BAL_0%1").arg(b + 1).toLatin1().constData())->pos(),
                      QPoint(ch.Band[std::size_t(b)].BallLeft, ch.Band[std::size_t(b)].BallTop));
        EXPECT_EQ(Text("BT_ETC_OUT_FAD_LB_01"), u"0.0"_s);
        if (c.channel == 2 || c.channel == 3) {
            EXPECT_EQ(ch.HpfType, 0);
            EXPECT_EQ(Key("BT_OUT_BAL_HPF")->x(), 133);
            EXPECT_EQ(Key("BT_OUT_BAL_LPF")->x(), c.channel == 2 ? 824 : 439);
        }
        EXPECT_EQ(FrontSide(), c.channel == 5 ? u"PN_ETC_OUT_NOT"_s : u"PN_ETC_OUT"_s);
    }
}

TEST_F(OutFlatTest, AnsweringNoChangesAndSendsNothing)
{
    Channel(2);
    Detune(2);
    const TOUT_CHANNEL before = store->OutChannel[2];
    Queued();
    answerYes = false;
    ASSERT_NE(Key("BT_OUT_FLT"), nullptr);
    Press(Key("BT_OUT_FLT"));
    EXPECT_EQ(shownMessages.size(), 1);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(store->OutChannel[2].Band[0].GainIdx, before.Band[0].GainIdx);
    EXPECT_EQ(store->OutChannel[2].HpfType, before.HpfType);
}

// ---- Selection marks -------------------------------------------------------------

class MarkTest : public FirstTouchTest
{
public:
    void Tap(const char *name) { Press(Key(name)); }

protected:
    // Band 5's fader and ball, and the threshold fader and ball, marked.
    void MarkSome()
    {
        Press(Key("BT_MIC_FAD_05"));
        Press(Key("BT_MIC_FAD_THR"));
        clock.Advance(100);
        Drain();
        ASSERT_TRUE(Key("BT_MIC_FAD_05")->A_Picture03_Yn());
        ASSERT_TRUE(Ball(4)->A_Button_Flip_Yn());
        ASSERT_TRUE(Key("BT_MIC_FAD_THR")->A_Picture03_Yn());
        ASSERT_TRUE(Selected(Key("BT_MIC_COM_BAL_01")));
    }
    bool Selected(const TMultiImageButton *compBall) const
    {
        return compBall->A_Picture01().toImage() == window->Pictures().Picture(u"IM_CMP_BAL_SEL"_s).toImage();
    }
    QStringList Marked() const
    {
        QStringList out;
        for (const TMultiImageButton *b : window->findChildren<TMultiImageButton *>()) {
            const QString name = b->objectName();
            if (b->Object_Type() == u"FADER"_s && !b->Fader_Limit_Yn() && b->A_Picture03_Yn())
                out << name;
            if (name.startsWith(u"BT_MIC_BAL_"_s) && b->A_Button_Flip_Yn())
                out << name;
            if (name.contains(u"_COM_BAL_"_s) && Selected(b))
                out << name;
        }
        return out;
    }
};

TEST_F(MarkTest, NoFaderOrBallStaysMarkedAcrossAMicrophoneModeOrPageChange)
{
    struct Case
    {
        const char *what;
        std::function<void(MarkTest &)> before; // reaches the state the change starts from
        std::vector<const char *> keys;
    };
    const Case cases[] = {
        {"ALL to EACH", [](MarkTest &) {}, {"BT_MIC_ECH"}},
        {"microphone 2", [](MarkTest &t) { t.Tap("BT_MIC_ECH"); }, {"BT_MIC_02"}},
        {"the music page", [](MarkTest &) {}, {"BT_UNT_MSC"}},
        {"EFFECT and back", [](MarkTest &) {}, {"BT_UNT_EFT", "BT_UNT_MIC"}},
        {"OUT and back", [](MarkTest &) {}, {"BT_UNT_OUT", "BT_UNT_MIC"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Create();
        c.before(*this);
        clock.Advance(100);
        MarkSome();
        for (const char *key : c.keys) {
            Press(Key(key));
            clock.Advance(100);
        }
        EXPECT_EQ(Marked(), QStringList {});
    }
}

// ---- The band editor's caption ---------------------------------------------------

TEST_F(FirstTouchTest, TheFrequencyKnobRenamesTheBandItEdits)
{
    ChoosePeq();
    Press(Key("BT_MIC_FAD_08")); // 1022 Hz, row 113
    Drain();
    EXPECT_EQ(Text("PN_MIC_PQS_BND"), u"BAND 08   "_s + Freq_Text(Scales::PeqFreq().Num(113)) + u"Hz"_s);
    Press(Key("NB_ETC_FRQ"));
    clock.Advance(40);
    Wheel(MicPage(), true);
    Drain();
    ASSERT_EQ(Band(7).FreqIdx, 114);
    EXPECT_EQ(Text("PN_MIC_PQS_BND"), u"BAND 08   "_s + Freq_Text(Scales::PeqFreq().Num(114)) + u"Hz"_s);
}

} // namespace
} // namespace zel::test
