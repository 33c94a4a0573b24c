/*
 * Records every window call as text, and builds one table of field cases that links each image
 * field to its scale, default row and store getter. DistinctImage writes a chosen non-default
 * value into every field, mostly a different row per field. CompareToDistinct then checks a store
 * loaded from that image and reports each field that holds a different value. The chosen values
 * depend on each case's index in the table, so both functions must use the same table in the same
 * order.
 */
#include "analysis_support.h"

#include "state/paramtable.h"

#include <sstream>

namespace zel::test {

// ---- Recording window side ---------------------------------------------------

void RecordingAnalysisUi::Call(const QString &call)
{
    // The hook runs before the call is appended, so it sees the list without the current call.
    if (onCall)
        onCall(call);
    calls.append(call);
}

void RecordingAnalysisUi::Observe(ParameterStore &store)
{
    // Items at or above StoreItem::EqBands are recorded as notifications; lower items are
    // parameter ids, recorded by their table name and channel.
    store.Observers.Add([this](int item, int channel, const void *) {
        if (item >= int(StoreItem::EqBands))
            Call(QStringLiteral("Notify %1").arg(item));
        else
            Call(QStringLiteral("Param %1 %2").arg(QString::fromUtf16(Param(ParamId(item)).name)).arg(channel));
    });
}

bool RecordingAnalysisUi::Notified(StoreItem item) const
{
    // The match is on the exact text, so the number must equal the item's integer value.
    return calls.contains(QStringLiteral("Notify %1").arg(int(item)));
}

void RecordingAnalysisUi::Delay_Message_Display(const QString &sMsg, bool bView)
{
    Call(QStringLiteral("Delay %1 %2").arg(bView).arg(sMsg));
    // Visibility follows every call, while the count and the text change only when the message is
    // shown.
    delayVisible = bView;
    if (bView) {
        ++delayShows;
        delayText = sMsg;
    }
}

void RecordingAnalysisUi::Form_Enabled_Process(bool bEnabled)
{
    Call(QStringLiteral("Enabled %1").arg(bEnabled));
    enabled = bEnabled;
}

QString RecordingAnalysisUi::File_Dialog(const FileDialogRequest &request)
{
    Call(QStringLiteral("Dialog ") + request.title);
    dialogs.append(request);
    // Every dialog returns the same preset answer, whatever the request holds.
    return dialogAnswer;
}

bool RecordingAnalysisUi::X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color,
                                int iMsg_Font_Size)
{
    Call(QStringLiteral("X_Msg %1 %2 %3").arg(iButton_Cnt).arg(iForm_Color).arg(iMsg_Font_Size));
    messages.append(sTit + u'|' + sMsg);
    // Title and message are joined with '|', and every message box counts as confirmed.
    return true;
}

// ---- Field table ---------------------------------------------------------------

namespace {

quint8 CodeByte(QStringView code)
{
    // Text that is not hex gives 0, as QString::toUInt returns on failure.
    return quint8(code.toUInt(nullptr, 16));
}

void PutByte(quint8 &field, const Scale &scale, int row)
{
    // A negative row, as PickRow returns when it finds no row, writes the byte 0xFF.
    field = row < 0 ? 0xFF : CodeByte(scale.Val(row));
}

void PutValue(stValue &field, const Scale &scale, int row)
{
    if (row < 0) {
        field = {0xFF, 0xFF};
        return;
    }
    // Only the first and last byte pairs are stored: "16F04C" becomes {0x16, 0x4C}, and the middle
    // F0 is dropped.
    const QString &code = scale.Val(row); // "MMF0LL"
    field = {CodeByte(QStringView(code).first(2)), CodeByte(QStringView(code).sliced(4, 2))};
}

using Image = stDSP3716;
using Store = ParameterStore;

struct Builder
{
    std::vector<FieldCase> cases;

