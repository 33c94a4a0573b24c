#pragma once

// What the editor knows of each value of the store's records, written once
// in the form of the parameter table (state/paramtable.h): the effect types,
// the echo tap pans, the input EQ bands, and the output routing, delays,
// phase, bands and filters. A value is addressed as (field, channel, index):
// the channel as in the parameter table (inputs 0..3, taps 1..4, outputs
// 1..5), the index a band (0..14 on the inputs, 0..2 on the outputs), 0
// where the field has none.
//
// The undo snapshot and restore, the named image fields' store rows (and
// through them the read-back check and the preset documents), the decoded
// trace and the output knobs read this table; a new record field is one row
// here.

#include "controls/registermap.h"
#include "controls/scales.h"

#include <QString>

#include <span>

namespace zel {

struct ParameterStore;

enum class RecordId : int {
    // Effect types
    EchoType,
    ReverbType,
    // Echo taps
    EchoTapPan,
    // Input EQ bands
    PeqGain,
    PeqFreq,
    PeqQ,
    GeqGain,
    GeqFreq,
    // Outputs
    OutVolume,
    OutMicL,
    OutMicR,
    OutMusicL,
    OutMusicR,
    OutFxL,
    OutFxR,
    OutDelayL,
    OutDelayR,
    OutPhase,
    OutBandGain,
    OutBandFreq,
    OutBandQ,
    OutLpfType,
    OutLpfFreq,
    OutHpfType,
    OutHpfFreq,
    Count
};

inline constexpr int kRecordCount = int(RecordId::Count);

// Which copies of a record field exist. The scopes come in the order an
// undo step sends them: the types first (an echo type brings its tap
// defaults), the taps, the input bands, then output by output its sends,
// bands and filters.
enum class RecordScope {
    EffectType, // channel 0
    EchoTap, // taps 1..4
    InputPeqBand, // inputs 0..3, bands 0..14
    InputGeqBand, // inputs 0..3, bands 0..14
    Output, // outputs 1..5
    OutputBand, // outputs 1..4 (RECORD has none), bands 0..2
    OutputFilter, // CENTER and SUBWOOFER (2, 3)
};

// Which builder of the register map sends the field; `param` is that
// builder's enumerator.
enum class RecordSend {
    EchoType, // C3 and the type's tap defaults
    ReverbType, // EffectParam::ReverbType
    TapPan, // both tap levels from the pan row
    InputBand, // one "A3" of the whole band (gain, frequency and Q rows)
    OutVolume,
    OutLevel, // OutLevelKnob
    OutPhase,
    OutBand, // OutBandParam
    OutFilter, // OutFilterParam
};

// What the LED's value line shows for a change of the field.
enum class RecordLedValue {
    Ordinal, // the row + 1 (the type numbers)
    Row, // the row (the pan)
    BandGainDb, // the band's gain, "-3.0 dB"
};

struct RecordDef
{
    RecordId id;
    // What the field is called outside the code. "{in}" stands for the
    // input ("MUSIC", "MIC1"), "{out}" for the output ("MAIN", "CENTER"),
    // "{outL}"/"{outR}" for its left/right side ("MAIN L", "CENTER"),
    // "{n}" for the tap or band number, "{nn}" for it in two digits.
    const char16_t *name;
    RecordScope scope;
    ScaleId scale; // ScaleId::Count where `rows` counts them
    int rows; // rows without a scale, else 0
    RecordSend send;
    int sendParam;
    const char16_t *ledTitle; // LED line 1 in the name's form, or null: no LED line
    RecordLedValue ledValue;
    // What the log's decoded trace calls a command of the field ("MAIN MIC
    // SEND"), or null where the decoder reads it its own way (the echo type,
    // the tap levels, the "A3" bands).
    const char16_t *traceTitle;
    int (*get)(const ParameterStore &, int channel, int index);
    void (*set)(ParameterStore &, int channel, int index, int row);
};

std::span<const RecordDef> RecordTable();
const RecordDef &Record(RecordId id);

int FirstChannel(RecordScope scope);
int LastChannel(RecordScope scope);
// The number of indexes (bands) a field has per channel; 1 for none.
int IndexCount(RecordScope scope);

// The scale of one copy (the CENTER low-pass has its own frequencies), and
// the number of rows it takes.
ScaleId RecordScale(const RecordDef &def, int channel);
int RecordRowCount(const RecordDef &def, int channel);

// The field's name for one copy ("MIC1 PEQ BAND 03 GAIN", "CENTER LPF FREQ").
QString RecordName(const RecordDef &def, int channel, int index);

// The commands that send one copy as the store holds it (a band field sends
// its whole band); inputs are sent as `input` says.
CommandList BuildRecordCommands(const RecordDef &def, const ParameterStore &store, const InputTarget &input,
                                int channel, int index);

// Whether the device takes a command for the copy: the mono outputs and
// RECORD keep right sends that are read out but never written.
bool RecordIsSent(const RecordDef &def, int channel);

// The LED lines for a change of one copy; an empty title where the field
// shows none.
QString RecordLedTitle(const RecordDef &def, int channel, int index);
QString RecordLedText(const RecordDef &def, const ParameterStore &store, int channel, int index);
QString RecordTraceTitle(const RecordDef &def, int channel, int index);

} // namespace zel
