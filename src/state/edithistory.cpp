#include "state/edithistory.h"

#include "controls/commandsender.h"
#include "state/paramtable.h"
#include "state/recordtable.h"
#include "state/store.h"

#include <utility>

namespace zel {

namespace {

// The undo history keeps this many steps; older ones fall off.
constexpr std::size_t kMaxSteps = 200;

// Hands `visit` the getter and setter of every value of both tables over
// all its copies, in table order: the layout of a snapshot's values.
template<typename Visit>
void ForEachValue(Visit &&visit)
{
    for (const ParamDef &def : ParamTable()) {
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch)
            visit([&def, ch](const ParameterStore &s) { return def.get(s, ch); },
                  [&def, ch](ParameterStore &s, int v) { def.set(s, ch, v); });
    }
    for (const RecordDef &def : RecordTable()) {
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
            for (int i = 0; i < IndexCount(def.scope); ++i)
                visit([&def, ch, i](const ParameterStore &s) { return def.get(s, ch, i); },
                      [&def, ch, i](ParameterStore &s, int v) { def.set(s, ch, i, v); });
        }
    }
}

InputTarget TargetOf(int channel, bool allMode)
{
    return channel == kMusicChannel ? InputTarget::Music() : InputTarget::Microphones(allMode, channel);
}

// What one restore collects: the commands in sending order, the store
// items to tell, and the first change for the LED.
struct Restore
{
    CommandList commands;
    QString led1;
    QString led2;
    bool effects = false;

    void Led(const QString &line1, const QString &line2)
    {
        if (led1.isEmpty()) {
            led1 = line1;
            led2 = line2;
        }
    }
};

// The record scopes in the order a restore sends them, those of one line
// channel by channel together (output 1's sends, bands and filters before
// output 2's; the first scope of a line has every channel of the others).
// The scalar parameters go out after the effect types, whose tap defaults
// the taps then set back.
constexpr RecordScope kTypes[] = {RecordScope::EffectType};
constexpr RecordScope kTaps[] = {RecordScope::EchoTap};
constexpr RecordScope kInputBands[] = {RecordScope::InputPeqBand, RecordScope::InputGeqBand};
constexpr RecordScope kOutputs[] = {RecordScope::Output, RecordScope::OutputBand, RecordScope::OutputFilter};

// Sends the changed copies of one channel's fields of `scope`, index by
// index; a band's fields go out as one command of the whole band. With
// `resendAll` every copy goes out, changed or not.
void RestoreRecords(Restore &r, const ParameterStore &to, const ParameterStore &from, RecordScope scope, int channel,
                    bool allMode, bool resendAll)
{
    if (channel < FirstChannel(scope) || channel > LastChannel(scope))
        return;
    for (int i = 0; i < IndexCount(scope); ++i) {
        bool bandSent = false;
        for (const RecordDef &def : RecordTable()) {
            if (def.scope != scope)
                continue;
            if (!resendAll && def.get(to, channel, i) == def.get(from, channel, i))
                continue;
            if (def.send == RecordSend::InputBand) {
                if (bandSent)
                    continue;
                bandSent = true;
            }
            r.commands += BuildRecordCommands(def, to, TargetOf(channel, allMode), channel, i);
            r.effects = r.effects || scope == RecordScope::EffectType || scope == RecordScope::EchoTap;
            const QString title = RecordLedTitle(def, channel, i);
            if (!title.isEmpty())
                r.Led(title, RecordLedText(def, to, channel, i));
        }
    }
}

void RestoreScopes(Restore &r, const ParameterStore &to, const ParameterStore &from,
                   std::span<const RecordScope> scopes, bool allMode, bool resendAll = false)
{
    const RecordScope first = scopes.front();
    for (int ch = FirstChannel(first); ch <= LastChannel(first); ++ch) {
        for (RecordScope scope : scopes)
            RestoreRecords(r, to, from, scope, ch, allMode, resendAll);
    }
}

