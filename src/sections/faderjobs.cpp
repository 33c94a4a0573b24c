#include "sections/faderjobs.h"

#include "controls/commandsender.h"
#include "controls/nearfind.h"
#include "sections/fieldedit.h"
#include "sections/knobjobs.h"
#include "state/store.h"

#include <QtGlobal>

namespace zel {

namespace {

using S = ParameterStore;
using T = PixelTableId;
using F = FaderFamily;
using Sc = FaderScope;

// Fader() indexes this array by the FaderId value, so the entries must stay in the enum's order;
// the static_assert below checks only their count.
const FaderEntry kFaders[] = {
    {FaderId::MicThreshold, "BT_MIC_FAD_THR", F::Dynamics, Sc::Mic, ParamId::InputCompThreshold, T::Threshold,
     "BT_ETC_MIC_FAD_01_LB_01", nullptr, "THRESHOLD", "BT_MIC_COM_BAL_01"},
    {FaderId::MicRatio, "BT_MIC_FAD_RAT", F::Dynamics, Sc::Mic, ParamId::InputCompRatio, T::Ratio,
     "BT_ETC_MIC_FAD_02_LB_01", nullptr, "RATIO", "BT_MIC_COM_BAL_02"},
    {FaderId::MicAttack, "BT_MIC_FAD_ATT", F::Dynamics, Sc::Mic, ParamId::InputCompAttack, T::Attack,
     "BT_ETC_MIC_FAD_03_LB_01", nullptr, "ATTACK", nullptr},
    {FaderId::MicRelease, "BT_MIC_FAD_REL", F::Dynamics, Sc::Mic, ParamId::InputCompRelease, T::Release,
     "BT_ETC_MIC_FAD_04_LB_01", nullptr, "RELEASE", nullptr},
    {FaderId::MicGain, "BT_MIC_FAD_COM", F::Dynamics, Sc::Mic, ParamId::InputCompGain, T::CompGain,
     "BT_ETC_MIC_FAD_05_LB_01", nullptr, "COMP GAIN", nullptr},
    {FaderId::MusicThreshold, "BT_MSC_FAD_THR", F::Dynamics, Sc::Music, ParamId::InputCompThreshold, T::Threshold,
     "BT_ETC_MSC_FAD_01_LB_01", nullptr, "THRESHOLD", "BT_MSC_COM_BAL_01"},
    {FaderId::MusicRatio, "BT_MSC_FAD_RAT", F::Dynamics, Sc::Music, ParamId::InputCompRatio, T::Ratio,
     "BT_ETC_MSC_FAD_02_LB_01", nullptr, "RATIO", "BT_MSC_COM_BAL_02"},
    {FaderId::MusicAttack, "BT_MSC_FAD_ATT", F::Dynamics, Sc::Music, ParamId::InputCompAttack, T::Attack,
     "BT_ETC_MSC_FAD_03_LB_01", nullptr, "ATTACK", nullptr},
    {FaderId::MusicRelease, "BT_MSC_FAD_REL", F::Dynamics, Sc::Music, ParamId::InputCompRelease, T::Release,
     "BT_ETC_MSC_FAD_04_LB_01", nullptr, "RELEASE", nullptr},
    {FaderId::MusicGain, "BT_MSC_FAD_COM", F::Dynamics, Sc::Music, ParamId::InputCompGain, T::CompGain,
     "BT_ETC_MSC_FAD_05_LB_01", nullptr, "COMP GAIN", nullptr},
    {FaderId::OutThreshold, "BT_OUT_FAD_THR", F::Dynamics, Sc::Out, ParamId::OutLimiterThreshold, T::Threshold,
     "BT_OUT_FAD_THR_LB_01", nullptr, "THRESHOLD", "BT_OUT_COM_BAL_01"},
    {FaderId::OutAttack, "BT_OUT_FAD_ATT", F::Dynamics, Sc::Out, ParamId::OutLimiterAttack, T::Attack,
     "BT_OUT_FAD_ATT_LB_01", nullptr, "ATTACK", "BT_OUT_COM_BAL_01"},
    {FaderId::OutRelease, "BT_OUT_FAD_REL", F::Dynamics, Sc::Out, ParamId::OutLimiterRelease, T::Release,
     "BT_OUT_FAD_REL_LB_01", nullptr, "RELEASE", "BT_OUT_COM_BAL_01"},
    {FaderId::EchoToReverb, "BT_EFT_FAD_ETR", F::EffectMix, Sc::Effect, ParamId::EchoRevSend, T::EchoToReverb,
     "BT_EFT_FAD_ETR_LB_01", nullptr, nullptr, nullptr},
    {FaderId::EffectBalance, "BT_EFT_FAD_RAT", F::Balance, Sc::Effect, ParamId::FxBalance, T::EchoRevBalance,
     "BT_EFT_FAD_RAT_LB_01", "BT_EFT_FAD_RAT_LB_02", nullptr, nullptr},
};
static_assert(std::size(kFaders) == std::size_t(FaderId::Count));

// Trims the scale text of a row, so label and LED texts carry no leading or trailing blanks.
QString Trimmed(ScaleId scale, int row)
{
    return Scale_Of(scale).Txt(row).trimmed();
}

// Attack labels are printed from the row's number with two decimals rather than from the scale
// text.
QString AttackText(int row)
{
    return QString::number(double(Scales::Attack().Num(row)), 'f', 2);
}

QString Word(const FaderEntry &f)
{
    return QString::fromLatin1(f.word);
}

} // namespace

std::span<const FaderEntry> FaderTable()
{
    return kFaders;
}

const FaderEntry &Fader(FaderId id)
{
    return kFaders[std::size_t(id)];
}

int FaderChannel(const ParameterStore &s, FaderId id)
{
    switch (Fader(id).scope) {
    case Sc::Mic:
        // The selected microphone is clamped into 1 .. kMicCount, so a selection of 0 edits
        // microphone 1.
        return qBound(1, s.P_iMIC_Sel_No, kMicCount);
    case Sc::Music:
        return kMusicChannel;
    case Sc::Out:
        return qBound(1, s.P_iOUT_SEL, kOutputCount);
    case Sc::Effect:
        return 0;
    }
    return 0;
}

int FaderRow(const ParameterStore &s, FaderId id)
{
    return GetParam(s, Fader(id).param, FaderChannel(s, id));
}

int FaderStartRow(const ParameterStore &s, FaderId id)
{
    return StartRow(Param(Fader(id).param), FaderChannel(s, id));
}

int FaderLastRow(FaderId id)
{
    // One less than the table length: a table with N pixel positions has rows 0 .. N-1.
    return int(Pixel_Table(Fader(id).table).size()) - 1;
}

int FaderPixel(FaderId id, int row)
{
    const std::vector<int> &table = Pixel_Table(Fader(id).table);
    // Rows outside the table are clamped: with ten positions, row 12 gives the pixel of row 9 and
    // row -1 that of row 0.
    return table[std::size_t(qBound(0, row, int(table.size()) - 1))];
}

int FaderRowAt(FaderId id, int position)
{
    const std::vector<int> &table = Pixel_Table(Fader(id).table);
    int row = -1;
    Near_Find_Value_Int(position, table, row, int(table.size()) - 1);
    return row < 0 ? 0 : row;
}

QString FaderLabel(FaderId id, int row)
{
    // The pixel table kind is checked first. Attack uses numbers, echo-to-reverb the bare row, and
    // the balance ScaleId::PctRev; any other fader uses its parameter's scale.
    switch (Fader(id).table) {
    case T::Attack:
        return AttackText(row);
    case T::EchoToReverb:
        return QString::number(row);
    case T::EchoRevBalance:
        return Trimmed(ScaleId::PctRev, row);
    default:
        return Trimmed(Param(Fader(id).param).scale, row);
    }
}

QString FaderLabel2(FaderId id, int row)
{
    // Only a fader with a second label gets text here. It reads the same row on ScaleId::Pct, so
    // the balance fader shows both sides of one row.
    return Fader(id).label2 ? Trimmed(ScaleId::Pct, row) : QString();
}

QString FaderLedLine1(const ParameterStore &s, FaderId id)
{
    return FaderLedLine1(s, id, FaderChannel(s, id));
}

QString FaderLedLine1(const ParameterStore &s, FaderId id, int channel)
{
    const FaderEntry &f = Fader(id);
    switch (f.scope) {
    case Sc::Mic:
        // In ALL mode the line names no microphone, since the edit reaches all of them; otherwise
        // channel 3 on the threshold fader gives "MIC 3 THRESHOLD".
        return s.P_bMIC_ALL_Mode_Yn ? QStringLiteral("MIC ALL ") + Word(f)
                                    : QStringLiteral("MIC %1 ").arg(channel) + Word(f);
    case Sc::Music:
        return QStringLiteral("MUSIC ") + Word(f);
    case Sc::Out:
        return QStringLiteral("OUT ") + OutputName(channel);
    case Sc::Effect:
        return id == FaderId::EchoToReverb ? QStringLiteral("EFFECT ECHO TO REVERB")
                                           : QStringLiteral("EFFECT RATIO TO ECHO");
    }
    return {};
}

QString FaderLedLine2(FaderId id, int row)
{
    const FaderEntry &f = Fader(id);
    // For example, a threshold label of -10 gives "-10dB" on a microphone fader and "THRESHOLD :
    // -10dB" on an output fader.
    const bool out = f.scope == Sc::Out;
    switch (f.table) {
    case T::Threshold:
        return (out ? QStringLiteral("THRESHOLD : ") : QString()) + FaderLabel(id, row) + QStringLiteral("dB");
    case T::Attack:
        return (out ? QStringLiteral("ATTACK : ") : QString()) + FaderLabel(id, row) + QStringLiteral("ms");
    case T::Release:
        return (out ? QStringLiteral("RELEASE : ") : QString()) + FaderLabel(id, row) + QStringLiteral("s");
    case T::CompGain:
        return FaderLabel(id, row) + QStringLiteral("dB");
    case T::EchoToReverb:
        return FaderLabel(id, row) + QStringLiteral("%");
    case T::EchoRevBalance:
        // Both percentages come from one row: ECHO from FaderLabel and REVERB from FaderLabel2.
        return QStringLiteral("ECHO:") + FaderLabel(id, row) + QStringLiteral("% - REVERB:") + FaderLabel2(id, row)
            + QStringLiteral("%");
    default:
        return FaderLabel(id, row);
    }
}

ParamEditResult FaderJob(ParameterStore &s, FaderId id, int row, const void *origin, bool always)
{
    const FaderEntry &f = Fader(id);
    // The field is resolved for the channel the fader edits at call time, so the current selection
    // decides which copy changes.
    const FieldRef field = FieldRef::Of(f.param, FaderChannel(s, id));
    ParamEditResult r;
    if (!FieldExists(field)) {
        // RECORD has no limiter: its faders keep the row and show it, and
        // send nothing.
        if (!Scale_Of(Param(f.param).scale).Valid_Row(row) || !SetParam(s, f.param, field.channel, row, origin))
            return r;
        // In this branch the LED lines are written into the store here, as well as returned.
        r.changed = true;
        r.ledLine1 = s.P_sLED_Line1 = FaderLedLine1(s, id);
        r.ledLine2 = s.P_sLED_Line2 = FaderLedLine2(id, row);
        return r;
    }
    // With always, the field layer composes output even when the row equals the stored one; its
    // LED lines and commands are passed through unchanged.
    const FieldEdit edit = SetField(s, field, row, origin, always ? FieldSend::Always : FieldSend::WhenChanged);
    r.changed = edit.changed;
    r.ledLine1 = edit.ledLine1;
    r.ledLine2 = edit.ledLine2;
    r.commands = edit.commands;
    return r;
}

} // namespace zel
