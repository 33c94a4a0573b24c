/*
 * Describes every editable record field in one table, kRecords, and answers questions about its
 * rows. Each row names a scope, whose kScopeExtents entry gives the channels and band indexes it
 * has copies for. Fill turns its name and title patterns into text for one copy, member-pointer
 * accessors read and write its value in the ParameterStore, and its send kind picks the command
 * builder in BuildRecordCommands. Row counts, LED text and titles come from the same row, so a new
 * field needs a RecordId, a kRecords row in that order and, for a new send kind, a case in
 * BuildRecordCommands.
 */
#include "state/recordtable.h"

#include "controls/registermap_rows.h"
#include "state/store.h"

#include <QtGlobal>

#include <iterator>

namespace zel {

namespace {

using P = ParameterStore;

// ---- Store accessors -----------------------------------------------------------

template<std::int32_t P::*Item>
int GetOrdinal(const P &s, int, int)
{
    // The store keeps this item counting from 1 and table rows count from 0: a stored 3 reads as
    // row 2, and SetOrdinal writes row 2 back as 3.
    return s.*Item - 1;
}
template<std::int32_t P::*Item>
void SetOrdinal(P &s, int, int, int row)
{
    s.*Item = row + 1;
}

// Taps are addressed by their channel number, used directly as the EchoTapPan index.
int GetTapPan(const P &s, int tap, int)
{
    return s.EchoTapPan[tap];
}
void SetTapPan(P &s, int tap, int, int row)
{
    s.EchoTapPan[tap] = row;
}

template<MicArray<EqBandTable> P::*Mic, EqBandTable P::*Music>
EqBandTable &Bands(P &s, int channel)
{
    // kMusicChannel picks the music table and any other channel indexes the mic array; the const
    // and non-const forms must keep the same rule.
    return channel == kMusicChannel ? s.*Music : (s.*Mic)[channel];
}
template<MicArray<EqBandTable> P::*Mic, EqBandTable P::*Music>
const EqBandTable &Bands(const P &s, int channel)
{
    return channel == kMusicChannel ? s.*Music : (s.*Mic)[channel];
}

template<MicArray<EqBandTable> P::*Mic, EqBandTable P::*Music, std::int32_t TEQ_BAND::*Field>
int GetBand(const P &s, int channel, int band)
{
    return Bands<Mic, Music>(s, channel)[band].*Field;
}
template<MicArray<EqBandTable> P::*Mic, EqBandTable P::*Music, std::int32_t TEQ_BAND::*Field>
void SetBand(P &s, int channel, int band, int row)
{
    Bands<Mic, Music>(s, channel)[band].*Field = row;
}

template<std::int32_t TOUT_CHANNEL::*Field>
int GetOut(const P &s, int out, int)
{
    return s.OutChannel[out].*Field;
}
template<std::int32_t TOUT_CHANNEL::*Field>
void SetOut(P &s, int out, int, int row)
{
    s.OutChannel[out].*Field = row;
}

template<std::int32_t TEQ_BAND::*Field>
int GetOutBand(const P &s, int out, int band)
{
    return s.OutChannel[out].Band[std::size_t(band)].*Field;
}
template<std::int32_t TEQ_BAND::*Field>
void SetOutBand(P &s, int out, int band, int row)
{
    s.OutChannel[out].Band[std::size_t(band)].*Field = row;
}

template<TEQ_BAND TOUT_CHANNEL::*Filter>
int GetOutFilterFreq(const P &s, int out, int)
{
    // Filter frequency records read the FreqIdx of the LPF or HPF band chosen by the member
    // pointer.
    return (s.OutChannel[out].*Filter).FreqIdx;
}
template<TEQ_BAND TOUT_CHANNEL::*Filter>
void SetOutFilterFreq(P &s, int out, int, int row)
{
    (s.OutChannel[out].*Filter).FreqIdx = row;
}

// Each macro expands to a getter and setter pair, filling the last two fields of a RecordDef row.
#define ZEL_ORDINAL(item) &GetOrdinal<&P::item>, &SetOrdinal<&P::item>
#define ZEL_PEQ(field)                                                                                                 \
    &GetBand<&P::MicPeqBand, &P::MusicPeqBand, &TEQ_BAND::field>,                                                      \
        &SetBand<&P::MicPeqBand, &P::MusicPeqBand, &TEQ_BAND::field>
#define ZEL_GEQ(field)                                                                                                 \
    &GetBand<&P::MicGeqBand, &P::MusicGeqBand, &TEQ_BAND::field>,                                                      \
        &SetBand<&P::MicGeqBand, &P::MusicGeqBand, &TEQ_BAND::field>
#define ZEL_OUT(field) &GetOut<&TOUT_CHANNEL::field>, &SetOut<&TOUT_CHANNEL::field>
#define ZEL_OUT_BAND(field) &GetOutBand<&TEQ_BAND::field>, &SetOutBand<&TEQ_BAND::field>
#define ZEL_OUT_FILTER(filter) &GetOutFilterFreq<&TOUT_CHANNEL::filter>, &SetOutFilterFreq<&TOUT_CHANNEL::filter>

using S = ScaleId;
using Send = RecordSend;
using Scope = RecordScope;
using Led = RecordLedValue;

// Send kinds that take no extra parameter carry 0 in the send parameter field.
constexpr int kNoSendParam = 0;
// EchoType has no scale (S::Count), so RecordRowCount takes this count from the row instead: five
// rows, 0 to 4.
constexpr int kEchoTypeCount = 5; // off, mono, stereo, triplet, multi tap

// In RecordId order.
const RecordDef kRecords[] = {
    {RecordId::EchoType, u"ECHO TYPE", Scope::EffectType, S::Count, kEchoTypeCount, Send::EchoType, kNoSendParam,
     u"ECHO TYPE", Led::Ordinal, nullptr, ZEL_ORDINAL(P_iEffect_Type_Echo_Sel)},
    {RecordId::ReverbType, u"REVERB TYPE", Scope::EffectType, S::RevType, 0, Send::ReverbType, kNoSendParam,
     u"REVERB TYPE", Led::Ordinal, u"REVERB TYPE", ZEL_ORDINAL(P_iEffect_Type_Revb_Sel)},

    {RecordId::EchoTapPan, u"ECHO TAP {n} PAN", Scope::EchoTap, S::Pct, 0, Send::TapPan, kNoSendParam,
     u"ECHO TAP {n} PAN", Led::Row, nullptr, &GetTapPan, &SetTapPan},

    {RecordId::PeqGain, u"{in} PEQ BAND {nn} GAIN", Scope::InputPeqBand, S::EqGain, 0, Send::InputBand, kNoSendParam,
     u"{in} PEQ BAND {nn}", Led::BandGainDb, nullptr, ZEL_PEQ(GainIdx)},
    {RecordId::PeqFreq, u"{in} PEQ BAND {nn} FREQ", Scope::InputPeqBand, S::PeqFreq, 0, Send::InputBand, kNoSendParam,
     u"{in} PEQ BAND {nn}", Led::BandGainDb, nullptr, ZEL_PEQ(FreqIdx)},
    {RecordId::PeqQ, u"{in} PEQ BAND {nn} Q", Scope::InputPeqBand, S::PeqQ, 0, Send::InputBand, kNoSendParam,
     u"{in} PEQ BAND {nn}", Led::BandGainDb, nullptr, ZEL_PEQ(QIdx)},
    {RecordId::GeqGain, u"{in} GEQ BAND {nn} GAIN", Scope::InputGeqBand, S::EqGain, 0, Send::InputBand, kNoSendParam,
     u"{in} GEQ BAND {nn}", Led::BandGainDb, nullptr, ZEL_GEQ(GainIdx)},
    // The graphic band's frequency goes out with its gain; the image does
    // not keep it.
    {RecordId::GeqFreq, u"{in} GEQ BAND {nn} FREQ", Scope::InputGeqBand, S::GeqFreq, 0, Send::InputBand, kNoSendParam,
     u"{in} GEQ BAND {nn}", Led::BandGainDb, nullptr, ZEL_GEQ(FreqIdx)},

    {RecordId::OutVolume, u"{out} VOLUME", Scope::Output, S::Vol, 0, Send::OutVolume, kNoSendParam, nullptr, Led::Row,
     u"{out} VOLUME", ZEL_OUT(Volume)},
    {RecordId::OutMicL, u"MIC TO {outL}", Scope::Output, S::Vol, 0, Send::OutLevel, int(OutLevelKnob::Mic), nullptr,
     Led::Row, u"{out} MIC SEND", ZEL_OUT(MicL)},
    {RecordId::OutMicR, u"MIC TO {outR}", Scope::Output, S::Vol, 0, Send::OutLevel, int(OutLevelKnob::MicR), nullptr,
     Led::Row, u"{out} MIC SEND R", ZEL_OUT(MicR)},
    {RecordId::OutMusicL, u"MUSIC L TO {outL}", Scope::Output, S::Vol, 0, Send::OutLevel, int(OutLevelKnob::Music),
     nullptr, Led::Row, u"{out} MUSIC SEND", ZEL_OUT(MusicL)},
    {RecordId::OutMusicR, u"MUSIC R TO {outS}", Scope::Output, S::Vol, 0, Send::OutLevel, int(OutLevelKnob::MusicR),
     nullptr, Led::Row, u"{out} MUSIC SEND R", ZEL_OUT(MusicR)},
    {RecordId::OutFxL, u"EFFECT L TO {outL}", Scope::Output, S::Vol, 0, Send::OutLevel, int(OutLevelKnob::Fx), nullptr,
     Led::Row, u"{out} EFFECT SEND", ZEL_OUT(FxL)},
    {RecordId::OutFxR, u"EFFECT R TO {outS}", Scope::Output, S::Vol, 0, Send::OutLevel, int(OutLevelKnob::FxR), nullptr,
     Led::Row, u"{out} EFFECT SEND R", ZEL_OUT(FxR)},
    {RecordId::OutDelayL, u"{outL} DELAY", Scope::Output, S::OutDelay, 0, Send::OutLevel, int(OutLevelKnob::Delay),
     nullptr, Led::Row, u"{out} DELAY", ZEL_OUT(DelayL)},
    {RecordId::OutDelayR, u"{outR} DELAY", Scope::Output, S::OutDelay, 0, Send::OutLevel, int(OutLevelKnob::DelayR),
     nullptr, Led::Row, u"{out} DELAY R", ZEL_OUT(DelayR)},
    {RecordId::OutPhase, u"{outL} PHASE", Scope::Output, S::Phase, 0, Send::OutPhase, kNoSendParam, nullptr, Led::Row,
     u"{out} PHASE", ZEL_OUT(Phase)},

    {RecordId::OutBandGain, u"{outL} EQ BAND {n} GAIN", Scope::OutputBand, S::EqGain, 0, Send::OutBand,
     int(OutBandParam::Gain), nullptr, Led::Row, u"{out} EQ BAND {n} GAIN", ZEL_OUT_BAND(GainIdx)},
    {RecordId::OutBandFreq, u"{outL} EQ BAND {n} FREQ", Scope::OutputBand, S::PeqFreq, 0, Send::OutBand,
     int(OutBandParam::Freq), nullptr, Led::Row, u"{out} EQ BAND {n} FREQ", ZEL_OUT_BAND(FreqIdx)},
    {RecordId::OutBandQ, u"{outL} EQ BAND {n} Q", Scope::OutputBand, S::PeqQ, 0, Send::OutBand, int(OutBandParam::Q),
     nullptr, Led::Row, u"{out} EQ BAND {n} Q", ZEL_OUT_BAND(QIdx)},

    {RecordId::OutLpfType, u"{out} LPF TYPE", Scope::OutputFilter, S::FilterType, 0, Send::OutFilter,
     int(OutFilterParam::LpfSlope), nullptr, Led::Row, u"{out} LPF TYPE", ZEL_OUT(LpfType)},
    // CENTER's low-pass takes its own frequencies (RecordScale).
    {RecordId::OutLpfFreq, u"{out} LPF FREQ", Scope::OutputFilter, S::OutFilter, 0, Send::OutFilter,
     int(OutFilterParam::LpfFreq), nullptr, Led::Row, u"{out} LPF FREQ", ZEL_OUT_FILTER(Lpf)},
    {RecordId::OutHpfType, u"{out} HPF TYPE", Scope::OutputFilter, S::FilterType, 0, Send::OutFilter,
     int(OutFilterParam::HpfSlope), nullptr, Led::Row, u"{out} HPF TYPE", ZEL_OUT(HpfType)},
    {RecordId::OutHpfFreq, u"{out} HPF FREQ", Scope::OutputFilter, S::OutFilter, 0, Send::OutFilter,
     int(OutFilterParam::HpfFreq), nullptr, Led::Row, u"{out} HPF FREQ", ZEL_OUT_FILTER(Hpf)},
};

#undef ZEL_ORDINAL
#undef ZEL_PEQ
#undef ZEL_GEQ
#undef ZEL_OUT
#undef ZEL_OUT_BAND
#undef ZEL_OUT_FILTER

// Record() indexes kRecords by RecordId, so the table must list every record once, in RecordId
// order.
static_assert(std::size(kRecords) == std::size_t(kRecordCount), "one row per record field");

// Outputs 1..5: MAIN, CENTER, SUBWOOFER, SURROUND, RECORD, as the image
// names them: the output, its left and right side, and the side its right
// music and effect sends are read from (the mono outputs read them into
// themselves, RECORD from its left side).
struct OutputNames
{
    const char16_t *out;
    const char16_t *left;
    const char16_t *right;
    // Replaces {outS}; for CENTER it is "CENTER", so "MUSIC R TO {outS}" reads "MUSIC R TO
    // CENTER".
    const char16_t *rightSends;
};
// Indexed by output number minus 1, so Fill must only see output channels 1 to 5.
constexpr OutputNames kOutputNames[] = {
    {u"MAIN", u"MAIN L", u"MAIN R", u"MAIN R"},
    {u"CENTER", u"CENTER", u"CENTER R", u"CENTER"},
    {u"SUBWOOFER", u"SUBWOOFER", u"SUBWOOFER R", u"SUBWOOFER"},
    {u"SURROUND", u"SURROUND L", u"SURROUND R", u"SURROUND R"},
    {u"RECORD", u"RECORD L", u"RECORD R", u"RECORD L"},
};

// Only these scopes have their output placeholders filled; other scopes leave them as written.
bool IsOutputScope(RecordScope scope)
{
    return scope == RecordScope::Output || scope == RecordScope::OutputBand || scope == RecordScope::OutputFilter;
}

QString Fill(const char16_t *pattern, RecordScope scope, int channel, int index)
{
    QString text = QString::fromUtf16(pattern);
    if (IsOutputScope(scope)) {
        // Output channels start at 1: channel 5 takes row 4, RECORD, whose right sends read
        // "RECORD L".
        const OutputNames &names = kOutputNames[channel - 1];
        text.replace(QStringLiteral("{outL}"), QString::fromUtf16(names.left));
        text.replace(QStringLiteral("{outR}"), QString::fromUtf16(names.right));
        text.replace(QStringLiteral("{outS}"), QString::fromUtf16(names.rightSends));
        text.replace(QStringLiteral("{out}"), QString::fromUtf16(names.out));
    }
    // A channel other than kMusicChannel becomes "MIC" followed by its number.
    if (scope == RecordScope::InputPeqBand || scope == RecordScope::InputGeqBand)
        text.replace(QStringLiteral("{in}"),
                     channel == kMusicChannel ? QStringLiteral("MUSIC") : QStringLiteral("MIC%1").arg(channel));
    // Taps count from their channel, bands from their index.
    const int number = scope == RecordScope::EchoTap ? channel : index + 1;
    // {nn} pads to two digits and {n} does not: band index 4 gives "05" and "5", and echo tap 3
    // gives "03" and "3".
    text.replace(QStringLiteral("{nn}"), QStringLiteral("%1").arg(number, 2, 10, QChar(u'0')));
    text.replace(QStringLiteral("{n}"), QString::number(number));
    return text;
}

} // namespace

// The span covers the static array, so its rows stay valid for the whole program.
std::span<const RecordDef> RecordTable()
{
    return kRecords;
}

const RecordDef &Record(RecordId id)
{
    // The assert catches a table row out of RecordId order in debug builds.
    const RecordDef &def = kRecords[std::size_t(id)];
    Q_ASSERT(def.id == id);
    return def;
}

namespace {

// Which copies each scope has, in RecordScope order.
struct ScopeExtent
{
    // The channel range of the scope's copies; EffectType's 0 to 0 is its single copy.
    int firstChannel;
    int lastChannel;
    int indexCount; // bands per channel; 1 where there are none
};

constexpr ScopeExtent kScopeExtents[] = {
    {0, 0, 1}, // EffectType
    {1, kEchoTapCount, 1}, // EchoTap
    {0, kMicCount, kEqBandCount}, // InputPeqBand
    {0, kMicCount, kEqBandCount}, // InputGeqBand
    {1, kOutputCount, 1}, // Output
    {1, OutSurround, kOutBandCount}, // OutputBand: RECORD has no bands
    {OutCenter, OutSubwoofer, 1}, // OutputFilter
};
// Indexed by RecordScope, so a new scope needs a row here, and this check holds only while
// OutputFilter is the last scope.
static_assert(std::size(kScopeExtents) == std::size_t(RecordScope::OutputFilter) + 1);

const ScopeExtent &ExtentOf(RecordScope scope)
{
    return kScopeExtents[std::size_t(scope)];
}

} // namespace

int FirstChannel(RecordScope scope)
{
    return ExtentOf(scope).firstChannel;
}

int LastChannel(RecordScope scope)
{
    return ExtentOf(scope).lastChannel;
}

int IndexCount(RecordScope scope)
{
    return ExtentOf(scope).indexCount;
}

ScaleId RecordScale(const RecordDef &def, int channel)
{
    // Only CENTER's low-pass frequency uses the CenterLpf scale; every other channel and record
    // keeps the row's scale.
    if (def.id == RecordId::OutLpfFreq && channel == OutCenter)
        return ScaleId::CenterLpf;
    return def.scale;
}

int RecordRowCount(const RecordDef &def, int channel)
{
    const ScaleId scale = RecordScale(def, channel);
    // Example: EchoType has ScaleId::Count and gives its 5 rows; PeqFreq gives the row count of
    // the PeqFreq scale.
    return scale == ScaleId::Count ? def.rows : Scale_Of(scale).Rows();
}

QString RecordName(const RecordDef &def, int channel, int index)
{
    return Fill(def.name, def.scope, channel, index);
}

bool RecordIsSent(const RecordDef &def, int channel)
{
    // Only output level sends can be missing for a channel; every other send kind is always sent.
    if (def.send != RecordSend::OutLevel)
        return true;
    // A level row is built for value 0 only to see whether that knob exists on this output; an
    // empty command list means it is not sent.
    return !BuildOutputLevelRow(OutLevelKnob(def.sendParam), channel, 0).isEmpty();
}

CommandList BuildRecordCommands(const RecordDef &def, const ParameterStore &store, const InputTarget &input,
                                int channel, int index)
{
    // The current row is read from the store through the record's getter.
    const int row = def.get(store, channel, index);
    switch (def.send) {
    case RecordSend::EchoType:
        // The store value counts from 1, so the 0-based row is turned back into it.
        return BuildEchoType(row + 1);
    case RecordSend::ReverbType:
        return BuildEffectRow(EffectParam::ReverbType, ScaleId::RevType, row);
    case RecordSend::TapPan:
        return BuildEchoTapPanRow(channel, row);
    // A band field always sends its whole band (gain, frequency and Q) together, which is how the
    // graphic band's frequency reaches the device.
    case RecordSend::InputBand: {
        const bool graphic = def.scope == RecordScope::InputGeqBand;
        const TEQ_BAND &band = graphic ? Bands<&P::MicGeqBand, &P::MusicGeqBand>(store, channel)[index]
                                       : Bands<&P::MicPeqBand, &P::MusicPeqBand>(store, channel)[index];
        return BuildInputEqBandRows(input, graphic ? EqMode::Graphic : EqMode::Parametric, index, band.GainIdx,
                                    band.FreqIdx, band.QIdx);
    }
    case RecordSend::OutVolume:
        return BuildOutputVolumeRow(channel, row);
    case RecordSend::OutLevel:
        // sendParam holds the OutLevelKnob for level rows, and OutBandParam or OutFilterParam for
        // the band and filter rows below.
        return BuildOutputLevelRow(OutLevelKnob(def.sendParam), channel, row);
    case RecordSend::OutPhase:
        return BuildOutputRow(OutChannelParam::Phase, channel, ScaleId::Phase, row);
    case RecordSend::OutBand:
        return BuildOutputBandRow(OutBandParam(def.sendParam), channel, index, row);
    case RecordSend::OutFilter:
        return BuildOutputFilterRow(OutFilterParam(def.sendParam), channel, row);
    }
    // Reached only when def.send holds a value outside the switch's cases; then no commands are
    // built.
    return {};
}

QString RecordLedTitle(const RecordDef &def, int channel, int index)
{
    // A row without a pattern has no title and gives an empty text.
    return def.ledTitle ? Fill(def.ledTitle, def.scope, channel, index) : QString();
}

QString RecordTraceTitle(const RecordDef &def, int channel, int index)
{
    return def.traceTitle ? Fill(def.traceTitle, def.scope, channel, index) : QString();
}

QString RecordLedText(const RecordDef &def, const ParameterStore &store, int channel, int index)
{
    switch (def.ledValue) {
    case RecordLedValue::Ordinal:
        // Ordinal values count from 1: row 0 shows "1".
        return QString::number(def.get(store, channel, index) + 1);
    case RecordLedValue::Row:
        return QString::number(def.get(store, channel, index));
    case RecordLedValue::BandGainDb: {
        // Every field of a band shows the band's gain.
        const RecordDef &gain = Record(def.scope == RecordScope::InputGeqBand ? RecordId::GeqGain : RecordId::PeqGain);
        // The gain row goes through the EqGain scale to its number, shown with one decimal and "
        // dB".
        return QString::number(double(Scales::EqGain().Num(gain.get(store, channel, index))), 'f', 1)
            + QStringLiteral(" dB");
    }
    }
    return {};
}

} // namespace zel
