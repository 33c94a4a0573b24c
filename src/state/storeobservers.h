#pragma once

// Who wants to hear that a store item changed. An item is a parameter id
// (state/paramtable.h) with its channel; the origin is whatever made the
// change (the control that was dragged, or null for the device's image), so
// that an observer can skip the changes it made itself and a control is not
// redrawn from its own edit in the middle of a drag.
//
// Window thread only, like the items themselves.

#include <functional>
#include <vector>

namespace zel {

// Store items beyond the parameter table, told as a whole when the state
// analysis or a page changes them. Numbered past every parameter id.
enum class StoreItem : int {
    EqBands = 1000, // the microphone and music EQ band tables
    EqModes, // PEQ/GEQ of each input
    Outputs, // the output channels' routing, delays, bands and filters
    EffectTypes, // the echo and reverb type selections
    MicMode, // ALL/EACH and the selected microphone
    StatusSwitches, // music source and the three mutes
    VolumeLimits,
    SystemWords, // lock and power words of the status
    Presets, // the preset names and the current preset
    EchoTapPans, // one echo tap's pan (channel: the tap)
};

class StoreObservers
{
public:
    using Observer = std::function<void(int item, int channel, const void *origin)>;

    // Returns a handle for Remove.
    int Add(Observer observer);
    void Remove(int handle);
    void Notify(int item, int channel, const void *origin) const;
    void Notify(StoreItem item, const void *origin = nullptr) const { Notify(int(item), 0, origin); }

private:
    struct Entry
    {
        int handle;
        Observer observer;
    };
    std::vector<Entry> m_entries;
    int m_next = 1;
};

} // namespace zel