    // def is the scale row to avoid, so the field differs from its default; stored turns a row
    // into the store's value when the store keeps the value in another form.
    template<typename Field>
    void Scaled(std::string name, std::function<Field &(Image &)> field, const Scale &scale, int def,
                std::function<int(const Store &)> get, std::function<int(int)> stored = {})
    {
        FieldCase c;
        c.name = std::move(name);
        c.scale = &scale;
        c.def = def;
        c.get = std::move(get);
        c.stored = std::move(stored);
        c.twoByte = std::is_same_v<Field, stValue>;
        // The scale is captured by reference, so it must outlive the case.
        c.put = [field, &scale](Image &img, int row) {
            if constexpr (std::is_same_v<Field, stValue>)
                PutValue(field(img), scale, row);
            else
                PutByte(field(img), scale, row);
        };
        cases.push_back(std::move(c));
    }

    // Each pair is an image byte and the store value expected after loading it; cases cycle
    // through the pairs by their index.
    void Raw(std::string name, std::function<quint8 &(Image &)> field, std::function<int(const Store &)> get,
             std::vector<std::pair<int, int>> raw)
    {
        FieldCase c;
        c.name = std::move(name);
        c.get = std::move(get);
        c.raw = std::move(raw);
        c.put = [field](Image &img, int v) { field(img) = quint8(v); };
        cases.push_back(std::move(c));
    }
};

std::string N(const char *fmt, int a, int b = 0, int c = 0)
{
    char buf[96];
    // Names longer than the 96-byte buffer are cut off by snprintf.
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

stSubDSP &Dsp(Image &img, int ch)
{
    // Channel 0 is the music input; channels 1 to 3 are microphones 1 to 3.
    return ch == 0 ? img.Music.SubDSP[0] : img.Mic.SubDSP[ch - 1];
}

void Inputs(Builder &b)
{
    // This order sets the case indexes, which seed the chosen values; reordering changes what
    // DistinctImage writes.
    for (int ch : {1, 2, 3, 0}) {
        const auto mic
            = [ch](auto TINPUT_CHANNEL::*field) { return [=](const Store &s) { return int(s.InChannel[ch].*field); }; };
        const auto name = [ch](const char *f) { return ch == 0 ? std::string("Music.") + f : N("Mic%d.", ch) + f; };
        b.Scaled<quint8>(
            name("HPFFreq"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).HPFFreq; }, Scales::Hpf(), 117,
            mic(&TINPUT_CHANNEL::HpfIdx));
        b.Scaled<quint8>(
            name("LPFFreq"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).LPFFreq; }, Scales::Lpf(), 127,
            mic(&TINPUT_CHANNEL::LpfIdx));
        b.Scaled<stValue>(
            name("InputGain"), [ch](Image &i) -> stValue & { return Dsp(i, ch).InputGain; }, Scales::InGain(), 72,
            mic(&TINPUT_CHANNEL::Input));
        // An image byte of 0 must read as EQ bypass on, while 0x7F and 1 both read as bypass off.
        b.Raw(name("PEQOnOff"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).PEQOnOff; },
              mic(&TINPUT_CHANNEL::EqBypass), {{0, 1}, {0x7F, 0}, {1, 0}});
        b.Raw(name("CompressorOnOff"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).CompressorOnOff; },
              mic(&TINPUT_CHANNEL::CompOn), {{0x7F, 1}, {0, 0}, {1, 0}});
        b.Scaled<quint8>(
            name("NoiseGate"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).NoiseGate; }, Scales::Gate(), 50,
            mic(&TINPUT_CHANNEL::Gate));
        b.Scaled<quint8>(
            name("CompressorAttack"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).CompressorAttack; },
            Scales::Attack(), 49, mic(&TINPUT_CHANNEL::CompAttack));
        b.Scaled<quint8>(
            name("CompressorRelease"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).CompressorRelease; },
            Scales::Release(), 65, mic(&TINPUT_CHANNEL::CompRelease));
        b.Scaled<quint8>(
            name("CompressorThreshold"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).CompressorThreshold; },
            Scales::Thr(), 42, mic(&TINPUT_CHANNEL::CompThreshold));
        b.Scaled<quint8>(
            name("CompressorRatio"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).CompressorRatio; }, Scales::Ratio(),
            7, mic(&TINPUT_CHANNEL::CompRatio));
        b.Scaled<quint8>(
            name("CompressorGain"), [ch](Image &i) -> quint8 & { return Dsp(i, ch).CompressorGain; },
            Scales::CompGain(), 36, mic(&TINPUT_CHANNEL::CompGain));
    }
}

