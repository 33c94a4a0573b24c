#include "sections/knobjobs.h"

#include "controls/knobmath.h"
#include "sections/fieldedit.h"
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

} // namespace

KnobJob FieldJob(FieldOf field, std::function<bool(const S &)> alwaysSends, std::function<bool(const S &)> inactive)
{
    KnobJob job;
    job.row = [field](const S &s) { return FieldValue(s, field(s)); };
    job.startRow = [field](const S &s) {
        const FieldRef f = field(s);
        return f.IsParam() ? StartRow(f.Param(), f.channel) : 0;
    };
    job.title = [field](const S &s) { return FieldLedTitle(s, field(s)); };
    job.valueText = [field](const S &s, int row) { return FieldLedValue(s, field(s), row); };
    // A volume limit (the masters; CENTER, SUBWOOFER and SURROUND) stops a
    // drag or a notch where it would be refused.
    job.limit = [field](const S &s) -> std::optional<int> {
        const FieldRef f = field(s);
        const int top = FieldTopRow(s, f);
        if (top == FieldRows(f) - 1)
            return std::nullopt;
        return top + 1;
    };
    job.apply = [field, alwaysSends, inactive](S &s, int row, const void *origin) {
        ParamEditResult r;
        if (inactive && inactive(s))
            return r;
        const bool always = alwaysSends && alwaysSends(s);
        const FieldEdit edit = SetField(s, field(s), row, origin, always ? FieldSend::Always : FieldSend::WhenChanged);
        r.changed = edit.changed;
        r.ledLine1 = edit.ledLine1;
        r.ledLine2 = edit.ledLine2;
        r.commands = edit.commands;
        return r;
    };
    return job;
}

namespace {

// A knob of the parameter table.
KnobJob TableJob(std::function<ParamId(const S &)> param, std::function<int(const S &)> channel,
                 std::function<bool(const S &)> alwaysSends = {}, std::function<bool(const S &)> inactive = {})
{
    return FieldJob([param, channel](const S &s) { return FieldRef::Of(param(s), channel(s)); }, std::move(alwaysSends),
                    std::move(inactive));
}

std::function<ParamId(const S &)> Fixed(ParamId id)
{
    return [id](const S &) { return id; };
}

std::function<ParamId(const S &)> ByEffect(ParamId echo, ParamId reverb)
{
    return [echo, reverb](const S &s) { return Reverb(s) ? reverb : echo; };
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

// One knob of the selected output: the record field it shows and sends.
struct OutKnob
{
    KnobId id;
    RecordId record;
    int startRow;
};

const OutKnob kOutKnobs[] = {
    {KnobId::OutVolume, RecordId::OutVolume, kVolRowZeroDb},
    {KnobId::OutMic, RecordId::OutMicL, kVolRowZeroDb},
    {KnobId::OutMicR, RecordId::OutMicR, kVolRowZeroDb},
    {KnobId::OutMusic, RecordId::OutMusicL, kVolRowZeroDb},
    {KnobId::OutMusicR, RecordId::OutMusicR, kVolRowZeroDb},
    {KnobId::OutEffect, RecordId::OutFxL, kVolRowZeroDb},
    {KnobId::OutEffectR, RecordId::OutFxR, kVolRowZeroDb},
    {KnobId::OutDelay, RecordId::OutDelayL, 0},
    {KnobId::OutDelayR, RecordId::OutDelayR, 0},
    {KnobId::OutPhase, RecordId::OutPhase, 0},
};

const OutKnob &OutKnobOf(KnobId id)
{
    return *std::find_if(std::begin(kOutKnobs), std::end(kOutKnobs), [id](const OutKnob &k) { return k.id == id; });
}

KnobJob OutJob(const OutKnob &k)
{
    const RecordId record = k.record;
    const FieldOf field = [record](const S &s) { return FieldRef::Of(record, SelectedOut(s)); };
    KnobJob job = FieldJob(field);
    job.startRow = [&k](const S &) { return k.startRow; };
    return job;
}

// ---- Echo tap pan --------------------------------------------------------------

KnobJob TapPanJob()
{
    // The pan sends on every call: its two levels are the tap's whole
    // state on the device, and a repeat costs nothing.
    KnobJob job = FieldJob([](const S &s) { return FieldRef::Of(RecordId::EchoTapPan, SelectedTap(s)); },
                           [](const S &) { return true; });
    // The taps of a fresh device alternate hard left and hard right.
    job.startRow = [](const S &s) { return SelectedTap(s) % 2 == 1 ? 0 : 100; };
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
    switch (id) {
    case KnobId::Fbc:
        return TableJob(Fixed(ParamId::Fbc), Channel(0));
    case KnobId::EffectVolume:
        return TableJob(Fixed(ParamId::EffectVolume), Channel(0));
    case KnobId::MicVolume:
        return TableJob(Fixed(ParamId::MicVolume), Channel(0));
    case KnobId::MusicVolume:
        return TableJob(Fixed(ParamId::MusicVolume), Channel(0));
    case KnobId::Input:
        // On the microphone page the gain goes out on every call, so a
        // notch always reaches every microphone the mode names.
        return TableJob(Fixed(ParamId::InputGain), InputChannel,
                        [](const S &s) { return InputChannel(s) != kMusicChannel; });
    case KnobId::MicGate:
        return TableJob(Fixed(ParamId::InputGate), SelectedMic);
    case KnobId::MusicGate:
        return TableJob(Fixed(ParamId::InputGate), Channel(kMusicChannel));
    case KnobId::EffectLevel:
        return TableJob(ByEffect(ParamId::EchoLevel, ParamId::ReverbLevel), Channel(0));
    case KnobId::EffectDelay: {
        KnobJob job = TableJob(ByEffect(ParamId::EchoDelay, ParamId::ReverbPreDelay), Channel(0));
        job.positions = [](const S &s) { return Reverb(s) ? 51 : 93; };
        return job;
    }
    case KnobId::EffectFeedback: {
        KnobJob job = TableJob(ByEffect(ParamId::EchoFeedback, ParamId::ReverbTime), Channel(0));
        job.positions = [](const S &s) { return Reverb(s) ? 61 : 101; };
        return job;
    }
    case KnobId::EffectHighDamp:
        return TableJob(ByEffect(ParamId::EchoHighDamp, ParamId::ReverbHighDamp), Channel(0));
    case KnobId::EffectLowDamp:
        return TableJob(Fixed(ParamId::EchoLowDamp), Channel(0), {}, Reverb);
    case KnobId::EffectPhase:
        return TableJob(ByEffect(ParamId::EchoPhase, ParamId::ReverbPhase), Channel(0));
    case KnobId::TapTime:
        return TableJob(Fixed(ParamId::EchoTapTime), SelectedTap);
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
