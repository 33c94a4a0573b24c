// The EQ page drawn from the store: curve, balls, faders, labels, filters,
// the band-edit panel and the selection marks.
#include "eqpage.h"

#include "pages.h"
#include "sidecolumn.h"

#include "eq/graphaxes.h"
#include "eq/response.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"
#include "state/paramtable.h"
#include "state/store.h"
#include "ui/controls/curvegraph.h"
#include "ui/controls/fadercontrol.h"
#include "ui/controls/knobcontrol.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

// The trailing space lets callers append the EQ word directly, e.g. "MIC " + EQ word + " EDIT".
QString PageWord(const ParameterStore &s)
{
    return s.P_eMain_Mode == MainMode::Music ? QStringLiteral("MUSIC ") : QStringLiteral("MIC ");
}

} // namespace

void EqPage::Redraw(int item, const void *origin)
{
    // Changes this page made itself are skipped, because its handlers already drew them.
    if (origin == this)
        return;
    // Only EQ records, EQ modes, the mic mode and the input HPF/LPF trigger a full redraw; every
    // other store item is ignored.
    switch (item) {
    case int(StoreItem::EqBands):
    case int(StoreItem::EqModes):
    case int(StoreItem::MicMode):
    case int(ParamId::InputHpf):
    case int(ParamId::InputLpf):
        ShowAll();
        break;
    default:
        break;
    }
}

// Order matters. Filters and ball places go into the store before the curve and balls use them.
// The band faders and labels are set before Mic_Music_Big_Fader_Move, which reads the band fader's
// position and copies its gain label.
void EqPage::ShowAll()
{
    if (ShownEqTable(m_store) == nullptr)
        return;
    LoadGraphFilters(m_store);
    PlaceMicBalls(m_store, 3, 0);
    DrawCurve();
    Mic_Music_Ball_Display();
    Mic_Music_Fader_Display();
    HPF_LPF_Change_Display();
    MIC_MUSIC_Label_Display();
    Mic_Music_ETC_Display(SelectedBand());
    Mic_Music_Big_Fader_Move(SelectedBand());
    m_bandTitle->setText(PageWord(m_store) + EqWord(m_store.P_ePEQ_GEQ) + QStringLiteral(" EDIT"));
    m_filterTitle->setText(PageWord(m_store) + EqWord(m_store.P_ePEQ_GEQ) + QStringLiteral(" HIGH/LOW EDIT"));
    ShowCover();
}

void EqPage::DrawCurve()
{
    std::array<int, kEqGraphWidth> rows;
    // When no rows can be computed, the curve, highlight and hover readout are all left as they
    // were.
    if (!MicMusicCurveRows(m_store, kAxisColumnOffset, rows, m_curveColumns))
        return;
    m_graph->ShowCurve(rows);
    DrawHighlight();
    // A pointer still over the graph gets its readout recomputed against the new curve.
    if (m_hoverAt.x() >= 0)
        GraphHover(m_hoverAt);
}

void EqPage::DrawHighlight()
{
    const EqBandTable *table = ShownEqTable(m_store);
    if (table == nullptr || m_dragBand < 0) {
        // Empty rows clear the highlight, both when nothing is being dragged and when there is no
        // table.
        m_graph->ShowHighlight({});
        return;
    }
    // The dragged band alone, without the filters.
    std::array<PeqTerm, 1> term;
    const auto prepared = PrepareBands(std::span<const TEQ_BAND>(&(*table)[m_dragBand], 1), term);
    std::array<int, kEqGraphWidth> rows;
    // No filters are passed, so the highlight shows the band's own response only.
    m_highlightColumns.Rows(prepared, {}, kAxisColumnOffset, rows);
    m_graph->ShowHighlight(rows);
}

bool EqPage::HighlightShown() const
{
    // Reports drag state, not whether rows were actually drawn; with no table it can be true while
    // the highlight is empty.
    return m_dragBand >= 0;
}

QString EqPage::HoverText() const
{
    return m_hover->isVisible() ? m_hover->text() : QString();
}