void RestoreParams(Restore &r, ParameterStore &store, const ParameterStore &toStore, const ParameterStore &fromStore,
                   bool allMode, bool echoTypeChanged, const void *origin)
{
    for (const ParamDef &def : ParamTable()) {
        // With the microphones together one command reaches all three, and
        // the store keeps all three alike: the first of them sends.
        bool micsSent = false;
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
            const int value = def.get(toStore, ch);
            const bool tapDefaultsSent = echoTypeChanged && def.id == ParamId::EchoTapTime;
            if (value == def.get(fromStore, ch) && !tapDefaultsSent)
                continue;
            def.set(store, ch, value);
            store.Observers.Notify(int(def.id), ch, origin);
            const bool mic = def.scope == ParamScope::Input && ch != kMusicChannel;
            if (mic && allMode && std::exchange(micsSent, true))
                continue;
            r.commands += BuildParamCommands(def, TargetOf(ch, allMode), ch, value);
            r.Led(def.ledTitle ? QString::fromUtf16(def.ledTitle) : QString::fromUtf16(def.name),
                  ParamValueText(def, value));
        }
    }
}

bool EqBandsDiffer(const ParameterStore &a, const ParameterStore &b)
{
    return a.MusicPeqBand != b.MusicPeqBand || a.MusicGeqBand != b.MusicGeqBand || a.MicPeqBand != b.MicPeqBand
        || a.MicGeqBand != b.MicGeqBand;
}

} // namespace

EditSnapshot TakeSnapshot(const ParameterStore &s)
{
    EditSnapshot e;
    ForEachValue([&](auto get, auto) { e.values.push_back(get(s)); });
    for (int ch = kMusicChannel; ch <= kMicCount; ++ch) {
        e.views.peq[ch] = ch == kMusicChannel ? s.MusicPeqBand : s.MicPeqBand[ch];
        e.views.geq[ch] = ch == kMusicChannel ? s.MusicGeqBand : s.MicGeqBand[ch];
    }
    for (int out = 1; out <= kOutputCount; ++out) {
        e.views.outBands[out] = s.OutChannel[out].Band;
        e.views.outHpf[out] = s.OutChannel[out].Hpf;
        e.views.outLpf[out] = s.OutChannel[out].Lpf;
    }
    return e;
}

void PutSnapshot(ParameterStore &s, const EditSnapshot &e)
{
    // The views first: they carry the band rows too, which the values then
    // set to the same rows.
    for (int ch = kMusicChannel; ch <= kMicCount; ++ch) {
        (ch == kMusicChannel ? s.MusicPeqBand : s.MicPeqBand[ch]) = e.views.peq[ch];
        (ch == kMusicChannel ? s.MusicGeqBand : s.MicGeqBand[ch]) = e.views.geq[ch];
    }
    for (int out = 1; out <= kOutputCount; ++out) {
        s.OutChannel[out].Band = e.views.outBands[out];
        s.OutChannel[out].Hpf = e.views.outHpf[out];
        s.OutChannel[out].Lpf = e.views.outLpf[out];
    }
    std::size_t next = 0;
    ForEachValue([&](auto, auto set) {
        if (next < e.values.size())
            set(s, e.values[next]);
        ++next;
    });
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
    PutSnapshot(toStore, to);
    PutSnapshot(fromStore, from);

    Restore r;
    const RecordDef &echoType = Record(RecordId::EchoType);
    const bool echoTypeChanged = echoType.get(toStore, 0, 0) != echoType.get(fromStore, 0, 0);
    RestoreScopes(r, toStore, fromStore, kTypes, step.allMode);
    RestoreParams(r, m_store, toStore, fromStore, step.allMode, echoTypeChanged, this);
    RestoreScopes(r, toStore, fromStore, kTaps, step.allMode, echoTypeChanged);
    RestoreScopes(r, toStore, fromStore, kInputBands, step.allMode);
    RestoreScopes(r, toStore, fromStore, kOutputs, step.allMode);

    // Every record as it was, ball and fader positions included.
    const bool eqBands = EqBandsDiffer(toStore, fromStore);
    const bool outputs = toStore.OutChannel != fromStore.OutChannel;
    PutSnapshot(m_store, to);
    if (r.effects)
        m_store.Observers.Notify(StoreItem::EffectTypes, this);
    if (eqBands)
        m_store.Observers.Notify(StoreItem::EqBands, this);
    if (outputs)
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
