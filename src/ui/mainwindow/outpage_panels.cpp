// The OUT page's edit panels: the band editor PN_OUT_PQS (frequency and Q
// knobs, the big gain fader), the filter editor PN_OUT_HPF (frequency and
// slope knobs), their CLOSE keys, and the title of the output settings.
#include "outpage.h"

#include "clickcheck.h"
#include "faderdesk.h"
#include "knobdesk.h"
#include "skinwidgets.h"

#include "eq/curves.h"
#include "sections/editknobjobs.h"
#include "state/store.h"
#include "ui/controls/fadercontrol.h"
#include "ui/controls/knobcontrol.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

// The colours are for the legends and for the value texts.
const QColor kLegend(0xe9, 0xec, 0xf0);
const QColor kValue(0xff, 0xc0, 0x60);
// Both edit panels use the same title rectangle and the same close spot, so switching between them
// keeps the title and CLOSE in place.
constexpr QRect kTitleRect {18, 12, 335, 26};
constexpr QRect kLimiterTitleRect {14, 84, 122, 60};
constexpr QPoint kCloseAt {101, 395};
// These are the knobs' position counts; the filter frequency count depends on the channel and is
// set when the panel is shown.
constexpr int kPeqFreqPositions = 200;
constexpr int kPeqQPositions = 36;
constexpr int kFilterTypePositions = 3;

// A legend has no object name: nothing looks it up afterwards.
QLabel *Legend(QWidget *panel, QRect r, const char *text)
{
    return MakeText(panel, QString(), r, QString::fromLatin1(text), 11, true, kLegend);
}

// A value text is named and starts empty; ShowElementTexts and ShowFilterControls fill it.
QLabel *ValueText(QWidget *panel, const char *name, QRect r)
{
    return MakeText(panel, QString::fromLatin1(name), r, QString(), 14, true, kValue);
}

// The knob is given ParamId::Count rather than a parameter field; its edits reach the store
// through the job that ConnectEditControls adds for it.
KnobControl *EditKnob(QWidget *panel, const TFimage_button &knobs, const char *name, QPoint at, int positions,
                      KnobLook look = KnobLook::General)
{
    TMultiImageButton *button = MakeKnob(panel, knobs, QString::fromLatin1(name), at, RingColour::Orange);
    auto *knob = new KnobControl(button, knobs, {ParamId::Count, positions, look});
    knob->ShowValue(1);
    return knob;
}

} // namespace

void OutPage::BuildPeqPanel(QWidget *panel, const TFimage_form &form, const TFimage_button &knobs)
{
    m_peqTitle = MakeText(panel, QStringLiteral("LB_OUT_PQS"), kTitleRect, QStringLiteral("MAIN PEQ EDIT"), 14, true,
                          Qt::white);
    Legend(panel, {12, 50, 100, 20}, "GAIN");
    auto *fader = new TMultiImageButton(panel);
    fader->setObjectName(QStringLiteral("BT_ETC_OUT_FAD"));
    fader->move(40, 76);
    m_bigFader = new FaderControl(fader, form, FaderControl::Family::Big);
    fader->setCaption(QStringLiteral("MIC"));
    m_gainText = ValueText(panel, "BT_ETC_OUT_FAD_LB_01", {12, 358, 100, 24});
    m_peqFreq = EditKnob(panel, knobs, "NB_OUT_PQS_FRQ", {210, 66}, kPeqFreqPositions);
    Legend(panel, {180, 148, 140, 18}, "FREQUENCY");
    m_peqFreqText = ValueText(panel, "NB_OUT_PQS_FRQ_LB_01", {180, 168, 140, 24});
    m_peqQ = EditKnob(panel, knobs, "NB_OUT_PQS_QQQ", {210, 226}, kPeqQPositions);
    Legend(panel, {180, 308, 140, 18}, "Q");
    m_peqQText = ValueText(panel, "NB_OUT_PQS_QQQ_LB_01", {180, 328, 140, 24});
    m_peqClose = MakeKey(panel, form, {"PN_OUT_PQS_CLS", KeyFamily::Wide, kCloseAt, "CLOSE", false});
}

