#pragma once

// The records of the parameter store and the 1-based arrays it is indexed
// with (microphones 1..3, outputs 1..5, echo taps 1..4, presets 1..60).

#include <QtGlobal>

#include <array>
#include <cstdint>

namespace zel {

// A fixed array indexed First..Last, so the store's items keep the
// numbering every control and the state analysis use.
template<typename T, int First, int Last>
class IndexedArray
{
public:
    static constexpr int kFirst = First;
    static constexpr int kLast = Last;
    static constexpr int kSize = Last - First + 1;

    T &operator[](int i)
    {
        Q_ASSERT_X(i >= First && i <= Last, "IndexedArray", "index out of range");
        return m_items[std::size_t(i - First)];
    }
    const T &operator[](int i) const
    {
        Q_ASSERT_X(i >= First && i <= Last, "IndexedArray", "index out of range");
        return m_items[std::size_t(i - First)];
    }
    static constexpr bool Contains(int i) { return i >= First && i <= Last; }
    void Fill(const T &value) { m_items.fill(value); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const IndexedArray &) const = default;

private:
    std::array<T, std::size_t(kSize)> m_items {};
};

// The page the page keys bring to the front; the design names them "MIC",
// "MSC", "EFT" and "OUT" after their keys.
enum class MainMode { Mic, Music, Effect, Out };
// The effect the EFFECT page edits ("ECHO" or "REVB").
enum class EffectMode { Echo, Reverb };

inline constexpr int kMicCount = 3;
inline constexpr int kEqBandCount = 15;
inline constexpr int kOutputCount = 5;
inline constexpr int kOutBandCount = 3;

template<typename T>
using MicArray = IndexedArray<T, 1, kMicCount>;

// One EQ band: nine 32-bit fields in this order. The same record serves
// the PEQ and GEQ bands, the output PEQ bands and the output HPF/LPF.
struct TEQ_BAND
{
    float Freq = 0.0F; // centre or corner frequency, Hz
    std::int32_t FreqIdx = 0; // row in the control's frequency table
    float Q = 0.0F;
    std::int32_t QIdx = 0; // row in `PeqQ`
    float Gain = 0.0F; // dB
    std::int32_t GainIdx = 0; // row in `EqGain_dB`; 24 is 0 dB
    std::int32_t FaderPos = 0; // vertical position of the band's fader knob
    std::int32_t BallLeft = 0; // ball position, in the coordinates of the graph's panel
    std::int32_t BallTop = 0;

    bool operator==(const TEQ_BAND &) const = default;
};
static_assert(sizeof(TEQ_BAND) == 36);

using EqBandTable = IndexedArray<TEQ_BAND, 0, kEqBandCount - 1>;

// One output channel. The fields keep their order, but the record is not
// byte-packed: it never leaves the process, and packing would misalign the
// float fields of the band records that callers take references to.
struct TOUT_CHANNEL
{
    std::int32_t Volume = 0; // row of the output volume (`NB_OUT_VOL`)
    std::int32_t MicL = 0; // microphone send, left or only
    std::int32_t MicR = 0; // microphone send, right (MAIN and SURROUND)
    std::int32_t MusicL = 0;
    std::int32_t MusicR = 0;
    std::int32_t FxL = 0;
    std::int32_t FxR = 0;
    std::int32_t DelayL = 0; // output delay row
    std::int32_t DelayR = 0;
    std::int32_t Phase = 0; // phase row 0 or 1 (`NB_OUT_PHA` shows row + 1)
    std::uint8_t Bypass = 0; // EQ bypass
    std::array<TEQ_BAND, kOutBandCount> Band {};
    TEQ_BAND Hpf {}; // FreqIdx is a row of `OutFilter_Hz`
    std::int32_t HpfType = 0; // 0 off, 1 "-12", 2 "-24"
    TEQ_BAND Lpf {}; // FreqIdx: `CenterLpf_Hz` on CENTER, `OutFilter_Hz` on SUBWOOFER
    std::int32_t LpfType = 0;
    std::uint8_t LimiterOn = 0;
    std::int32_t LimiterThreshold = 0; // row of `Thr_Txt`
    std::int32_t LimiterAttack = 0; // row of `Attack_ms`
    std::int32_t LimiterRelease = 0; // row of `Release_Txt`

    bool operator==(const TOUT_CHANNEL &) const = default;
};

} // namespace zel
