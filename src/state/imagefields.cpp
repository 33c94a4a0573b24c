/*
 * Builds, once, a table of the named fields of the stDSP3716 image, each giving a byte offset, how
 * its bytes decode, a scale or a text list, and optionally a function that reads the matching row
 * from the editor's ParameterStore. The table is filled in a fixed order (parameter table, input
 * EQ bands, outputs, then effects and modes) and indexed by name. FieldRow decodes a field's one
 * or two bytes into a row, FieldText renders a row or the hex of an undecodable one, and
 * WriteFieldRow encodes a row back. The twin lookups rewrite a name to find the stored left-side
 * or microphone 1 field.
 */
#include "state/imagefields.h"

#include "core/frame.h"
#include "state/paramtable.h"
#include "state/recordtable.h"
#include "state/store.h"

#include <QHash>

#include <array>
#include <vector>

namespace zel {

namespace {

using Fields = std::vector<ImageField>;
using StoreRow = std::function<int(const ParameterStore &)>;

// Offsets of each block from the start of the whole image; every field offset below is one of
// these plus an offset inside the block.
constexpr std::size_t kMusicSub = offsetof(stDSP3716, Music) + offsetof(stMusic, SubDSP);
constexpr std::size_t kMicSub = offsetof(stDSP3716, Mic) + offsetof(stMic, SubDSP);
constexpr std::size_t kEcho = offsetof(stDSP3716, Mic) + offsetof(stMic, Echo);
constexpr std::size_t kRev = offsetof(stDSP3716, Mic) + offsetof(stMic, Reverb);
constexpr std::size_t kSpeaker = offsetof(stDSP3716, Speaker);
constexpr std::size_t kSystem = offsetof(stDSP3716, System);

// The image's eight outputs, in array order.
constexpr std::array<const char16_t *, 8> kOutputNames
    = {u"MAIN L", u"MAIN R", u"SURROUND L", u"SURROUND R", u"CENTER", u"SUBWOOFER", u"RECORD L", u"RECORD R"};
// Output channel (1..5) whose left fields the analysis reads from each
// image output, and whose right fields; 0 where none does. RECORD reads
// both sides of its microphone send and delay from RECORD L, and the mono
// outputs read their right music and effect sends from the right sources
// into their own output (as analysis_out.cpp).
constexpr std::array<int, 8> kLeftOf = {1, 0, 4, 0, 2, 3, 5, 0};
// Only MAIN R and SURROUND R take right-side fields, from channels 1 and 4.
constexpr std::array<int, 8> kRightOf = {0, 1, 0, 4, 0, 0, 0, 0};
// Where the right music and effect sends read from: the stereo right outputs and the mono outputs
// have a channel, while MAIN L, SURROUND L and RECORD R have 0 and so no store row.
constexpr std::array<int, 8> kRightSourceOf = {0, 1, 0, 4, 2, 3, 5, 0};
// Channels 1..4 carry delays, limiters and bands; RECORD none.
constexpr int kEqChannels = 4;

// Row n of an Index or OneMeans field is entry n of its list, so the echo type has five rows and
// each mode two.
constexpr const char16_t *kEchoTypes[] = {u"off", u"mono echo", u"Stereo echo", u"Triplet echo", u"Multi Tap"};
constexpr const char16_t *kMicModes[] = {u"EACH", u"ALL"};
constexpr const char16_t *kEqModes[] = {u"PEQ", u"GEQ"};

QString InputName(int channel)
{
    return channel == 0 ? QStringLiteral("MUSIC") : QStringLiteral("MIC%1").arg(channel);
}

std::size_t InputBase(int channel)
{
    // Microphone records follow one another from kMicSub: channel 3 starts at kMicSub + 2 *
    // sizeof(stSubDSP), while channel 0 is the music record.
    return channel == 0 ? kMusicSub : kMicSub + sizeof(stSubDSP) * std::size_t(channel - 1);
}

// The store row of one copy of a record field; none for a copy the store
// does not have (channel 0 of an output or tap field).
StoreRow RecordRow(RecordId id, int channel, int index = 0)
{
    const RecordDef &def = Record(id);
    // An empty function means the field has no store row; StereoLeftTwin and MicOneTwin test for
    // exactly this.
    if (channel < FirstChannel(def.scope) || channel > LastChannel(def.scope))
        return {};
    // The lambda keeps a reference to the table's definition, so it relies on that definition
    // living as long as this table.
    return [&def, channel, index](const ParameterStore &s) { return def.get(s, channel, index); };
}

// Maps the table's image code to the decoding used here; a value outside the listed cases falls
// back to Byte.
FieldCode FieldCodeOf(ImageCode code)
{
    switch (code) {
    case ImageCode::Byte:
    case ImageCode::InvertedGain: // the image holds the gain row's code
        return FieldCode::Byte;
    case ImageCode::Value:
        return FieldCode::Value;
    case ImageCode::Raw:
        return FieldCode::Raw;
    case ImageCode::BypassWhenZero:
        return FieldCode::BypassWhenZero;
    case ImageCode::OnWhen7F:
        return FieldCode::OnWhen7F;
    case ImageCode::OnWhenNonZero:
        return FieldCode::OnWhenNonZero;
    }
    return FieldCode::Byte;
}

void AddParamTable(Fields &f)
{
    for (const ParamDef &def : ParamTable()) {
        const QString name = QString::fromUtf16(def.name);
        const auto storeRow = [&def](int ch) -> StoreRow {
            return [&def, ch](const ParameterStore &s) {
                const int v = def.get(s, ch);
                // An inverted gain's store row v is mirrored to kEqGainLastRow - v, so store row 0
                // compares with image row kEqGainLastRow.
                return def.code == ImageCode::InvertedGain ? kEqGainLastRow - v : v;
            };
        };
        const auto add = [&](const QString &fieldName, std::size_t offset, StoreRow row) {
            // Parameter fields carry no text list.
            f.push_back({fieldName, offset, FieldCodeOf(def.code), def.scale, {}, std::move(row)});
        };
        switch (def.scope) {
        case ParamScope::Single:
            add(name, ImageOffset(def, 0), storeRow(0));
            break;
        case ParamScope::Input:
            for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch)
                add(InputName(ch) + u' ' + name, ImageOffset(def, ch), storeRow(ch));
            break;
        case ParamScope::Tap:
            // Taps are numbered 1 to 4 here rather than by the scope's bounds, each name getting
            // its tap number appended.
            for (int tap = 1; tap <= 4; ++tap)
                add(name + QStringLiteral(" %1").arg(tap), ImageOffset(def, tap), storeRow(tap));
            break;
        case ParamScope::Output:
            // Every image output the device has a register for; the store
            // holds the one the analysis reads per channel.
            for (int o = 0; o < 6; ++o) {
                const int c = kLeftOf[std::size_t(o)];
                // One byte per output after the parameter's offset in the speaker block; CENTER (o
                // = 4) reads store channel 2, while MAIN R and SURROUND R, whose kLeftOf is 0, get
                // no store row.
                add(QString::fromUtf16(kOutputNames[std::size_t(o)]) + u' ' + name,
                    kSpeaker + def.offset + std::size_t(o), c >= 1 && c <= kEqChannels ? storeRow(c) : StoreRow());
            }
            break;
        }
    }
}

// The band fields in the record table's order (PEQ gain, frequency and Q,
// GEQ gain), each with where its bytes sit in the input's record.
struct BandField
{
    RecordId id;
    std::size_t offset;
    std::size_t stride; // bytes per band
    FieldCode code;
};
// PEQ frequencies take two bytes per band, so band j's frequency sits 2 * j bytes past PEQFreq.
constexpr BandField kInputBandFields[] = {
    {RecordId::PeqGain, offsetof(stSubDSP, PEQGain), 1, FieldCode::Byte},
    {RecordId::PeqFreq, offsetof(stSubDSP, PEQFreq), 2, FieldCode::Value},
    {RecordId::PeqQ, offsetof(stSubDSP, PEQQ), 1, FieldCode::Byte},
    {RecordId::GeqGain, offsetof(stSubDSP, GEQGain), 1, FieldCode::Byte},
};

void AddInputEq(Fields &f)
{
    // Channel 0 is music, then microphones 1 to kMicCount; the four fields of a band are added
    // together, so the order is channel, band, field kind.
    for (int ch = 0; ch <= kMicCount; ++ch) {
        for (int j = 0; j < kEqBandCount; ++j) {
            for (const BandField &band : kInputBandFields) {
                const RecordDef &def = Record(band.id);
                // For example, microphone 2's PEQ frequency of the fifth band (j = 4) is at
                // InputBase(2) + offsetof(stSubDSP, PEQFreq) + 8.
                f.push_back({RecordName(def, ch, j),
                             InputBase(ch) + band.offset + band.stride * std::size_t(j),
                             band.code,
                             RecordScale(def, ch),
                             {},
                             RecordRow(band.id, ch, j)});
            }
        }
    }
}

void AddOutputs(Fields &f)
{
    struct Volume
    {
        const char16_t *name;
        std::size_t offset;
        int channel;
    };
    // The store channel of each volume follows kLeftOf's numbering: 1 main, 2 center, 3 subwoofer,
    // 4 surround, 5 record.
    const Volume volumes[] = {{u"MAIN VOLUME", offsetof(stSpeaker, MainVolume), 1},
                              {u"SURROUND VOLUME", offsetof(stSpeaker, SurrVolume), 4},
                              {u"CENTER VOLUME", offsetof(stSpeaker, CenterVolume), 2},
                              {u"SUBWOOFER VOLUME", offsetof(stSpeaker, SubwooferVolume), 3},
                              {u"RECORD VOLUME", offsetof(stSpeaker, RecVolume), 5}};
    for (const Volume &v : volumes) {
        f.push_back({QString::fromUtf16(v.name),
                     kSpeaker + v.offset,
                     FieldCode::Value,
                     ScaleId::Vol,
                     {},
                     RecordRow(RecordId::OutVolume, v.channel)});
    }

    // Each send is two bytes; the left-source sends of the eight outputs fill 16 bytes of a block
    // and the right-source sends the next 16.
    for (std::size_t o = 0; o < kOutputNames.size(); ++o) {
        const QString out = QString::fromUtf16(kOutputNames[o]);
        const int left = kLeftOf[o];
        const int right = kRightOf[o];
        // The microphone send reads the left record when the output has a left channel, else the
        // right one: MAIN R reads OutMicR at channel 1, and RECORD R asks for channel 0.
        const auto side = [&](RecordId l, RecordId r) { return left != 0 ? RecordRow(l, left) : RecordRow(r, right); };
        f.push_back({QStringLiteral("MIC TO ") + out,
                     kSpeaker + offsetof(stSpeaker, FromMic) + 2 * o,
                     FieldCode::Value,
                     ScaleId::Vol,
                     {},
                     side(RecordId::OutMicL, RecordId::OutMicR)});
        f.push_back({QStringLiteral("MUSIC L TO ") + out,
                     kSpeaker + offsetof(stSpeaker, FromMusic) + 2 * o,
                     FieldCode::Value,
                     ScaleId::Vol,
                     {},
                     RecordRow(RecordId::OutMusicL, left)});
        // MUSIC R TO CENTER (o = 4) sits at FromMusic + 24 and reads OutMusicR at channel 2.
        f.push_back({QStringLiteral("MUSIC R TO ") + out,
                     kSpeaker + offsetof(stSpeaker, FromMusic) + 2 * (8 + o),
                     FieldCode::Value,
                     ScaleId::Vol,
                     {},
                     RecordRow(RecordId::OutMusicR, kRightSourceOf[o])});
        f.push_back({QStringLiteral("EFFECT L TO ") + out,
                     kSpeaker + offsetof(stSpeaker, FromFx) + 2 * o,
                     FieldCode::Value,
                     ScaleId::Vol,
                     {},
                     RecordRow(RecordId::OutFxL, left)});
        f.push_back({QStringLiteral("EFFECT R TO ") + out,
                     kSpeaker + offsetof(stSpeaker, FromFx) + 2 * (8 + o),
                     FieldCode::Value,
                     ScaleId::Vol,
                     {},
                     RecordRow(RecordId::OutFxR, kRightSourceOf[o])});
    }
    // Delays, phases and bands exist only for the first six outputs; RECORD L and R have none.
    for (std::size_t o = 0; o < 6; ++o) {
        const QString out = QString::fromUtf16(kOutputNames[o]);
        const int left = kLeftOf[o];
        const int right = kRightOf[o];
        const StoreRow delay = left != 0 ? RecordRow(RecordId::OutDelayL, left) : RecordRow(RecordId::OutDelayR, right);
        f.push_back({out + QStringLiteral(" DELAY"),
                     kSpeaker + offsetof(stSpeaker, Time) + o,
                     FieldCode::Byte,
                     ScaleId::OutDelay,
                     {},
                     delay});
        f.push_back({out + QStringLiteral(" PHASE"),
                     kSpeaker + offsetof(stSpeaker, Phase) + o,
                     FieldCode::Raw,
                     ScaleId::Phase,
                     {},
                     o == 5 ? RecordRow(RecordId::OutPhase, OutSubwoofer) : StoreRow()});
        for (int b = 0; b < kOutBandCount; ++b) {
            const QString band = out + QStringLiteral(" EQ BAND %1 ").arg(b + 1);
            const auto bi = std::size_t(b);
            // Band rows use the left channel, so MAIN R and SURROUND R ask for channel 0.
            const auto bandRow = [left, b](RecordId id) { return RecordRow(id, left, b); };
            // Band bytes are grouped by band, one byte per output (two for frequencies): CENTER's
            // second band gain is at Band3EQGain + 10 and its frequency at Band3EQFreq + 20.
            f.push_back({band + QStringLiteral("GAIN"),
                         kSpeaker + offsetof(stSpeaker, Band3EQGain) + 6 * bi + o,
                         FieldCode::Byte,
                         ScaleId::EqGain,
                         {},
                         bandRow(RecordId::OutBandGain)});
            f.push_back({band + QStringLiteral("FREQ"),
                         kSpeaker + offsetof(stSpeaker, Band3EQFreq) + 12 * bi + 2 * o,
                         FieldCode::Value,
                         ScaleId::PeqFreq,
                         {},
                         bandRow(RecordId::OutBandFreq)});
            f.push_back({band + QStringLiteral("Q"),
                         kSpeaker + offsetof(stSpeaker, Band3EQQ) + 6 * bi + o,
                         FieldCode::Byte,
                         ScaleId::PeqQ,
                         {},
                         bandRow(RecordId::OutBandQ)});
        }
    }

    // The filters of CENTER (0) and SUBWOOFER (1).
    for (std::size_t n = 0; n < 2; ++n) {
        // CENTER and SUBWOOFER are store channels 2 and 3, as in kLeftOf.
        const int c = n == 0 ? 2 : 3;
        const QString out = n == 0 ? QStringLiteral("CENTER") : QStringLiteral("SUBWOOFER");
        f.push_back({out + QStringLiteral(" LPF TYPE"),
                     kSpeaker + offsetof(stSpeaker, LPFType) + n,
                     FieldCode::Byte,
                     ScaleId::FilterType,
                     {},
                     RecordRow(RecordId::OutLpfType, c)});
        f.push_back({out + QStringLiteral(" LPF FREQ"),
                     kSpeaker + offsetof(stSpeaker, LPFFreq) + 2 * n,
                     FieldCode::Value,
                     n == 0 ? ScaleId::CenterLpf : ScaleId::OutFilter,
                     {},
                     RecordRow(RecordId::OutLpfFreq, c)});
        f.push_back({out + QStringLiteral(" HPF TYPE"),
                     kSpeaker + offsetof(stSpeaker, HPFType) + n,
                     FieldCode::Byte,
                     ScaleId::FilterType,
                     {},
                     RecordRow(RecordId::OutHpfType, c)});
        // FilterValue lets 00 00 read as row 0; the low-pass frequency above is plain Value.
        f.push_back({out + QStringLiteral(" HPF FREQ"),
                     kSpeaker + offsetof(stSpeaker, HPFFreq) + 2 * n,
                     FieldCode::FilterValue,
                     ScaleId::OutFilter,
                     {},
                     RecordRow(RecordId::OutHpfFreq, c)});
    }
}

void AddEffectsAndModes(Fields &f)
{
    // The echo type's row is the preset byte itself, named by kEchoTypes.
    f.push_back({QStringLiteral("ECHO TYPE"), kEcho + offsetof(stEcho, Preset), FieldCode::Index, ScaleId::Count,
                 kEchoTypes, RecordRow(RecordId::EchoType, 0)});
    f.push_back({QStringLiteral("REVERB TYPE"),
                 kRev + offsetof(stReverb, Preset),
                 FieldCode::Byte,
                 ScaleId::RevType,
                 {},
                 RecordRow(RecordId::ReverbType, 0)});
    // Taps 1 and 3 pan from their left level, 2 and 4 from their right.
    for (int tap = 1; tap <= 4; ++tap) {
        const auto k = std::size_t(tap - 1);
        // So each tap's pan store row goes on one level field, and the other level has none.
        const bool panFromLeft = tap % 2 == 1;
        const StoreRow pan = RecordRow(RecordId::EchoTapPan, tap);
        f.push_back({QStringLiteral("ECHO TAP %1 LEFT LEVEL").arg(tap),
                     kEcho + offsetof(stEcho, TapLevel) + k,
                     FieldCode::Byte,
                     ScaleId::PctRev,
                     {},
                     panFromLeft ? pan : StoreRow()});
        f.push_back({QStringLiteral("ECHO TAP %1 RIGHT LEVEL").arg(tap),
                     kEcho + offsetof(stEcho, TapLevel) + 4 + k,
                     FieldCode::Byte,
                     ScaleId::Pct,
                     {},
                     panFromLeft ? StoreRow() : pan});
    }
    // The switches give only name, offset and code: no scale, no texts and no store row, and they
    // count two rows.
    f.push_back({QStringLiteral("FBC SWITCH"), offsetof(stDSP3716, Mic) + offsetof(stMic, MicFreqSftOnOff),
                 FieldCode::OnWhenNonZero});
    f.push_back({QStringLiteral("MUSIC KEY SWITCH"),
                 offsetof(stDSP3716, Music) + offsetof(stMusic, MusicHQPitchSftOnOff), FieldCode::OnWhenNonZero});

    // The store row is 1 when all microphones are edited together, matching ALL at row 1 of
    // kMicModes.
    f.push_back({QStringLiteral("MIC MODE"), kSystem + offsetof(stSystem, MicEachOrAll), FieldCode::OneMeans,
                 ScaleId::Count, kMicModes, [](const ParameterStore &s) { return s.P_bMIC_ALL_Mode_Yn ? 1 : 0; }});
    for (int m = 1; m <= kMicCount; ++m) {
        f.push_back({QStringLiteral("MIC%1 EQ MODE").arg(m),
                     kSystem + offsetof(stSystem, MicEQMode) + std::size_t(m - 1), FieldCode::OneMeans, ScaleId::Count,
                     kEqModes,
                     [m](const ParameterStore &s) { return s.P_aMIC_PEQ_GEQ_SEL[m] == EqMode::Graphic ? 1 : 0; }});
    }
    f.push_back({QStringLiteral("MUSIC EQ MODE"), kSystem + offsetof(stSystem, MusicEQMode), FieldCode::OneMeans,
                 ScaleId::Count, kEqModes,
                 [](const ParameterStore &s) { return s.P_eMSC_PEQ_GEQ == EqMode::Graphic ? 1 : 0; }});
}

struct Table
{
    Fields fields;
    QHash<QString, std::size_t> byName;
};

const Table &TheTable()
{
    // Built on first call and kept; each section appends in turn, and a name added twice would
    // leave the hash pointing at the later field, since QHash::insert replaces.
    static const Table table = [] {
        Table t;
        AddParamTable(t.fields);
        AddInputEq(t.fields);
        AddOutputs(t.fields);
        AddEffectsAndModes(t.fields);
        for (std::size_t i = 0; i < t.fields.size(); ++i)
            t.byName.insert(t.fields[i].name, i);
        return t;
    }();
    return table;
}

bool IsTwoBytes(FieldCode code)
{
    // Only the value forms read and write a second byte.
    return code == FieldCode::Value || code == FieldCode::FilterValue;
}

// Turns a scale's value-column code into bytes: two characters give one hex byte, and six give two
// bytes from the first and last two characters, the middle two unread; any other length writes
// nothing and returns false. A failed parse still stores 0 and returns false.
bool WriteCode(const QString &code, quint8 *at)
{
    bool ok = false;
    if (code.size() == 2) {
        at[0] = quint8(code.toUInt(&ok, 16));
        return ok;
    }
    if (code.size() == 6) {
        bool ok2 = false;
        at[0] = quint8(code.first(2).toUInt(&ok, 16));
        at[1] = quint8(code.last(2).toUInt(&ok2, 16));
        return ok && ok2;
    }
    return false;
}

} // namespace

