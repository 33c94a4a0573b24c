/*
 * Builds each fader's table of handle pixels from its rule constants and serves one shared copy,
 * built when first asked for. Build_Pixel_Table walks pixels 0..loop-1 against a single-precision
 * threshold. The threshold grows by step each time a row is placed. Pixel_Table builds every table
 * once, on its first call.
 */
#include "controls/pixeltables.h"

#include <array>

namespace zel {

namespace {

// step, offset, loop length, last row, its forced value
constexpr std::array<PixelRule, static_cast<size_t>(PixelTableId::Count)> kRules {{
    {PixelTableId::Threshold, "threshold", 3.0238094f, 43, 128, 42, 170},
    {PixelTableId::Ratio, "ratio", 18.142857f, 43, 128, 7, 170},
    {PixelTableId::Attack, "attack", 2.5918367f, 43, 128, 49, 170},
    {PixelTableId::Release, "release", 1.9538461f, 43, 128, 65, 170},
    {PixelTableId::CompGain, "compressor gain", 3.5277777f, 43, 128, 36, 170},
    {PixelTableId::HpfSmall, "input high-pass, small", 1.0940171f, 55, 128, 117, 184},
    {PixelTableId::HpfBig, "input high-pass, big", 1.8461539f, 0, 216, 117, 216},
    {PixelTableId::LpfSmall, "input low-pass, small", 1.007874f, 55, 128, 127, 184},
    {PixelTableId::LpfBig, "input low-pass, big", 1.7007874f, 0, 216, 127, 216},
    {PixelTableId::OutEqGainBig, "output EQ gain, big", 4.5416665f, 0, 216, 48, 218},
    {PixelTableId::EchoLpf, "echo low-pass", 1.9104477f, 0, 128, 67, 129},
    {PixelTableId::FxPreHpf, "effect pre-high-pass", 1.007874f, 0, 128, 127, 127},
    {PixelTableId::FxToneGain, "effect tone gain", 2.6666667f, 0, 128, 48, 127},
    {PixelTableId::EchoToneFreq, "echo tone frequency", 1.1441442f, 0, 128, 111, 129},
    {PixelTableId::RevToneFreq, "reverb tone frequency", 1.007874f, 0, 128, 127, 127},
    {PixelTableId::EchoToReverb, "echo to reverb", 1.27f, 43, 128, 100, 170},
    {PixelTableId::EchoRevBalance, "echo/reverb balance", 1.27f, 39, 128, 100, 165},
    {PixelTableId::VolumeLimit, "volume limit", 6.571429f, 0, 231, 35, 230},
}};

} // namespace

std::span<const PixelRule> Pixel_Rules()
{
    return kRules;
}

std::vector<int> Build_Pixel_Table(const PixelRule &rule, int *filled)
{
    // There are last+1 rows, all starting at 0, so any row the loop never reaches before row last
    // stays 0.
    std::vector<int> t(static_cast<size_t>(rule.last) + 1, 0);
    t[0] = rule.offset;
    // Kept in float on purpose: every add is rounded to single precision,
    // which decides on which pixel a row lands.
    float a = rule.step;
    int k = 0;
    for (int g = 0; g < rule.loop; ++g) {
        // Ratio example: with step 18.142857 and offset 43, row 1 lands at 19+43 = 62, because 19
        // is the first g not below 18.14. Row 2 lands at 37+43 = 80.
        if (static_cast<float>(g) >= a) {
            ++k;
            // k keeps counting past last, so `filled` can exceed last.
            if (k <= rule.last)
                t[static_cast<size_t>(k)] = g + rule.offset;
            a = static_cast<float>(a + rule.step);
        }
    }
    // The forced value overwrites row last, whatever the loop put there.
    t[static_cast<size_t>(rule.last)] = rule.forced;
    if (filled)
        *filled = k;
    return t;
}

std::vector<std::vector<int>> Build_Pixel_Tables()
{
    std::vector<std::vector<int>> all;
    all.reserve(kRules.size());
    for (const PixelRule &r : kRules)
        all.push_back(Build_Pixel_Table(r));
    return all;
}

const std::vector<int> &Pixel_Table(PixelTableId id)
{
    // A function-local static is initialised once; concurrent first calls wait for it, as the
    // language requires.
    static const std::vector<std::vector<int>> tables = Build_Pixel_Tables();
    // at() throws std::out_of_range for Count or any id beyond the rules.
    return tables.at(static_cast<size_t>(id));
}

} // namespace zel
