/*
 * Drives the parameter-row faders and the big edit faders from one place. Each desk registers
 * itself in a process-wide list, so accessibility can find the desk that owns a button. It also
 * subscribes to the store, and every table fader except the one that made a change redraws from
 * the store. Table faders go press, move, release: a press inside the reach marks and selects the
 * fader, each move turns the pointer into a row and edits through FaderJob, and a changed edit
 * stamps the shared send clock and writes the LED lines. Big faders move their handle on every
 * move but send through HeldSend, which spaces sends and holds back one position.
 */
#include "faderdesk.h"

#include "state/fields.h"
#include "state/store.h"
#include "ui/controls/fadercontrol.h"
#include "ui/mainwindow/faderaccessible.h"
#include "ui/mainwindow/stepkeys.h"
#include "ui/multiimagebutton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

namespace zel {

namespace {
// Every live desk in order of construction; the constructor appends and the destructor removes, so
// DeskOf only finds desks that still exist.
QList<FaderDesk *> &Desks()
{
    static QList<FaderDesk *> desks; // the window's, and a test's own
    return desks;
}

// The pointer takes a horizontal handle by its middle, 27 pixels; a press
// beside a big handle holds it 37 pixels above the pointer. The press area
// reaches past the last position by the handle's length.
constexpr int kHandleGrip = 27;
constexpr int kHandleReach = 54;
constexpr int kBigGrip = 37;
// Example for a big fader with first position 50 and last 300: a pointer from 13 (50 − 37) up to
// 374 (300 + 74) is in reach.
constexpr int kBigReach = 74;

// Whether the pointer lies in the fader's press area: from `before` ahead
// of the first position to `after` past the last.
bool InReach(const FaderControl &f, int along, int before, int after)
{
    // Both ends are inclusive; a table fader, called with before 0 and after 54, with last
    // position 200 takes a pointer up to 254.
    return along >= f.First() - before && along <= f.Last() + after;
}
} // namespace

FaderDesk::FaderDesk(ParameterStore &store, LinkClock &clock, Led led, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_led(std::move(led))
    , m_held(store, clock)
{
    Desks().append(this);
    // The fader an edit passed as origin is skipped because Edit redraws it itself right after
    // FaderJob.
    m_observer = m_store.Observers.Add([this](int, int, const void *origin) {
        for (Entry &e : m_faders) {
            if (e.fader != origin)
                Show(e, FaderRow(m_store, e.id));
        }
    });
}

FaderDesk::~FaderDesk()
{
    // Leaving the desk list and the store's observers here keeps lookups and store changes from
    // reaching a destroyed desk.
    Desks().removeOne(this);
    m_store.Observers.Remove(m_observer);
}

void FaderDesk::Add(FaderControl *fader, FaderId id, QLabel *label, QLabel *label2)
{
    m_faders.append({fader, id, label, label2});
    // The filter on the button gives the desk its tooltip and step-key events.
    fader->Button()->installEventFilter(this);
    // Tab reaches it, a click gives it the keys too.
    fader->Button()->setFocusPolicy(Qt::StrongFocus);
    // Installed from here, accessibility exists only once a desk has a fader; later calls do
    // nothing more.
    InstallFaderAccessibility();
    connect(fader, &FaderControl::Pressed, this, &FaderDesk::Press);
    connect(fader, &FaderControl::Moved, this, &FaderDesk::Move);
    connect(fader, &FaderControl::Released, this, &FaderDesk::Release);
    connect(fader, &FaderControl::DoubleClicked, this, [this](FaderControl *f) {
        // A double-click goes to the start row through Edit, so the labels, LED and send clock
        // follow as they do for a drag.
        if (Entry *e = EntryOf(f))
            Edit(*e, FaderStartRow(m_store, e->id));
    });
    connect(fader, &QObject::destroyed, this,
            [this, fader] { m_faders.removeIf([fader](const Entry &e) { return e.fader == fader; }); });
    // Shows the stored row at once rather than waiting for the next store change.
    Show(m_faders.last(), FaderRow(m_store, id));
}

void FaderDesk::AddBig(FaderControl *fader, BigMove move, BigStored stored)
{
    connect(fader, &FaderControl::Pressed, this,
            [this](FaderControl *f, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers) {
                m_store.P_Select_Component_Name = f->Button()->objectName();
                if (button != Qt::LeftButton || !InReach(*f, f->Along(at), kBigGrip, kBigReach))
                    return;
                f->Grab(at, kBigGrip);
                m_store.P_bSel_Fader = true;
                f->Button()->setA_Picture01_Yn(false);
                f->Button()->setA_Picture02_Yn(true);
            });
    connect(fader, &FaderControl::Moved, this,
            [this, move, stored](FaderControl *f, QPoint at, Qt::KeyboardModifiers) { BigMoved(f, at, move, stored); });
    // If this fader holds a position, Flush sends it when the spacing allows.
    connect(fader, &FaderControl::Released, this, [this](FaderControl *f, QPoint) {
        m_store.P_bSel_Fader = false;
        f->Button()->setA_Picture01_Yn(true);
        f->Button()->setA_Picture02_Yn(false);
        if (m_held.Owner() == f)
            m_held.Flush();
    });
    connect(fader, &QObject::destroyed, this, [this, fader] {
        // Drops a held position whose owner is gone, so it is not sent afterwards.
        if (m_held.Owner() == fader)
            m_held.Drop();
    });
}

void FaderDesk::BigMoved(FaderControl *f, QPoint at, const BigMove &move, const BigStored &stored)
{
    if (!m_store.P_bSel_Fader || !InReach(*f, f->Along(at), kBigGrip, kBigReach))
        return;
    // Another big fader's position still waits: this one stays put rather
    // than show a position that would replace it unsent.
    if (m_held.Holds() && m_held.Owner() != f)
        return;
    const int p = f->HeldPosition(at);
    // The handle follows every move; only the send is spaced.
    f->ShowPosition(p);
    // A positive Wait is read as spacing still running: the position is held and the callback
    // decides later.
    if (m_held.Wait() > 0) {
        if (m_held.Owner() != f)
            m_heldFrom = stored ? stored() : 0;
        // When the store changes under the held position (a preset load,
        // another band) or the page redraws the handle, the store wins.
        m_held.Hold(f, [this, f, p, move, stored] {
            // If the store moved away from m_heldFrom, the handle goes back to it; otherwise the
            // position is sent only if the handle still shows it.
            if (stored && stored() != m_heldFrom)
                f->ShowPosition(stored());
            else if (f->Position() == p)
                SendBig(*f, p, move);
        });
        return;
    }
    // Spacing is over: any held position is discarded and this one goes out now.
    m_held.Drop();
    SendBig(*f, p, move);
}

void FaderDesk::SendBig(FaderControl &fader, int position, const BigMove &move)
{
    // The stamp restarts the shared spacing even when the page gives no move.
    m_held.Stamp();
    if (move)
        move(fader, position);
}

FaderDesk::Entry *FaderDesk::EntryOf(const FaderControl *fader)
{
    for (Entry &e : m_faders)
        if (e.fader == fader)
            return &e;
    return nullptr;
}

const FaderDesk::Entry *FaderDesk::EntryOf(const FaderControl *fader) const
{
    for (const Entry &e : m_faders)
        if (e.fader == fader)
            return &e;
    return nullptr;
}

FaderControl *FaderDesk::FaderAt(const QObject *button) const
{
    for (const Entry &e : m_faders)
        if (e.fader->Button() == button)
            return e.fader;
    return nullptr;
}

FaderDesk *FaderDesk::DeskOf(const QObject *button)
{
    for (FaderDesk *desk : std::as_const(Desks()))
        if (desk->FaderAt(button))
            return desk;
    return nullptr;
}

QString FaderDesk::SpokenName(const FaderControl &fader) const
{
    const Entry *e = EntryOf(&fader);
    // The spoken name is the field of the fader's parameter on the channel the store gives for its
    // id.
    return e ? FieldSpokenName(FieldRef::Of(Fader(e->id).param, FaderChannel(m_store, e->id))) : QString();
}

QString FaderDesk::ValueText(const FaderControl &fader) const
{
    const Entry *e = EntryOf(&fader);
    // The second LED line for the stored row, trimmed of spaces before it is spoken.
    return e ? FaderLedLine2(e->id, FaderRow(m_store, e->id)).trimmed() : QString();
}

int FaderDesk::Row(const FaderControl &fader) const
{
    const Entry *e = EntryOf(&fader);
    return e ? FaderRow(m_store, e->id) : 0;
}

int FaderDesk::LastRow(const FaderControl &fader) const
{
    const Entry *e = EntryOf(&fader);
    return e ? FaderLastRow(e->id) : 0;
}

void FaderDesk::SetRow(FaderControl *fader, int row)
{
    Entry *e = EntryOf(fader);
    // Out-of-range and unchanged rows are ignored, so repeating the current value neither marks
    // the fader nor sends.
    if (!e || row < 0 || row > FaderLastRow(e->id) || row == FaderRow(m_store, e->id))
        return;
    Mark(fader);
    Edit(*e, row);
}

bool FaderDesk::KeyStep(Entry &e, const QKeyEvent &key)
{
    const std::optional<StepKey> step = StepKeyOf(key);
    // Keys that are not step keys go on to the button.
    if (!step)
        return false;
    e.fader->Button()->ShowFocusRing();
    Mark(e.fader);
    const int row = FaderRow(m_store, e.id);
    if (step->toStart) {
        Edit(e, FaderStartRow(m_store, e.id));
        return true;
    }
    // Rows count as a knob's positions do: 1..N.
    if (const auto v = KeyValue(FaderLastRow(e.id) + 1, row + 1, step->step, std::nullopt))
        Edit(e, *v - 1);
    return true;
}

FaderControl *FaderDesk::FaderOf(FaderId id) const
{
    for (const Entry &e : m_faders)
        if (e.id == id)
            return e.fader;
    return nullptr;
}

QString FaderDesk::TipOf(FaderId id) const
{
    return FaderLedLine1(m_store, id) + QStringLiteral(" : ") + FaderLedLine2(id, FaderRow(m_store, id));
}

bool FaderDesk::eventFilter(QObject *watched, QEvent *event)
{
    // The tip is rebuilt on each tooltip event, so it shows the row stored at that moment.
    if (event->type() == QEvent::ToolTip) {
        for (const Entry &e : std::as_const(m_faders))
            if (e.fader->Button() == watched)
                e.fader->Button()->setToolTip(TipOf(e.id));
    }
    if (event->type() == QEvent::KeyPress) {
        for (Entry &e : m_faders)
            if (e.fader->Button() == watched && KeyStep(e, static_cast<const QKeyEvent &>(*event)))
                return true;
    }
    return QObject::eventFilter(watched, event);
}

void FaderDesk::Show(Entry &e, int row)
{
    const int p = FaderPixel(e.id, row);
    // The handle moves only when its pixel differs, so a fader already at the row is not redrawn.
    if (e.fader->Position() != p)
        e.fader->ShowPosition(p);
    if (e.label)
        e.label->setText(FaderLabel(e.id, row));
    if (e.label2)
        e.label2->setText(FaderLabel2(e.id, row));
}

void FaderDesk::ShowAll()
{
    for (Entry &e : m_faders)
        Show(e, FaderRow(m_store, e.id));
}

void FaderDesk::MarkSelected(FaderId id)
{
    if (const FaderControl *fader = FaderOf(id))
        Mark(fader);
}

void FaderDesk::ClearMarks()
{
    for (Entry &e : m_faders)
        e.fader->Button()->setA_Picture03_Yn(false);
}

void FaderDesk::Mark(const FaderControl *fader)
{
    // Fader_Display_Select_Line: the track's marked look on this fader only.
    m_store.P_Select_Component_Name = fader->Button()->objectName();
    // Exactly the given fader gets the marked picture; all others lose it.
    for (Entry &e : m_faders)
        e.fader->Button()->setA_Picture03_Yn(e.fader == fader);
}

void FaderDesk::Press(FaderControl *fader, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers)
{
    Entry *e = EntryOf(fader);
    if (!e)
        return;
    m_store.P_Select_Component_Name = fader->Button()->objectName();
    // Any press names the component; only a left press from the first position to 54 past the last
    // starts a drag.
    if (button != Qt::LeftButton || !InReach(*fader, fader->Along(at), 0, kHandleReach))
        return;
    // This store flag, not the fader, says a drag is live, so Move ignores moves that follow a
    // press outside the reach.
    m_store.P_bSel_Fader_Width = true;
    fader->ShowHeld(true);
    emit Selected(e->id);
    Mark(fader);
}

void FaderDesk::Move(FaderControl *fader, QPoint at, Qt::KeyboardModifiers modifiers)
{
    Entry *e = EntryOf(fader);
    if (!e || !m_store.P_bSel_Fader_Width || !InReach(*fader, fader->Along(at), 0, kHandleReach))
        return;
    // The pointer holds the handle by its middle: subtracting 27 and clamping gives the handle
    // position, which FaderRowAt turns into a row.
    int row = FaderRowAt(e->id, fader->Clamp(fader->Along(at) - kHandleGrip));
    const int stored = FaderRow(m_store, e->id);
    // Fine adjust: one row per move towards the pointer.
    if (modifiers.testFlag(Qt::ShiftModifier) && row != stored)
        row = stored + (row > stored ? 1 : -1);
    // An unchanged row makes no edit, so the store, LED and send clock stay untouched.
    if (row == stored)
        return;
    Edit(*e, row);
}

void FaderDesk::Edit(Entry &e, int row)
{
    // FaderJob writes the store with this fader as origin; Show then redraws from the stored row,
    // not the one asked for.
    const ParamEditResult edit = FaderJob(m_store, e.id, row, e.fader);
    Show(e, FaderRow(m_store, e.id));
    Report(edit);
}

void FaderDesk::Report(const ParamEditResult &edit)
{
    // Nothing was sent, so neither the clock nor the LED changes.
    if (!edit.changed)
        return;
    // The send clock is shared: a knob does not send right after a fader.
    m_held.Stamp();
    if (m_led)
        m_led(edit.ledLine1, edit.ledLine2);
}

void FaderDesk::Release(FaderControl *fader)
{
    if (!EntryOf(fader))
        return;
    // Ends the drag only; the marked look stays.
    m_store.P_bSel_Fader_Width = false;
    fader->Button()->setA_Picture01_Yn(true);
    fader->Button()->setA_Picture02_Yn(false);
}

} // namespace zel
