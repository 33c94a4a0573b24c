/*
 * Builds the shared value scales, plus the helpers their definitions use to make text and code
 * columns. Each scale comes from one definition function, listed in ScaleId order. SharedScales
 * keeps one slot and one once-flag per scale, so a scale is built on its first request and then
 * read in place. Scale_Of builds only the scale asked for, while All_Scales and Find_Scale first
 * build every one. Build_Scales makes separate copies and leaves the shared slots alone.
 */
#include "controls/scales.h"

#include "controls/scales_def.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <stdexcept>
#include <string>

namespace zel {

namespace scaledef {

// The texts are not copied: each QString points at its literal, so every item must outlive the
// scale. The length is counted up to the first zero character.
Texts Strings(std::initializer_list<const char16_t *> items)
{
    Texts out;
    out.reserve(items.size());
    for (const char16_t *s : items)
        out.push_back(
            QString::fromRawData(reinterpret_cast<const QChar *>(s), qsizetype(std::char_traits<char16_t>::length(s))));
    return out;
}

Texts Right_Aligned(Texts texts)
{
    // Example: {"OFF", "20.5", "100"} gives width 4, so "OFF" becomes " OFF" and "100" becomes "
    // 100"; an empty list comes back empty.
    qsizetype width = 0;
    for (const QString &t : texts)
        width = std::max(width, t.size());
    for (QString &t : texts) {
        if (t.size() < width)
            t = Pad_Left(t, static_cast<int>(width));
    }
    return texts;
}

QString Hex2(int value)
{
    // Shared copies of one table: many columns hold the same few codes.
    static const std::array<QString, 256> codes = [] {
        std::array<QString, 256> all;
        for (int i = 0; i < 256; ++i)
            all[size_t(i)] = QString::number(i, 16).toUpper().rightJustified(2, u'0');
        return all;
    }();
    // Example: 10 gives "0A" from the table; values outside 0..255 fall through to unpadded hex,
    // so 256 gives "100".
    if (value >= 0 && value < 256)
        return codes[size_t(value)];
    return QString::number(value, 16).toUpper();
}

Texts Hex_Rows(int rows, int first)
{
    Texts out;
    out.reserve(static_cast<size_t>(rows));
    // Example: Hex_Rows(3, 10) gives "0A", "0B", "0C".
    for (int i = 0; i < rows; ++i)
        out.push_back(Hex2(first + i));
    return out;
}

} // namespace scaledef

namespace {

using Define = Scale (*)();

// In ScaleId order.
constexpr std::array<Define, static_cast<size_t>(ScaleId::Count)> kDefinitions {
    scaledef::Vol,        scaledef::Key,       scaledef::Fbc,      scaledef::Ratio,   scaledef::Phase,
    scaledef::FilterType, scaledef::RevType,   scaledef::Band,     scaledef::GeqFreq, scaledef::CompGain,
    scaledef::PeqQ,       scaledef::Thr,       scaledef::EqGain,   scaledef::Attack,  scaledef::Gate,
    scaledef::RevDelay,   scaledef::RevTime,   scaledef::Release,  scaledef::InGain,  scaledef::OutFilter,
    scaledef::EchoLpf,    scaledef::OutDelay,  scaledef::Pct,      scaledef::PctRev,  scaledef::EchoDelay,
    scaledef::TapTime,    scaledef::FxHpf,     scaledef::EchoTone, scaledef::RevTone, scaledef::Hpf,
    scaledef::Lpf,        scaledef::CenterLpf, scaledef::PeqFreq,
};

constexpr std::size_t kScaleCount = kDefinitions.size();

// Each scale is built the first time it is asked for: the window's first
// page needs a handful of them, and start-up should not build the rest.
struct SharedScales
{
    std::array<Scale, kScaleCount> scales;
    std::array<std::once_flag, kScaleCount> built;

    const Scale &At(std::size_t i)
    {
        // Covers ScaleId::Count and any other value cast past the table.
        if (i >= kScaleCount)
            throw std::out_of_range("no such scale");
        // call_once runs the definition once per slot even when threads ask at the same time; the
        // others wait, then read the finished scale.
        std::call_once(built[i], [this, i] { scales[i] = kDefinitions[i](); });
        return scales[i];
    }
};

SharedScales &Shared()
{
    static SharedScales shared;
    return shared;
}

} // namespace

std::vector<Scale> Build_Scales()
{
    std::vector<Scale> out;
    out.reserve(kDefinitions.size());
    for (Define d : kDefinitions)
        out.push_back(d());
    return out;
}

const Scale &Scale_Of(ScaleId id)
{
    return Shared().At(static_cast<std::size_t>(id));
}

std::span<const Scale> All_Scales()
{
    SharedScales &shared = Shared();
    // Every slot is built first, so the span never shows a default zero-row scale; it points into
    // the static store and stays valid.
    for (std::size_t i = 0; i < kScaleCount; ++i)
        (void)shared.At(i);
    return shared.scales;
}

const Scale *Find_Scale(const QString &name)
{
    // Names are checked scale by scale in ScaleId order, the scale name before its column names,
    // so the first scale with either match wins.
    for (const Scale &s : All_Scales()) {
        if (s.Name() == name)
            return &s;
        for (const QString *column : {&s.Txt_Name(), &s.Num_Name(), &s.Val_Name(), &s.Val2_Name()}) {
            // Absent columns have empty names and are skipped, so an empty query never matches
            // them.
            if (!column->isEmpty() && *column == name)
                return &s;
        }
    }
    return nullptr;
}

} // namespace zel
