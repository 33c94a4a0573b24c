#pragma once

// The six volume limit faders of the VOLUME panel, without a widget: where
// the power-on volume handle and the maximum (limit) handle of a channel
// sit for the stored limits, which row a handle position stands for, and
// what a new row stores, writes on the LED and sends ("F1" with the
// channel's START or MAX text and the row's volume code).
//
// The limit store holds 35 - row of the volume scale: 0 is 0 dB, and a
// maximum of 0 means no limit.

#include <QString>

#include <optional>
#include <span>

namespace zel {

struct ParameterStore;

struct LimitFaderPlace
{
    const char *name; // BT_ETC_SET_MIC
    const char *caption; // "MIC"
    int c; // index of VolLimitStart / VolLimitMax
    const char *ledLine1; // "SYSTEM MIC VOL"
    const char *word; // "MIC": "VOL MIC START ", "VOL MIC MAX "
};

std::span<const LimitFaderPlace> LimitFaders();

// The volume row the channel's master knob or output stands at now; a
// maximum below it is refused.
int LimitChannelVolumeRow(const ParameterStore &store, int c);

// Handle geometry of the 48 x 276 limit fader, in its own coordinates.
struct LimitHandles
{
    int volume; // layers 1 and 2
    int limit; // layers 3 and 4
    int limitValue; // Fader_Limit_Value: the limit line
};
LimitHandles LimitHandlesFor(const ParameterStore &store, int c);

// The limit handle dragged to pointer y: the handle position q, or nothing
// when the pointer lies below the volume handle or past the lowest maximum.
std::optional<int> LimitHandleTarget(int y, int volumeHandle);
// The volume row a limit handle position stands for.
int LimitRowAt(int q);
// The volume handle dragged to pointer y, and the row it stands for.
int VolumeHandleTarget(int y);
int StartRowAt(int p);

// Where the limit handle and the volume handle of a volume row stand (the
// places Volume_Limit_Display gives them).
int LimitHandleOf(int row);
int VolumeHandleOf(int row);

// The label texts of a channel's stored limits: the maximum, the power-on
// volume.
QString LimitMaxText(const ParameterStore &store, int c);
QString LimitStartText(const ParameterStore &store, int c);

struct LimitEdit
{
    bool refused = false; // a maximum below the channel's volume
    bool changed = false;
    QString ledLine1;
    QString ledLine2;
    QString command; // the "F1" text, empty when nothing is sent
};

// A new maximum row / power-on row for channel c: stores 35 - row, writes
// the LED lines and queues "F1" when the stored value changes.
LimitEdit EditLimitMax(ParameterStore &store, int c, int row, const void *origin);
LimitEdit EditLimitStart(ParameterStore &store, int c, int row, const void *origin);

} // namespace zel