void OutPage::BuildFilterPanel(QWidget *panel, const TFimage_form &form, const TFimage_button &knobs)
{
    m_filterTitle = MakeText(panel, QStringLiteral("LB_OUT_HPF"), kTitleRect, QStringLiteral("CENTER PEQ EDIT"), 14,
                             true, Qt::white);
    // The count starts as CENTER's high-pass row count; ShowFilterControls sets it again for each
    // channel and filter side.
    m_filterFreq = EditKnob(panel, knobs, "NB_OUT_HPF_LPF", {60, 110}, OutFilterRows(kOutCenter, false));
    Legend(panel, {30, 192, 140, 18}, "FREQUENCY");
    m_filterFreqText = ValueText(panel, "NB_OUT_HPF_FRQ_LB_01", {30, 212, 140, 24});
    m_filterType = EditKnob(panel, knobs, "NB_OUT_HPF_TYP", {230, 110}, kFilterTypePositions, KnobLook::FilterSlope);
    Legend(panel, {200, 192, 140, 18}, "SLOPE (dB/Oct)");
    m_filterTypeText = ValueText(panel, "NB_OUT_HPF_TYP_LB_01", {200, 212, 140, 24});
    m_filterClose = MakeKey(panel, form, {"PN_OUT_HPF_CLS", KeyFamily::Wide, kCloseAt, "CLOSE", false});
}

void OutPage::BuildSettingsPanel(QWidget *panel)
{
    // The limiter's faders and curve are placed by the dynamics controls
    // (the curve at 139, 44), and the SAVE, LOAD and ON keys fill the top
    // strip: the title goes left of the curve, on two lines when the
    // channel's name is long.
    m_limiterTitle = MakeText(panel, QStringLiteral("LB_ETC_OUT"), kLimiterTitleRect, QStringLiteral("MAIN LIMITER"),
                              14, true, Qt::white);
    // Word wrap lets a long channel name fill the two lines of kLimiterTitleRect.
    m_limiterTitle->setWordWrap(true);
}

void OutPage::ConnectEditControls(KnobDesk &knobDesk, FaderDesk &faderDesk)
{
    const std::pair<KnobControl *, OutEditKnob> knobs[] = {{m_peqFreq, OutEditKnob::Freq},
                                                           {m_peqQ, OutEditKnob::Q},
                                                           {m_filterFreq, OutEditKnob::FilterFreq},
                                                           {m_filterType, OutEditKnob::FilterType}};
    // Each job captures its own knob, so EditKnobDone can put a refused knob back on its stored
    // row.
    for (const auto &[knob, which] : knobs)
        knobDesk.Add(knob, OutEditKnobJob(which, [this, knob](const OutEdit &e) { EditKnobDone(knob, e); }));
    // The third callback gives the fader position of the selected band's gain, or -1 instead of a
    // position when the channel is missing or the selected element is not a band.
    faderDesk.AddBig(
        m_bigFader, [this](FaderControl &fader, int p) { BigFaderMove(fader, p); },
        [this] {
            const int ball = m_store.P_iOUT_SEL_BALL;
            if (!m_store.OutChannel.Contains(m_store.P_iOUT_SEL) || ball < 0 || ball >= kOutBandCount)
                return -1;
            return OutBigFaderPos(m_store.OutChannel[m_store.P_iOUT_SEL].Band[std::size_t(ball)].GainIdx);
        });
    // Both CLOSE keys share one handler, and it does the same click-rect check as the page keys.
    for (TMultiImageButton *close : {m_peqClose, m_filterClose}) {
        m_presses->Watch(close);
        connect(close, &TMultiImageButton::OnClick, this, [this, close] { BT_PEQ_CLOSClick(close); });
    }
}

void OutPage::Out_PEQ_Display(int iMode, int iBall)
{
    // The free function of the same name builds the texts from the store; an empty first LED line
    // means there is nothing to show, so neither the LED nor the panels change.
    const OutElementTexts t = zel::Out_PEQ_Display(m_store, iMode, iBall);
    if (t.led1.isEmpty())
        return;
    if (m_hooks.led)
        m_hooks.led(t.led1, t.led2);
    ShowElementTexts(t, iBall);
}