std::span<const ImageField> ImageFields()
{
    return TheTable().fields;
}

const ImageField *FindImageField(const QString &name)
{
    const Table &t = TheTable();
    const auto it = t.byName.constFind(name);
    // The pointer is into the static table, valid for the rest of the program; an unknown name
    // gives null.
    return it == t.byName.cend() ? nullptr : &t.fields[*it];
}

// Only names starting "MAIN R " or "SURROUND R " are rewritten, so "MUSIC R TO MAIN R" is not; a
// left field without a store row also gives null.
const ImageField *StereoLeftTwin(const ImageField &field)
{
    for (const char16_t *output : {u"MAIN", u"SURROUND"}) {
        const QString right = QString::fromUtf16(output) + QStringLiteral(" R ");
        if (field.name.startsWith(right)) {
            const ImageField *left
                = FindImageField(QString::fromUtf16(output) + QStringLiteral(" L ") + field.name.sliced(right.size()));
            return left != nullptr && left->storeRow ? left : nullptr;
        }
    }
    return nullptr;
}

const ImageField *MicOneTwin(const ImageField &field)
{
    // Matches the "MIC2 " and "MIC3 " prefixes only, so "MIC TO CENTER" and the music fields give
    // null; "MIC2 EQ MODE" maps to "MIC1 EQ MODE", which has a store row.
    for (const char16_t *mic : {u"MIC2 ", u"MIC3 "}) {
        const QString prefix = QString::fromUtf16(mic);
        if (field.name.startsWith(prefix)) {
            const ImageField *one = FindImageField(QStringLiteral("MIC1 ") + field.name.sliced(prefix.size()));
            return one != nullptr && one->storeRow ? one : nullptr;
        }
    }
    return nullptr;
}

