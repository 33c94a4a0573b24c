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

// The knobs no page has placed: the noise gates on the dynamics panels and
// the output page's level knobs, in a row above the graph. The right-hand
// knobs sit beside their left ones; the right delay shares the phase knob's
// place (no output has both).
struct NewKnob
{
    KnobId id;
    Place place;
    QPoint at;
    RingColour ring;
    int positions;
    KnobLook look;
    const char *legend; // under the knob, or null
    const char *legendName; // the legend's name
    bool rightHand;
};

const NewKnob kNewKnobs[] = {
    {KnobId::MicGate,
     Place::MicDynamics,
     {36, 64},
     RingColour::Green,
     51,
     KnobLook::General,
     "NOISE GATE",
     "LB_MIC_GAT",
     false},
    {KnobId::MusicGate,
     Place::MusicDynamics,
     {36, 64},
     RingColour::Green,
     51,
     KnobLook::General,
     "NOISE GATE",
     "LB_MSC_GAT",
     false},
    {KnobId::OutVolume,
     Place::OutPage,
     {40, 64},
     RingColour::Orange,
     36,
     KnobLook::General,
     "VOLUME",
     "LB_OUT_01",
     false},
    {KnobId::OutMic, Place::OutPage, {190, 64}, RingColour::Orange, 36, KnobLook::General, nullptr, nullptr, false},
    {KnobId::OutMicR, Place::OutPage, {270, 64}, RingColour::Orange, 36, KnobLook::General, nullptr, nullptr, true},
    {KnobId::OutMusic, Place::OutPage, {390, 64}, RingColour::Orange, 36, KnobLook::General, nullptr, nullptr, false},
    {KnobId::OutMusicR, Place::OutPage, {470, 64}, RingColour::Orange, 36, KnobLook::General, nullptr, nullptr, true},
    {KnobId::OutEffect, Place::OutPage, {590, 64}, RingColour::Orange, 36, KnobLook::General, nullptr, nullptr, false},
    {KnobId::OutEffectR, Place::OutPage, {670, 64}, RingColour::Orange, 36, KnobLook::General, nullptr, nullptr, true},
    {KnobId::OutDelayR, Place::OutPage, {40, 430}, RingColour::Orange, 90, KnobLook::General, nullptr, nullptr, true},
};

// The send groups' labels: left knob, and the text before the output name.
struct SendLabel
{
    KnobId left;
    const char *name;
    const char *text;
};
const SendLabel kSendLabels[] = {
    {KnobId::OutMic, "LB_OUT_02", "MIC\r\nTO "},
    {KnobId::OutMusic, "LB_OUT_03", "MUSIC\r\nTO "},
    {KnobId::OutEffect, "LB_OUT_04", "EFFECT\r\nTO "},
};

// The ring sets and positions the pages' own knobs take.
struct KnownKnob
{
    KnobId id;
    RingColour ring;
    int positions;
    KnobLook look;
};
const KnownKnob kKnownLooks[] = {
    {KnobId::Input, RingColour::Green, 73, KnobLook::General},
    {KnobId::EffectLevel, RingColour::Green, 101, KnobLook::General},
    {KnobId::EffectDelay, RingColour::Green, 93, KnobLook::General},
    {KnobId::EffectFeedback, RingColour::Green, 101, KnobLook::General},
    {KnobId::EffectHighDamp, RingColour::Green, 101, KnobLook::General},
    {KnobId::EffectLowDamp, RingColour::Green, 101, KnobLook::General},
    {KnobId::EffectPhase, RingColour::Green, 2, KnobLook::TwoPosition},
    {KnobId::TapTime, RingColour::Orange, 128, KnobLook::General},
    {KnobId::TapPan, RingColour::Blue, 101, KnobLook::General},
    {KnobId::OutDelay, RingColour::Orange, 90, KnobLook::General},
    {KnobId::OutPhase, RingColour::Orange, 2, KnobLook::TwoPosition},
};

} // namespace

