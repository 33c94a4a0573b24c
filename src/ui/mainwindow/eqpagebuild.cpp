// The EQ page's controls: placed and named here, owned by typed pointer.
#include "eqpage.h"

#include "clickcheck.h"
#include "pages.h"
#include "sidecolumn.h"
#include "skinwidgets.h"

#include "ui/controls/curvegraph.h"
#include "ui/controls/fadercontrol.h"
#include "ui/controls/knobcontrol.h"
#include "ui/multiimagebutton.h"
#include "ui/skinpaint.h"

#include <QLabel>

namespace zel {

namespace {

// The fader row under the graph: HPF, the fifteen bands, LPF, 40 pixels
// apart, each with its frequency above and its Q and gain below.
constexpr int kRowLeft = 166;
// Slot n of the row sits at x = kRowLeft + n × kRowPitch. HPF takes slot 0 (x 166), band 0 slot 1
// (x 206), and LPF slot kEqBandCount + 1, just past the last band.
constexpr int kRowPitch = 40;
constexpr int kFaderTop = 236;
constexpr int kFreqLabelTop = 274;
constexpr int kQLabelTop = 448;
constexpr int kGainLabelTop = 464;
constexpr int kLabelWidth = 44;
constexpr int kBallSize = 24;
// Stored in B_iVal02 of the two row filter faders only; the band faders keep whatever their
// FaderControl family sets.
constexpr int kFilterFaderBottom = 184;

const QColor kLabel = skin::colour::legend;
const QColor kDim = skin::colour::legendDim;
const QColor kValue = skin::colour::amber;

// Shorthand for the row's small captions. Every one goes through MakeText with the same size
// settings, so only place, colour and text vary.
QLabel *Small(QWidget *parent, const QString &name, const QRect &r, const QColor &c, const QString &text = {})
{
    return MakeText(parent, name, r, text, 10, true, c);
}

// Centres a kLabelWidth-wide label over a 36-pixel column: (44 − 36) / 2 = 4. A fader at x 206
// gets a label spanning 202 to 246.
QRect LabelRect(int faderLeft, int top)
{
    return {faderLeft - (kLabelWidth - 36) / 2, top, kLabelWidth, 16};
}

} // namespace

// m_graph must be taken from Pages before anything else, because the hover readout below is placed
// from the graph's geometry.
void EqPage::Build(const TFimage_form &form, const TFimage_button &knobs)
{
    m_graph = m_pages.micGraph;
    BuildBandRow(form);
    BuildBandPanel(form, knobs);
    BuildFilterPanel(form);
    // The hover readout sits in the graph's top right corner.
    m_hover = MakeText(m_pages.mic, QStringLiteral("LB_MIC_GRF_POS"),
                       QRect(m_graph->x() + m_graph->width() - 190, m_graph->y() + 4, 184, 18), QString(), 11, true,
                       kLabel, Qt::AlignRight | Qt::AlignVCenter);
    // Lets presses and moves over the readout reach the graph beneath it.
    m_hover->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until GraphHover has a column inside the graph to report.
    m_hover->hide();
    m_flat = MakeKey(m_pages.mic, form, {"BT_MIC_FLT", KeyFamily::Page, {70, 378}, "FLAT", false});
}

void EqPage::BuildBandRow(const TFimage_form &form)
{
    QWidget *page = m_pages.mic;
    const QPixmap ball = form.Picture(QStringLiteral("IM_BAL_NOR"));
    const QPixmap ballSelected = form.Picture(QStringLiteral("IM_BAL_SEL"));
    // Every row fader, filters included, goes into m_marked here, so Fader_Display_Select_Line can
    // mark any of them by object name.
    auto makeFader = [&](const QString &name, int slot) {
        auto *button = new TMultiImageButton(page);
        button->setObjectName(name);
        button->move(kRowLeft + slot * kRowPitch, kFaderTop);
        auto *fader = new FaderControl(button, form, FaderControl::Family::Band);
        m_marked.append(fader);
        return fader;
    };
    m_hpf = makeFader(QStringLiteral("BT_MIC_FAD_HPF"), 0);
    // The filter faders reach two pixels lower than the band faders: the
    // last entry of their position tables.
    m_hpf->Button()->setB_iVal02(kFilterFaderBottom);
    m_hpf->Button()->setCaption(QStringLiteral("HPFLPF"));
    m_hpf->Button()->setCaption_Yn(false);
    m_hpf->Button()->setB_sVal01(QStringLiteral("HPF"));
    m_hpfLabel
        = Small(page, QStringLiteral("BT_MIC_FAD_HPF_LB_01"), LabelRect(m_hpf->Button()->x(), kFreqLabelTop), kValue);
    // This caption is not kept: its text never changes, unlike the frequency label above it.
    Small(page, QStringLiteral("BT_MIC_FAD_HPF_LB_02"), LabelRect(m_hpf->Button()->x(), kQLabelTop), kDim,
          QStringLiteral("HPF"));
    // Band b goes to slot b + 1, so the bands sit between HPF and LPF. Each band also gets three
    // labels and one ball.
    for (int b = 0; b < kEqBandCount; ++b) {
        const QString name = BandFaderName(b);
        BandFader &band = m_bands[std::size_t(b)];
        band.fader = makeFader(name, b + 1);
        band.fader->Button()->setB_sVal02(QStringLiteral("BALL"));
        const int left = band.fader->Button()->x();
        band.labels[0] = Small(page, name + QStringLiteral("_LB_01"), LabelRect(left, kFreqLabelTop), kLabel);
        band.labels[1] = Small(page, name + QStringLiteral("_LB_02"), LabelRect(left, kQLabelTop), kDim);
        band.labels[2] = Small(page, name + QStringLiteral("_LB_03"), LabelRect(left, kGainLabelTop), kValue);

        // The ball is only sized here. Mic_Music_Ball_Display moves it to the band table's
        // BallLeft/BallTop and shows it.
        auto *b1 = new TMultiImageButton(page);
        b1->setObjectName(BallName(b));
        b1->resize(kBallSize, kBallSize);
        b1->setObject_Type(QStringLiteral("BALL"));
        b1->setA_Picture01(ball);
        b1->setA_Picture02(ballSelected);
        b1->setA_Picture01_Yn(true);
        // Flip mode swaps between the normal and selected pictures when Ball_Display_Select_Line
        // sets the flip flag.
        b1->setA_Button_Flip_Mode(true);
        // The ball carries its band index and the name of its band fader.
        b1->setB_iVal01(b);
        b1->setB_sVal01(name);
        b1->setCursor(Qt::PointingHandCursor);
        m_balls[std::size_t(b)] = b1;
    }
    // Last slot of the row, one pitch right of the last band fader.
    m_lpf = makeFader(QStringLiteral("BT_MIC_FAD_LPF"), kEqBandCount + 1);
    m_lpf->Button()->setB_iVal02(kFilterFaderBottom);
    m_lpf->Button()->setCaption(QStringLiteral("HPFLPF"));
    m_lpf->Button()->setCaption_Yn(false);
    m_lpf->Button()->setB_sVal01(QStringLiteral("LPF"));
    m_lpfLabel
        = Small(page, QStringLiteral("BT_MIC_FAD_LPF_LB_01"), LabelRect(m_lpf->Button()->x(), kFreqLabelTop), kValue);
    Small(page, QStringLiteral("BT_MIC_FAD_LPF_LB_02"), LabelRect(m_lpf->Button()->x(), kQLabelTop), kDim,
          QStringLiteral("LPF"));
}

void EqPage::BuildBandPanel(const TFimage_form &form, const TFimage_button &knobs)
{
    QWidget *panel = m_side.Panel(SidePanel::MicPeqEdit);
    m_bandTitle = MakeText(panel, QStringLiteral("PN_MIC_PQS_TIT"), QRect(18, 10, 335, 30),
                           QStringLiteral("MIC PEQ EDIT"), 14, true, Qt::white);
    // Both knobs are built from one table. Pointer-to-member fields let the loop store each knob
    // and its value label in the right EqPage member.
    const struct
    {
        const char *name;
        QPoint at;
        int positions;
        const char *caption;
        KnobControl *EqPage::*slot;
        QLabel *EqPage::*label;
    } knobPlaces[] = {
        {"NB_ETC_FRQ", {44, 72}, 200, "FREQUENCY", &EqPage::m_freqKnob, &EqPage::m_freqLabel},
        {"NB_ETC_QQQ", {164, 72}, 36, "Q", &EqPage::m_qKnob, &EqPage::m_qLabel},
    };
    for (const auto &k : knobPlaces) {
        const QString name = QString::fromLatin1(k.name);
        auto *button = MakeKnob(panel, knobs, name, k.at, RingColour::Orange);
        // k.positions gives the knob's row count: 200 for frequency, 36 for Q.
        this->*k.slot = new KnobControl(button, knobs, {ParamId::Count, k.positions});
        // The value label sits 82 pixels below the knob's top, with the fixed caption 20 pixels
        // under it.
        this->*k.label = MakeText(panel, name + QStringLiteral("_LB_01"), QRect(k.at.x() - 10, k.at.y() + 82, 100, 20),
                                  QString(), 13, true, kValue);
        MakeText(panel, name + QStringLiteral("_LB_02"), QRect(k.at.x() - 10, k.at.y() + 102, 100, 18),
                 QString::fromLatin1(k.caption), 10, true, kDim);
    }
    m_bandName = MakeText(panel, QStringLiteral("PN_MIC_PQS_BND"), QRect(30, 250, 230, 24), QString(), 13, true, kLabel,
                          Qt::AlignLeft | Qt::AlignVCenter);
    // The band's gain fader, outside the area the GEQ cover hides.
    auto *big = new TMultiImageButton(panel);
    big->setObjectName(QStringLiteral("BT_ETC_MIC_FAD"));
    big->move(290, 56);
    big->setCaption(QStringLiteral("MIC_MSC"));
    big->setCaption_Yn(false);
    m_big = new FaderControl(big, form, FaderControl::Family::Big);
    m_bigLabel = MakeText(panel, QStringLiteral("BT_ETC_MIC_FAD_LB_01"), QRect(262, 334, 100, 22), QString(), 13, true,
                          kValue);
    MakeText(panel, QStringLiteral("BT_ETC_MIC_FAD_LB_02"), QRect(262, 356, 100, 18), QStringLiteral("GAIN dB"), 10,
             true, kDim);
    m_bandClose = MakeKey(panel, form, {"BT_PEQ_CLOS", KeyFamily::Page, {157, 390}, "CLOSE", false});

    // The GEQ cover over the frequency and Q knobs, which graphic bands
    // do not use. Inside the tray: the panel's title well is above it.
    QLabel *cover = m_pages.peqCover;
    // Reparented into the panel so it hides only the two knobs. ShowCover later decides whether it
    // is visible.
    cover->setParent(panel);
    cover->move(21, 56);
    cover->hide();
    // Keeps the gain fader above the cover in stacking order; ShowCover repeats this each time it
    // raises the cover.
    big->raise();
}

void EqPage::BuildFilterPanel(const TFimage_form &form)
{
    QWidget *panel = m_side.Panel(SidePanel::MicFilterEdit);
    m_filterTitle = MakeText(panel, QStringLiteral("PN_MIC_PQH_TIT"), QRect(18, 10, 335, 30),
                             QStringLiteral("MIC PEQ HIGH/LOW EDIT"), 14, true, Qt::white);
    const struct
    {
        const char *name;
        const char *which;
        int left;
        const char *caption;
        FaderControl *EqPage::*slot;
        QLabel *EqPage::*label;
    } places[] = {
        {"BT_ETC_HPF_FAD", "HPF", 88, "HIGH PASS Hz", &EqPage::m_bigHpf, &EqPage::m_bigHpfLabel},
        {"BT_ETC_LPF_FAD", "LPF", 238, "LOW PASS Hz", &EqPage::m_bigLpf, &EqPage::m_bigLpfLabel},
    };
    // Same pattern as the knob table: each filter fader and its value label land in their members
    // through the pointers.
    for (const auto &p : places) {
        const QString name = QString::fromLatin1(p.name);
        auto *button = new TMultiImageButton(panel);
        button->setObjectName(name);
        button->move(p.left, 56);
        button->setCaption(QStringLiteral("HPFLPF"));
        button->setCaption_Yn(false);
        button->setB_sVal01(QString::fromLatin1(p.which));
        this->*p.slot = new FaderControl(button, form, FaderControl::Family::Big);
        this->*p.label = MakeText(panel, name + QStringLiteral("_LB_01"), QRect(p.left - 28, 334, 100, 22), QString(),
                                  13, true, kValue);
        MakeText(panel, name + QStringLiteral("_LB_02"), QRect(p.left - 28, 356, 100, 18),
                 QString::fromLatin1(p.caption), 10, true, kDim);
    }
    // Same place as the band panel's CLOSE key, since only one panel is in front at a time.
    m_filterClose = MakeKey(panel, form, {"PN_MIC_PQH_CLOS", KeyFamily::Page, {157, 390}, "CLOSE", false});
}

} // namespace zel
