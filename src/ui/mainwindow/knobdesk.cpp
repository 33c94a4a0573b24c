#include "knobdesk.h"

#include "core/link/linkclock.h"
#include "state/paramedit.h"
#include "state/store.h"
#include "ui/controls/knobcontrol.h"
#include "ui/multiimagebutton.h"

namespace zel {

namespace {
// A drag takes at most one step per 37 ms, and no knob, fader or graph
// sends within 27 ms of the last send: a move inside the time is dropped,
// not delayed, so the device never lags behind the hand.
constexpr qint64 kKnobStepMs = 37;
constexpr qint64 kSendGapMs = 27;
} // namespace

KnobDesk::KnobDesk(ParameterStore &store, LinkClock &clock, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_hooks(std::move(hooks))
{
    m_observer
        = m_store.Observers.Add([this](int item, int channel, const void *origin) { Redraw(item, channel, origin); });
}

KnobDesk::~KnobDesk()
{
    m_store.Observers.Remove(m_observer);
}

void KnobDesk::Add(KnobControl *knob, bool editable)
{
    m_knobs.append(knob);
    if (editable) {
        connect(knob, &KnobControl::Pressed, this, &KnobDesk::MouseDown);
        connect(knob, &KnobControl::Moved, this, &KnobDesk::MouseMove);
        connect(knob, &KnobControl::Released, this, [this] { m_store.P_bSel_Yn = false; });
    }
    connect(knob, &QObject::destroyed, this, [this, knob] {
        m_knobs.removeAll(knob);
        if (m_selected == knob)
            m_selected = nullptr;
    });
}

KnobControl *KnobDesk::Selected() const
{
    // Leaving a page clears the selection in the store.
    if (!m_selected || m_store.P_Select_Component_Name != m_selected->Button()->objectName())
        return nullptr;
    return m_selected;
}

void KnobDesk::Redraw(int item, int channel, const void *origin)
{
    for (KnobControl *knob : std::as_const(m_knobs)) {
        // The knob that made the change already shows it.
        if (knob == origin || int(knob->Param()) != item || knob->Channel() != channel)
            continue;
        knob->ShowRow(Param(knob->Param()).get(m_store, channel));
    }
}

void KnobDesk::MouseDown(KnobControl *knob, Qt::MouseButton button, QPoint at)
{
    m_selected = knob;
    m_store.P_Select_Component_Name = knob->Button()->objectName();
    if (button != Qt::LeftButton)
        return;
    m_store.P_bSel_Yn = true;
    m_store.P_iKnob_First_Value = knob->Value();
    m_store.P_dStartAngle = ClockwiseAngle(at.x(), at.y());
    if (m_store.P_bSetting_Mode && m_hooks.leaveSettingMode)
        m_hooks.leaveSettingMode();
}

std::optional<int> KnobDesk::Limit(const KnobControl &knob) const
{
    const int slot = VolumeLimitSlot(knob.Param());
    return slot < 0 ? std::nullopt : VolumeLimitValue(m_store.VolLimitMax[slot]);
}

void KnobDesk::MouseMove(KnobControl *knob, QPoint at)
{
    if (!m_store.P_bSel_Yn)
        return;
    const qint64 now = m_clock.NowMs();
    if (now - m_store.P_tNob_Last_Time < kKnobStepMs)
        return;
    m_store.P_tNob_Last_Time = now;
    if (m_hooks.muted && m_hooks.muted(*knob))
        return;
    const double angle = ClockwiseAngle(at.x(), at.y());
    if (InBottomGap(angle)) {
        m_store.P_bSel_Yn = false;
        return;
    }
    const int v = DragValue(knob->Positions(), m_store.P_dStartAngle, angle, m_store.P_iKnob_First_Value);
    if (const auto limit = Limit(*knob); limit && v > *limit)
        return;
    knob->ShowValue(v);
    Knob_Job(*knob, v);
}

void KnobDesk::Display_Button_Knob(bool bInc)
{
    KnobControl *knob = Selected();
    if (!knob || (m_hooks.muted && m_hooks.muted(*knob)))
        return;
    const auto v = WheelValue(knob->Positions(), knob->Value(), bInc, Limit(*knob));
    if (!v)
        return;
    knob->ShowValue(*v);
    Knob_Job(*knob, *v);
}

void KnobDesk::Knob_Job(KnobControl &knob, int v)
{
    const qint64 now = m_clock.NowMs();
    if (now - m_store.P_tGrp_Last_Time < kSendGapMs)
        return;
    m_store.P_tGrp_Last_Time = now;
    const ParamEditResult edit = EditParam(m_store, knob.Param(), knob.Channel(), v - 1, &knob);
    if (edit.changed && m_hooks.led)
        m_hooks.led(edit.ledLine1, edit.ledLine2);
}

} // namespace zel
