/*
 * Implements the switch keys: each changes the store, notifies observers, queues commands and
 * returns a SwitchResult with the LED lines and every command it queued. Input flags go through
 * SetField, so they get its refusals, observers and command building. Output flags, mutes, the
 * microphone mode, the music key and the music source write the store directly and send commands
 * built here. Selections are clamped into range before they index the input channels.
 */
#include "sections/inputswitches.h"

#include "controls/commandsender.h"
#include "controls/registermap_rows.h"
#include "controls/scales.h"
#include "core/systemcommand.h"
#include "sections/fieldedit.h"
#include "state/eqtables.h"
#include "state/paramedit.h"
#include "state/store.h"

namespace zel {

namespace {

// Pointers to members let one table name the mute flag, the master volume whose text comes back on
// unmute, and the LED and command words.
struct MuteInfo
{
    MuteChannel channel;
    bool ParameterStore::*flag;
    std::int32_t ParameterStore::*volume;
    const char *ledTitle;
    const char *word; // in "MUTE <word> ON"
};

const MuteInfo kMutes[] = {
    {MuteChannel::Effect, &ParameterStore::MuteEffect, &ParameterStore::EffectVolume, "EFFECT VOL", "EFFECT"},
    {MuteChannel::Mic, &ParameterStore::MuteMic, &ParameterStore::MicVolume, "MIC VOL", "MIC"},
    {MuteChannel::Music, &ParameterStore::MuteMusic, &ParameterStore::MusicVolume, "MUSIC VOL", "MUSIC"},
};

const MuteInfo &MuteOf(MuteChannel channel)
{
    for (const MuteInfo &m : kMutes)
        if (m.channel == channel)
            return m;
    // An unlisted channel falls back to the first entry.
    return kMutes[0];
}

void Send(ParameterStore &store, SwitchResult &result, CommandList commands)
{
    SendCommands(store.P_tCmd_Queue, commands);
    // Each send is appended to the result, so the result lists every command the call queued, in
    // order.
    result.commands += commands;
}

int SelectedMic(const ParameterStore &store)
{
    // Clamped to 1..kMicCount so a stray selection still names a real microphone.
    return qBound(1, store.P_iMIC_Sel_No, kMicCount);
}

// The input channel a page key acts on: music 0 on the music page, the
// selected microphone otherwise.
int ShownInput(const ParameterStore &store)
{
    return store.P_eMain_Mode == MainMode::Music ? kMusicChannel : SelectedMic(store);
}

SwitchResult ToggleFlag(ParameterStore &store, ParamId id, int channel)
{
    SwitchResult result;
    const FieldRef field = FieldRef::Of(id, channel);
    // Any nonzero value turns off and zero turns on; the origin is null, and a refused toggle
    // returns no commands.
    result.commands = SetField(store, field, FieldValue(store, field) != 0 ? 0 : 1, nullptr).commands;
    return result;
}

// An output's on/off flag, for the output selected: stored, notified and
// sent (the builder leaves out what an output has no register for).
SwitchResult ToggleOutputFlag(ParameterStore &store, ParamId id, std::uint8_t TOUT_CHANNEL::*flag,
                              CommandList (*build)(int outSel, bool on))
{
    SwitchResult result;
    const int out = store.P_iOUT_SEL;
    // Nothing is stored or sent when the selected output is not in the store.
    if (!store.OutChannel.Contains(out))
        return result;
    const bool on = store.OutChannel[out].*flag == 0;
    store.OutChannel[out].*flag = on ? 1 : 0;
    // The parameter id serves as the observer key, with the output as its channel.
    store.Observers.Notify(int(id), out, nullptr);
    Send(store, result, build(out, on));
    return result;
}

} // namespace

bool Muted(const ParameterStore &store, MuteChannel channel)
{
    return store.*MuteOf(channel).flag;
}

SwitchResult Mute_Toggle(ParameterStore &store, MuteChannel channel)
{
    const MuteInfo &m = MuteOf(channel);
    const bool on = !(store.*m.flag);
    store.*m.flag = on;
    store.Observers.Notify(StoreItem::StatusSwitches);
    SwitchResult result;
    result.led = true;
    result.ledLine1 = QString::fromLatin1(m.ledTitle);
    result.ledLine2 = on ? QStringLiteral("MUTE") : Scales::Vol().Txt(store.*m.volume);
    Send(store, result, {systemcommand::Mute(QLatin1StringView(m.word), on)});
    return result;
}

SwitchResult Music_Key_Step(ParameterStore &store, bool up)
{
    // Clamped to the key scale's rows, so at an end the row stays the same and is still sent
    // again.
    const int row = qBound(0, store.MusicKey + (up ? 1 : -1), Scales::Key().Last());
    // SetParam stores the row directly, bypassing SetField's refusals and command building; the
    // commands come from BuildMusicKeyRow instead.
    SetParam(store, ParamId::MusicKey, 0, row, nullptr);
    SwitchResult result;
    result.led = true;
    result.ledLine1 = QStringLiteral("MUSIC KEY");
    result.ledLine2 = Scales::Key().Txt(row);
    Send(store, result, BuildMusicKeyRow(row));
    return result;
}

SwitchResult Mic_Select(ParameterStore &store, int mic)
{
    SwitchResult result;
    if (store.P_eMain_Mode != MainMode::Mic || store.P_bMIC_ALL_Mode_Yn)
        return result;
    // Out-of-range numbers select microphone 1.
    store.P_iMIC_Sel_No = (mic >= 1 && mic <= kMicCount) ? mic : 1;
    store.Observers.Notify(StoreItem::MicMode);
    result.led = true;
    result.ledLine1 = QStringLiteral("MIC%1 MODE").arg(store.P_iMIC_Sel_No);
    result.ledLine2 = QStringLiteral("-");
    return result;
}

SwitchResult Mic_Mode_Change(ParameterStore &store, bool all)
{
    // Both directions start the microphones from the same settings:
    // microphone 1's, which is the one the mode shows afterwards.
    MIC_EQ_Copy(store);
    store.P_bMIC_ALL_Mode_Yn = all;
    store.P_iMIC_Sel_No = 1;
    // EqBands is notified as well as MicMode, since the copy can change the microphones' bands.
    store.Observers.Notify(StoreItem::EqBands);
    store.Observers.Notify(StoreItem::MicMode);
    SwitchResult result;
    result.led = true;
    result.ledLine1 = all ? QStringLiteral("MIC ALL MODE") : QStringLiteral("MIC1 MODE");
    result.ledLine2 = QStringLiteral("-");
    Send(store, result, {systemcommand::MicMode(all)});
    return result;
}

bool Eq_Bypass_On(const ParameterStore &store)
{
    if (store.P_eMain_Mode == MainMode::Out) {
        const int out = store.P_iOUT_SEL;
        return store.OutChannel.Contains(out) && store.OutChannel[out].Bypass != 0;
    }
    // Off the OUT page, the shown input is music on the music page and the selected microphone
    // otherwise.
    return store.InChannel[ShownInput(store)].EqBypass != 0;
}

SwitchResult Eq_Bypass_Toggle(ParameterStore &store)
{
    if (store.P_eMain_Mode == MainMode::Out) {
        // RECORD has no EQ: the key still toggles and is kept, nothing is sent.
        return ToggleOutputFlag(store, ParamId::OutEqBypass, &TOUT_CHANNEL::Bypass, BuildOutputEqBypass);
    }
    return ToggleFlag(store, ParamId::InputEqBypass, ShownInput(store));
}

bool Dynamics_On(const ParameterStore &store, DynamicsSwitch which)
{
    switch (which) {
    case DynamicsSwitch::Mic:
        // The microphone switch follows the selected microphone whatever page is in front.
        return store.InChannel[SelectedMic(store)].CompOn != 0;
    case DynamicsSwitch::Music:
        return store.InChannel[kMusicChannel].CompOn != 0;
    case DynamicsSwitch::OutLimiter:
        return store.OutChannel.Contains(store.P_iOUT_SEL) && store.OutChannel[store.P_iOUT_SEL].LimiterOn != 0;
    }
    return false;
}

SwitchResult Dynamics_Toggle(ParameterStore &store, DynamicsSwitch which)
{
    switch (which) {
    case DynamicsSwitch::Mic:
        return ToggleFlag(store, ParamId::InputCompOn, SelectedMic(store));
    case DynamicsSwitch::Music:
        return ToggleFlag(store, ParamId::InputCompOn, kMusicChannel);
    case DynamicsSwitch::OutLimiter:
        return ToggleOutputFlag(store, ParamId::OutLimiterOn, &TOUT_CHANNEL::LimiterOn, BuildOutputLimiterOn);
    }
    // An unlisted switch gives an empty result.
    return {};
}

SwitchResult Music_Source(ParameterStore &store, bool bgm)
{
    store.MusicSourceBgm = bgm;
    store.Observers.Notify(StoreItem::StatusSwitches);
    SwitchResult result;
    // No LED lines are set, so the result keeps led false.
    Send(store, result, {systemcommand::MusicSource(bgm)});
    return result;
}

} // namespace zel
