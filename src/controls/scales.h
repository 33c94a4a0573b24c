#pragma once

// Every value scale of the editor, built once and shared read-only.
//
//   const Scale &s = Scales::InGain();
//   s.Txt(60)  -> "  0.0"       s.Val(60) -> "5AF000"
//   s.Row_Of_Val("5AF000", s.Last()) -> 60
//
// `Find_Scale` finds a scale by its name ("InGain") or by any of its column
// names ("InGain_Txt", "Key_OnOff"), for reports and table-driven callers.

#include "controls/scale.h"

#include <QString>

#include <span>
#include <vector>

namespace zel {

enum class ScaleId {
    Vol,
    Key,
    Fbc,
    Ratio,
    Phase,
    FilterType,
    RevType,
    Band,
    GeqFreq,
    CompGain,
    PeqQ,
    Thr,
    EqGain,
    Attack,
    Gate,
    RevDelay,
    RevTime,
    Release,
    InGain,
    OutFilter,
    EchoLpf,
    OutDelay,
    Pct,
    PctRev,
    EchoDelay,
    TapTime,
    FxHpf,
    EchoTone,
    RevTone,
    Hpf,
    Lpf,
    CenterLpf,
    PeqFreq,
    Count
};

// Builds every scale afresh, in ScaleId order. Callers use the shared copy
// below; this is for timing the definitions.
std::vector<Scale> Build_Scales();

// The shared scales, each built the first time it is asked for (thread-safe);
// All_Scales builds any not built yet.
const Scale &Scale_Of(ScaleId id);
std::span<const Scale> All_Scales();
const Scale *Find_Scale(const QString &name);

// Rows with a meaning of their own.
inline constexpr int kVolRowZeroDb = 35; // `Vol_Txt` "0", the last row
inline constexpr int kEqGainRowZeroDb = 24; // `EqGain_dB` 0
inline constexpr int kEqGainLastRow = 48; // `EqGain_dB` +12; the tone gain faders count from here
inline constexpr int kInGainRowZeroDb = 60; // `InGain_Txt` "0.0"

namespace Scales {
inline const Scale &Vol()
{
    return Scale_Of(ScaleId::Vol);
}
inline const Scale &Key()
{
    return Scale_Of(ScaleId::Key);
}
inline const Scale &Fbc()
{
    return Scale_Of(ScaleId::Fbc);
}
inline const Scale &Ratio()
{
    return Scale_Of(ScaleId::Ratio);
}
inline const Scale &Phase()
{
    return Scale_Of(ScaleId::Phase);
}
inline const Scale &FilterType()
{
    return Scale_Of(ScaleId::FilterType);
}
inline const Scale &RevType()
{
    return Scale_Of(ScaleId::RevType);
}
inline const Scale &Band()
{
    return Scale_Of(ScaleId::Band);
}
inline const Scale &GeqFreq()
{
    return Scale_Of(ScaleId::GeqFreq);
}
inline const Scale &CompGain()
{
    return Scale_Of(ScaleId::CompGain);
}
inline const Scale &PeqQ()
{
    return Scale_Of(ScaleId::PeqQ);
}
inline const Scale &Thr()
{
    return Scale_Of(ScaleId::Thr);
}
inline const Scale &EqGain()
{
    return Scale_Of(ScaleId::EqGain);
}
// The effect tone gain uses the EQ gain numbers and codes.
inline const Scale &ToneGain()
{
    return Scale_Of(ScaleId::EqGain);
}
inline const Scale &Attack()
{
    return Scale_Of(ScaleId::Attack);
}
inline const Scale &Gate()
{
    return Scale_Of(ScaleId::Gate);
}
inline const Scale &RevDelay()
{
    return Scale_Of(ScaleId::RevDelay);
}
inline const Scale &RevTime()
{
    return Scale_Of(ScaleId::RevTime);
}
inline const Scale &Release()
{
    return Scale_Of(ScaleId::Release);
}
inline const Scale &InGain()
{
    return Scale_Of(ScaleId::InGain);
}
inline const Scale &OutFilter()
{
    return Scale_Of(ScaleId::OutFilter);
}
inline const Scale &EchoLpf()
{
    return Scale_Of(ScaleId::EchoLpf);
}
inline const Scale &OutDelay()
{
    return Scale_Of(ScaleId::OutDelay);
}
inline const Scale &Pct()
{
    return Scale_Of(ScaleId::Pct);
}
inline const Scale &PctRev()
{
    return Scale_Of(ScaleId::PctRev);
}
inline const Scale &EchoDelay()
{
    return Scale_Of(ScaleId::EchoDelay);
}
inline const Scale &TapTime()
{
    return Scale_Of(ScaleId::TapTime);
}
inline const Scale &FxHpf()
{
    return Scale_Of(ScaleId::FxHpf);
}
inline const Scale &EchoTone()
{
    return Scale_Of(ScaleId::EchoTone);
}
inline const Scale &RevTone()
{
    return Scale_Of(ScaleId::RevTone);
}
inline const Scale &Hpf()
{
    return Scale_Of(ScaleId::Hpf);
}
inline const Scale &Lpf()
{
    return Scale_Of(ScaleId::Lpf);
}
inline const Scale &CenterLpf()
{
    return Scale_Of(ScaleId::CenterLpf);
}
inline const Scale &PeqFreq()
{
    return Scale_Of(ScaleId::PeqFreq);
}
} // namespace Scales

} // namespace zel