void Bands(Builder &b)
{
    for (int ch : {1, 2, 3, 0}) {
        const auto table = [ch](bool geq) {
            // Returns a reference to the store's band table, so the getter reads the table as it
            // is at compare time.
            return [=](const Store &s) -> const EqBandTable & {
                if (ch == 0)
                    return geq ? s.MusicGeqBand : s.MusicPeqBand;
                return geq ? s.MicGeqBand[ch] : s.MicPeqBand[ch];
            };
        };
        for (int j = 0; j < kEqBandCount; ++j) {
            const auto geq = table(true);
            const auto peq = table(false);
            b.Scaled<quint8>(
                N("Input%d.GEQGain[%d]", ch, j), [ch, j](Image &i) -> quint8 & { return Dsp(i, ch).GEQGain[j]; },
                Scales::EqGain(), 48, [geq, j](const Store &s) { return geq(s)[j].GainIdx; });
            b.Scaled<quint8>(
                N("Input%d.PEQGain[%d]", ch, j), [ch, j](Image &i) -> quint8 & { return Dsp(i, ch).PEQGain[j]; },
                Scales::EqGain(), 48, [peq, j](const Store &s) { return peq(s)[j].GainIdx; });
            b.Scaled<stValue>(
                N("Input%d.PEQFreq[%d]", ch, j), [ch, j](Image &i) -> stValue & { return Dsp(i, ch).PEQFreq[j]; },
                Scales::PeqFreq(), 199, [peq, j](const Store &s) { return peq(s)[j].FreqIdx; });
            b.Scaled<quint8>(
                N("Input%d.PEQQ[%d]", ch, j), [ch, j](Image &i) -> quint8 & { return Dsp(i, ch).PEQQ[j]; },
                Scales::PeqQ(), 35, [peq, j](const Store &s) { return peq(s)[j].QIdx; });
        }
    }
}

void Front(Builder &b)
{
    b.Scaled<quint8>(
        "Mic.MicFreqSftAmount", [](Image &i) -> quint8 & { return i.Mic.MicFreqSftAmount; }, Scales::Fbc(), 20,
        [](const Store &s) { return s.FbcRow; });
    b.Scaled<quint8>(
        "Music.MusicHQPitchSftCoarse", [](Image &i) -> quint8 & { return i.Music.MusicHQPitchSftCoarse; },
        Scales::Key(), 14, [](const Store &s) { return s.MusicKey; });
    b.Scaled<stValue>(
        "Speaker.MicVolume", [](Image &i) -> stValue & { return i.Speaker.MicVolume; }, Scales::Vol(), 35,
        [](const Store &s) { return s.MicVolume; });
    b.Scaled<stValue>(
        "Speaker.MusicVolume", [](Image &i) -> stValue & { return i.Speaker.MusicVolume; }, Scales::Vol(), 35,
        [](const Store &s) { return s.MusicVolume; });
    b.Scaled<stValue>(
        "Speaker.FxVolume", [](Image &i) -> stValue & { return i.Speaker.FxVolume; }, Scales::Vol(), 35,
        [](const Store &s) { return s.EffectVolume; });
}

