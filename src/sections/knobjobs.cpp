/*
 * Builds KnobJob closures that let a knob read, label, limit and set a field under the same rules
 * as any other edit. FieldUnder resolves which field a knob acts on from the current selections
 * and effect mode. JobOf wraps that in a resolver, and FieldJob calls the resolver on every use,
 * so a knob follows selection changes without being rebuilt. Edits go through SetField, and its
 * result is copied into a ParamEditResult.
 */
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
    job.startRow = [field](const S &s) { return FieldStartRow(field(s)); };
    job.positions = [field](const S &s) -> std::optional<int> { return FieldRows(field(s)); };
    job.title = [field](const S &s) { return FieldLedTitle(s, field(s)); };
    job.spokenName = [field](const S &s) { return FieldSpokenName(field(s)); };
    job.valueText = [field](const S &s, int row) { return FieldLedValue(s, field(s), row); };
    // A volume limit (the masters; CENTER, SUBWOOFER and SURROUND) stops a
    // drag or a notch where it would be refused.
    job.limit = [field](const S &s) -> std::optional<int> {
        const FieldRef f = field(s);
        const int top = FieldTopRow(s, f);
        // Example: with 41 rows and a top row of 29, the limit is 30, the first row a drag may not
        // reach; an unlimited field gives nullopt.
        if (top == FieldRows(f) - 1)
            return std::nullopt;
        return top + 1;
    };
    job.apply = [field, alwaysSends, inactive](S &s, int row, const void *origin) {
        ParamEditResult r;
        // An inactive knob returns an unchanged result with no LED lines or commands.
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

FieldRef FieldUnder(const ParameterStore &s, const KnobField &k)
{
    // In reverb mode a knob with an onReverb field acts on that field instead, and its channel is
    // then set by the knob's channel rule.
    FieldRef f = Reverb(s) && k.onReverb ? *k.onReverb : k.field;
    switch (k.channel) {
    case KnobChannel::Fixed:
        break;
    case KnobChannel::SelectedMic:
        f.channel = SelectedMic(s);
        break;
    case KnobChannel::PageInput:
        f.channel = s.P_eMain_Mode == MainMode::Music ? kMusicChannel : SelectedMic(s);
        break;
    case KnobChannel::SelectedTap:
        f.channel = SelectedTap(s);
        break;
    case KnobChannel::SelectedOut:
        f.channel = SelectedOut(s);
        break;
    }
    return f;
}

KnobJob JobOf(const KnobField &k)
{
    std::function<bool(const S &)> always;
    if (k.send == KnobSend::Always)
        always = [](const S &) { return true; };
    else if (k.send == KnobSend::AlwaysToMics)
        always = [k](const S &s) { return FieldUnder(s, k).channel != kMusicChannel; };
    std::function<bool(const S &)> inactive;
    if (k.echoOnly)
        inactive = Reverb;
    return FieldJob([k](const S &s) { return FieldUnder(s, k); }, std::move(always), std::move(inactive));
}

QString OutputName(int outSel)
{
    static const char *const names[] = {"MAIN", "CENTER", "SUBWOOFER", "SURROUND", "RECORD"};
    // Out-of-range selections are clamped to the first or last name.
    return QString::fromLatin1(names[qBound(1, outSel, kOutputCount) - 1]);
}

bool HasRightKnobs(int outSel)
{
    return outSel == OutMain || outSel == OutSurround;
}

} // namespace zel
