// Output registers and the routing of the output page's level knobs.

#include "controls/registermap_p.h"

#include <array>

namespace zel {

using namespace regmap;

namespace {

using Prefixes = std::array<const char16_t *, 2>; // up to two, in sending order

// Matches the eight Prefixes in every route's levels array and the OutLevelKnob values 0..7 that
// OutputLevelPrefixes accepts.
constexpr int kLevelKnobCount = 8;

// Everything one output selection needs: volume address, channel bytes, whether EQ and limiter
// exist, the filter channel and the send prefixes per knob. Right-side knobs on a mono output hold
// empty Prefixes, so they send nothing.
struct OutputRoute
{
    const char16_t *volumeAddress;
    // Mono outputs fill only the first slot. The second stays nullptr and ToList skips it.
    Prefixes channels; // output channel bytes
    bool hasEqAndLimiter; // RECORD has neither
    // Only two routes set it. For the others BuildOutputFilter validates the code and then returns
    // an empty list without a warning.
    const char16_t *filterChannel; // filter channel byte, or none
    // Indexed by OutLevelKnob: Mic, MicR, Music, MusicR, Fx, FxR, Delay, DelayR.
    std::array<Prefixes, kLevelKnobCount> levels;
};

// Indexed by P_iOUT_SEL - 1. On CENTER and SUBWOOFER both music and both
// effect sources feed the mono output from one knob; on RECORD music and
// effect left feed RECORD left and right feed RECORD right.
constexpr std::array<OutputRoute, 5> kRoutes {{
    {u"88",
     {u"00", u"01"},
     true,
     nullptr,
     {{{u"A300"}, {u"A301"}, {u"A40000"}, {u"A40101"}, {u"A50000"}, {u"A50101"}, {u"A000"}, {u"A001"}}}},
    {u"8A",
     {u"04"},
     true,
     u"00",
     {{{u"A304"}, {}, {u"A40004", u"A40104"}, {}, {u"A50004", u"A50104"}, {}, {u"A004"}, {}}}},
    {u"8B",
     {u"05"},
     true,
     u"01",
     {{{u"A305"}, {}, {u"A40005", u"A40105"}, {}, {u"A50005", u"A50105"}, {}, {u"A005"}, {}}}},
    {u"89",
     {u"02", u"03"},
     true,
     nullptr,
     {{{u"A302"}, {u"A303"}, {u"A40002"}, {u"A40103"}, {u"A50002"}, {u"A50103"}, {u"A002"}, {u"A003"}}}},
    {u"84",
     {u"06", u"07"},
     false,
     nullptr,
     {{{u"A306", u"A307"}, {}, {u"A40006", u"A40107"}, {}, {u"A50006", u"A50107"}, {}, {u"A006", u"A007"}, {}}}},
}};

// A selection outside OutMain..OutRecord gives nullptr, which every builder turns into
// NoSuchOutput. Otherwise the table index is outSel - 1, e.g. outSel 2 gives kRoutes[1] with
// volume address "8A".
const OutputRoute *FindRoute(int outSel)
{
    if (outSel < OutMain || outSel > OutRecord)
        return nullptr;
    return &kRoutes[std::size_t(outSel - 1)];
}

// Null slots are skipped and lead is put in front of each prefix. For example, channels {"00",
// "01"} with lead "85" give "8500" and "8501"; an empty lead returns the prefixes unchanged.
QList<QString> ToList(const Prefixes &prefixes, QStringView lead = {})
{
    QList<QString> list;
    for (const char16_t *prefix : prefixes) {
        if (prefix)
            list.append(Cat({lead, prefix}));
    }
    return list;
}

// Per-channel output registers. When needsEqAndLimiter is set and the route has no EQ or limiter,
// BuildOutputParam returns an empty list without warning; Phase is the only register sent on every
// route.
struct ChannelRegister
{
    OutChannelParam param;
    const char16_t *address;
    bool needsEqAndLimiter;
};

constexpr std::array kChannelRegisters {
    ChannelRegister {OutChannelParam::Phase, u"A2", false},
    ChannelRegister {OutChannelParam::LimiterOn, u"85", true},
    ChannelRegister {OutChannelParam::LimiterThreshold, u"86", true},
    ChannelRegister {OutChannelParam::LimiterAttack, u"90", true},
    ChannelRegister {OutChannelParam::LimiterRelease, u"91", true},
    ChannelRegister {OutChannelParam::EqBypass, u"8C", true},
};

// form decides how the code is validated: Freq takes a two-part code, Gain and Q a single byte.
struct BandRegister
{
    OutBandParam param;
    const char16_t *address;
    ValueForm form;
};

constexpr std::array kBandRegisters {
    BandRegister {OutBandParam::Gain, u"8D", ValueForm::Byte},
    BandRegister {OutBandParam::Freq, u"8E", ValueForm::TwoPart},
    BandRegister {OutBandParam::Q, u"8F", ValueForm::Byte},
};

// A slope register accepts only "00", "01" or "02"; a frequency register needs a two-part code.
struct FilterRegister
{
    OutFilterParam param;
    const char16_t *address;
    bool slope;
};

constexpr std::array kFilterRegisters {
    FilterRegister {OutFilterParam::LpfSlope, u"92", true},
    FilterRegister {OutFilterParam::LpfFreq, u"93", false},
    FilterRegister {OutFilterParam::HpfSlope, u"94", true},
    FilterRegister {OutFilterParam::HpfFreq, u"95", false},
};

// The return type is a pointer to the table's element type, so each table gets a typed pointer.
// The first matching row wins, and nullptr means the parameter has no row.
template<typename Table, typename Param>
auto FindIn(const Table &table, Param param) -> decltype(&table[0])
{
    for (const auto &reg : table) {
        if (reg.param == param)
            return &reg;
    }
    return nullptr;
}

CommandList NoSuchOutput(const char *builder, int outSel)
{
    return Refuse(builder, QStringLiteral("output %1 is outside 1..5").arg(outSel));
}

} // namespace

QList<QString> OutputChannels(int outSel)
{
    const OutputRoute *route = FindRoute(outSel);
    return route ? ToList(route->channels) : QList<QString> {};
}

// One command whose prefix is the route's volume address alone, e.g. outSel 5 gives "84" followed
// by the code.
CommandList BuildOutputVolume(int outSel, QStringView code)
{
    const OutputRoute *route = FindRoute(outSel);
    if (!route)
        return NoSuchOutput("BuildOutputVolume", outSel);
    if (!IsValidCode(code, ValueForm::TwoPart))
        return Refuse("BuildOutputVolume", QStringLiteral("\"%1\" is not a two-part code").arg(code));
    return ParamCommands({QStringView(route->volumeAddress).toString()}, code);
}

// The knob is cast to int and bounds-checked, so an out-of-range enum value gives an empty list.
// For example, Music on outSel 2 gives "A40004" and "A40104", while MusicR there gives nothing.
QList<QString> OutputLevelPrefixes(OutLevelKnob knob, int outSel)
{
    const OutputRoute *route = FindRoute(outSel);
    const int index = int(knob);
    if (!route || index < 0 || index >= kLevelKnobCount)
        return {};
    return ToList(route->levels[std::size_t(index)]);
}

// Delay knobs take a one-byte code and send knobs a two-part code. Validation runs before the
// prefix lookup, so a valid code on an empty knob slot sends nothing and raises no warning.
CommandList BuildOutputLevel(OutLevelKnob knob, int outSel, QStringView code)
{
    if (!FindRoute(outSel))
        return NoSuchOutput("BuildOutputLevel", outSel);
    const bool delay = knob == OutLevelKnob::Delay || knob == OutLevelKnob::DelayR;
    if (!IsValidCode(code, delay ? ValueForm::Byte : ValueForm::TwoPart))
        return Refuse("BuildOutputLevel",
                      QStringLiteral("\"%1\" is not a valid %2 code")
                          .arg(code, delay ? QStringLiteral("delay") : QStringLiteral("level")));
    return ParamCommands(OutputLevelPrefixes(knob, outSel), code);
}

// Output, then parameter, then code form are checked with warnings. Only after that is the
// EQ/limiter gate applied silently, so a bad code on a route without EQ is still reported. For
// example, LimiterOn on outSel 1 gives "8500" and "8501".
CommandList BuildOutputParam(OutChannelParam param, int outSel, QStringView code)
{
    const OutputRoute *route = FindRoute(outSel);
    if (!route)
        return NoSuchOutput("BuildOutputParam", outSel);
    const ChannelRegister *reg = FindIn(kChannelRegisters, param);
    if (!reg)
        return Refuse("BuildOutputParam", QStringLiteral("unknown output parameter"));
    if (!IsValidCode(code, ValueForm::Byte))
        return Refuse("BuildOutputParam", QStringLiteral("\"%1\" is not a one-byte code").arg(code));
    if (reg->needsEqAndLimiter && !route->hasEqAndLimiter)
        return {};
    return ParamCommands(ToList(route->channels, reg->address), code);
}

CommandList BuildOutputLimiterOn(int outSel, bool on)
{
    return BuildOutputParam(OutChannelParam::LimiterOn, outSel, on ? kCodeOn : kCodeOff);
}

CommandList BuildOutputEqBypass(int outSel, bool bypassed)
{
    // Inverted like the input bypass: bypassed sends kCodeOff.
    return BuildOutputParam(OutChannelParam::EqBypass, outSel, bypassed ? kCodeOff : kCodeOn);
}

// Each prefix is address, channel and band. For example, Freq band 2 on outSel 1 gives "8E0002"
// and "8E0102", both followed by the code.
CommandList BuildOutputBand(OutBandParam param, int outSel, int band, QStringView code)
{
    const OutputRoute *route = FindRoute(outSel);
    if (!route)
        return NoSuchOutput("BuildOutputBand", outSel);
    const BandRegister *reg = FindIn(kBandRegisters, param);
    if (!reg)
        return Refuse("BuildOutputBand", QStringLiteral("unknown output band parameter"));
    if (band < 0 || band > 2)
        return Refuse("BuildOutputBand", QStringLiteral("band %1 is outside 0..2").arg(band));
    if (!IsValidCode(code, reg->form))
        return Refuse("BuildOutputBand",
                      QStringLiteral("\"%1\" is not a valid code for address %2").arg(code, QStringView(reg->address)));
    if (!route->hasEqAndLimiter)
        return {};
    QList<QString> prefixes;
    for (const QString &channel : ToList(route->channels))
        prefixes.append(Cat({reg->address, channel, TwoDigits(band)}));
    return ParamCommands(prefixes, code);
}

// A single command on the route's filter channel, e.g. HpfFreq where that channel is "01" gives
// "9501".
CommandList BuildOutputFilter(OutFilterParam param, int outSel, QStringView code)
{
    const OutputRoute *route = FindRoute(outSel);
    if (!route)
        return NoSuchOutput("BuildOutputFilter", outSel);
    const FilterRegister *reg = FindIn(kFilterRegisters, param);
    if (!reg)
        return Refuse("BuildOutputFilter", QStringLiteral("unknown output filter parameter"));
    const bool valid
        = reg->slope ? (code == u"00" || code == u"01" || code == u"02") : IsValidCode(code, ValueForm::TwoPart);
    if (!valid)
        return Refuse("BuildOutputFilter",
                      QStringLiteral("\"%1\" is not a valid code for address %2").arg(code, QStringView(reg->address)));
    if (!route->filterChannel)
        return {};
    return ParamCommands({Cat({reg->address, route->filterChannel})}, code);
}

// Rows 0..2 become "00".."02" through TwoDigits, which is exactly the slope set BuildOutputFilter
// accepts.
CommandList BuildOutputFilterSlope(OutFilterParam param, int outSel, int typeRow)
{
    if (param != OutFilterParam::LpfSlope && param != OutFilterParam::HpfSlope)
        return Refuse("BuildOutputFilterSlope", QStringLiteral("not a slope register"));
    if (typeRow < 0 || typeRow > 2)
        return Refuse("BuildOutputFilterSlope", QStringLiteral("filter type %1 is outside 0..2").arg(typeRow));
    return BuildOutputFilter(param, outSel, TwoDigits(typeRow));
}

} // namespace zel
