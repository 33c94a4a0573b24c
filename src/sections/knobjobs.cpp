#include "sections/knobjobs.h"

#include "controls/commandsender.h"
#include "controls/knobmath.h"
#include "controls/registermap_rows.h"
#include "state/recordtable.h"
#include "state/store.h"

#include <QtGlobal>

#include <algorithm>

namespace zel {

namespace {

using S = ParameterStore;

// ---- Selections ----------------------------------------------------------------

int SelectedMic(const S &s)
{
    return qBound(1, s.P_iMIC_Sel_No, kMicCount);
}

int SelectedOut(const S &s)
{
    return qBound(1, s.P_iOUT_SEL, kOutputCount);
}

int SelectedTap(const S &s)
{
    return qBound(1, s.P_iECH_TAB, 4);
}

bool Reverb(const S &s)
{
    return s.P_eECH_REV == EffectMode::Reverb;
}

// "MIC ALL", "MIC 01" (the selected microphone in two digits) or the music
// form of an input's title.
QString InputTitle(const S &s, bool music, const QString &musicTitle, const QString &micSuffix)
{
    if (music)
        return musicTitle;
    const QString who = s.P_bMIC_ALL_Mode_Yn ? QStringLiteral("MIC ALL")
                                             : QStringLiteral("MIC %1").arg(SelectedMic(s), 2, 10, QLatin1Char('0'));
    return who + micSuffix;
}

QString RowText(ScaleId scale, int row)
{
    return Scale_Of(scale).Txt(row).trimmed();
}

// ---- Parameters of the parameter table -----------------------------------------

struct TableKnob
{
    std::function<ParamId(const S &)> param;
    std::function<int(const S &)> channel;
    std::function<QString(const S &)> title; // unset: the table's LED title
    std::function<QString(const S &)> unit; // after the row text on line 2; unset: none
    std::function<bool(const S &)> alwaysSends; // unset: only a changed row sends
    std::function<bool(const S &)> inactive; // unset: always active
};

KnobJob TableJob(TableKnob k)
{
    KnobJob job;
    job.row = [k](const S &s) { return GetParam(s, k.param(s), k.channel(s)); };
    job.startRow = [k](const S &s) { return StartRow(Param(k.param(s)), k.channel(s)); };
    job.title = [k](const S &s) {
        if (k.title)
            return k.title(s);
        const ParamDef &def = Param(k.param(s));
        return QString::fromUtf16(def.ledTitle ? def.ledTitle : def.name);
    };
    job.valueText = [k](const S &s, int row) {
        return ParamValueText(Param(k.param(s)), row) + (k.unit ? k.unit(s) : QString());
    };
    const auto title = job.title;
    const auto valueText = job.valueText;
    job.apply = [k, title, valueText](S &s, int row, const void *origin) {
        ParamEditResult r;
        if (k.inactive && k.inactive(s))
            return r;
        const ParamDef &def = Param(k.param(s));
        const int channel = k.channel(s);
        if (!Scale_Of(def.scale).Valid_Row(row))
            return r;
        const bool always = k.alwaysSends && k.alwaysSends(s);
        const bool input = def.scope == ParamScope::Input;
        const bool changed
            = input ? StoreInputRow(s, def.id, channel, row, origin) : SetParam(s, def.id, channel, row, origin);
        if (!changed && !always)
            return r;
        r.changed = true;
        r.ledLine1 = title(s);
        r.ledLine2 = valueText(s, row);
        s.P_sLED_Line1 = r.ledLine1;
        s.P_sLED_Line2 = r.ledLine2;
        r.commands = BuildParamCommands(def, InputTargetOf(s, channel), channel, row);
        SendCommands(s.P_tCmd_Queue, r.commands);
        return r;
    };
    return job;
}

std::function<ParamId(const S &)> Fixed(ParamId id)
{
    return [id](const S &) { return id; };
}

std::function<ParamId(const S &)> ByEffect(ParamId echo, ParamId reverb)
{
    return [echo, reverb](const S &s) { return Reverb(s) ? reverb : echo; };
}

std::function<QString(const S &)> Unit(const QString &unit)
{
    return [unit](const S &) { return unit; };
}

std::function<int(const S &)> Channel(int channel)
{
    return [channel](const S &) { return channel; };
}

int InputChannel(const S &s)
{
    return s.P_eMain_Mode == MainMode::Music ? kMusicChannel : SelectedMic(s);
}

// ---- Output knobs --------------------------------------------------------------

enum class OutUnit { Db, Ms, Angle };

// One knob of the selected output: the record field it shows and sends,
// and its line 2.
struct OutKnob
{
    KnobId id;
    RecordId record;
    const char *leftLabel; // line 2 on MAIN and SURROUND ("MIC LEFT : ")
    const char *monoLabel; // line 2 elsewhere ("MIC : ")
    OutUnit unit;
    int startRow;
};

const OutKnob kOutKnobs[] = {
    {KnobId::OutVolume, RecordId::OutVolume, "VOLUME : ", "VOLUME : ", OutUnit::Db, kVolRowZeroDb},
    {KnobId::OutMic, RecordId::OutMicL, "MIC LEFT : ", "MIC : ", OutUnit::Db, kVolRowZeroDb},
    {KnobId::OutMicR, RecordId::OutMicR, "MIC RIGHT : ", "MIC RIGHT : ", OutUnit::Db, kVolRowZeroDb},
    {KnobId::OutMusic, RecordId::OutMusicL, "MUSIC LEFT : ", "MUSIC : ", OutUnit::Db, kVolRowZeroDb},
    {KnobId::OutMusicR, RecordId::OutMusicR, "MUSIC RIGHT : ", "MUSIC RIGHT : ", OutUnit::Db, kVolRowZeroDb},
    {KnobId::OutEffect, RecordId::OutFxL, "EFFECT LEFT : ", "EFFECT : ", OutUnit::Db, kVolRowZeroDb},
    {KnobId::OutEffectR, RecordId::OutFxR, "EFFECT RIGHT : ", "EFFECT RIGHT : ", OutUnit::Db, kVolRowZeroDb},
    {KnobId::OutDelay, RecordId::OutDelayL, "DELAY TIME LEFT : ", "DELAY TIME : ", OutUnit::Ms, 0},
    {KnobId::OutDelayR, RecordId::OutDelayR, "DELAY TIME RIGHT : ", "DELAY TIME RIGHT : ", OutUnit::Ms, 0},
    {KnobId::OutPhase, RecordId::OutPhase, "PHASE : ", "PHASE : ", OutUnit::Angle, 0},
};

const OutKnob &OutKnobOf(KnobId id)
{
    return *std::find_if(std::begin(kOutKnobs), std::end(kOutKnobs), [id](const OutKnob &k) { return k.id == id; });
}

QString OutValue(const OutKnob &k, int row)
{
    switch (k.unit) {
    case OutUnit::Ms:
        return QString::number(double(Scales::OutDelay().Num(row)), 'f', 1) + QStringLiteral("ms");
    case OutUnit::Angle:
        return RowText(ScaleId::Phase, row) + QStringLiteral("Angle");
    case OutUnit::Db:
        break;
    }
    return QString::number(double(Scales::Vol().Num(row)), 'f', 0) + QStringLiteral("dB");
}

KnobJob OutJob(const OutKnob &k)
{
    KnobJob job;
    const RecordDef &field = Record(k.record);
    job.row = [&field](const S &s) { return field.get(s, SelectedOut(s), 0); };
    job.startRow = [&k](const S &) { return k.startRow; };
    job.title = [](const S &s) { return OutputName(SelectedOut(s)) + QStringLiteral(" OUT"); };
    job.valueText = [&k](const S &s, int row) {
        return QString::fromLatin1(HasRightKnobs(SelectedOut(s)) ? k.leftLabel : k.monoLabel) + OutValue(k, row);
    };
    if (k.id == KnobId::OutVolume) {
        job.limit = [](const S &s) -> std::optional<int> {
            // CENTER, SUBWOOFER and SURROUND have volume limits 3, 4 and 5.
            const int out = SelectedOut(s);
            if (out < OutCenter || out > OutSurround)
                return std::nullopt;
            return VolumeLimitValue(s.VolLimitMax[out + 1]);
        };
    }
    const auto title = job.title;
    const auto valueText = job.valueText;
    job.apply = [&field, title, valueText](S &s, int row, const void *origin) {
        ParamEditResult r;
        const int out = SelectedOut(s);
        if (!Scale_Of(RecordScale(field, out)).Valid_Row(row) || field.get(s, out, 0) == row)
            return r;
        field.set(s, out, 0, row);
        s.Observers.Notify(int(StoreItem::Outputs), out, origin);
        r.changed = true;
        r.ledLine1 = title(s);
        r.ledLine2 = valueText(s, row);
        s.P_sLED_Line1 = r.ledLine1;
        s.P_sLED_Line2 = r.ledLine2;
        r.commands = BuildRecordCommands(field, s, InputTarget::Music(), out, 0);
        SendCommands(s.P_tCmd_Queue, r.commands);
        return r;
    };
    return job;
}

// ---- Echo tap pan --------------------------------------------------------------

const char *const kTapNames[] = {"1st", "2nd", "3rd", "4th"};

QString TapTitle(const S &s, const char *what)
{
    return QStringLiteral("ECHO TAP(%1) %2")
        .arg(QLatin1StringView(kTapNames[SelectedTap(s) - 1]), QLatin1StringView(what));
}

KnobJob TapPanJob()
{
    KnobJob job;
    job.row = [](const S &s) { return s.EchoTapPan[SelectedTap(s)]; };
    // The taps of a fresh device alternate hard left and hard right.
    job.startRow = [](const S &s) { return SelectedTap(s) % 2 == 1 ? 0 : 100; };
    job.title = [](const S &s) { return TapTitle(s, "PAN"); };
    job.valueText = [](const S &, int row) { return QStringLiteral("L:%1% - R:%2%").arg(100 - row).arg(row); };
    const auto title = job.title;
    const auto valueText = job.valueText;
    // The pan sends on every call: its two levels are the tap's whole
    // state on the device, and a repeat costs nothing.
    job.apply = [title, valueText](S &s, int row, const void *origin) {
        ParamEditResult r;
        if (!Scales::Pct().Valid_Row(row))
            return r;
        const int tap = SelectedTap(s);
        if (s.EchoTapPan[tap] != row) {
            s.EchoTapPan[tap] = row;
            s.Observers.Notify(int(StoreItem::EchoTapPans), tap, origin);
        }
        r.changed = true;
        r.ledLine1 = title(s);
        r.ledLine2 = valueText(s, row);
        s.P_sLED_Line1 = r.ledLine1;
        s.P_sLED_Line2 = r.ledLine2;
        r.commands = BuildEchoTapPanRow(tap, row);
        SendCommands(s.P_tCmd_Queue, r.commands);
        return r;
    };
    return job;
}

KnobJob MasterJob(ParamId id)
{
    KnobJob job = TableJob({Fixed(id), Channel(0), {}, {}, {}, {}});
    const int slot = VolumeLimitSlot(id);
    if (slot >= 0)
        job.limit = [slot](const S &s) { return VolumeLimitValue(s.VolLimitMax[slot]); };
    return job;
}

const char *const kKnobNames[] = {
    "NB_UNT_FBC",   "NB_UNT_EFT", "NB_UNT_MIC",   "NB_UNT_MSC",   "NB_MIC_INP", "NB_MIC_GAT",   "NB_MSC_GAT",
    "NB_EFT_LVL",   "NB_EFT_DLY", "NB_EFT_FDB",   "NB_EFT_HDP",   "NB_EFT_LDP", "NB_EFT_PHS",   "NB_EFT_TIM",
    "NB_EFT_PAN",   "NB_OUT_VOL", "NB_OUT_MIC",   "NB_OUT_MIC_R", "NB_OUT_MSC", "NB_OUT_MSC_R", "NB_OUT_EFT",
    "NB_OUT_EFT_R", "NB_OUT_DLY", "NB_OUT_DLY_R", "NB_OUT_PHA",
};
static_assert(std::size(kKnobNames) == std::size_t(KnobId::Count));

} // namespace

bool StoreInputRow(S &s, ParamId id, int channel, int row, const void *origin)
{
    // The selected channel first: a compare with it decides "changed".
    bool changed = SetParam(s, id, channel, row, origin);
    if (channel != kMusicChannel && s.P_bMIC_ALL_Mode_Yn) {
        for (int mic = 1; mic <= kMicCount; ++mic)
            changed = SetParam(s, id, mic, row, origin) || changed;
    }
    return changed;
}

QString KnobName(KnobId id)
{
    return QString::fromLatin1(kKnobNames[std::size_t(id)]);
}

QString OutputName(int outSel)
{
    static const char *const names[] = {"MAIN", "CENTER", "SUBWOOFER", "SURROUND", "RECORD"};
    return QString::fromLatin1(names[qBound(1, outSel, kOutputCount) - 1]);
}

bool HasRightKnobs(int outSel)
{
    return outSel == OutMain || outSel == OutSurround;
}

KnobJob JobOf(KnobId id)
{
    const auto pct = Unit(QStringLiteral("%"));
    switch (id) {
    case KnobId::Fbc:
        return TableJob({Fixed(ParamId::Fbc), Channel(0), {}, {}, {}, {}});
    case KnobId::EffectVolume:
        return MasterJob(ParamId::EffectVolume);
    case KnobId::MicVolume:
        return MasterJob(ParamId::MicVolume);
    case KnobId::MusicVolume:
        return MasterJob(ParamId::MusicVolume);
    case KnobId::Input:
        // On the microphone page the gain goes out on every call, so a
        // notch always reaches every microphone the mode names.
        return TableJob({Fixed(ParamId::InputGain),
                         InputChannel,
                         [](const S &s) {
                             return InputTitle(s, InputChannel(s) == kMusicChannel, QStringLiteral("MUSIC INPUT"),
                                               QStringLiteral(" : INPUT"));
                         },
                         Unit(QStringLiteral("dB")),
                         [](const S &s) { return InputChannel(s) != kMusicChannel; },
                         {}});
    case KnobId::MicGate:
        return TableJob({Fixed(ParamId::InputGate),
                         SelectedMic,
                         [](const S &s) { return InputTitle(s, false, {}, QStringLiteral(" : NOISE GATE")); },
                         Unit(QStringLiteral("dB")),
                         {},
                         {}});
    case KnobId::MusicGate:
        return TableJob({Fixed(ParamId::InputGate),
                         Channel(kMusicChannel),
                         [](const S &) { return QStringLiteral("MUSIC : NOISE GATE"); },
                         Unit(QStringLiteral("dB")),
                         {},
                         {}});
    case KnobId::EffectLevel:
        return TableJob({ByEffect(ParamId::EchoLevel, ParamId::ReverbLevel), Channel(0), {}, pct, {}, {}});
    case KnobId::EffectDelay: {
        KnobJob job = TableJob({ByEffect(ParamId::EchoDelay, ParamId::ReverbPreDelay),
                                Channel(0),
                                {},
                                Unit(QStringLiteral("ms")),
                                {},
                                {}});
        job.positions = [](const S &s) { return Reverb(s) ? 51 : 93; };
        return job;
    }
    case KnobId::EffectFeedback: {
        KnobJob job = TableJob({ByEffect(ParamId::EchoFeedback, ParamId::ReverbTime),
                                Channel(0),
                                {},
                                [](const S &s) { return Reverb(s) ? QStringLiteral("s") : QStringLiteral("%"); },
                                {},
                                {}});
        job.positions = [](const S &s) { return Reverb(s) ? 61 : 101; };
        return job;
    }
    case KnobId::EffectHighDamp:
        return TableJob({ByEffect(ParamId::EchoHighDamp, ParamId::ReverbHighDamp), Channel(0), {}, pct, {}, {}});
    case KnobId::EffectLowDamp:
        return TableJob({Fixed(ParamId::EchoLowDamp), Channel(0), {}, pct, {}, Reverb});
    case KnobId::EffectPhase:
        return TableJob({ByEffect(ParamId::EchoPhase, ParamId::ReverbPhase),
                         Channel(0),
                         {},
                         Unit(QStringLiteral("Angle")),
                         {},
                         {}});
    case KnobId::TapTime:
        return TableJob({Fixed(ParamId::EchoTapTime),
                         SelectedTap,
                         [](const S &s) { return TapTitle(s, "TIME"); },
                         Unit(QStringLiteral("ms")),
                         {},
                         {}});
    case KnobId::TapPan:
        return TapPanJob();
    case KnobId::OutVolume:
    case KnobId::OutMic:
    case KnobId::OutMicR:
    case KnobId::OutMusic:
    case KnobId::OutMusicR:
    case KnobId::OutEffect:
    case KnobId::OutEffectR:
    case KnobId::OutDelay:
    case KnobId::OutDelayR:
    case KnobId::OutPhase:
        return OutJob(OutKnobOf(id));
    case KnobId::Count:
        break;
    }
    return {};
}

} // namespace zel
