#pragma once

// One set of mouse handling for the faders that edit a parameter row: the
// fifteen horizontal faders of the dynamics panels, the output limiter and
// the effect mix (press, move, release; Shift moves one row at a time; a
// double-click returns to the start value; the hover tip names the value),
// and the shared press/move/release of the big faders of the edit panels,
// whose move each page supplies.
//
// The horizontal faders follow the store: whoever changes a row (a ball on
// the compressor curve, the device's image), the fader and its labels show
// it without being called.

#include "sections/faderjobs.h"
#include "ui/mainwindow/heldsend.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QKeyEvent;
class QLabel;

namespace zel {

class FaderControl;
class LinkClock;
struct ParameterStore;

class FaderDesk : public QObject
{
    Q_OBJECT
public:
    using Led = std::function<void(const QString &, const QString &)>;

    FaderDesk(ParameterStore &store, LinkClock &clock, Led led, QObject *parent = nullptr);
    ~FaderDesk() override;

    // A fader of the fader table with its value label(s).
    void Add(FaderControl *fader, FaderId id, QLabel *label, QLabel *label2 = nullptr);
    // A big fader: `move` gets the handle position at most once per 27 ms
    // of the shared send clock (the handle itself follows every move). A
    // position inside the spacing is held back, not lost: it goes out when
    // the spacing ends, or on letting go once the spacing allows.
    // `stored`, where the page's edit stores at once, gives the handle
    // position the store means: a store change under a held position (a
    // preset load) wins, and the handle goes back to the store.
    using BigMove = std::function<void(FaderControl &fader, int position)>;
    using BigStored = std::function<int()>;
    void AddBig(FaderControl *fader, BigMove move, BigStored stored = {});

    // Sends the big fader position held back by the spacing once the
    // spacing allows; otherwise waits on. The held-back timer calls it.
    void SendHeldBack() { m_held.Flush(); }
    bool HoldsBack() const { return m_held.Holds(); }

    // Every fader from the store under the current selections.
    void ShowAll();
    FaderControl *FaderOf(FaderId id) const;
    // Fader_Display_Select_Line: the marked track on this fader alone, and
    // the fader named for the wheel.
    void MarkSelected(FaderId id);
    // No fader of the desk marked.
    void ClearMarks();
    // An edit made elsewhere on a fader's parameter (a compressor ball): the
    // LED lines, and the shared send clock when something was sent.
    void Report(const ParamEditResult &edit);
    QString TipOf(FaderId id) const;

    // The fader of the table a widget is (its button), or null.
    FaderControl *FaderAt(const QObject *button) const;
    // What assistive technology is told of a fader of the table, and a row
    // set by it through the road of a drag; null for a widget of no desk.
    static FaderDesk *DeskOf(const QObject *button);
    QString SpokenName(const FaderControl &fader) const;
    QString ValueText(const FaderControl &fader) const;
    int Row(const FaderControl &fader) const;
    int LastRow(const FaderControl &fader) const;
    void SetRow(FaderControl *fader, int row);

signals:
    // A left press on a fader of the table (the compressor balls follow
    // their threshold and ratio faders' selection).
    void Selected(FaderId id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        FaderControl *fader;
        FaderId id;
        QLabel *label;
        QLabel *label2;
    };

    Entry *EntryOf(const FaderControl *fader);
    void Show(Entry &e, int row);
    void Press(FaderControl *fader, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers);
    void Move(FaderControl *fader, QPoint at, Qt::KeyboardModifiers modifiers);
    void Release(FaderControl *fader);
    void Edit(Entry &e, int row);
    const Entry *EntryOf(const FaderControl *fader) const;
    bool KeyStep(Entry &e, const QKeyEvent &key);
    void Mark(const FaderControl *fader);
    void BigMoved(FaderControl *fader, QPoint at, const BigMove &move, const BigStored &stored);
    void SendBig(FaderControl &fader, int position, const BigMove &move);

    ParameterStore &m_store;
    Led m_led;
    QList<Entry> m_faders;
    int m_observer = 0;
    // The big fader position waiting for the spacing; its owner is the
    // fader.
    HeldSend m_held;
    int m_heldFrom = 0; // the stored handle position it was moved from
};

} // namespace zel
