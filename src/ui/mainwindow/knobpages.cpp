// The knobs of every page and their jobs.
#include "knobpages.h"

#include "frontstrip.h"
#include "knobdesk.h"
#include "pages.h"
#include "sidecolumn.h"
#include "skinwidgets.h"

#include "state/store.h"
#include "ui/controls/knobcontrol.h"
#include "ui/imagestore.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

const QColor kLegend(0xe9, 0xec, 0xf0);

enum class Place { OutPage, MicDynamics, MusicDynamics };

using F = FieldRef;
using C = KnobChannel;

// The knobs no page has placed: the noise gates on the dynamics panels and
// the output page's level knobs, in a row above the graph. A right-hand
// knob sits beside its left one, which it names for the "L" and "R" marks;
// the right delay shares the phase knob's place (no output has both). A
// send group's label stands under its left knob.
struct NewKnob
{
    Place place;
    const char *name;
    QPoint at;
    RingColour ring;
    KnobField field;
    const char *legend; // under the knob, or null
    const char *legendName;
    std::optional<QPoint> leftOfPair; // a right-hand knob: where its left one stands
    const char *sendLabel; // a send group's label name, or null
    const char *sendText; // the label's text before the output name
};

const NewKnob kNewKnobs[] = {
    {Place::MicDynamics,
     "NB_MIC_GAT",
     {36, 64},
     RingColour::Green,
     {F::Of(ParamId::InputGate), {}, C::SelectedMic},
     "NOISE GATE",
     "LB_MIC_GAT",
     {},
     nullptr,
     nullptr},
    {Place::MusicDynamics,
     "NB_MSC_GAT",
     {36, 64},
     RingColour::Green,
     {F::Of(ParamId::InputGate, kMusicChannel)},
     "NOISE GATE",
     "LB_MSC_GAT",
     {},
     nullptr,
     nullptr},
    {Place::OutPage,
     "NB_OUT_VOL",
     {40, 64},
     RingColour::Orange,
     {F::Of(RecordId::OutVolume), {}, C::SelectedOut},
     "VOLUME",
     "LB_OUT_01",
     {},
     nullptr,
     nullptr},
    {Place::OutPage,
     "NB_OUT_MIC",
     {190, 64},
     RingColour::Orange,
     {F::Of(RecordId::OutMicL), {}, C::SelectedOut},
     nullptr,
     nullptr,
     {},
     "LB_OUT_02",
     "MIC\r\nTO "},
    {Place::OutPage,
     "NB_OUT_MIC_R",
     {270, 64},
     RingColour::Orange,
     {F::Of(RecordId::OutMicR), {}, C::SelectedOut},
     nullptr,
     nullptr,
     QPoint(190, 64),
     nullptr,
     nullptr},
    {Place::OutPage,
     "NB_OUT_MSC",
     {390, 64},
     RingColour::Orange,
     {F::Of(RecordId::OutMusicL), {}, C::SelectedOut},
     nullptr,
     nullptr,
     {},
     "LB_OUT_03",
     "MUSIC\r\nTO "},
    {Place::OutPage,
     "NB_OUT_MSC_R",
     {470, 64},
     RingColour::Orange,
     {F::Of(RecordId::OutMusicR), {}, C::SelectedOut},
     nullptr,
     nullptr,
     QPoint(390, 64),
     nullptr,
     nullptr},
    {Place::OutPage,
     "NB_OUT_EFT",
     {590, 64},
     RingColour::Orange,
     {F::Of(RecordId::OutFxL), {}, C::SelectedOut},
     nullptr,
     nullptr,
     {},
     "LB_OUT_04",
     "EFFECT\r\nTO "},
    {Place::OutPage,
     "NB_OUT_EFT_R",
     {670, 64},
     RingColour::Orange,
     {F::Of(RecordId::OutFxR), {}, C::SelectedOut},
     nullptr,
     nullptr,
     QPoint(590, 64),
     nullptr,
     nullptr},
    {Place::OutPage,
     "NB_OUT_DLY_R",
     {40, 430},
     RingColour::Orange,
     {F::Of(RecordId::OutDelayR), {}, C::SelectedOut},
     nullptr,
     nullptr,
     QPoint(40, 300),
     nullptr,
     nullptr},
};

} // namespace

KnobPages::KnobPages(ParameterStore &store, KnobDesk &desk, FrontStrip &front, Pages &pages, SideColumn &side,
                     const TFimage_button &pictures)
    : m_store(store)
{
    auto parentOf = [&](Place p) -> QWidget * {
        switch (p) {
        case Place::OutPage:
            return pages.out;
        case Place::MicDynamics:
            return side.Panel(SidePanel::MicDynamics);
        case Place::MusicDynamics:
            return side.Panel(SidePanel::MusicDynamics);
        }
        return pages.out;
    };
    QList<PlacedKnob> placed = front.PlacedKnobs() + pages.PlacedKnobs();
    for (const NewKnob &k : kNewKnobs) {
        QWidget *parent = parentOf(k.place);
        KnobControl *knob
            = MakeFieldKnob(parent, pictures, QString::fromLatin1(k.name), k.at, k.ring, KnobLook::General, k.field);
        placed.append({knob, k.field});
        if (k.legend)
            MakeText(parent, QString::fromLatin1(k.legendName), QRect(k.at.x() - 10, k.at.y() + 82, 100, 20),
                     QString::fromLatin1(k.legend), 11, true, kLegend, Qt::AlignHCenter | Qt::AlignTop);
        if (k.sendLabel)
            m_sendLabels.append(
                {MakeText(parent, QString::fromLatin1(k.sendLabel), QRect(k.at.x() - 10, k.at.y() + 82, 180, 34),
                          QString(), 11, true, kLegend, Qt::AlignHCenter | Qt::AlignTop),
                 k.at, QString::fromLatin1(k.sendText)});
        if (!k.leftOfPair)
            continue;
        m_rightHand.append(knob->Button());
        // "L" and "R" above each knob of the pair.
        for (const auto &[at, mark] : {std::pair {*k.leftOfPair, "L"}, std::pair {k.at, "R"}})
            m_rightHand.append(MakeText(parent,
                                        QString::fromLatin1(k.name) + QStringLiteral("_") + QLatin1StringView(mark),
                                        QRect(at.x(), at.y() - 16, 80, 16), QString::fromLatin1(mark), 11, true,
                                        kLegend, Qt::AlignHCenter | Qt::AlignTop));
    }
    for (const PlacedKnob &p : std::as_const(placed))
        desk.Add(p.knob, JobOf(p.field));
    // The output page shows the knobs of the output the store selects.
    m_observer = m_store.Observers.Add([this](int item, int, const void *) {
        if (item == int(StoreItem::Outputs))
            Show_Out_Knobs();
    });
    Show_Out_Knobs();
}

KnobPages::~KnobPages()
{
    m_store.Observers.Remove(m_observer);
}

void KnobPages::Show_Out_Knobs()
{
    const int out = qBound(1, m_store.P_iOUT_SEL, kOutputCount);
    const bool right = HasRightKnobs(out);
    for (QWidget *w : std::as_const(m_rightHand))
        w->setVisible(right);
    for (const SendLabel &l : std::as_const(m_sendLabels)) {
        l.label->setText(l.text + OutputName(out));
        // Centred under the pair on MAIN and SURROUND, under the one knob
        // elsewhere.
        l.label->setGeometry(QRect(l.under.x() - (right ? 10 : 50), l.under.y() + 82, 180, 34));
    }
}

} // namespace zel
