/*
 * Links the six volume-limit faders (microphone, effect, music, center, subwoofer, surround, by
 * index c 0..5) to the store's stored limits. A stored limit counts down from the 0 dB row: stored
 * = kVolLastRow - scale row. A pixel table turns a stored value into a handle position, and the
 * handles sit 9 pixels off that position. Edits store the new value, notify observers, write both
 * LED lines and push an "F1" VOL command.
 */
#include "sections/volumelimits.h"

#include "controls/nearfind.h"
#include "controls/pixeltables.h"
#include "state/store.h"

#include <QtGlobal>

#include <algorithm>

namespace zel {

namespace {

// The position in this table is the channel index c, and the third column repeats it.
const LimitFaderPlace kLimitFaders[] = {
    {"BT_ETC_SET_MIC", "MIC", 0, "SYSTEM MIC VOL", "MIC"},
    {"BT_ETC_SET_EFF", "EFF", 1, "SYSTEM EFFECT VOL", "EFFECT"},
    {"BT_ETC_SET_MSC", "MSC", 2, "SYSTEM MUSIC VOL", "MUSIC"},
    {"BT_ETC_SET_CEN", "CEN", 3, "SYSTEM CENTER VOL", "CENTER"},
    {"BT_ETC_SET_SUB", "SUB", 4, "SYSTEM SUBWOOFER VOL", "SUBWOOFER"},
    {"BT_ETC_SET_SUR", "SUR", 5, "SYSTEM SURROUND VOL", "SURROUND"},
};

// The last row of the volume scale (0 dB); limits count down from it.
constexpr int kVolLastRow = kVolRowZeroDb;
// Handle travel of the limit fader.
constexpr int kVolumeFirst = -12;
constexpr int kVolumeLast = 228;
constexpr int kLimitFirst = 8;
constexpr int kLimitLast = 255;
// The maximum may not be set below -12 dB: the limit handle stops here.
constexpr int kLowestLimitHandle = 92;

const std::vector<int> &Table()
{
    return Pixel_Table(PixelTableId::VolumeLimit);
}

// Searches the pixel table up to the 0 dB row; a not-found row of -1 is read as row 0.
int Nearest(int position)
{
    int row = -1;
    Near_Find_Value_Int(position, Table(), row, kVolLastRow);
    return row < 0 ? 0 : row;
}

// Stored values outside 0..kVolLastRow are clamped before the lookup.
int At(int stored)
{
    return Table()[std::size_t(qBound(0, stored, kVolLastRow))];
}

const LimitFaderPlace &PlaceOf(int c)
{
    return kLimitFaders[std::size_t(qBound(0, c, 5))];
}

// Inverts the row before comparing, so row kVolLastRow (0 dB) is stored as 0. An unchanged value
// returns an empty result; otherwise the store is written and observers are notified before the
// LED lines and the command are composed.
LimitEdit Edit(ParameterStore &s, int c, int row, const void *origin, bool max)
{
    LimitEdit e;
    auto &slot = max ? s.VolLimitMax[c] : s.VolLimitStart[c];
    const int stored = kVolLastRow - row;
    if (slot == stored)
        return e;
    slot = stored;
    s.Observers.Notify(int(StoreItem::VolumeLimits), c, origin);
    e.changed = true;
    const LimitFaderPlace &f = PlaceOf(c);
    e.ledLine1 = QString::fromLatin1(f.ledLine1);
    e.ledLine2 = (max ? QStringLiteral("MAX : ") : QStringLiteral("START : ")) + Scales::Vol().Txt(row).trimmed();
    s.P_sLED_Line1 = e.ledLine1;
    s.P_sLED_Line2 = e.ledLine2;
    // For example, "VOL MIC MAX " followed by the scale value of the row.
    e.command = QStringLiteral("VOL %1 %2 ")
                    .arg(QLatin1StringView(f.word), max ? QStringLiteral("MAX") : QStringLiteral("START"))
        + Scales::Vol().Val(row);
    s.P_tCmd_Queue.Cmd_Push(QStringLiteral("F1"), e.command);
    return e;
}

} // namespace

std::span<const LimitFaderPlace> LimitFaders()
{
    return kLimitFaders;
}

// Entries 3, 4 and 5 read output channels 2, 3 and 4. Any other index outside 0..2 is clamped into
// 3..5.
int LimitChannelVolumeRow(const ParameterStore &s, int c)
{
    switch (c) {
    case 0:
        return s.MicVolume;
    case 1:
        return s.EffectVolume;
    case 2:
        return s.MusicVolume;
    default:
        // CENTER, SUBWOOFER, SURROUND are outputs 2, 3, 4.
        return s.OutChannel[qBound(3, c, 5) - 1].Volume;
    }
}

LimitHandles LimitHandlesFor(const ParameterStore &s, int c)
{
    // The start handle sits 9 pixels before the start's position, and the max handle 9 pixels past
    // the max's position.
    return {At(s.VolLimitStart[c]) - 9, At(s.VolLimitMax[c]) + 9, At(s.VolLimitMax[c]) + 7};
}

int LimitHandleOf(int row)
{
    return At(kVolLastRow - row) + 9;
}

int VolumeHandleOf(int row)
{
    return At(kVolLastRow - row) - 9;
}

// q is the pointer less 7. It is refused when it lies more than 20 pixels past the volume handle
// or past the -12 dB stop at 92. For example, y 60 with the volume handle at 50 gives q 53, which
// is accepted.
std::optional<int> LimitHandleTarget(int y, int volumeHandle)
{
    const int q = y - 7;
    if (volumeHandle + 20 < q || q > kLowestLimitHandle)
        return std::nullopt;
    return std::clamp(q, kLimitFirst, kLimitLast);
}

int LimitRowAt(int q)
{
    return Nearest(246 - q);
}

int VolumeHandleTarget(int y)
{
    return std::clamp(y - 27, kVolumeFirst, kVolumeLast);
}

int StartRowAt(int p)
{
    return Nearest(228 - p);
}

QString LimitMaxText(const ParameterStore &s, int c)
{
    return Scales::Vol().Txt(kVolLastRow - qBound(0, s.VolLimitMax[c], kVolLastRow)).trimmed();
}

QString LimitStartText(const ParameterStore &s, int c)
{
    return Scales::Vol().Txt(kVolLastRow - qBound(0, s.VolLimitStart[c], kVolLastRow)).trimmed();
}

LimitEdit EditLimitMax(ParameterStore &s, int c, int row, const void *origin)
{
    // A maximum below the channel's current volume row is refused and leaves the store unchanged;
    // the start limit has no such check.
    if (row < LimitChannelVolumeRow(s, c)) {
        LimitEdit refused;
        refused.refused = true;
        return refused;
    }
    return Edit(s, c, row, origin, true);
}

LimitEdit EditLimitStart(ParameterStore &s, int c, int row, const void *origin)
{
    return Edit(s, c, row, origin, false);
}

} // namespace zel