KnobPages::KnobPages(ParameterStore &store, KnobDesk &desk, FrontStrip &front, Pages &pages, SideColumn &side,
                     const TFimage_button &pictures)
    : m_store(store)
{
    m_knobs[std::size_t(KnobId::Fbc)] = front.fbc;
    m_knobs[std::size_t(KnobId::EffectVolume)] = front.effectVolume;
    m_knobs[std::size_t(KnobId::MicVolume)] = front.micVolume;
    m_knobs[std::size_t(KnobId::MusicVolume)] = front.musicVolume;
    m_knobs[std::size_t(KnobId::Input)] = pages.micInput;
    m_knobs[std::size_t(KnobId::EffectLevel)] = pages.effectLevel;
    m_knobs[std::size_t(KnobId::EffectDelay)] = pages.effectDelay;
    m_knobs[std::size_t(KnobId::EffectFeedback)] = pages.effectFeedback;
    m_knobs[std::size_t(KnobId::EffectHighDamp)] = pages.effectHighDamp;
    m_knobs[std::size_t(KnobId::EffectLowDamp)] = pages.effectLowDamp;
    m_knobs[std::size_t(KnobId::EffectPhase)] = pages.effectPhase;
    m_knobs[std::size_t(KnobId::TapTime)] = pages.tapTime;
    m_knobs[std::size_t(KnobId::TapPan)] = pages.tapPan;
    // The plain knobs of the pages become knobs of their jobs.
    const std::pair<KnobId, TMultiImageButton *> plain[]
        = {{KnobId::OutDelay, pages.outDelay}, {KnobId::OutPhase, pages.outPhase}};
    for (const auto &[id, button] : plain)
        m_knobs[std::size_t(id)] = new KnobControl(button, pictures, {ParamId::Count, 1});
    for (const KnownKnob &k : kKnownLooks) {
        KnobControl *knob = m_knobs[std::size_t(k.id)];
        knob->Button()->setB_sVal01(TFimage_button::RingSetName(k.ring));
        knob->SetPositions(k.positions);
        knob->SetLook(k.look);
    }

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
    for (const NewKnob &k : kNewKnobs) {
        QWidget *parent = parentOf(k.place);
        TMultiImageButton *button = MakeKnob(parent, pictures, KnobName(k.id), k.at, k.ring);
        auto *knob = new KnobControl(button, pictures, {ParamId::Count, k.positions, k.look});
        m_knobs[std::size_t(k.id)] = knob;
        if (k.legend)
            MakeText(parent, QString::fromLatin1(k.legendName), QRect(k.at.x() - 10, k.at.y() + 82, 100, 20),
                     QString::fromLatin1(k.legend), 11, true, kLegend, Qt::AlignHCenter | Qt::AlignTop);
        if (!k.rightHand)
            continue;
        m_rightHand.append(button);
        // "L" and "R" above each knob of the pair; the left knob is the one
        // just before in the knob list (the left delay stands above its
        // right one).
        const QPoint left = m_knobs[std::size_t(int(k.id) - 1)]->Button()->pos();
        for (const auto &[at, mark] : {std::pair {left, "L"}, std::pair {k.at, "R"}})
            m_rightHand.append(MakeText(parent, button->objectName() + QStringLiteral("_") + QLatin1StringView(mark),
                                        QRect(at.x(), at.y() - 16, 80, 16), QString::fromLatin1(mark), 11, true,
                                        kLegend, Qt::AlignHCenter | Qt::AlignTop));
    }
    for (const SendLabel &l : kSendLabels) {
        const QWidget *left = Knob(l.left)->Button();
        QLabel *label = MakeText(left->parentWidget(), QString::fromLatin1(l.name),
                                 QRect(left->x() - 10, left->y() + 82, 180, 34), QString(), 11, true, kLegend,
                                 Qt::AlignHCenter | Qt::AlignTop);
        m_sendLabels.append(label);
    }

    for (int i = 0; i < int(KnobId::Count); ++i)
        desk.Add(m_knobs[std::size_t(i)], JobOf(KnobId(i)));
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

QList<KnobControl *> KnobPages::Knobs() const
{
    return {m_knobs.begin(), m_knobs.end()};
}

void KnobPages::Show_Out_Knobs()
{
    const int out = qBound(1, m_store.P_iOUT_SEL, kOutputCount);
    const bool right = HasRightKnobs(out);
    for (QWidget *w : std::as_const(m_rightHand))
        w->setVisible(right);
    for (int i = 0; i < m_sendLabels.size(); ++i) {
        QLabel *label = m_sendLabels[i];
        label->setText(QString::fromLatin1(kSendLabels[i].text) + OutputName(out));
        // Centred under the pair on MAIN and SURROUND, under the one knob
        // elsewhere.
        const QWidget *left = Knob(kSendLabels[i].left)->Button();
        label->setGeometry(right ? QRect(left->x() - 10, left->y() + 82, 180, 34)
                                 : QRect(left->x() - 50, left->y() + 82, 180, 34));
    }
}

} // namespace zel
