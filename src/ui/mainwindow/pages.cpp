// The three left pages. Their controls are placed and named here; the
// window's logic reaches them through the typed pointers of Pages.
#include "pages.h"

#include "skinwidgets.h"

#include "ui/controls/curvegraph.h"
#include "ui/multiimagebutton.h"

#include <QComboBox>
#include <QLabel>

namespace zel {

namespace {

// All three pages share one rectangle in the client and lie on top of each other.
constexpr QRect kPageRect {0, 136, 888, 616};
constexpr QPoint kSubImageAt {15, 15};
const QColor kLegend(0xe9, 0xec, 0xf0);

using Page = QWidget *Pages::*;
using KeySlot = TMultiImageButton *Pages::*;

// A page's panel name, its two picture names and the Pages member that receives it.
struct PagePlace
{
    const char *panel;
    const char *base;
    const char *sub;
    Page slot;
};

// Built in this order: the microphone page starts at the front.
const PagePlace kPages[] = {
    {"PN_OUT", "IM_OUT_BAS", "IM_OUT_SUB", &Pages::out},
    {"PN_EFT", "IM_EFT_BAS", "IM_EFT_SUB", &Pages::effect},
    {"PN_MIC", "IM_MIC_BAS", "IM_MIC_SUB", &Pages::mic},
};

// A page key and the Pages member that receives it.
struct PageKey
{
    Page page;
    KeyPlace key;
    KeySlot slot; // null for the tap and output keys, kept in their arrays
};

// The order is used for placement: keys with no slot go into tapKeys or outKeys by their index
// here, so BT_EFT_TB1 at index 5 is tapKeys[0] and BT_OUT_03 at index 11 is outKeys[2].
const PageKey kPageKeys[] = {
    {&Pages::mic, {"BT_MIC_PEQ", KeyFamily::Page, {40, 282}, "PEQ", true}, &Pages::micPeq},
    {&Pages::mic, {"BT_MIC_GEQ", KeyFamily::Page, {100, 282}, "GEQ", true}, &Pages::micGeq},
    {&Pages::mic, {"BT_MIC_BPS", KeyFamily::Page, {70, 330}, "BYPASS", true}, &Pages::micBypass},
    {&Pages::effect, {"BT_EFT_ECH", KeyFamily::Page, {40, 300}, "ECHO", true}, &Pages::echoKey},
    {&Pages::effect, {"BT_EFT_REV", KeyFamily::Page, {100, 300}, "REVERB", true}, &Pages::reverbKey},
    {&Pages::effect, {"BT_EFT_TB1", KeyFamily::Page, {476, 224}, "TAP 1", true}, nullptr},
    {&Pages::effect, {"BT_EFT_TB2", KeyFamily::Page, {536, 224}, "TAP 2", true}, nullptr},
    {&Pages::effect, {"BT_EFT_TB3", KeyFamily::Page, {596, 224}, "TAP 3", true}, nullptr},
    {&Pages::effect, {"BT_EFT_TB4", KeyFamily::Page, {656, 224}, "TAP 4", true}, nullptr},
    {&Pages::out, {"BT_OUT_01", KeyFamily::Wide, {15, 9}, "MAIN", true}, nullptr},
    {&Pages::out, {"BT_OUT_02", KeyFamily::Wide, {186, 9}, "CENTER", true}, nullptr},
    {&Pages::out, {"BT_OUT_03", KeyFamily::Wide, {358, 9}, "SUBWOOFER", true}, nullptr},
    {&Pages::out, {"BT_OUT_04", KeyFamily::Wide, {529, 9}, "SURROUND", true}, nullptr},
    {&Pages::out, {"BT_OUT_05", KeyFamily::Wide, {701, 9}, "RECORD", true}, nullptr},
};
// Indexes into kPageKeys.
constexpr int kFirstTapKey = 5;
// A key added before the tap or output keys moves these indexes, and the array sizes in Pages must
// still fit.
constexpr int kFirstOutKey = 9;

// A page knob, its store field and its optional label; labelName and labelSlot may be null while
// the label still exists.
struct PageKnob
{
    Page page;
    const char *name;
    QPoint at;
    RingColour ring;
    KnobLook look;
    KnobField field;
    KnobControl *Pages::*knob;
    const char *label;
    const char *labelName;
    QLabel *Pages::*labelSlot;
};

using F = FieldRef;
using C = KnobChannel;

// The effect knobs serve the echo and, where it has one, the reverb.
const PageKnob kPageKnobs[] = {
    {&Pages::mic,
     "NB_MIC_INP",
     {60, 60},
     RingColour::Green,
     KnobLook::General,
     {F::Of(ParamId::InputGain), {}, C::PageInput, KnobSend::AlwaysToMics},
     &Pages::micInput,
     "MIC\r\nINPUT",
     "LB_MIC_INP",
     &Pages::micInputLabel},
    {&Pages::effect,
     "NB_EFT_LVL",
     {40, 60},
     RingColour::Green,
     KnobLook::General,
     {F::Of(ParamId::EchoLevel), F::Of(ParamId::ReverbLevel)},
     &Pages::effectLevel,
     "LEVEL",
     nullptr,
     nullptr},
    {&Pages::effect,
     "NB_EFT_DLY",
     {140, 60},
     RingColour::Green,
     KnobLook::General,
     {F::Of(ParamId::EchoDelay), F::Of(ParamId::ReverbPreDelay)},
     &Pages::effectDelay,
     "DELAY",
     "LB_EFT_02",
     &Pages::effectDelayLabel},
    {&Pages::effect,
     "NB_EFT_FDB",
     {240, 60},
     RingColour::Green,
     KnobLook::General,
     {F::Of(ParamId::EchoFeedback), F::Of(ParamId::ReverbTime)},
     &Pages::effectFeedback,
     "FEEDBACK",
     "LB_EFT_03",
     &Pages::effectFeedbackLabel},
    {&Pages::effect,
     "NB_EFT_HDP",
     {40, 170},
     RingColour::Green,
     KnobLook::General,
     {F::Of(ParamId::EchoHighDamp), F::Of(ParamId::ReverbHighDamp)},
     &Pages::effectHighDamp,
     "HIGH DAMP",
     nullptr,
     nullptr},
    {&Pages::effect,
     "NB_EFT_LDP",
     {140, 170},
     RingColour::Green,
     KnobLook::General,
     {F::Of(ParamId::EchoLowDamp), {}, C::Fixed, KnobSend::WhenChanged, true},
     &Pages::effectLowDamp,
     "LOW DAMP",
     "LB_EFT_05",
     &Pages::effectLowDampLabel},
    {&Pages::effect,
     "NB_EFT_PHS",
     {240, 170},
     RingColour::Green,
     KnobLook::TwoPosition,
     {F::Of(ParamId::EchoPhase), F::Of(ParamId::ReverbPhase)},
     &Pages::effectPhase,
     "PHASE",
     nullptr,
     nullptr},
    {&Pages::effect,
     "NB_EFT_TIM",
     {500, 320},
     RingColour::Orange,
     KnobLook::General,
     {F::Of(ParamId::EchoTapTime), {}, C::SelectedTap},
     &Pages::tapTime,
     nullptr,
     nullptr,
     nullptr},
    // A tap's pan is its two levels, the tap's whole state on the device.
    {&Pages::effect,
     "NB_EFT_PAN",
     {620, 320},
     RingColour::Blue,
     KnobLook::General,
     {F::Of(RecordId::EchoTapPan), {}, C::SelectedTap, KnobSend::Always},
     &Pages::tapPan,
     nullptr,
     nullptr,
     nullptr},
    {&Pages::out,
     "NB_OUT_DLY",
     {40, 300},
     RingColour::Orange,
     KnobLook::General,
     {F::Of(RecordId::OutDelayL), {}, C::SelectedOut},
     &Pages::outDelay,
     "DELAY",
     "LB_OUT_05",
     &Pages::outDelayLabel},
    {&Pages::out,
     "NB_OUT_PHA",
     {40, 430},
     RingColour::Orange,
     KnobLook::TwoPosition,
     {F::Of(RecordId::OutPhase), {}, C::SelectedOut},
     &Pages::outPhase,
     "PHASE",
     "LB_OUT_06",
     &Pages::outPhaseLabel},
};

// A cover picture, where it goes on its page, whether it starts shown, and the member that
// receives it.
struct PageCover
{
    Page page;
    const char *name;
    QPoint at;
    bool shown;
    QLabel *Pages::*slot;
};

// Only the echo cover starts shown; the OUT cover starts at the same spot as kCoverAt in
// outpage.cpp.
const PageCover kCovers[] = {
    {&Pages::mic, "IM_PEQ_NOT", {520, 282}, false, &Pages::peqCover},
    {&Pages::effect, "IM_EFT_ECHO_NOT", {462, 278}, true, &Pages::echoCover},
    {&Pages::out, "IM_OUT_EM1", {14, 273}, false, &Pages::outCover},
};

} // namespace

// Everything is built in order: pages, graph, keys, knobs and labels, covers, then lists.
Pages::Pages(QWidget *client, const TFimage_form &form, const TFimage_button &knobs)
{
    // Later siblings stack above earlier ones in Qt, so the page built last, the microphone page,
    // starts in front.
    for (const PagePlace &p : kPages) {
        QWidget *page = MakePanel(client, QString::fromLatin1(p.panel), kPageRect);
        // The pages lie on top of each other and the one raised is shown. A
        // page that paints its whole area keeps Qt from painting the pages
        // beneath it on every update of one of its controls (a drag step
        // would otherwise repaint all three). Its base picture covers it.
        page->setAutoFillBackground(true);
        // Every page uses the same base and sub pictures under its own object names.
        MakeImage(page, QString::fromLatin1(p.base), {0, 0}, form, QStringLiteral("IM_LEF_BAS"));
        MakeImage(page, QString::fromLatin1(p.sub), kSubImageAt, form, QStringLiteral("IM_LEF_SUB"));
        // The page is stored through its member pointer, so Pages::out, effect and mic are filled
        // from the table.
        this->*p.slot = page;
    }

    // The microphone graph needs the mic page, so it is made after the page loop.
    micGraph = new CurveGraph(mic, QStringLiteral("IM_MIC_GRF"), {161, 36}, form.EqGraph());
    for (int i = 0; i < int(std::size(kPageKeys)); ++i) {
        const PageKey &k = kPageKeys[i];
        TMultiImageButton *key = MakeKey(this->*k.page, form, k.key);
        // Keys with a slot take it; keys without one go into outKeys from index 9 on and into
        // tapKeys below that.
        if (k.slot)
            this->*k.slot = key;
        else if (i >= kFirstOutKey)
            outKeys[std::size_t(i - kFirstOutKey)] = key;
        else
            tapKeys[std::size_t(i - kFirstTapKey)] = key;
    }

    // The knobs are made after the keys, so a knob stacks above a key it overlaps.
    for (const PageKnob &k : kPageKnobs) {
        QWidget *parent = this->*k.page;
        this->*k.knob = MakeFieldKnob(parent, knobs, QString::fromLatin1(k.name), k.at, k.ring, k.look, k.field);
        if (k.label) {
            const QString labelName = k.labelName ? QString::fromLatin1(k.labelName) : QString();
            // The label sits 10 pixels left of the knob and 82 below it, 100 by 34; for example,
            // NB_MIC_INP at (60, 60) gets its label at (50, 142).
            QLabel *label = MakeText(parent, labelName, QRect(k.at.x() - 10, k.at.y() + 82, 100, 34),
                                     QString::fromLatin1(k.label), 11, true, kLegend, Qt::AlignHCenter | Qt::AlignTop);
            // The label is made even with no slot, but then nothing keeps a pointer to it.
            if (k.labelSlot)
                this->*k.labelSlot = label;
        }
    }
    // The covers are made after the keys and knobs, so they stack above the controls they cover.
    for (const PageCover &c : kCovers) {
        this->*c.slot = MakeImage(this->*c.page, QString::fromLatin1(c.name), c.at, form, QString::fromLatin1(c.name));
        (this->*c.slot)->setVisible(c.shown);
    }

    // The echo and reverb lists share one rectangle; ShowStartLook leaves only the echo list
    // visible.
    for (QComboBox **list : {&echoTypes, &reverbTypes}) {
        *list = new QComboBox(effect);
        (*list)->setGeometry(536, 64, 200, 28);
    }
    echoTypes->setObjectName(QStringLiteral("CB_EFT_ECH"));
    reverbTypes->setObjectName(QStringLiteral("CB_EFT_REV"));
    // The mode title starts empty; ShowChannelTitles in OutPage fills it.
    outMode = MakeText(out, QStringLiteral("LB_OUT_MODE"), QRect(381, 267, 160, 20), QString(), 12, true, kLegend);
}

// The knobs come in table order, each paired with its field, for the code that binds the knobs to
// the store.
QList<PlacedKnob> Pages::PlacedKnobs() const
{
    QList<PlacedKnob> placed;
    for (const PageKnob &k : kPageKnobs)
        placed.append({this->*k.knob, k.field});
    return placed;
}

// The start look has MAIN, ECHO, TAP 1 and GEQ turned on and PEQ turned off; the tap knobs and the
// output phase knob and its label start hidden.
void Pages::ShowStartLook()
{
    echoTypes->setVisible(true);
    reverbTypes->setVisible(false);
    echoCover->raise();
    tapPan->Button()->hide();
    tapTime->Button()->hide();
    outPhase->Button()->hide();
    outPhaseLabel->hide();
    for (TMultiImageButton *on : {outKeys[0], echoKey, tapKeys[0], micGeq})
        on->setA_Button_Flip_Yn(true);
    micPeq->setA_Button_Flip_Yn(false);
}

} // namespace zel
