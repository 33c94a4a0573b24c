/*
 * Turns the row a control holds on its value scale into the code text the register builders take,
 * then hands it on. Each builder asks CodeOf for the code in the scale's primary column, or the
 * secondary one where a register pairs two values. It calls the code builder only when every
 * needed code exists; otherwise it returns an empty list after CodeOf has warned. Target, output
 * and code-form checks stay in the code builders, so a row that is in range can still be refused
 * there.
 */
#include "controls/registermap_rows.h"

#include "controls/registermap_p.h"
#include "controls/scales.h"

#include <array>
#include <optional>

namespace zel {

using namespace regmap;

namespace {

// Pairs a parameter with the one scale it always uses; used for output EQ bands, whose scale the
// caller does not pass.
template<typename Param>
struct ScaleOf
{
    Param param;
    ScaleId scale;
};

constexpr std::array kBandScales {
    ScaleOf<OutBandParam> {OutBandParam::Gain, ScaleId::EqGain},
    ScaleOf<OutBandParam> {OutBandParam::Freq, ScaleId::PeqFreq},
    ScaleOf<OutBandParam> {OutBandParam::Q, ScaleId::PeqQ},
};

// Linear scan returning the first match, or nullopt for a parameter with no entry.
template<typename Table, typename Param>
std::optional<ScaleId> Lookup(const Table &table, Param param)
{
    for (const auto &entry : table) {
        if (entry.param == param)
            return entry.scale;
    }
    return std::nullopt;
}

// The row's code, or nothing (with a warning) when the row is outside.
std::optional<QString> CodeOf(const char *builder, ScaleId id, int row, bool second = false)
{
    // ScaleId::Count is the marker for a switch register, which has no rows. Refuse is called only
    // for its warning; its returned list is discarded.
    if (id == ScaleId::Count) {
        Refuse(builder, QStringLiteral("this register takes a switch, not a row"));
        return std::nullopt;
    }
    const Scale &scale = Scale_Of(id);
    // Row bounds come from the scale itself, and the warning names the scale and its row count.
    if (!scale.Valid_Row(row)) {
        Refuse(builder, QStringLiteral("row %1 is outside %2 (%3 rows)").arg(row).arg(scale.Name()).arg(scale.Rows()));
        return std::nullopt;
    }
    // second picks the Val2 column, used where one row yields two codes, such as an amount and its
    // on/off switch.
    return second ? scale.Val2(row) : scale.Val(row);
}

} // namespace

CommandList BuildInputRow(InputParam param, const InputTarget &target, ScaleId scale, int row)
{
    const auto code = CodeOf("BuildInputRow", scale, row);
    return code ? BuildInputParam(param, target, *code) : CommandList {};
}

// All three codes are looked up before checking, so each bad row gets its own warning. In graphic
// mode the Q is the fixed code and qRow is never read, so a bad qRow cannot refuse a graphic band.
CommandList BuildInputEqBandRows(const InputTarget &target, EqMode mode, int band, int gainRow, int freqRow, int qRow)
{
    const char *builder = "BuildInputEqBandRows";
    const bool graphic = mode == EqMode::Graphic;
    const auto gain = CodeOf(builder, ScaleId::EqGain, gainRow);
    const auto freq = CodeOf(builder, graphic ? ScaleId::GeqFreq : ScaleId::PeqFreq, freqRow);
    const auto q = graphic ? std::optional<QString>(kGraphicEqQ.toString()) : CodeOf(builder, ScaleId::PeqQ, qRow);
    if (!gain || !freq || !q)
        return {};
    return BuildInputEqBand(target, band, *gain, *freq, *q);
}

CommandList BuildMasterVolumeRow(MasterParam param, int row)
{
    const auto code = CodeOf("BuildMasterVolumeRow", ScaleId::Vol, row);
    return code ? BuildMasterVolume(param, *code) : CommandList {};
}

// The same row is read from both columns, Val for the amount and Val2 for the switch. Both must
// exist, and SwitchPair then orders the two commands.
CommandList BuildFrequencyShiftRow(int fbcRow)
{
    const auto amount = CodeOf("BuildFrequencyShiftRow", ScaleId::Fbc, fbcRow);
    const auto onOff = CodeOf("BuildFrequencyShiftRow", ScaleId::Fbc, fbcRow, true);
    return amount && onOff ? BuildFrequencyShift(*onOff, *amount) : CommandList {};
}

CommandList BuildMusicKeyRow(int keyRow)
{
    const auto coarse = CodeOf("BuildMusicKeyRow", ScaleId::Key, keyRow);
    const auto onOff = CodeOf("BuildMusicKeyRow", ScaleId::Key, keyRow, true);
    return coarse && onOff ? BuildMusicKey(*onOff, *coarse) : CommandList {};
}

CommandList BuildEffectRow(EffectParam param, ScaleId scale, int row)
{
    const auto code = CodeOf("BuildEffectRow", scale, row);
    return code ? BuildEffectParam(param, *code) : CommandList {};
}

CommandList BuildEchoTapTimeRow(int tap, int row)
{
    const auto code = CodeOf("BuildEchoTapTimeRow", ScaleId::TapTime, row);
    return code ? BuildEchoTapTime(tap, *code) : CommandList {};
}

// One pan row indexes a reversed and a forward percentage scale, so the left and right levels move
// in opposite directions.
CommandList BuildEchoTapPanRow(int tap, int panRow)
{
    const auto left = CodeOf("BuildEchoTapPanRow", ScaleId::PctRev, panRow);
    const auto right = CodeOf("BuildEchoTapPanRow", ScaleId::Pct, panRow);
    return left && right ? BuildEchoTapPan(tap, *left, *right) : CommandList {};
}

CommandList BuildOutputVolumeRow(int outSel, int row)
{
    const auto code = CodeOf("BuildOutputVolumeRow", ScaleId::Vol, row);
    return code ? BuildOutputVolume(outSel, *code) : CommandList {};
}

// Picks OutDelay for delay knobs and Vol otherwise, matching the one-byte versus two-part split in
// BuildOutputLevel.
CommandList BuildOutputLevelRow(OutLevelKnob knob, int outSel, int row)
{
    const bool delay = knob == OutLevelKnob::Delay || knob == OutLevelKnob::DelayR;
    const auto code = CodeOf("BuildOutputLevelRow", delay ? ScaleId::OutDelay : ScaleId::Vol, row);
    return code ? BuildOutputLevel(knob, outSel, *code) : CommandList {};
}

CommandList BuildOutputRow(OutChannelParam param, int outSel, ScaleId scale, int row)
{
    const auto code = CodeOf("BuildOutputRow", scale, row);
    return code ? BuildOutputParam(param, outSel, *code) : CommandList {};
}

CommandList BuildOutputBandRow(OutBandParam param, int outSel, int band, int row)
{
    // An unknown band parameter is refused here, before any row lookup.
    const auto id = Lookup(kBandScales, param);
    if (!id)
        return Refuse("BuildOutputBandRow", QStringLiteral("unknown output band parameter"));
    const auto code = CodeOf("BuildOutputBandRow", *id, row);
    return code ? BuildOutputBand(param, outSel, band, *code) : CommandList {};
}

CommandList BuildOutputFilterRow(OutFilterParam param, int outSel, int row)
{
    // Slopes bypass the scale: the row itself becomes the slope code.
    if (param == OutFilterParam::LpfSlope || param == OutFilterParam::HpfSlope)
        return BuildOutputFilterSlope(param, outSel, row);
    // CenterLpf is used only for the low-pass frequency on OutCenter. The CENTER high-pass and
    // every other output use OutFilter.
    const ScaleId id
        = param == OutFilterParam::LpfFreq && outSel == OutCenter ? ScaleId::CenterLpf : ScaleId::OutFilter;
    const auto code = CodeOf("BuildOutputFilterRow", id, row);
    return code ? BuildOutputFilter(param, outSel, *code) : CommandList {};
}

} // namespace zel
