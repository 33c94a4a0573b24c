#pragma once

// One set of mouse handling for every knob of the window: the press that
// selects a knob for the wheel, the drag around the pivot, the wheel
// notch, and the dispatch of a new value (Knob_Job) through the parameter
// edit road: store, LED, queued commands. It never talks to the device.

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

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

    // Redraws the knob from the store when another hand changes its
    // parameter; an editable knob's presses, moves and wheel notches edit it.
    void Add(KnobControl *knob, bool editable);

    // One wheel notch on the knob last pressed (Display_Button_Knob).
    void Display_Button_Knob(bool bInc);
    KnobControl *Selected() const;

    // Knob_Job: value v of the knob; stores, shows and sends when its row
    // changes and no other send was accepted in the last 27 ms.
    void Knob_Job(KnobControl &knob, int v);

private:
    void MouseDown(KnobControl *knob, Qt::MouseButton button, QPoint at);
    void MouseMove(KnobControl *knob, QPoint at);
    std::optional<int> Limit(const KnobControl &knob) const;
    void Redraw(int item, int channel, const void *origin);

    ParameterStore &m_store;
    LinkClock &m_clock;
    Hooks m_hooks;
    QList<KnobControl *> m_knobs;
    KnobControl *m_selected = nullptr;
    int m_observer = 0;
};

} // namespace zel
