/*
 * Turns a request to put a field at a row into a checked store change, LED text and queued device
 * commands. SetField first asks Refusal, which tests existence, the row range, the volume-limit
 * ceiling from FieldTopRow, the mute lock on master volumes and filter crossing. StoreRow then
 * writes the row: parameters go through SetParam, and records go through their definition's
 * setter, followed by recomputing the derived numbers and notifying observers. Only after a
 * change, or when the caller forces a resend, are the LED lines written into the store and
 * commands built for the field's input target and put on the store's queue.
 */
#include "sections/fieldedit.h"

#include "controls/commandsender.h"
#include "controls/knobmath.h"
#include "eq/graphaxes.h"
#include "sections/effectsection.h"
#include "sections/eqedit.h"
#include "sections/inputswitches.h"
#include "sections/outsection.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"
#include "state/paramedit.h"
#include "state/store.h"

namespace zel {

namespace {

using S = ParameterStore;

// The volume limit slot of a field: the masters, and CENTER, SUBWOOFER and
// SURROUND's volumes (slots 3, 4 and 5).
int LimitSlot(const FieldRef &f)
{
    // A result of -1 means the field has no volume limit, and FieldTopRow then allows its last
    // row.
    if (f.IsParam())
        return VolumeLimitSlot(ParamId(f.id));
    if (RecordId(f.id) == RecordId::OutVolume && f.channel >= OutCenter && f.channel <= OutSurround)
        return f.channel + 1;
    return -1;
}

// The mute key that locks a master knob.
std::optional<MuteChannel> MuteLockOf(const FieldRef &f)
{
    // Only the three master volume parameters are locked by a mute; records and every other
    // parameter give none, so Refusal skips the mute test for them.
    if (!f.IsParam())
        return std::nullopt;
    switch (ParamId(f.id)) {
    case ParamId::MicVolume:
        return MuteChannel::Mic;
    case ParamId::MusicVolume:
        return MuteChannel::Music;
    case ParamId::EffectVolume:
        return MuteChannel::Effect;
    default:
        return std::nullopt;
    }
}

// An output's low-pass may not go below its high-pass (CENTER's not even
// onto it), nor the high-pass onto or above the low-pass.
bool FiltersWouldCross(const S &s, const FieldRef &f, int row)
{
    const RecordId id = RecordId(f.id);
    if (f.IsParam() || (id != RecordId::OutLpfFreq && id != RecordId::OutHpfFreq))
        return false;
    const bool lowPass = id == RecordId::OutLpfFreq;
    const TOUT_CHANNEL &ch = s.OutChannel[f.channel];
    // The candidate frequency comes from the row, but the other filter is compared by its stored
    // Freq, which FollowOutElement keeps current after each filter edit.
    const float freq = OutFilterFreq(f.channel, lowPass, row);
    // Example: with the high-pass at 100 Hz, a low-pass row giving 100 Hz is allowed on every
    // output but CENTER; a high-pass row giving the low-pass's own frequency is refused on all
    // outputs.
    return lowPass ? freq < ch.Hpf.Freq || (f.channel == OutCenter && freq == ch.Hpf.Freq) : freq >= ch.Lpf.Freq;
}

InputTarget TargetOf(const S &s, int channel)
{
    // Music maps to the music target; a microphone's target also carries the ALL mode flag from
    // the store.
    return channel == kMusicChannel ? InputTarget::Music() : InputTarget::Microphones(s.P_bMIC_ALL_Mode_Yn, channel);
}

QString Refusal(const S &s, const FieldRef &f, int row)
{
    // Existence is checked first because FieldRows, FieldName and FieldTopRow need a real field;
    // the plain range comes before the volume-limit ceiling. An empty string means the row is
    // accepted.
    if (!FieldExists(f))
        return QStringLiteral("no such field");
    if (row < 0 || row >= FieldRows(f))
        return QStringLiteral("%1 takes rows 0 to %2").arg(FieldName(f)).arg(FieldRows(f) - 1);
    if (row > FieldTopRow(s, f))
        return QStringLiteral("%1 is limited to row %2 by its volume limit").arg(FieldName(f)).arg(FieldTopRow(s, f));
    if (const auto mute = MuteLockOf(f); mute && Muted(s, *mute))
        return QStringLiteral("%1 is muted").arg(FieldName(f));
    if (FiltersWouldCross(s, f, row))
        return QStringLiteral("%1 would pass the other filter").arg(FieldName(f));
    // The mono outputs keep right sends the device reads out but takes no
    // command for; the row could be stored but never reach the device.
    if (!f.IsParam() && !RecordIsSent(f.Record(), f.channel))
        return QStringLiteral("%1 cannot be set on the device").arg(FieldName(f));
    return {};
}

// The numbers the graphs draw from a band's rows, and the band's ball and
// fader, follow a new row as they follow a state read.
void FollowInputBand(S &s, const FieldRef &f)
{
    // Gain, frequency and Q are all recomputed from their indices whichever of them was edited, so
    // one path serves every band field.
    const bool graphic = f.Record().scope == RecordScope::InputGeqBand;
    const bool music = f.channel == kMusicChannel;
    EqBandTable &table = graphic ? (music ? s.MusicGeqBand : s.MicGeqBand[f.channel])
                                 : (music ? s.MusicPeqBand : s.MicPeqBand[f.channel]);
    TEQ_BAND &band = table[std::size_t(f.index)];
    band.Gain = Scales::EqGain().Num(band.GainIdx);
    band.Freq = (graphic ? Scales::GeqFreq() : Scales::PeqFreq()).Num(band.FreqIdx);
    band.Q = Scales::PeqQ().Num(band.QIdx);
    band.FaderPos = BandKnobOfGain(band.GainIdx);
    EQ_Ball_Init(s, music ? u"MSC" : u"MIC", graphic ? u"GEQ" : u"PEQ");
}

void FollowOutElement(S &s, const FieldRef &f)
{
    TOUT_CHANNEL &ch = s.OutChannel[f.channel];
    switch (RecordId(f.id)) {
    case RecordId::OutLpfFreq:
        // The frequency is recomputed from the new index before the ball is placed, and
        // FiltersWouldCross compares against this stored Freq on the next filter edit.
        ch.Lpf.Freq = OutFilterFreq(f.channel, true, ch.Lpf.FreqIdx);
        PlaceOutBall(s, f.channel, kOutBallLpf, u"FADER_LPF");
        return;
    case RecordId::OutHpfFreq:
        ch.Hpf.Freq = OutFilterFreq(f.channel, false, ch.Hpf.FreqIdx);
        PlaceOutBall(s, f.channel, kOutBallHpf, u"FADER_HPF");
        return;
    case RecordId::OutBandGain:
    case RecordId::OutBandFreq:
    case RecordId::OutBandQ: {
        TEQ_BAND &band = ch.Band[std::size_t(f.index)];
        band.Gain = Scales::EqGain().Num(band.GainIdx);
        band.Freq = Scales::PeqFreq().Num(band.FreqIdx);
        band.Q = Scales::PeqQ().Num(band.QIdx);
        Out_Ball_Init(s, f.channel, false);
        return;
    }
    default:
        return;
    }
}

// Stores the row and tells the observers; whether it changed.
bool StoreRow(S &s, const FieldRef &f, int row, const void *origin)
{
    if (f.IsParam()) {
        const ParamDef &def = f.Param();
        // With the microphones together every one of them gets the command.
        if (def.scope == ParamScope::Input && f.channel != kMusicChannel && s.P_bMIC_ALL_Mode_Yn) {
            bool changed = SetParam(s, def.id, f.channel, row, origin);
            for (int mic = 1; mic <= kMicCount; ++mic)
                changed = SetParam(s, def.id, mic, row, origin) || changed;
            return changed;
        }
        return SetParam(s, def.id, f.channel, row, origin);
    }
    const RecordDef &def = f.Record();
    // An unchanged record returns here before any setter or notification, so with
    // FieldSend::Always SetField still resends without touching the store.
    if (def.get(s, f.channel, f.index) == row)
        return false;
    switch (def.scope) {
    case RecordScope::EffectType:
        // The echo type brings its taps back to their defaults, on the
        // device as here.
        if (def.id == RecordId::EchoType) {
            // The type selectors store the row themselves, so def.set is not called for effect
            // types.
            Select_Echo_Type(s, row, false);
            Reset_Tap_Store(s);
        } else {
            Select_Reverb_Type(s, row, false);
        }
        s.Observers.Notify(StoreItem::EffectTypes, origin);
        return true;
    case RecordScope::EchoTap:
        def.set(s, f.channel, f.index, row);
        s.Observers.Notify(int(StoreItem::EchoTapPans), f.channel, origin);
        return true;
    case RecordScope::InputPeqBand:
    case RecordScope::InputGeqBand:
        def.set(s, f.channel, f.index, row);
        FollowInputBand(s, f);
        s.Observers.Notify(StoreItem::EqBands, origin);
        return true;
    case RecordScope::Output:
    case RecordScope::OutputBand:
    case RecordScope::OutputFilter:
        def.set(s, f.channel, f.index, row);
        FollowOutElement(s, f);
        s.Observers.Notify(int(StoreItem::Outputs), f.channel, origin);
        return true;
    }
    // Reached only for a scope not listed above; nothing is stored and no observer is told.
    return false;
}

} // namespace

int FieldTopRow(const ParameterStore &store, const FieldRef &field)
{
    // Example: with 41 rows and a limit value of 30, the top row is 29; a limit with no value, or
    // one above the row count, leaves the last row, 40.
    const int last = FieldRows(field) - 1;
    const int slot = LimitSlot(field);
    if (slot < 0)
        return last;
    const auto limit = VolumeLimitValue(store.VolLimitMax[slot]);
    return limit ? std::min(last, *limit - 1) : last;
}

FieldEdit SetField(ParameterStore &store, const FieldRef &field, int row, const void *origin, FieldSend send)
{
    FieldEdit edit;
    edit.refusal = Refusal(store, field, row);
    if (!edit.refusal.isEmpty())
        return edit;
    const bool changed = StoreRow(store, field, row, origin);
    // An unchanged row without FieldSend::Always returns with changed false and an empty refusal,
    // so a caller can tell it apart from a refused row.
    if (!changed && send != FieldSend::Always)
        return edit;
    edit.changed = true;
    edit.ledLine1 = FieldLedTitle(store, field);
    // A field with no LED title leaves the store's LED lines as they were.
    if (!edit.ledLine1.isEmpty()) {
        edit.ledLine2 = FieldLedValue(store, field, row);
        store.P_sLED_Line1 = edit.ledLine1;
        store.P_sLED_Line2 = edit.ledLine2;
    }
    const InputTarget target = TargetOf(store, field.channel);
    edit.commands = field.IsParam() ? BuildParamCommands(field.Param(), target, field.channel, row)
                                    : BuildRecordCommands(field.Record(), store, target, field.channel, field.index);
    // edit.commands holds the same list that was passed to the queue.
    SendCommands(store.P_tCmd_Queue, edit.commands);
    return edit;
}

} // namespace zel
