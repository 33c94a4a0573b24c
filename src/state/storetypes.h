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

// The page the page keys bring to the front; the controls name them "MIC",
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

// One input channel, music or a microphone: what both kinds have. Rows of
// the value scales; the switches hold 0 or 1.
struct TINPUT_CHANNEL
{
    std::int32_t Input = 0; // `InGain_Txt` row (73)
    std::int32_t HpfIdx = 0; // `Hpf_Hz` row (118), 0 = off
    std::int32_t LpfIdx = 0; // `Lpf_Hz` row (128), 127 = off
    std::uint8_t EqBypass = 0; // 1 = the channel's EQ is bypassed
    std::uint8_t CompOn = 0; // 1 = compressor on
    std::int32_t Gate = 0; // `Gate_Txt` row (51)
    std::int32_t CompThreshold = 0; // `Thr_Txt` row (43)
    std::int32_t CompRatio = 0; // `Ratio_Txt` row (8)
    std::int32_t CompAttack = 0; // `Attack_ms` row (50)
    std::int32_t CompRelease = 0; // `Release_Txt` row (66)
    std::int32_t CompGain = 0; // `CompGain_Txt` row (37)

    bool operator==(const TINPUT_CHANNEL &) const = default;
};

// What the echo and the reverb both have, as rows of their scales.
struct TEFFECT_CHANNEL
{
    std::int32_t Level = 0;
    std::int32_t Delay = 0; // echo delay time, reverb pre-delay
    std::int32_t Decay = 0; // echo feedback, reverb time
    std::int32_t HDamp = 0;
    std::int32_t Phase = 0; // 0 or 1 (180 degrees)
    std::int32_t PreHP = 0;
    std::int32_t ToneGain = 0; // 48 - gain row (the fader row)
    std::int32_t ToneFreq = 0;

    bool operator==(const TEFFECT_CHANNEL &) const = default;
};

// Input channels by number: music is 0, the microphones 1..3.
inline constexpr int kMusicChannel = 0;
using InputChannelTable = IndexedArray<TINPUT_CHANNEL, kMusicChannel, kMicCount>;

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