void Effects(Builder &b)
{
    // The store keeps tone gains upside down: row 10 is expected as 48 − 10 = 38.
    const auto inv = [](int row) { return 48 - row; };
    const auto item = [](std::int32_t Store::*m) { return [m](const Store &s) { return int(s.*m); }; };
    const auto effect = [](TEFFECT_CHANNEL Store::*e, std::int32_t TEFFECT_CHANNEL::*f) {
        return [e, f](const Store &s) { return int(s.*e.*f); };
    };
// The macros build accessor lambdas for reverb and echo byte fields and are undefined at the end
// of the function.
#define REV(f) [](Image &i) -> quint8 & { return i.Mic.Reverb.f; }
#define ECH(f) [](Image &i) -> quint8 & { return i.Mic.Echo.f; }
    // The stored selector is the image byte plus one in these pairs: 0 gives 1, 14 gives 15, 3
    // gives 4; only 27 gives 16.
    b.Raw("Reverb.Preset", REV(Preset), item(&Store::P_iEffect_Type_Revb_Sel), {{0, 1}, {14, 15}, {27, 16}, {3, 4}});
    b.Scaled<quint8>("Reverb.ToneFreq", REV(ToneFreq), Scales::RevTone(), 127,
                     effect(&Store::Reverb, &TEFFECT_CHANNEL::ToneFreq));
    b.Scaled<quint8>("Reverb.ToneGain", REV(ToneGain), Scales::EqGain(), 0,
                     effect(&Store::Reverb, &TEFFECT_CHANNEL::ToneGain), inv);
    b.Scaled<quint8>("Reverb.PreHP", REV(PreHP), Scales::FxHpf(), 127, effect(&Store::Reverb, &TEFFECT_CHANNEL::PreHP));
    b.Scaled<quint8>("Reverb.Level", REV(Level), Scales::Pct(), 100, effect(&Store::Reverb, &TEFFECT_CHANNEL::Level));
    b.Scaled<quint8>("Reverb.PreDelayTime", REV(PreDelayTime), Scales::RevDelay(), 50,
                     effect(&Store::Reverb, &TEFFECT_CHANNEL::Delay));
    b.Scaled<quint8>("Reverb.Time", REV(Time), Scales::RevTime(), 60, effect(&Store::Reverb, &TEFFECT_CHANNEL::Decay));
    b.Scaled<quint8>("Reverb.HDamp", REV(HDamp), Scales::Pct(), 100, effect(&Store::Reverb, &TEFFECT_CHANNEL::HDamp));
    b.Raw("Reverb.Phase[1]", REV(Phase[1]), effect(&Store::Reverb, &TEFFECT_CHANNEL::Phase), {{1, 1}, {0, 0}});
    b.Raw("Echo.Preset", ECH(Preset), item(&Store::P_iEffect_Type_Echo_Sel), {{0, 1}, {2, 3}, {4, 5}});
    b.Scaled<quint8>("Echo.ToneFreq", ECH(ToneFreq), Scales::EchoTone(), 111,
                     effect(&Store::Echo, &TEFFECT_CHANNEL::ToneFreq));
    b.Scaled<quint8>("Echo.ToneGain", ECH(ToneGain), Scales::EqGain(), 48,
                     effect(&Store::Echo, &TEFFECT_CHANNEL::ToneGain), inv);
    b.Scaled<stValue>(
        "Echo.PreLowPass", [](Image &i) -> stValue & { return i.Mic.Echo.PreLowPass; }, Scales::EchoLpf(), 67,
        item(&Store::EchoPreLowPass));
    b.Scaled<quint8>("Echo.PreHP", ECH(PreHP), Scales::FxHpf(), 127, effect(&Store::Echo, &TEFFECT_CHANNEL::PreHP));
    b.Scaled<quint8>("Echo.Level", ECH(Level), Scales::Pct(), 100, effect(&Store::Echo, &TEFFECT_CHANNEL::Level));
    b.Scaled<quint8>("Echo.DelayTime", ECH(DelayTime), Scales::EchoDelay(), 92,
                     effect(&Store::Echo, &TEFFECT_CHANNEL::Delay));
    b.Scaled<quint8>("Echo.Feedback", ECH(Feedback), Scales::Pct(), 100, effect(&Store::Echo, &TEFFECT_CHANNEL::Decay));
    b.Scaled<quint8>("Echo.HDamp", ECH(HDamp), Scales::Pct(), 100, effect(&Store::Echo, &TEFFECT_CHANNEL::HDamp));
    b.Scaled<quint8>("Echo.LDamp", ECH(LDamp), Scales::Pct(), 100, item(&Store::EchoLDamp));
    b.Raw("Echo.Phase[1]", ECH(Phase[1]), effect(&Store::Echo, &TEFFECT_CHANNEL::Phase), {{0, 0}, {1, 1}});
    for (int k = 0; k < 4; ++k) {
        b.Scaled<quint8>(
            N("Echo.TapTime[%d]", k), [k](Image &i) -> quint8 & { return i.Mic.Echo.TapTime[k]; }, Scales::TapTime(),
            127, [k](const Store &s) { return s.EchoTapTime[k + 1]; });
        // Taps 0 and 2 use left-side levels on the reversed scale, and taps 1 and 3 use right-side
        // levels, all compared with the store's tap pan.
        const int side = k % 2;
        b.Scaled<quint8>(
            N("Echo.TapLevel[%d,%d]", side, k),
            [side, k](Image &i) -> quint8 & { return i.Mic.Echo.TapLevel[side][k]; },
            side == 0 ? Scales::PctRev() : Scales::Pct(), 100, [k](const Store &s) { return s.EchoTapPan[k + 1]; });
    }
    b.Scaled<quint8>("Echo.RevSend", ECH(RevSend), Scales::Pct(), 100, item(&Store::EchoRevSend));
    b.Scaled<quint8>("Reverb.FxBalance", REV(FxBalance), Scales::Pct(), 100, item(&Store::FxBalance));
#undef REV
#undef ECH
}

