#pragma once

// Undo and redo of the user's edits, one step per gesture, whatever control
// made them. A gesture (a drag from press to release, a burst of wheel
// notches on one control, a click) is bracketed by Begin and End; the
// history keeps the store's DSP items as they were at Begin and at End,
// and undo sets the earlier ones again through the road an edit takes: the
// store and its observers (so every control and page redraws), the LED
// lines, and the commands the register map builds for each changed item,
// queued as if the user had set them.
//
// A state load (ON-LINE, a preset load, a file open, a factory default),
// and going ON-LINE or OFF-LINE, clear the history; a gesture that a load
// interrupts, or that runs while a state is loading, is not recorded.
//
// Window thread only, like the store.

#include "controls/registermap.h"
#include "state/storetypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace zel {

struct ParameterStore;

// The drawn side of the EQ band records (ball and fader positions, the
// numbers the graph draws from the rows), which are no values of their own
// but come back with an undo.
struct EqBandViews
{
    IndexedArray<EqBandTable, kMusicChannel, kMicCount> peq {}, geq {};
    IndexedArray<std::array<TEQ_BAND, kOutBandCount>, 1, kOutputCount> outBands {};
    IndexedArray<TEQ_BAND, 1, kOutputCount> outHpf {}, outLpf {};

    bool operator==(const EqBandViews &) const = default;
};

// The store's values that reach the device: every field of the parameter
// table and the record table over all its copies, in table order, and the
// band views.
struct EditSnapshot
{
    std::vector<int> values;
    EqBandViews views;

    bool operator==(const EditSnapshot &) const = default;
};

EditSnapshot TakeSnapshot(const ParameterStore &store);
// Sets every value of a snapshot in the store, without telling anyone.
void PutSnapshot(ParameterStore &store, const EditSnapshot &snapshot);

struct EditRestore
{
    bool done = false; // a step was there to undo or redo
    QString ledLine1; // what the LED shows afterwards (also in the store)
    QString ledLine2;
    CommandList commands; // as queued
};

class EditHistory
{
public:
    // Wheel notches on one control further apart than this start a new step.
    static constexpr qint64 kWheelBurstMs = 500;

    explicit EditHistory(ParameterStore &store);

    void Begin();
    void End();
    // One wheel notch on `control` at `nowMs` (any monotonic milliseconds):
    // notches on the same control within kWheelBurstMs join one step.
    void WheelNotch(const void *control, qint64 nowMs);

    EditRestore Undo();
    EditRestore Redo();
    bool CanUndo();
    bool CanRedo();
    void Clear();

private:
    struct Step
    {
        EditSnapshot before;
        EditSnapshot after;
        bool allMode = true; // how microphone writes went out
    };

    // Clears when a state load or a link change happened since last time.
    void Sync();
    void CloseWheel();
    EditRestore Apply(const Step &step, const EditSnapshot &to, const EditSnapshot &from, bool undo);

    ParameterStore &m_store;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    bool m_open = false;
    int m_depth = 0;
    EditSnapshot m_begin {};
    bool m_beginAllMode = true;
    std::uint32_t m_beginLoads = 0;
    const void *m_wheelControl = nullptr;
    qint64 m_lastNotchMs = 0;
    std::uint32_t m_seenLoads = 0;
    bool m_seenOnline = false;
};

} // namespace zel
