#pragma once

// Pixel positions of the fader handles, one per scale row, ascending. Each
// table comes from four constants by one rule (see Build_Pixel_Table); the
// accumulation is single precision on purpose, because the handle positions
// have to land on exactly the pixels the panel artwork was drawn for.

#include <span>
#include <vector>

namespace zel {

enum class PixelTableId {
    Threshold, // BT_MIC_FAD_THR, BT_MSC_FAD_THR, BT_OUT_FAD_THR
    Ratio, // BT_MIC_FAD_RAT, BT_MSC_FAD_RAT
    Attack, // BT_MIC_FAD_ATT, BT_MSC_FAD_ATT, BT_OUT_FAD_ATT
    Release, // BT_MIC_FAD_REL, BT_MSC_FAD_REL, BT_OUT_FAD_REL
    CompGain, // BT_MIC_FAD_COM, BT_MSC_FAD_COM
    HpfSmall, // BT_MIC_FAD_HPF and its wheel steps
    HpfBig, // BT_ETC_HPF_FAD handle position
    LpfSmall, // BT_MIC_FAD_LPF and its wheel steps
    LpfBig, // BT_ETC_LPF_FAD handle position, drag of both big filter faders
    OutEqGainBig, // BT_ETC_OUT_FAD
    EchoLpf, // BT_EFT_FAD_LPF
    FxPreHpf, // BT_EFT_FAD_HPF
    FxToneGain, // BT_EFT_FAD_GAN
    EchoToneFreq, // BT_EFT_FAD_FRQ, echo mode
    RevToneFreq, // BT_EFT_FAD_FRQ, reverb mode
    EchoToReverb, // BT_EFT_FAD_ETR
    EchoRevBalance, // BT_EFT_FAD_RAT
    VolumeLimit, // BT_ETC_SET_MIC and its five siblings
    Count
};

struct PixelRule
{
    PixelTableId id;
    const char *name; // for reports
    float step; // s
    int offset; // o
    int loop; // L
    int last; // N: rows - 1
    int forced; // E: the value forced into row N
};

// The constants of every table, in PixelTableId order.
std::span<const PixelRule> Pixel_Rules();

// T[0] = o; a = s; for G = 0 .. L-1: if G >= a then T[++k] = G + o and
// a = a + s (rounded to float); finally T[N] = E. `filled`, when given,
// receives the last row the loop wrote (k). Rows the loop would write past
// N are dropped rather than written out of bounds.
std::vector<int> Build_Pixel_Table(const PixelRule &rule, int *filled = nullptr);

// Builds every table afresh, in PixelTableId order (the shared copy and
// timing).
std::vector<std::vector<int>> Build_Pixel_Tables();

// The shared tables (built on first use; thread-safe).
const std::vector<int> &Pixel_Table(PixelTableId id);

} // namespace zel
