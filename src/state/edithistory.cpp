#include "state/edithistory.h"

#include "controls/commandsender.h"
#include "controls/registermap_rows.h"
#include "state/paramedit.h"
#include "state/paramtable.h"
#include "state/store.h"

namespace zel {

namespace {

// The undo history keeps this many steps; older ones fall off.
constexpr std::size_t kMaxSteps = 200;

// Writes a snapshot's items into a store (the reverse of TakeSnapshot).
void Put(ParameterStore &s, const EditSnapshot &e)
{
    s.InChannel = e.inChannel;
    s.MicPeqBand = e.micPeq;
    s.MicGeqBand = e.micGeq;
    s.MusicPeqBand = e.musicPeq;
    s.MusicGeqBand = e.musicGeq;
    s.OutChannel = e.outChannel;
    s.MicVolume = e.micVolume;
    s.MusicVolume = e.musicVolume;
    s.EffectVolume = e.effectVolume;
    s.FbcRow = e.fbcRow;
    s.MusicKey = e.musicKey;
    s.Echo = e.echo;
    s.Reverb = e.reverb;
    s.EchoLDamp = e.echoLDamp;
    s.EchoPreLowPass = e.echoPreLowPass;
    s.EchoRevSend = e.echoRevSend;
    s.FxBalance = e.fxBalance;
    s.EchoTapTime = e.echoTapTime;
    s.EchoTapPan = e.echoTapPan;
    s.P_iEffect_Type_Echo_Sel = e.echoType;
    s.P_iEffect_Type_Revb_Sel = e.reverbType;
}

InputTarget TargetOf(int channel, bool allMode)
{
    return channel == kMusicChannel ? InputTarget::Music() : InputTarget::Microphones(allMode, channel);
}

QString BandName(int channel, bool graphic, int band)
{
    const QString input = channel == kMusicChannel ? QStringLiteral("MUSIC") : QStringLiteral("MIC%1").arg(channel);
    return QStringLiteral("%1 %2 BAND %3")
        .arg(input, graphic ? QStringLiteral("GEQ") : QStringLiteral("PEQ"))
        .arg(band + 1, 2, 10, QChar(u'0'));
}

bool SameRows(const TEQ_BAND &a, const TEQ_BAND &b)
{
    return a.GainIdx == b.GainIdx && a.FreqIdx == b.FreqIdx && a.QIdx == b.QIdx;
}

// What one restore collects: the commands in sending order, the store
// items to tell, and the first change for the LED.
struct Restore
{
    CommandList commands;
    QString led1;
    QString led2;
    bool eqBands = false;
    bool outputs = false;
    bool effects = false;