void EqPage::GraphHover(QPoint at)
{
    // Kept even when out of range, so DrawCurve can repeat the hover after each redraw; x = −1
    // means the pointer is off the graph.
    m_hoverAt = at;
    const EqBandTable *table = ShownEqTable(m_store);
    if (table == nullptr || at.x() < 0 || at.x() >= kEqGraphWidth) {
        m_hover->hide();
        return;
    }
    // The level of the whole curve at the column under the pointer.
    const int p = at.x() + kAxisColumnOffset;
    // The readout is the sum of all band responses and both filter responses at that column.
    const float level = PEQ_Response_dB(p, &(*table)[0], kEqBandCount) + Filter_Response_dB(p, m_store.GraphLpf)
        + Filter_Response_dB(p, m_store.GraphHpf);
    // Levels within 0.05 dB of zero print as 0 with no sign. Above that a plus is prefixed, while
    // negative levels rely on OneDecimal for their sign.
    const QString sign = level > 0.05F ? QStringLiteral("+") : QString();
    m_hover->setText(Freq_Text(PixToFreq(at.x())) + QStringLiteral("Hz   ") + sign
                     + OneDecimal(std::abs(level) < 0.05F ? 0.0F : level) + QStringLiteral("dB"));
    m_hover->show();
    m_hover->raise();
}

void EqPage::Mic_Music_Ball_Display()
{
    const EqBandTable *table = ShownEqTable(m_store);
    if (table == nullptr)
        return;
    for (int b = 0; b < kEqBandCount; ++b) {
        TMultiImageButton *ball = m_balls[std::size_t(b)];
        ball->move((*table)[b].BallLeft, (*table)[b].BallTop);
        ball->show();
    }
}

void EqPage::Mic_Music_Fader_Display()
{
    const EqBandTable *table = ShownEqTable(m_store);
    if (table == nullptr)
        return;
    for (int b = 0; b < kEqBandCount; ++b)
        m_bands[std::size_t(b)].fader->ShowPosition(BandKnobOfGain((*table)[b].GainIdx));
}

void EqPage::ShowBandFader(int band)
{
    const EqBandTable *table = ShownEqTable(m_store);
    if (table != nullptr && band >= 0 && band < kEqBandCount)
        m_bands[std::size_t(band)].fader->ShowPosition((*table)[band].FaderPos);
}

void EqPage::MIC_MUSIC_Label_Display()
{
    const EqLabels labels = zel::MIC_MUSIC_Label_Display(m_store);
    for (int b = 0; b < kEqBandCount; ++b) {
        const BandLabels &l = labels.bands[std::size_t(b)];
        BandFader &f = m_bands[std::size_t(b)];
        f.labels[0]->setText(l.freq);
        f.labels[1]->setText(l.q);
        f.labels[2]->setText(l.gain);
    }
    // Filter texts are trimmed, and each goes to both the row label and the side-panel label.
    m_hpfLabel->setText(labels.hpf.trimmed());
    m_bigHpfLabel->setText(labels.hpf.trimmed());
    m_lpfLabel->setText(labels.lpf.trimmed());
    m_bigLpfLabel->setText(labels.lpf.trimmed());
}

void EqPage::HPF_LPF_Change_Display()
{
    // Reloads the graph's filter data from the store.
    LoadGraphFilters(m_store);
    const TINPUT_CHANNEL &ch = m_store.InChannel[ShownInputChannel(m_store)];
    // Small and big faders map the same filter index through different tables, so their positions
    // differ.
    m_hpf->ShowPosition(FilterSmallKnob(InputFilter::Hpf, ch.HpfIdx));
    m_lpf->ShowPosition(FilterSmallKnob(InputFilter::Lpf, ch.LpfIdx));
    m_bigHpf->ShowPosition(FilterBigKnob(InputFilter::Hpf, ch.HpfIdx));
    m_bigLpf->ShowPosition(FilterBigKnob(InputFilter::Lpf, ch.LpfIdx));
    for (QLabel *l : {m_hpfLabel, m_bigHpfLabel})
        l->setText(FilterText(InputFilter::Hpf, ch.HpfIdx).trimmed());
    for (QLabel *l : {m_lpfLabel, m_bigLpfLabel})
        l->setText(FilterText(InputFilter::Lpf, ch.LpfIdx).trimmed());
}