// c is the store's output channel; o and o2 are its speaker slots, equal when the output has only
// one slot.
struct OutMap
{
    int c, o, o2;
    stValue stSpeaker::*volume;
};
// Slots: main 0 and 1, surround 2 and 3, center 4, subwoofer 5, record 6.
constexpr OutMap kOuts[] = {{1, 0, 1, &stSpeaker::MainVolume},
                            {2, 4, 4, &stSpeaker::CenterVolume},
                            {3, 5, 5, &stSpeaker::SubwooferVolume},
                            {4, 2, 3, &stSpeaker::SurrVolume},
                            {5, 6, 6, &stSpeaker::RecVolume}};

void Outputs(Builder &b)
{
    for (const OutMap &m : kOuts) {
        const int c = m.c, o = m.o, o2 = m.o2;
        // Single-slot outputs get no second FromMic or Time case.
        const bool pair = o != o2;
        const auto out
            = [c](auto TOUT_CHANNEL::*f) { return [c, f](const Store &s) { return int(s.OutChannel[c].*f); }; };
        const auto vol = [&](std::string n, std::function<stValue &(Image &)> f, auto TOUT_CHANNEL::*item) {
            b.Scaled<stValue>(N("Out%d.", c) + n, std::move(f), Scales::Vol(), 35, out(item));
        };
        const auto vm = m.volume;
        vol(
            "Volume", [vm](Image &i) -> stValue & { return i.Speaker.*vm; }, &TOUT_CHANNEL::Volume);
        vol(
            "FromMic[o]", [o](Image &i) -> stValue & { return i.Speaker.FromMic[o]; }, &TOUT_CHANNEL::MicL);
        if (pair)
            vol(
                "FromMic[o2]", [o2](Image &i) -> stValue & { return i.Speaker.FromMic[o2]; }, &TOUT_CHANNEL::MicR);
        vol(
            "FromMusic[o]", [o](Image &i) -> stValue & { return i.Speaker.FromMusic[o]; }, &TOUT_CHANNEL::MusicL);
        // The right-side music and effect sends sit 8 slots above the left ones.
        vol(
            "FromMusic[8+o2]", [o2](Image &i) -> stValue & { return i.Speaker.FromMusic[8 + o2]; },
            &TOUT_CHANNEL::MusicR);
        vol(
            "FromFx[o]", [o](Image &i) -> stValue & { return i.Speaker.FromFx[o]; }, &TOUT_CHANNEL::FxL);
        vol(
            "FromFx[8+o2]", [o2](Image &i) -> stValue & { return i.Speaker.FromFx[8 + o2]; }, &TOUT_CHANNEL::FxR);
        if (c == 5)
            continue; // RECORD: no delay, limiter or EQ
        b.Scaled<quint8>(
            N("Out%d.Time[o]", c), [o](Image &i) -> quint8 & { return i.Speaker.Time[o]; }, Scales::OutDelay(), 89,
            out(&TOUT_CHANNEL::DelayL));
        if (pair)
            b.Scaled<quint8>(
                N("Out%d.Time[o2]", c), [o2](Image &i) -> quint8 & { return i.Speaker.Time[o2]; }, Scales::OutDelay(),
                89, out(&TOUT_CHANNEL::DelayR));
        b.Raw(N("Out%d.LimiterOnOff", c), [o](Image &i) -> quint8 & { return i.Speaker.LimiterOnOff[o]; },
              out(&TOUT_CHANNEL::LimiterOn), {{0x7F, 1}, {0, 0}, {1, 1}});
        b.Raw(N("Out%d.Band3EQOnOff", c), [o](Image &i) -> quint8 & { return i.Speaker.Band3EQOnOff[o]; },
              out(&TOUT_CHANNEL::Bypass), {{0, 1}, {0x7F, 0}});
        b.Scaled<quint8>(
            N("Out%d.LimiterThreshold", c), [o](Image &i) -> quint8 & { return i.Speaker.LimiterThreshold[o]; },
            Scales::Thr(), 42, out(&TOUT_CHANNEL::LimiterThreshold));
        b.Scaled<quint8>(
            N("Out%d.LimiterAttack", c), [o](Image &i) -> quint8 & { return i.Speaker.LimiterAttack[o]; },
            Scales::Attack(), 49, out(&TOUT_CHANNEL::LimiterAttack));
        b.Scaled<quint8>(
            N("Out%d.LimiterRelease", c), [o](Image &i) -> quint8 & { return i.Speaker.LimiterRelease[o]; },
            Scales::Release(), 65, out(&TOUT_CHANNEL::LimiterRelease));
        for (int band = 0; band < kOutBandCount; ++band) {
            const auto bandOf
                = [c, band](const Store &s) -> const TEQ_BAND & { return s.OutChannel[c].Band[std::size_t(band)]; };
            b.Scaled<stValue>(
                N("Out%d.Band3EQFreq[%d]", c, band),
                [band, o](Image &i) -> stValue & { return i.Speaker.Band3EQFreq[band][o]; }, Scales::PeqFreq(), 199,
                [bandOf](const Store &s) { return bandOf(s).FreqIdx; });
            b.Scaled<quint8>(
                N("Out%d.Band3EQGain[%d]", c, band),
                [band, o](Image &i) -> quint8 & { return i.Speaker.Band3EQGain[band][o]; }, Scales::EqGain(), 48,
                [bandOf](const Store &s) { return bandOf(s).GainIdx; });
            b.Scaled<quint8>(
                N("Out%d.Band3EQQ[%d]", c, band),
                [band, o](Image &i) -> quint8 & { return i.Speaker.Band3EQQ[band][o]; }, Scales::PeqQ(), 35,
                [bandOf](const Store &s) { return bandOf(s).QIdx; });
        }
    }
    // Output 3's phase is the subwoofer slot, 5.
    b.Raw(
        "Out3.Phase", [](Image &i) -> quint8 & { return i.Speaker.Phase[5]; },
        [](const Store &s) { return s.OutChannel[3].Phase; }, {{1, 1}, {0, 0}});
    for (int n = 0; n < 2; ++n) {
        // Index 0 of the HPF and LPF arrays belongs to the center (output 2) and index 1 to the
        // subwoofer (output 3).
        const int c = n == 0 ? 2 : 3;
        b.Scaled<stValue>(
            N("Out%d.HPFFreq", c), [n](Image &i) -> stValue & { return i.Speaker.HPFFreq[n]; }, Scales::OutFilter(), 44,
            [c](const Store &s) { return s.OutChannel[c].Hpf.FreqIdx; });
        b.Scaled<quint8>(
            N("Out%d.HPFType", c), [n](Image &i) -> quint8 & { return i.Speaker.HPFType[n]; }, Scales::FilterType(), 2,
            [c](const Store &s) { return s.OutChannel[c].HpfType; });
        b.Scaled<quint8>(
            N("Out%d.LPFType", c), [n](Image &i) -> quint8 & { return i.Speaker.LPFType[n]; }, Scales::FilterType(), 2,
            [c](const Store &s) { return s.OutChannel[c].LpfType; });
        // The center LPF has its own scale, and the default avoided is the scale's last row.
        const Scale &lpf = n == 0 ? Scales::CenterLpf() : Scales::OutFilter();
        b.Scaled<stValue>(
            N("Out%d.LPFFreq", c), [n](Image &i) -> stValue & { return i.Speaker.LPFFreq[n]; }, lpf, lpf.Last(),
            [c](const Store &s) { return s.OutChannel[c].Lpf.FreqIdx; });
    }
}

} // namespace