int FieldRowCount(const ImageField &field)
{
    switch (field.code) {
    case FieldCode::Byte:
    case FieldCode::Value:
    case FieldCode::FilterValue:
    case FieldCode::Raw:
        return Scale_Of(field.scale).Rows();
    case FieldCode::OneMeans:
    case FieldCode::Index:
        // Text-driven fields have as many rows as texts: two for the modes and five for the echo
        // type.
        return int(field.texts.size());
    case FieldCode::BypassWhenZero:
    case FieldCode::OnWhen7F:
    case FieldCode::OnWhenNonZero:
        return 2;
    }
    // Reached only for a code outside the listed cases.
    return 0;
}

int FieldRow(const ImageField &field, const stDSP3716 &image)
{
    const auto *bytes = reinterpret_cast<const quint8 *>(&image);
    const quint8 b0 = bytes[field.offset];
    // The second byte is read only for the two-byte forms and is 0 otherwise.
    const quint8 b1 = IsTwoBytes(field.code) ? bytes[field.offset + 1] : 0;
    switch (field.code) {
    case FieldCode::Byte:
        // kUnknownRow is passed as the result for a byte that no row of the scale matches.
        return RowOfByte(Scale_Of(field.scale), b0, kUnknownRow);
    case FieldCode::FilterValue:
        // For FilterValue, 00 00 is row 0 before any scale lookup; other codes fall through to the
        // Value decoding.
        if (b0 == 0 && b1 == 0)
            return 0;
        [[fallthrough]];
    case FieldCode::Value:
        return RowOfValue(Scale_Of(field.scale), stValue {b0, b1}, kUnknownRow);
    case FieldCode::Raw:
        // Raw and Index take the byte as the row when it is below the row count, so a phase byte
        // past the scale reads as unknown.
        return b0 < FieldRowCount(field) ? b0 : kUnknownRow;
    case FieldCode::BypassWhenZero:
        // The flag forms always give 0 or 1: BypassWhenZero reads 00 as 1 (bypassed), OnWhen7F
        // needs exactly 7F, OnWhenNonZero any nonzero byte, and OneMeans exactly 1.
        return b0 == 0 ? 1 : 0;
    case FieldCode::OnWhen7F:
        return b0 == 0x7F ? 1 : 0;
    case FieldCode::OnWhenNonZero:
        return b0 != 0 ? 1 : 0;
    case FieldCode::OneMeans:
        return b0 == 1 ? 1 : 0;
    case FieldCode::Index:
        return b0 < FieldRowCount(field) ? b0 : kUnknownRow;
    }
    return kUnknownRow;
}

