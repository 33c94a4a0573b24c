#include "knobdesk.h"

#include "controls/knobmath.h"
#include "core/link/linkclock.h"
#include "sections/knobjobs.h"
#include "state/store.h"
#include "ui/controls/knobcontrol.h"
#include "ui/mainwindow/knobaccessible.h"
#include "ui/mainwindow/stepkeys.h"
#include "ui/multiimagebutton.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>

namespace zel {

namespace {
QList<KnobDesk *> &Desks()
{
    static QList<KnobDesk *> desks; // the window's, and a test's own
    return desks;
}

// A drag takes at most one step per 37 ms, and no knob, fader or graph
// sends within 27 ms of the last send. A knob value inside that time is
// shown at once and sent when the time is up (HeldSend); a newer value
// replaces it, so the device never lags more than one send behind the hand.
constexpr qint64 kKnobStepMs = 37;

// The job of a knob of the parameter table, for its current channel.
KnobJob TableKnobJob(const KnobControl *knob)
{
    return FieldJob([knob](const ParameterStore &) { return FieldRef::Of(knob->Param(), knob->Channel()); });
}
} // namespace

KnobDesk::KnobDesk(ParameterStore &store, LinkClock &clock, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_hooks(std::move(hooks))
    , m_held(store, clock)
{
    m_observer = m_store.Observers.Add([this](int, int, const void *origin) { Redraw(origin); });
    Desks().append(this);
    InstallKnobAccessibility();
}

KnobDesk::~KnobDesk()
{
    Desks().removeOne(this);
    m_store.Observers.Remove(m_observer);
}

void KnobDesk::Add(KnobControl *knob, bool editable)
{
    Register(knob, TableKnobJob(knob), editable);
}

void KnobDesk::Add(KnobControl *knob, KnobJob job)
{
    Register(knob, std::move(job), true);
}

void KnobDesk::Register(KnobControl *knob, KnobJob job, bool editable)
{
    m_knobs.append({knob, std::move(job), editable});
    knob->Button()->installEventFilter(this);
    if (editable) {
        // Tab reaches it, a click gives it the keys too.
        knob->Button()->setFocusPolicy(Qt::StrongFocus);
        connect(knob, &KnobControl::Pressed, this, &KnobDesk::MouseDown);
        connect(knob, &KnobControl::Moved, this, &KnobDesk::MouseMove);
        connect(knob, &KnobControl::Released, this, [this] {
            m_store.P_bSel_Yn = false;
            SendHeldBack();
        });
        connect(knob, &KnobControl::DoubleClicked, this, &KnobDesk::DoubleClick);
    }
    connect(knob, &QObject::destroyed, this, [this, knob] {
        m_knobs.removeIf([knob](const Entry &e) { return e.knob == knob; });
        if (m_selected == knob)
            m_selected = nullptr;
        if (m_held.Owner() == knob)
            m_held.Drop();
    });
}

KnobDesk::Entry *KnobDesk::EntryOf(const KnobControl *knob)
{
    for (Entry &e : m_knobs)
        if (e.knob == knob)
            return &e;
    return nullptr;
}

const KnobDesk::Entry *KnobDesk::EntryOf(const KnobControl *knob) const
{
    for (const Entry &e : m_knobs)
        if (e.knob == knob)
            return &e;
    return nullptr;
}

KnobControl *KnobDesk::Selected() const
{
    // Leaving a page clears the selection in the store.
    if (!m_selected || m_store.P_Select_Component_Name != m_selected->Button()->objectName())
        return nullptr;
    return m_selected;
}

QString KnobDesk::TipOf(const KnobControl &knob) const
{
    const Entry *e = EntryOf(&knob);
    if (!e || !e->job.title || !e->job.valueText)
        return {};
    return e->job.title(m_store) + QStringLiteral(" : ") + e->job.valueText(m_store, knob.Value() - 1);
}

void KnobDesk::ShowValue(Entry &e, int v)
{
    const bool changed = v != e.knob->Value();
    e.knob->ShowValue(v);
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(e.knob->Button(), v - 1);
        QAccessible::updateAccessibility(&event);
    }
}

KnobDesk *KnobDesk::DeskOf(const QObject *button)
{
    for (KnobDesk *desk : std::as_const(Desks())) {
        const KnobControl *knob = desk->KnobOf(button);
        if (knob && knob->Button() == button)
            return desk;
    }
    return nullptr;
}

QString KnobDesk::SpokenName(const KnobControl &knob) const
{
    const Entry *e = EntryOf(&knob);
    if (!e)
        return {};
    if (e->job.spokenName)
        return e->job.spokenName(m_store);
    return e->job.title ? e->job.title(m_store) : knob.Button()->objectName();
}

QString KnobDesk::ValueText(const KnobControl &knob) const
{
    const Entry *e = EntryOf(&knob);
    return e && e->job.valueText ? e->job.valueText(m_store, knob.Value() - 1) : QString();
}

int KnobDesk::TopRow(const KnobControl &knob) const
{
    const Entry *e = EntryOf(&knob);
    const std::optional<int> limit = e ? Limit(*e) : std::nullopt;
    return (limit ? std::min(*limit, knob.Positions()) : knob.Positions()) - 1;
}

void KnobDesk::SetRow(KnobControl *knob, int row)
{
    Entry *e = EntryOf(knob);
    if (!e || !e->editable || Muted(*knob) || row < 0 || row > TopRow(*knob) || row + 1 == knob->Value())
        return;
    m_selected = knob;
    m_store.P_Select_Component_Name = knob->Button()->objectName();
    ShowValue(*e, row + 1);
    Knob_Job(*knob, row + 1);
}

bool KnobDesk::eventFilter(QObject *watched, QEvent *event)
{
    // The tip is written when it is asked for, so it always names the
    // current selection and value.
    if (event->type() == QEvent::ToolTip) {
        for (const Entry &e : std::as_const(m_knobs)) {
            if (e.knob->Button() == watched)
                e.knob->Button()->setToolTip(TipOf(*e.knob));
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        for (const Entry &e : std::as_const(m_knobs)) {
            if (e.knob->Button() == watched && e.editable && KeyStep(e.knob, key))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void KnobDesk::Show(Entry &e)
{
    const std::optional<int> row = e.job.row(m_store);
    if (!row)
        return;
    bool repaint = false;
    if (const std::optional<int> n = e.job.positions ? e.job.positions(m_store) : std::nullopt;
        n && *n != e.knob->Positions()) {
        e.knob->SetPositions(*n);
        repaint = true;
    }
    const int v = *row + 1;
    if (repaint || v != e.knob->Value())
        ShowValue(e, v);
}

void KnobDesk::ShowAll()
{
    // A new selection or start values: a value held back for what the knob
    // showed before is no longer the user's.
    m_held.Drop();
    for (Entry &e : m_knobs)
        Show(e);
}

void KnobDesk::Redraw(const void *origin)
{
    for (Entry &e : m_knobs) {
        // The knob that made the change already shows it.
        if (e.knob == origin)
            continue;
        // A knob waiting to send keeps showing its value while its stored
        // row stays where the value was moved from.
        if (e.knob == m_held.Owner()) {
            if (e.job.row(m_store) == m_heldFromRow)
                continue;
            m_held.Drop();
        }
        Show(e);
    }
}

bool KnobDesk::Muted(const KnobControl &knob) const
{
    return m_hooks.muted && m_hooks.muted(knob);
}

std::optional<int> KnobDesk::Limit(const Entry &e) const
{
    return e.job.limit ? e.job.limit(m_store) : std::nullopt;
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
    m_fine = knob->Modifiers().testFlag(Qt::ShiftModifier);
    if (m_store.P_bSetting_Mode && m_hooks.leaveSettingMode)
        m_hooks.leaveSettingMode();
}

void KnobDesk::MouseMove(KnobControl *knob, QPoint at)
{
    if (!m_store.P_bSel_Yn)
        return;
    Entry *e = EntryOf(knob);
    if (!e)
        return;
    const qint64 now = m_clock.NowMs();
    if (now - m_store.P_tNob_Last_Time < kKnobStepMs)
        return;
    m_store.P_tNob_Last_Time = now;
    if (Muted(*knob))
        return;
    const double angle = ClockwiseAngle(at.x(), at.y());
    if (InBottomGap(angle)) {
        m_store.P_bSel_Yn = false;
        return;
    }
    // Pressing or letting go of Shift mid-drag starts over from here, so the
    // knob never jumps when the scale of the drag changes.
    const bool fine = knob->Modifiers().testFlag(Qt::ShiftModifier);
    if (fine != m_fine) {
        m_fine = fine;
        m_store.P_iKnob_First_Value = knob->Value();
        m_store.P_dStartAngle = angle;
    }
    const int n = knob->Positions();
    const int v = fine ? FineDragValue(n, m_store.P_dStartAngle, angle, m_store.P_iKnob_First_Value)
                       : DragValue(n, m_store.P_dStartAngle, angle, m_store.P_iKnob_First_Value);
    if (const auto limit = Limit(*e); limit && v > *limit)
        return;
    ShowValue(*e, v);
    Knob_Job(*knob, v);
}

void KnobDesk::DoubleClick(KnobControl *knob)
{
    Entry *e = EntryOf(knob);
    if (!e || !e->job.startRow || Muted(*knob))
        return;
    const int v = e->job.startRow(m_store) + 1;
    // A start value past the volume limit is refused, as a drag there is.
    if (const auto limit = Limit(*e); limit && v > *limit)
        return;
    ShowValue(*e, v);
    Knob_Job(*knob, v);
}

bool KnobDesk::IsStepKey(const QKeyEvent &key)
{
    return StepKeyOf(key).has_value();
}

bool KnobDesk::KeyStep(KnobControl *knob, const QKeyEvent &key)
{
    const std::optional<StepKey> row = StepKeyOf(key);
    if (!row)
        return false;
    knob->Button()->ShowFocusRing();
    m_selected = knob;
    m_store.P_Select_Component_Name = knob->Button()->objectName();
    if (row->toStart) {
        DoubleClick(knob);
        return true;
    }
    Entry *e = EntryOf(knob);
    if (!e || Muted(*knob))
        return true;
    // A held key repeats at the keyboard's rate; the send spacing keeps the
    // last value, as for a drag.
    if (const auto v = KeyValue(knob->Positions(), knob->Value(), row->step, Limit(*e))) {
        ShowValue(*e, *v);
        Knob_Job(*knob, *v);
    }
    return true;
}

void KnobDesk::Display_Button_Knob(bool bInc)
{
    KnobControl *knob = Selected();
    Entry *e = knob ? EntryOf(knob) : nullptr;
    if (!e || Muted(*knob))
        return;
    const auto v = WheelValue(knob->Positions(), knob->Value(), bInc, Limit(*e));
    if (!v)
        return;
    ShowValue(*e, *v);
    Knob_Job(*knob, *v);
}

KnobControl *KnobDesk::KnobOf(const QObject *widget) const
{
    for (const QObject *o = widget; o != nullptr; o = o->parent()) {
        for (const Entry &e : m_knobs)
            if (e.knob->Button() == o)
                return e.knob;
    }
    return nullptr;
}

void KnobDesk::WheelOn(KnobControl *knob, bool bInc)
{
    m_selected = knob;
    m_store.P_Select_Component_Name = knob->Button()->objectName();
    Display_Button_Knob(bInc);
}

void KnobDesk::Knob_Job(KnobControl &knob, int v)
{
    Entry *e = EntryOf(&knob);
    if (!e || !e->job.apply)
        return;
    // Another knob's held value is older: it goes first. Its send redraws
    // the other knobs from the store, this one included.
    if (m_held.Holds() && m_held.Owner() != &knob) {
        SendHeldBack();
        ShowValue(*e, v);
    }
    if (m_held.Wait() > 0) {
        HoldBack(*e, v);
        return;
    }
    m_held.Drop();
    Send(*e, v);
}

void KnobDesk::Send(Entry &e, int v)
{
    m_held.Stamp();
    const ParamEditResult edit = e.job.apply(m_store, v - 1, e.knob);
    if (edit.changed && m_hooks.led)
        m_hooks.led(edit.ledLine1, edit.ledLine2);
}

void KnobDesk::HoldBack(Entry &e, int v)
{
    KnobControl *knob = e.knob;
    if (m_held.Holds() && m_held.Owner() != knob) {
        // Two knobs inside one spacing: the older one shows the store again
        // rather than a row nobody holds.
        Entry *older = EntryOf(static_cast<const KnobControl *>(m_held.Owner()));
        m_held.Drop();
        if (older)
            Show(*older);
    }
    if (m_held.Owner() != knob)
        m_heldFromRow = e.job.row(m_store);
    m_held.Hold(knob, [this, knob, v] {
        if (Entry *held = EntryOf(knob))
            Send(*held, v);
    });
}

void KnobDesk::SendHeldBack()
{
    m_held.Flush();
}

} // namespace zel