void EqPage::Mic_Music_ETC_Display(int band)
{
    const EqBandTable *table = ShownEqTable(m_store);
    if (table == nullptr || band < 0 || band >= kEqBandCount)
        return;
    const TEQ_BAND &b = (*table)[band];
    // The band caption updates in either EQ mode.
    ShowBandName(band);
    // Graphic bands have no frequency or Q to edit: their knobs stay.
    if (m_store.P_ePEQ_GEQ != EqMode::Parametric)
        return;
    m_qKnob->ShowRow(b.QIdx);
    m_qLabel->setText(OneDecimal(b.Q));
    m_freqKnob->ShowRow(b.FreqIdx);
    m_freqLabel->setText(Freq_Text(b.Freq));
}

void EqPage::ShowBandName(int band)
{
    const EqBandTable *table = ShownEqTable(m_store);
    if (table == nullptr || band < 0 || band >= kEqBandCount)
        return;
    // The band number is one-based and zero-padded to two digits: band 0 gives "BAND 01", followed
    // by the frequency text and "Hz".
    m_bandName->setText(QStringLiteral("BAND %1   ").arg(band + 1, 2, 10, QChar(u'0')) + Freq_Text((*table)[band].Freq)
                        + QStringLiteral("Hz"));
}

void EqPage::Mic_Music_Big_Fader_Move(int band)
{
    const EqBandTable *table = ShownEqTable(m_store);
    if (table == nullptr || band < 0 || band >= kEqBandCount)
        return;
    // Derived from the band fader's on-screen position, so the band fader must already show the
    // current gain.
    m_big->ShowPosition(BigKnobOfBandKnob(m_bands[std::size_t(band)].fader->Position()));
    m_bigLabel->setText(m_bands[std::size_t(band)].labels[2]->text());
}

void EqPage::ShowBandPanel()
{
    // Hooks may be empty; each one is checked before it is called.
    if (m_hooks.pageHeader)
        m_hooks.pageHeader();
    m_bandTitle->setText(PageWord(m_store) + EqWord(m_store.P_ePEQ_GEQ) + QStringLiteral(" EDIT"));
    if (m_hooks.panelFront)
        m_hooks.panelFront(m_side.Panel(SidePanel::MicPeqEdit));
    ShowCover();
}

void EqPage::ShowFilterPanel()
{
    m_filterTitle->setText(PageWord(m_store) + EqWord(m_store.P_ePEQ_GEQ) + QStringLiteral(" HIGH/LOW EDIT"));
    if (m_hooks.panelFront)
        m_hooks.panelFront(m_side.Panel(SidePanel::MicFilterEdit));
}

void EqPage::ShowCover()
{
    QLabel *cover = m_pages.peqCover;
    // The cover shows only in graphic mode. Raising the cover and then the gain fader keeps the
    // fader visible above it.
    cover->setVisible(m_store.P_ePEQ_GEQ == EqMode::Graphic);
    cover->raise();
    m_big->Button()->raise();
}

// ---- Selection marks ----------------------------------------------------------

void EqPage::AddMarkedFader(FaderControl *fader)
{
    // Duplicates are ignored, so a fader registered twice is not marked twice.
    if (!m_marked.contains(fader))
        m_marked.append(fader);
}

void EqPage::Fader_Display_Select_Line(const QString &sName)
{
    // The name is stored even when empty. An empty name marks no fader, and otherwise only the
    // fader whose object name matches is marked.
    m_store.P_Select_Component_Name = sName;
    for (FaderControl *f : std::as_const(m_marked))
        f->Button()->setA_Picture03_Yn(!sName.isEmpty() && f->Button()->objectName() == sName);
}

// P_Select_Component_Name is not changed, and ball flips are cleared as well.
void EqPage::Clear_Marks()
{
    for (FaderControl *f : std::as_const(m_marked))
        f->Button()->setA_Picture03_Yn(false);
    Ball_UnSelect_Process();
}

void EqPage::Ball_Display_Select_Line(int band)
{
    // A band outside 0..kEqBandCount−1, such as −1, unflips every ball.
    for (int b = 0; b < kEqBandCount; ++b)
        m_balls[std::size_t(b)]->setA_Button_Flip_Yn(b == band);
}

void EqPage::Ball_UnSelect_Process()
{
    Ball_Display_Select_Line(-1);
}

} // namespace zel