QString FieldText(const ImageField &field, int row, const stDSP3716 *image)
{
    // An unknown or out-of-range row shows as "?" alone without an image, otherwise "?" followed
    // by the hex of the field's byte, or of both bytes through ValueCode for the value forms.
    if (row < 0 || row >= FieldRowCount(field)) {
        if (!image)
            return QStringLiteral("?");
        const auto *bytes = reinterpret_cast<const quint8 *>(image);
        QString code = ByteToHex(bytes[field.offset]);
        if (IsTwoBytes(field.code))
            code = ValueCode(stValue {bytes[field.offset], bytes[field.offset + 1]});
        return u'?' + code;
    }
    switch (field.code) {
    case FieldCode::BypassWhenZero:
    case FieldCode::OnWhen7F:
    case FieldCode::OnWhenNonZero:
        return row != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    case FieldCode::OneMeans:
    case FieldCode::Index:
        // The range check above keeps this index inside texts.
        return QString::fromUtf16(field.texts[std::size_t(row)]);
    default:
        break;
    }
    // Scale fields prefer the scale's text, then its number, then its value code, then the bare
    // row.
    const Scale &scale = Scale_Of(field.scale);
    if (scale.Has_Txt())
        return scale.Txt(row).trimmed();
    if (scale.Has_Num())
        return QString::number(double(scale.Num(row)));
    return scale.Has_Val() ? scale.Val(row) : QString::number(row);
}

bool WriteFieldRow(const ImageField &field, stDSP3716 &image, int row)
{
    // An out-of-range row is refused before the image is touched.
    if (row < 0 || row >= FieldRowCount(field))
        return false;
    auto *bytes = reinterpret_cast<quint8 *>(&image);
    quint8 *at = bytes + field.offset;
    switch (field.code) {
    case FieldCode::Byte:
    case FieldCode::Value:
    case FieldCode::FilterValue:
        // Scale fields write the scale's value code for the row; WriteCode returns false when that
        // code is not two or six characters long.
        return WriteCode(Scale_Of(field.scale).Val(row), at);
    case FieldCode::Raw:
    case FieldCode::OneMeans:
    case FieldCode::Index:
        *at = quint8(row);
        return true;
    case FieldCode::BypassWhenZero:
        *at = row != 0 ? 0x00 : 0x7F;
        return true;
    case FieldCode::OnWhen7F:
    case FieldCode::OnWhenNonZero:
        *at = row != 0 ? 0x7F : 0x00;
        return true;
    }
    return false;
}

} // namespace zel
