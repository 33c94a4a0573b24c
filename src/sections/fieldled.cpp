// What the LED writes for an edit of each field: the forms the front panel,
// the pages and the edit panels have always shown, with the channel taken
// from the field rather than from the selections (for the selected channel
// they are the same).

#include "sections/effectsection.h"
#include "sections/eqedit.h"
#include "sections/faderjobs.h"
#include "sections/fieldedit.h"
#include "sections/knobjobs.h"
#include "sections/outsection.h"
#include "state/eqtables.h"
#include "state/store.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace zel {

namespace {

using S = ParameterStore;

// How a parameter's LED lines are written.
enum class Form {
    Table, // the table's LED title; the row's text and the unit
    InputKnob, // "MIC 01 : INPUT", "MUSIC INPUT"
    InputGate, // "MIC 01 : NOISE GATE", "MUSIC : NOISE GATE"
    InputFilter, // "MIC 1 HPF", "MUSIC LPF"
    Fader, // the horizontal fader of the field (dynamics, limiter, effect mix)
    EffectFader, // the EFFECT page's filter and tone faders
    TapTime, // "ECHO TAP(2nd) TIME"
    MusicKey, // the key's own text, untrimmed
    None, // a switch: the LED keeps what it shows
};

// One entry per parameter, tying it to the way its LED lines are formed and the unit appended to
// its value text.
struct ParamLed
{
    ParamId id;
    Form form;
    const char *unit; // after the row's text, for Table, InputKnob, InputGate and TapTime
};

// The entries must follow ParamId's order, because LedOf indexes this array by the id's value; the
// static_assert checks only the count, not the order.
const ParamLed kParamLeds[] = {
    {ParamId::MicVolume, Form::Table, ""},
    {ParamId::MusicVolume, Form::Table, ""},
    {ParamId::EffectVolume, Form::Table, ""},
    {ParamId::Fbc, Form::Table, ""},
    {ParamId::MusicKey, Form::MusicKey, ""},
    {ParamId::InputGain, Form::InputKnob, "dB"},
    {ParamId::InputGate, Form::InputGate, "dB"},
    {ParamId::InputHpf, Form::InputFilter, ""},
    {ParamId::InputLpf, Form::InputFilter, ""},
    {ParamId::InputEqBypass, Form::None, ""},
    {ParamId::InputCompOn, Form::None, ""},
    {ParamId::InputCompAttack, Form::Fader, ""},
    {ParamId::InputCompRelease, Form::Fader, ""},
    {ParamId::InputCompThreshold, Form::Fader, ""},
    {ParamId::InputCompRatio, Form::Fader, ""},
    {ParamId::InputCompGain, Form::Fader, ""},
    {ParamId::ReverbToneFreq, Form::EffectFader, ""},
    {ParamId::ReverbToneGain, Form::EffectFader, ""},
    {ParamId::ReverbPreHp, Form::EffectFader, ""},
    {ParamId::ReverbLevel, Form::Table, "%"},
    {ParamId::ReverbPreDelay, Form::Table, "ms"},
    {ParamId::ReverbTime, Form::Table, "s"},
    {ParamId::ReverbHighDamp, Form::Table, "%"},
    {ParamId::ReverbPhase, Form::Table, "Angle"},
    {ParamId::EchoToneFreq, Form::EffectFader, ""},
    {ParamId::EchoToneGain, Form::EffectFader, ""},
    {ParamId::EchoLowPass, Form::EffectFader, ""},
    {ParamId::EchoPreHp, Form::EffectFader, ""},
    {ParamId::EchoLevel, Form::Table, "%"},
    {ParamId::EchoDelay, Form::Table, "ms"},
    {ParamId::EchoFeedback, Form::Table, "%"},
    {ParamId::EchoHighDamp, Form::Table, "%"},
    {ParamId::EchoLowDamp, Form::Table, "%"},
    {ParamId::EchoPhase, Form::Table, "Angle"},
    {ParamId::EchoTapTime, Form::TapTime, "ms"},
    {ParamId::EchoRevSend, Form::Fader, ""},
    {ParamId::FxBalance, Form::Fader, ""},
    {ParamId::OutLimiterOn, Form::None, ""},
    {ParamId::OutLimiterThreshold, Form::Fader, ""},
    {ParamId::OutLimiterAttack, Form::Fader, ""},
    {ParamId::OutLimiterRelease, Form::Fader, ""},
    {ParamId::OutEqBypass, Form::None, ""},
};
static_assert(std::size(kParamLeds) == std::size_t(kParamCount), "one LED form per parameter");

const ParamLed &LedOf(ParamId id)
{
    // Indexes kParamLeds directly by the enum value, with no search.
    return kParamLeds[std::size_t(id)];
}

// "MIC ALL" or the microphone, "MIC 01" (two digits) or "MIC 1".
QString MicWho(const S &s, int mic, bool twoDigits)
{
    // In ALL mode the microphone number is ignored, so every microphone shows the same title.
    if (s.P_bMIC_ALL_Mode_Yn)
        return QStringLiteral("MIC ALL");
    // Example: microphone 3 gives "MIC 03" with two digits and "MIC 3" without.
    return twoDigits ? QStringLiteral("MIC %1").arg(mic, 2, 10, QLatin1Char('0')) : QStringLiteral("MIC %1").arg(mic);
}

QString TapTitle(int tap, const char *what)
{
    // The tap number is clamped to 1..4 before indexing, so tap 2 gives "2nd" and an out-of-range
    // 0 reads as "1st".
    static const char *const names[] = {"1st", "2nd", "3rd", "4th"};
    return QStringLiteral("ECHO TAP(%1) %2")
        .arg(QLatin1StringView(names[qBound(1, tap, 4) - 1]), QLatin1StringView(what));
}

// The fader that shows a copy of a parameter.
std::optional<FaderId> FaderOf(ParamId id, int channel)
{
    // Takes the first table entry for the parameter whose scope fits the channel: Mic entries are
    // skipped for music, Music entries for microphones, and any other scope matches both.
    for (const FaderEntry &f : FaderTable()) {
        if (f.param != id)
            continue;
        const bool music = channel == kMusicChannel;
        if (f.scope == FaderScope::Mic && music)
            continue;
        if (f.scope == FaderScope::Music && !music)
            continue;
        return f.id;
    }
    return std::nullopt;
}

std::optional<EffectFaderRule> EffectRuleOf(ParamId id)
{
    // Searches every effect fader in both modes and returns the first rule whose parameter
    // matches, whichever mode is in front.
    for (EffectFader fader :
         {EffectFader::LowPass, EffectFader::HighPass, EffectFader::ToneGain, EffectFader::ToneFreq})
        for (EffectMode mode : {EffectMode::Echo, EffectMode::Reverb}) {
            const auto rule = Effect_Fader_Rule(fader, mode);
            if (rule && rule->param == id)
                return rule;
        }
    return std::nullopt;
}

QString ParamTitle(const S &s, const ParamDef &def, int ch)
{
    switch (LedOf(def.id).form) {
    case Form::Table:
    case Form::MusicKey:
        // A table parameter shows its LED title when one is defined, otherwise its name.
        return QString::fromUtf16(def.ledTitle ? def.ledTitle : def.name);
    case Form::InputKnob:
        // The input knob and gate titles use two-digit microphone numbers, the filters one digit;
        // ALL mode replaces either with "MIC ALL".
        return ch == kMusicChannel ? QStringLiteral("MUSIC INPUT") : MicWho(s, ch, true) + QStringLiteral(" : INPUT");
    case Form::InputGate:
        return (ch == kMusicChannel ? QStringLiteral("MUSIC") : MicWho(s, ch, true)) + QStringLiteral(" : NOISE GATE");
    case Form::InputFilter:
        return (ch == kMusicChannel ? QStringLiteral("MUSIC") : MicWho(s, ch, false)) + u' '
            + QString::fromUtf16(def.name);
    case Form::Fader: {
        const auto fader = FaderOf(def.id, ch);
        // Without a matching fader the title is empty, so SetField leaves the LED lines untouched
        // for this edit.
        return fader ? FaderLedLine1(s, *fader, ch) : QString();
    }
    case Form::EffectFader: {
        const auto rule = EffectRuleOf(def.id);
        return rule ? QString::fromLatin1(rule->ledTitle) : QString();
    }
    case Form::TapTime:
        // For tap times the field's channel is the tap number.
        return TapTitle(ch, "TIME");
    case Form::None:
        break;
    }
    return {};
}

QString ParamValue(const ParamDef &def, int ch, int row)
{
    const ParamLed &led = LedOf(def.id);
    switch (led.form) {
    case Form::Table:
    case Form::InputKnob:
    case Form::InputGate:
    case Form::TapTime:
        // The unit is appended right after the row's text.
        return ParamValueText(def, row) + QLatin1StringView(led.unit);
    case Form::MusicKey:
        // The key's scale text is used as it stands, untrimmed and with no unit.
        return Scale_Of(def.scale).Txt(row);
    case Form::InputFilter: {
        const InputFilter which = def.id == ParamId::InputHpf ? InputFilter::Hpf : InputFilter::Lpf;
        // Each filter's off row prints the filter text alone; any other row gets "Hz" appended.
        const bool off = row == (which == InputFilter::Hpf ? kHpfOffRow : kLpfOffRow);
        return FilterText(which, row) + (off ? QString() : QStringLiteral("Hz"));
    }
    case Form::Fader: {
        const auto fader = FaderOf(def.id, ch);
        return fader ? FaderLedLine2(*fader, row) : QString();
    }
    case Form::EffectFader: {
        const auto rule = EffectRuleOf(def.id);
        if (!rule)
            return {};
        // A reversed fader mirrors the row before formatting: with a last row of 20, row 5 is
        // shown as row 15.
        return Effect_Fader_Text(*rule, rule->reversed ? Scale_Of(def.scale).Last() - row : row);
    }
    case Form::None:
        break;
    }
    return {};
}

// ---- Records ---------------------------------------------------------------------

// The output knobs' line 2: its label on MAIN and SURROUND, elsewhere, and
// the unit of its value.
enum class OutUnit { Db, Ms, Angle };
// An output level knob's line-2 prefix for outputs with right knobs and for mono ones, and how its
// value is printed.
struct OutLed
{
    RecordId id;
    const char *leftLabel; // "MIC LEFT : "
    const char *monoLabel; // "MIC : "
    OutUnit unit;
};
// Only the records listed here get the "<OUTPUT> OUT" title and a level value; a record absent
// from the table falls through to the later cases in RecordTitle and RecordValue.
const OutLed kOutLeds[] = {
    {RecordId::OutVolume, "VOLUME : ", "VOLUME : ", OutUnit::Db},
    {RecordId::OutMicL, "MIC LEFT : ", "MIC : ", OutUnit::Db},
    {RecordId::OutMicR, "MIC RIGHT : ", "MIC RIGHT : ", OutUnit::Db},
    {RecordId::OutMusicL, "MUSIC LEFT : ", "MUSIC : ", OutUnit::Db},
    {RecordId::OutMusicR, "MUSIC RIGHT : ", "MUSIC RIGHT : ", OutUnit::Db},
    {RecordId::OutFxL, "EFFECT LEFT : ", "EFFECT : ", OutUnit::Db},
    {RecordId::OutFxR, "EFFECT RIGHT : ", "EFFECT RIGHT : ", OutUnit::Db},
    {RecordId::OutDelayL, "DELAY TIME LEFT : ", "DELAY TIME : ", OutUnit::Ms},
    {RecordId::OutDelayR, "DELAY TIME RIGHT : ", "DELAY TIME RIGHT : ", OutUnit::Ms},
    {RecordId::OutPhase, "PHASE : ", "PHASE : ", OutUnit::Angle},
};

const OutLed *OutLedOf(RecordId id)
{
    const auto it
        = std::find_if(std::begin(kOutLeds), std::end(kOutLeds), [id](const OutLed &o) { return o.id == id; });
    // nullptr marks a record that is not an output level knob; RecordTitle and RecordValue branch
    // on it.
    return it == std::end(kOutLeds) ? nullptr : it;
}

QString OutLevelText(OutUnit unit, int row)
{
    switch (unit) {
    case OutUnit::Ms:
        // Delay prints one decimal with "ms", phase prints the scale's trimmed text with "Angle",
        // and volume (the fall-through) prints no decimals with "dB".
        return QString::number(double(Scales::OutDelay().Num(row)), 'f', 1) + QStringLiteral("ms");
    case OutUnit::Angle:
        return Scales::Phase().Txt(row).trimmed() + QStringLiteral("Angle");
    case OutUnit::Db:
        break;
    }
    return QString::number(double(Scales::Vol().Num(row)), 'f', 0) + QStringLiteral("dB");
}

bool IsInputBand(RecordScope scope)
{
    return scope == RecordScope::InputPeqBand || scope == RecordScope::InputGeqBand;
}

EqLed InputBandLed(const S &s, const FieldRef &f)
{
    const bool music = f.channel == kMusicChannel;
    const EqMode eq = f.Record().scope == RecordScope::InputGeqBand ? EqMode::Graphic : EqMode::Parametric;
    // Music bands are looked up as channel 1 of the music mode.
    return BandLed(s, music ? MainMode::Music : MainMode::Mic, eq, music ? 1 : f.channel, f.index);
}

int OutBall(const FieldRef &f)
{
    // Filter type and frequency records select the filter balls; band records use their band index
    // as the ball.
    switch (RecordId(f.id)) {
    case RecordId::OutLpfType:
    case RecordId::OutLpfFreq:
        return kOutBallLpf;
    case RecordId::OutHpfType:
    case RecordId::OutHpfFreq:
        return kOutBallHpf;
    default:
        return f.index;
    }
}

bool IsOutElement(RecordScope scope)
{
    return scope == RecordScope::OutputBand || scope == RecordScope::OutputFilter;
}

QString RecordTitle(const S &s, const FieldRef &f)
{
    const RecordDef &def = f.Record();
    if (IsInputBand(def.scope))
        return InputBandLed(s, f).line1;
    if (IsOutElement(def.scope))
        return Out_PEQ_Display(s, f.channel, OutBall(f)).led1;
    if (OutLedOf(def.id))
        return OutputName(f.channel) + QStringLiteral(" OUT");
    if (def.id == RecordId::EchoTapPan)
        return TapTitle(f.channel, "PAN");
    return {}; // the effect types: their lists write no LED line
}

QString RecordValue(const S &s, const FieldRef &f, int row)
{
    const RecordDef &def = f.Record();
    if (IsInputBand(def.scope))
        return InputBandLed(s, f).line2;
    if (IsOutElement(def.scope))
        return Out_PEQ_Display(s, f.channel, OutBall(f)).led2;
    if (const OutLed *o = OutLedOf(def.id))
        return QString::fromLatin1(HasRightKnobs(f.channel) ? o->leftLabel : o->monoLabel) + OutLevelText(o->unit, row);
    if (def.id == RecordId::EchoTapPan)
        return QStringLiteral("L:%1% - R:%2%").arg(100 - row).arg(row);
    return {};
}

} // namespace

QString FieldLedTitle(const ParameterStore &store, const FieldRef &field)
{
    // A field that does not exist gives empty lines; SetField never gets here with one because
    // Refusal rejects it first.
    if (!FieldExists(field))
        return {};
    return field.IsParam() ? ParamTitle(store, field.Param(), field.channel) : RecordTitle(store, field);
}

QString FieldLedValue(const ParameterStore &store, const FieldRef &field, int row)
{
    if (!FieldExists(field))
        return {};
    // Parameters are formatted from their definition alone, while records also read the store.
    return field.IsParam() ? ParamValue(field.Param(), field.channel, row) : RecordValue(store, field, row);
}

} // namespace zel