void OutPage::ShowElementTexts(const OutElementTexts &t, int iBall)
{
    if (t.led1.isEmpty())
        return;
    // Elements below kOutBandCount are bands and fill the band panel; the others fill the filter
    // panel.
    if (iBall < kOutBandCount) {
        m_peqFreqText->setText(t.freq);
        m_gainText->setText(t.gain);
        m_peqQText->setText(t.q);
    } else {
        m_filterFreqText->setText(t.freq);
        m_filterTypeText->setText(t.type);
    }
}

void OutPage::ShowBandControls(int iMode, int iBall)
{
    if (!m_store.OutChannel.Contains(iMode) || iBall < 0 || iBall >= kOutBandCount)
        return;
    const TEQ_BAND &band = m_store.OutChannel[iMode].Band[std::size_t(iBall)];
    m_peqFreq->ShowRow(band.FreqIdx);
    m_peqQ->ShowRow(band.QIdx);
    m_bigFader->ShowPosition(OutBigFaderPos(band.GainIdx));
}

void OutPage::ShowFilterControls(int iMode, int iBall)
{
    if (!m_store.OutChannel.Contains(iMode) || (iBall != kOutBallHpf && iBall != kOutBallLpf))
        return;
    const TOUT_CHANNEL &ch = m_store.OutChannel[iMode];
    const bool lowPass = iBall == kOutBallLpf;
    const TEQ_BAND &filter = lowPass ? ch.Lpf : ch.Hpf;
    // The row count changes with the channel and filter side, so it must be set before ShowRow or
    // the row could fall outside the knob's range.
    m_filterFreq->SetPositions(OutFilterRows(iMode, lowPass));
    m_filterFreq->ShowRow(filter.FreqIdx);
    m_filterFreqText->setText(OutFreqText(OutFilterFreq(iMode, lowPass, filter.FreqIdx)));
    // The subwoofer's low-pass slope knob uses the look without an off position.
    m_filterType->SetLook(lowPass && iMode == kOutSubwoofer ? KnobLook::FilterSlopeNoOff : KnobLook::FilterSlope);
    m_filterType->ShowRow(lowPass ? ch.LpfType : ch.HpfType);
}

void OutPage::EditKnobDone(KnobControl *knob, const OutEdit &edit)
{
    // A refused edit puts the knob back on the stored row; it can still count as changed and fall
    // through to the redraw.
    if (edit.refused)
        knob->ShowRow(edit.storedRow);
    if (!edit.changed)
        return;
    // The knob desk writes the LED lines.
    ShowElementTexts(zel::Out_PEQ_Display(m_store, m_store.P_iOUT_SEL, m_store.P_iOUT_SEL_BALL),
                     m_store.P_iOUT_SEL_BALL);
    Out_Graph_Move(edit.move);
}

void OutPage::BigFaderMove(FaderControl &fader, int p)
{
    const OutEdit edit = Out_Big_Fader_Edit(m_store, p);
    if (!edit.changed)
        return;
    // The fader snaps to the position of the gain actually stored for the edited band, so a step
    // that the store rounded shows where it landed.
    fader.ShowPosition(
        OutBigFaderPos(m_store.OutChannel[m_store.P_iOUT_SEL].Band[std::size_t(edit.move.iAry)].GainIdx));
    Out_PEQ_Display(m_store.P_iOUT_SEL, m_store.P_iOUT_SEL_BALL);
    Out_Graph_Move(edit.move);
}

void OutPage::BT_PEQ_CLOSClick(TMultiImageButton *sender)
{
    if (sender->C_Click_RectYn() && !Mouse_Position_Check(sender, m_presses->LastGlobalPos()))
        return;
    // Clearing the big-fader selection before the panel goes back ends the fader's hold on the
    // edit.
    m_store.P_sSel_Big_Fader.clear();
    // RECORD's normal panel is the empty one: it has no limiter to show.
    if (m_hooks.sidePanelFront)
        m_hooks.sidePanelFront(m_store.P_iOUT_SEL == OutRecord ? SidePanel::OutNone : SidePanel::OutSettings);
}

} // namespace zel
