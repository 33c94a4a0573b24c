#pragma once

// One set of mouse handling for every knob of the window: the press that
// selects a knob for the wheel, the drag around the pivot (Shift: one row
// at a time), the wheel notch, the double-click back to the start value,
// the hover tip, and the dispatch of a new value (Knob_Job) through the
// knob's job: store, LED, queued commands. It never talks to the device.
//
// Every knob is registered with a KnobJob (sections/knobjobs.h). A page whose
// knob is not a plain row of the parameter table writes its own job (row,
// apply, and optionally positions, limit, start row, title and value text)
// and calls Add(knob, job); the desk then drags, steps, resets and redraws
// it like every other knob.

#include "sections/knobjobs.h"
#include "ui/mainwindow/heldsend.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QKeyEvent;

namespace zel {

class KnobControl;
class LinkClock;
struct ParameterStore;

class KnobDesk : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const QString &, const QString &)> led; // LED_Display
        std::function<bool(const KnobControl &)> muted; // the knob's channel is muted
        std::function<void()> leaveSettingMode; // a knob press leaves the setting menu
    };

    KnobDesk(ParameterStore &store, LinkClock &clock, Hooks hooks, QObject *parent = nullptr);
    ~KnobDesk() override;

    // A knob of the parameter table (its Param() and Channel()): redrawn
    // from the store; an editable knob's presses, moves and wheel notches
    // edit it.
    void Add(KnobControl *knob, bool editable);
    // A knob with a job of its own; always editable.
    void Add(KnobControl *knob, KnobJob job);

    // Shows every knob from the store under the current selections (page,
    // microphone, output, tap, effect mode): the display routines call it
    // after changing a selection. Any store notification does the same.
    void ShowAll();

    // One wheel notch on the knob last pressed (Display_Button_Knob).
    void Display_Button_Knob(bool bInc);
    KnobControl *Selected() const;
    // The knob a widget belongs to (its button, or a child of it), or null.
    KnobControl *KnobOf(const QObject *widget) const;
    // One wheel notch on a knob under the pointer: it becomes the selected
    // knob, as a press makes it, and steps.
    void WheelOn(KnobControl *knob, bool bInc);
    // What assistive technology is told of a knob: its name in words, its
    // value as the LED writes it, its row and the rows it may take; and a
    // row set by it, through the knob's job as a key's. Null for a knob of
    // no desk.
    static KnobDesk *DeskOf(const QObject *button);
    QString SpokenName(const KnobControl &knob) const;
    QString ValueText(const KnobControl &knob) const;
    int TopRow(const KnobControl &knob) const;
    void SetRow(KnobControl *knob, int row);

    // Whether a key steps a focused knob: Up/Right, Down/Left, Page Up/Down,
    // Home/End, and Delete/Backspace back to the start row.
    static bool IsStepKey(const QKeyEvent &key);

    // Knob_Job: value v of the knob; stores, shows and sends when its row
    // changes (or its job always sends). Within 27 ms of the last accepted
    // send the value is held back, not lost: it goes out when the spacing
    // allows, so the knob never shows a row the store and the device lack.
    void Knob_Job(KnobControl &knob, int v);

    // Sends the value held back by the spacing once the spacing allows;
    // otherwise waits on. The held-back timer calls it, and so does letting
    // go of a knob. The timer is single-shot and only runs while a value is
    // held back, so an idle window never wakes for it.
    void SendHeldBack();
    bool HoldsBack() const { return m_held.Holds(); }

    // The hover tip of a knob: its parameter's name and value text.
    QString TipOf(const KnobControl &knob) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        KnobControl *knob;
        KnobJob job;
        bool editable;
    };

    void Register(KnobControl *knob, KnobJob job, bool editable);
    Entry *EntryOf(const KnobControl *knob);
    const Entry *EntryOf(const KnobControl *knob) const;
    void Show(Entry &e);
    void ShowValue(Entry &e, int v);
    void MouseDown(KnobControl *knob, Qt::MouseButton button, QPoint at);
    void MouseMove(KnobControl *knob, QPoint at);
    void DoubleClick(KnobControl *knob);
    // A step key on a focused knob; whether it was one.
    bool KeyStep(KnobControl *knob, const QKeyEvent &key);
    std::optional<int> Limit(const Entry &e) const;
    bool Muted(const KnobControl &knob) const;
    void Redraw(const void *origin);
    void Send(Entry &e, int v);
    void HoldBack(Entry &e, int v);

    ParameterStore &m_store;
    LinkClock &m_clock;
    Hooks m_hooks;
    QList<Entry> m_knobs;
    KnobControl *m_selected = nullptr;
    bool m_fine = false; // the drag runs in single rows
    int m_observer = 0;

    // The knob value waiting for the spacing (its owner is the knob), and
    // the stored row it was moved from: when the store changes under it,
    // the store wins.
    HeldSend m_held;
    std::optional<int> m_heldFromRow;
};

} // namespace zel