    void Led(const QString &line1, const QString &line2)
    {
        if (led1.isEmpty()) {
            led1 = line1;
            led2 = line2;
        }
    }
};

void RestoreEffectTypes(Restore &r, const EditSnapshot &to, const EditSnapshot &from)
{
    // The type first: an echo type brings its tap defaults, which the taps
    // below then set back to the earlier values.
    if (to.echoType != from.echoType) {
        r.commands += BuildEchoType(to.echoType);
        r.effects = true;
        r.Led(QStringLiteral("ECHO TYPE"), QString::number(to.echoType));
    }
    if (to.reverbType != from.reverbType) {
        r.commands += BuildEffectRow(EffectParam::ReverbType, ScaleId::RevType, to.reverbType - 1);
        r.effects = true;
        r.Led(QStringLiteral("REVERB TYPE"), QString::number(to.reverbType));
    }
}

void RestoreParams(Restore &r, ParameterStore &store, const ParameterStore &toStore, const ParameterStore &fromStore,
                   bool allMode, bool echoTypeChanged, const void *origin)
{
    for (const ParamDef &def : ParamTable()) {
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
            const int value = def.get(toStore, ch);
            const bool tapDefaultsSent = echoTypeChanged && def.id == ParamId::EchoTapTime;
            if (value == def.get(fromStore, ch) && !tapDefaultsSent)
                continue;
            def.set(store, ch, value);
            store.Observers.Notify(int(def.id), ch, origin);
            r.commands += BuildParamCommands(def, TargetOf(ch, allMode), ch, value);
            r.Led(def.ledTitle ? QString::fromUtf16(def.ledTitle) : QString::fromUtf16(def.name),
                  ParamValueText(def, value));
        }
    }
}

void RestoreTapPans(Restore &r, const EditSnapshot &to, const EditSnapshot &from, bool echoTypeChanged)
{
    for (int tap = 1; tap <= kEchoTapCount; ++tap) {
        if (to.echoTapPan[tap] == from.echoTapPan[tap] && !echoTypeChanged)
            continue;
        r.commands += BuildEchoTapPanRow(tap, to.echoTapPan[tap]);
        r.effects = true;
        r.Led(QStringLiteral("ECHO TAP %1 PAN").arg(tap), QString::number(to.echoTapPan[tap]));
    }
}

void RestoreBandTable(Restore &r, const EqBandTable &to, const EqBandTable &from, int channel, bool graphic,
                      bool allMode)
{
    for (int j = 0; j < kEqBandCount; ++j) {
        if (to[j] == from[j])
            continue;
        r.eqBands = true; // the ball or fader moved even where the rows did not
        if (SameRows(to[j], from[j]))
            continue;
        r.commands += BuildInputEqBandRows(TargetOf(channel, allMode), graphic ? EqMode::Graphic : EqMode::Parametric,
                                           j, to[j].GainIdx, to[j].FreqIdx, to[j].QIdx);
        r.Led(BandName(channel, graphic, j),
              QString::number(double(Scales::EqGain().Num(to[j].GainIdx)), 'f', 1) + QStringLiteral(" dB"));
    }
}

void RestoreInputBands(Restore &r, const EditSnapshot &to, const EditSnapshot &from, bool allMode)
{
    RestoreBandTable(r, to.musicPeq, from.musicPeq, kMusicChannel, false, allMode);
    RestoreBandTable(r, to.musicGeq, from.musicGeq, kMusicChannel, true, allMode);
    for (int mic = 1; mic <= kMicCount; ++mic) {
        RestoreBandTable(r, to.micPeq[mic], from.micPeq[mic], mic, false, allMode);
        RestoreBandTable(r, to.micGeq[mic], from.micGeq[mic], mic, true, allMode);
    }
}

// The output fields the parameter table does not cover (its limiter and
// bypass rows are restored with the other parameters).
void RestoreOutput(Restore &r, const TOUT_CHANNEL &to, const TOUT_CHANNEL &from, int out)
{
    if (to == from)
        return;
    r.outputs = true;
    const auto changed = [&](std::int32_t TOUT_CHANNEL::*field) { return to.*field != from.*field; };
    if (changed(&TOUT_CHANNEL::Volume))
        r.commands += BuildOutputVolumeRow(out, to.Volume);
    struct Level
    {
        std::int32_t TOUT_CHANNEL::*field;
        OutLevelKnob knob;
    };
    static constexpr Level kLevels[] = {
        {&TOUT_CHANNEL::MicL, OutLevelKnob::Mic},     {&TOUT_CHANNEL::MicR, OutLevelKnob::MicR},
        {&TOUT_CHANNEL::MusicL, OutLevelKnob::Music}, {&TOUT_CHANNEL::MusicR, OutLevelKnob::MusicR},
        {&TOUT_CHANNEL::FxL, OutLevelKnob::Fx},       {&TOUT_CHANNEL::FxR, OutLevelKnob::FxR},
        {&TOUT_CHANNEL::DelayL, OutLevelKnob::Delay}, {&TOUT_CHANNEL::DelayR, OutLevelKnob::DelayR},
    };
    for (const Level &level : kLevels) {
        if (changed(level.field))
            r.commands += BuildOutputLevelRow(level.knob, out, to.*level.field);
    }
    if (changed(&TOUT_CHANNEL::Phase))
        r.commands += BuildOutputRow(OutChannelParam::Phase, out, ScaleId::Phase, to.Phase);
    for (std::size_t b = 0; b < to.Band.size(); ++b) {
        const TEQ_BAND &t = to.Band[b];
        const TEQ_BAND &f = from.Band[b];
        if (t.GainIdx != f.GainIdx)
            r.commands += BuildOutputBandRow(OutBandParam::Gain, out, int(b), t.GainIdx);
        if (t.FreqIdx != f.FreqIdx)
            r.commands += BuildOutputBandRow(OutBandParam::Freq, out, int(b), t.FreqIdx);
        if (t.QIdx != f.QIdx)
            r.commands += BuildOutputBandRow(OutBandParam::Q, out, int(b), t.QIdx);
    }
    if (changed(&TOUT_CHANNEL::LpfType))
        r.commands += BuildOutputFilterSlope(OutFilterParam::LpfSlope, out, to.LpfType);
    if (to.Lpf.FreqIdx != from.Lpf.FreqIdx)
        r.commands += BuildOutputFilterRow(OutFilterParam::LpfFreq, out, to.Lpf.FreqIdx);
    if (changed(&TOUT_CHANNEL::HpfType))
        r.commands += BuildOutputFilterSlope(OutFilterParam::HpfSlope, out, to.HpfType);
    if (to.Hpf.FreqIdx != from.Hpf.FreqIdx)
        r.commands += BuildOutputFilterRow(OutFilterParam::HpfFreq, out, to.Hpf.FreqIdx);
}

} // namespace