const std::vector<FieldCase> &AllFieldCases()
{
    // The table is built once on first use, and Front, Inputs, Bands, Effects, Outputs fixes the
    // case indexes.
    static const std::vector<FieldCase> cases = [] {
        Builder b;
        Front(b);
        Inputs(b);
        Bands(b);
        Effects(b);
        Outputs(b);
        return std::move(b.cases);
    }();
    return cases;
}

// Tries rows from (seed·37 + 11) mod Rows upward, wrapping round; for seed 2 and 128 rows it
// starts at 85. It takes the first row that is not the default and is the first row with its code;
// a later duplicate would read back as the earlier row. It gives −1 when every row fails.
int PickRow(const FieldCase &c, int seed)
{
    const Scale &s = *c.scale;
    for (int step = 0; step < s.Rows(); ++step) {
        const int candidate = (seed * 37 + 11 + step) % s.Rows();
        const int first = s.Row_Of_Val(s.Val(candidate), -1);
        if (first == candidate && candidate != c.def)
            return candidate;
    }
    return -1;
}

namespace {
int ChosenValue(const FieldCase &c, int index)
{
    return c.scale ? PickRow(c, index) : c.raw[std::size_t(index) % c.raw.size()].first;
}
int ExpectedValue(const FieldCase &c, int index)
{
    // Scaled cases expect the picked row after the stored mapping; raw cases expect the second
    // half of the same pair ChosenValue wrote.
    return c.scale ? c.Stored(PickRow(c, index)) : c.raw[std::size_t(index) % c.raw.size()].second;
}
} // namespace

stDSP3716 DistinctImage(quint8 micEachOrAll)
{
    stDSP3716 image {};
    const auto &cases = AllFieldCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        cases[i].put(image, ChosenValue(cases[i], int(i)));
    // These system bytes are set after every field, so they hold whatever the cases wrote;
    // microphones 1 and 3 get EQ mode 1, microphone 2 and music get mode 0.
    image.System.MicEachOrAll = micEachOrAll;
    image.System.MicEQMode[0] = 1;
    image.System.MicEQMode[1] = 0;
    image.System.MicEQMode[2] = 1;
    image.System.MusicEQMode = 0;
    return image;
}

// Returns an empty string when every field matches, else one line per mismatched field with the
// stored and expected values.
std::string CompareToDistinct(const ParameterStore &store)
{
    std::ostringstream out;
    const auto &cases = AllFieldCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int want = ExpectedValue(cases[i], int(i));
        const int got = cases[i].get(store);
        if (got != want)
            out << cases[i].name << ": stored " << got << ", expected " << want << '\n';
    }
    return out.str();
}

} // namespace zel::test
