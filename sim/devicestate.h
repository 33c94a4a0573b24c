#pragma once

// Everything the simulated ZEL-100 remembers: the DSP image, the 60 preset
// memories, the system words, volume limits, the remote-control key table
// and the firmware versions. Plain data; the device model changes it.

#include "state/dsp3716.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace zel::sim {

inline constexpr int kPresetCount = 60;
inline constexpr int kFirstUserPreset = 25;
inline constexpr int kPresetNameMax = 12;
inline constexpr int kRemoteKeyCount = 59;

struct Preset
{
    QString name; // empty: no preset stored here
    stDSP3716 image {};
};

// Volume limit channels, in the order the status text lists them.
enum LimitChannel { kLimitMic, kLimitEffect, kLimitMusic, kLimitCenter, kLimitSubwoofer, kLimitSurround, kLimitCount };

struct VolumeLimit
{
    QString start; // six-character volume code
    QString max;
};

struct DeviceState
{
    stDSP3716 image {};
    std::array<Preset, kPresetCount> presets; // preset n at [n - 1]
    int currentPreset = 1;
    QString password;
    QString lock = QStringLiteral("UNLOCK"); // "LOCK" or "UNLOCK"
    QString power = QStringLiteral("LAST"); // "LAST" or "INIT"
    bool musicBgm = true; // false: "AUX"
    bool muteEffect = false, muteMic = false, muteMusic = false;
    std::array<VolumeLimit, kLimitCount> limits;
    std::array<quint8, kRemoteKeyCount> remote {};
    QString binVersion; // five characters at most
    QString frmVersion;
};

// The device's factory settings. The password comes from the caller (a
// setting of the simulator, never a constant here).
struct FactoryOptions
{
    QString password = QStringLiteral("0000");
    QString binVersion = QStringLiteral("1.00");
    QString frmVersion = QStringLiteral("1.00");
};

stDSP3716 FactoryImage();
std::array<quint8, kRemoteKeyCount> FactoryRemoteTable();
DeviceState FactoryState(const FactoryOptions &options);

// Persists what survives a restart. Load reports a clear error and leaves
// `state` untouched on a damaged or foreign file.
QByteArray StateToJson(const DeviceState &state);
bool StateFromJson(const QByteArray &json, DeviceState *state, QString *error);

} // namespace zel::sim