EditSnapshot TakeSnapshot(const ParameterStore &s)
{
    EditSnapshot e;
    e.inChannel = s.InChannel;
    e.micPeq = s.MicPeqBand;
    e.micGeq = s.MicGeqBand;
    e.musicPeq = s.MusicPeqBand;
    e.musicGeq = s.MusicGeqBand;
    e.outChannel = s.OutChannel;
    e.micVolume = s.MicVolume;
    e.musicVolume = s.MusicVolume;
    e.effectVolume = s.EffectVolume;
    e.fbcRow = s.FbcRow;
    e.musicKey = s.MusicKey;
    e.echo = s.Echo;
    e.reverb = s.Reverb;
    e.echoLDamp = s.EchoLDamp;
    e.echoPreLowPass = s.EchoPreLowPass;
    e.echoRevSend = s.EchoRevSend;
    e.fxBalance = s.FxBalance;
    e.echoTapTime = s.EchoTapTime;
    e.echoTapPan = s.EchoTapPan;
    e.echoType = s.P_iEffect_Type_Echo_Sel;
    e.reverbType = s.P_iEffect_Type_Revb_Sel;
    return e;
}

EditHistory::EditHistory(ParameterStore &store)
    : m_store(store)
    , m_seenLoads(store.StateLoads)
    , m_seenOnline(store.Link.P_bUSB_OpenYn.load())
{ }

void EditHistory::Sync()
{
    const bool online = m_store.Link.P_bUSB_OpenYn.load();
    if (m_store.StateLoads != m_seenLoads || online != m_seenOnline) {
        m_seenLoads = m_store.StateLoads;
        m_seenOnline = online;
        m_undo.clear();
        m_redo.clear();
    }
}

void EditHistory::Begin()
{
    CloseWheel();
    if (m_depth++ > 0)
        return;
    Sync();
    m_open = !m_store.StateLoading;
    m_begin = TakeSnapshot(m_store);
    m_beginAllMode = m_store.P_bMIC_ALL_Mode_Yn;
    m_beginLoads = m_store.StateLoads;
}

void EditHistory::End()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    const bool keep = m_open && !m_store.StateLoading && m_store.StateLoads == m_beginLoads;
    m_open = false;
    Sync();
    if (!keep)
        return;
    Step step {m_begin, TakeSnapshot(m_store), m_beginAllMode};
    if (step.after == step.before)
        return;
    m_undo.push_back(std::move(step));
    if (m_undo.size() > kMaxSteps)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

void EditHistory::WheelNotch(const void *control, qint64 nowMs)
{
    if (!control)
        control = this; // a burst needs something to belong to
    const bool joins = m_wheelControl != nullptr && m_wheelControl == control && nowMs - m_lastNotchMs <= kWheelBurstMs;
    m_lastNotchMs = nowMs;
    if (joins)
        return;
    CloseWheel();
    Begin();
    m_wheelControl = control;
}

void EditHistory::CloseWheel()
{
    if (!m_wheelControl)
        return;
    m_wheelControl = nullptr;
    End();
}

bool EditHistory::CanUndo()
{
    CloseWheel();
    Sync();
    return !m_undo.empty();
}

bool EditHistory::CanRedo()
{
    CloseWheel();
    Sync();
    return !m_redo.empty();
}

void EditHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

EditRestore EditHistory::Undo()
{
    if (!CanUndo() || m_depth > 0)
        return {};
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    EditRestore r = Apply(step, step.before, step.after, true);
    m_redo.push_back(std::move(step));
    return r;
}

EditRestore EditHistory::Redo()
{
    if (!CanRedo() || m_depth > 0)
        return {};
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    EditRestore r = Apply(step, step.after, step.before, false);
    m_undo.push_back(std::move(step));
    return r;
}

EditRestore EditHistory::Apply(const Step &step, const EditSnapshot &to, const EditSnapshot &from, bool undo)
{
    // The table's accessors read a store: the two ends of the step are put
    // into scratch stores to be compared parameter by parameter.
    ParameterStore toStore;
    ParameterStore fromStore;
    Put(toStore, to);
    Put(fromStore, from);

    Restore r;
    const bool echoTypeChanged = to.echoType != from.echoType;
    RestoreEffectTypes(r, to, from);
    RestoreParams(r, m_store, toStore, fromStore, step.allMode, echoTypeChanged, this);
    RestoreTapPans(r, to, from, echoTypeChanged);
    RestoreInputBands(r, to, from, step.allMode);
    for (int out = 1; out <= kOutputCount; ++out)
        RestoreOutput(r, to.outChannel[out], from.outChannel[out], out);

    // Every record as it was, ball and fader positions included.
    Put(m_store, to);
    if (r.effects)
        m_store.Observers.Notify(StoreItem::EffectTypes, this);
    if (r.eqBands)
        m_store.Observers.Notify(StoreItem::EqBands, this);
    if (r.outputs)
        m_store.Observers.Notify(StoreItem::Outputs, this);

    EditRestore result;
    result.done = true;
    result.ledLine1 = r.led1.isEmpty() ? (undo ? QStringLiteral("UNDO") : QStringLiteral("REDO")) : r.led1;
    result.ledLine2 = r.led2;
    result.commands = r.commands;
    m_store.P_sLED_Line1 = result.ledLine1;
    m_store.P_sLED_Line2 = result.ledLine2;
    SendCommands(m_store.P_tCmd_Queue, result.commands);
    return result;
}

} // namespace zel
