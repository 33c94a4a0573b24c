/*
 * Edits the microphone and music EQ in the store: band gain, frequency and Q from ball drags,
 * fader moves and knob entries, the input HPF and LPF, the PEQ/GEQ mode, a flat reset, and the LED
 * and label texts. Gains move between gain rows (0..49), band-fader pixels and big-fader pixels
 * through paired conversion functions. Graph edits arrive as queued moves: RouteOf sorts them, and
 * HandleMicMusicMove applies them to the table ShownEqTable returns, places the balls again,
 * writes the LED, queues commands through Mic_Music_Serial and notifies observers. Results
 * therefore depend on the page, EQ mode and microphone selected when a call runs.
 */
#include "sections/eqedit.h"

#include "controls/commandsender.h"
#include "controls/nearfind.h"
#include "controls/pixeltables.h"
#include "controls/scales.h"
#include "core/systemcommand.h"
#include "eq/graphaxes.h"
#include "sections/fieldedit.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"
#include "state/paramedit.h"
#include "state/store.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// One gain step of a band fader, in pixels.
constexpr double kBandStep = double(kBandFaderBottom - kBandFaderTop) / 49.0;
// Factors between band-fader pixels, counted from kBandFaderTop, and big-fader pixels.
// BigKnobOfBandKnob uses the first and BandKnobOfBigKnob the second.
constexpr double kBigPerBand = 1.736;
constexpr double kBandPerBig = 0.5760368663594470046;
constexpr int kPeqLastFreqRow = 199;
constexpr int kGeqLastFreqRow = 14;
constexpr int kPeqLastQRow = 35;
// A graphic band's Q is fixed at this row and value, whatever is entered.
constexpr int kGeqQRow = 0;
constexpr float kGeqQ = 3.0F;
// The number of HPF and LPF rows. FilterLastRow is one less.
constexpr int kHpfRows = 118;
// A queued ball move gives the ball's centre: 12 right of its left edge.
constexpr int kMicBallHalf = 12;
constexpr int kLpfRows = 128;

// Band faders are named with this prefix and a 1-based two-digit number, for example
// "BT_MIC_FAD_03" for band index 2.
const QString kFaderPrefix = QStringLiteral("BT_MIC_FAD_");

std::span<const float> Column(const Scale &s)
{
    return s.Num_Column();
}

const Scale &FreqScale(EqMode eq)
{
    return eq == EqMode::Graphic ? Scales::GeqFreq() : Scales::PeqFreq();
}

InputTarget TargetOf(const ParameterStore &s, MainMode page, int mic)
{
    // The music page always targets music. Otherwise the microphones are targeted either all
    // together or one at a time, following the MIC ALL flag.
    if (page == MainMode::Music)
        return InputTarget::Music();
    return InputTarget::Microphones(s.P_bMIC_ALL_Mode_Yn, mic);
}

const Scale &FilterScale(InputFilter which)
{
    return which == InputFilter::Hpf ? Scales::Hpf() : Scales::Lpf();
}

int FilterLastRow(InputFilter which)
{
    return (which == InputFilter::Hpf ? kHpfRows : kLpfRows) - 1;
}

ParamId FilterParam(InputFilter which)
{
    return which == InputFilter::Hpf ? ParamId::InputHpf : ParamId::InputLpf;
}

// The knob entries: the row k of the knob (clamped to the table) becomes
// the band's frequency or Q.
bool KnobEntry(ParameterStore &s, TEQ_BAND &band, const QString &flag, int k)
{
    const bool graphic = s.P_ePEQ_GEQ == EqMode::Graphic;
    if (flag == u"NB_ETC_FRQ") {
        const Scale &freq = FreqScale(s.P_ePEQ_GEQ);
        // Out-of-range rows are pinned: a knob row of 250 in parametric mode becomes 199.
        k = std::clamp(k, 0, graphic ? kGeqLastFreqRow : kPeqLastFreqRow);
        if (band.Freq == freq.Num(k))
            return false;
        band.Freq = freq.Num(k);
        band.FreqIdx = k;
        return true;
    }
    // NB_ETC_QQQ: a graphic band always has Q 3.0.
    if (graphic) {
        const bool changed = band.Q != kGeqQ;
        band.Q = kGeqQ;
        band.QIdx = kGeqQRow;
        return changed;
    }
    k = std::clamp(k, 0, kPeqLastQRow);
    if (band.Q == Scales::PeqQ().Num(k))
        return false;
    band.Q = Scales::PeqQ().Num(k);
    band.QIdx = k;
    return true;
}

} // namespace

int BandKnobOfGain(int gainIdx)
{
    // Gain row 49 lands at kBandFaderTop, and row 0 lies 49 steps below it. The step is rounded to
    // float precision before multiplying, and ties round to even.
    return RoundHalfEven((49 - gainIdx) * double(float(kBandStep))) + kBandFaderTop;
}

int GainOfBandKnob(int knob)
{
    // The inverse of BandKnobOfGain. Positions beyond either end of the fader pin to gain rows 0
    // or kEqGainTopRow.
    const int e = RoundHalfEven((kBandFaderBottom - knob) / kBandStep);
    return std::clamp(e, 0, kEqGainTopRow);
}

int FaderStep(int i)
{
    // The pixel offset from the fader's top for gain row i. The row is clamped to 0..49 and the
    // float product is truncated, so FaderStep(49) is 0.
    return int(std::trunc(double(float(49 - std::clamp(i, 0, 49)) * 2.5918367F)));
}

int BigKnobOfBandKnob(int bandKnob)
{
    return RoundHalfEven((bandKnob - kBandFaderTop) * kBigPerBand);
}

int BandKnobOfBigKnob(int bigKnob)
{
    return RoundHalfEven(bigKnob * kBandPerBig) + kBandFaderTop;
}

QString Freq_Text(float f)
{
    // 2500 gives "2.5K", 160 gives "160.0" and 1000 gives "1.0K". The caller adds "Hz".
    if (f >= 1000.0F)
        return QString::number(double(f) / 1000.0, 'f', 1) + u'K';
    return QString::number(double(f), 'f', 1);
}

QString OneDecimal(float v)
{
    return QString::number(double(v), 'f', 1);
}

QString ModeWord(MainMode mode)
{
    switch (mode) {
    case MainMode::Mic:
        return QStringLiteral("MIC");
    case MainMode::Music:
        return QStringLiteral("MSC");
    case MainMode::Effect:
        return QStringLiteral("EFT");
    case MainMode::Out:
        return QStringLiteral("OUT");
    }
    return {};
}

QString EqWord(EqMode mode)
{
    return mode == EqMode::Graphic ? QStringLiteral("GEQ") : QStringLiteral("PEQ");
}

// The music page ignores mic. Otherwise mic is clamped to 1..kMicCount. The reference points into
// the store, so writes through it change the store.
EqBandTable &EqTableOf(ParameterStore &s, MainMode page, EqMode eq, int mic)
{
    const bool peq = eq == EqMode::Parametric;
    if (page == MainMode::Music)
        return peq ? s.MusicPeqBand : s.MusicGeqBand;
    mic = std::clamp(mic, 1, kMicCount);
    return peq ? s.MicPeqBand[mic] : s.MicGeqBand[mic];
}

int ShownInputChannel(const ParameterStore &s)
{
    return s.P_eMain_Mode == MainMode::Music ? kMusicChannel : std::clamp(s.P_iMIC_Sel_No, 1, kMicCount);
}

int BandOfFaderName(const QString &name, int fallback)
{
    if (!name.startsWith(kFaderPrefix))
        return fallback;
    bool ok = false;
    // Only the two characters after the prefix are read. A non-number, or a band outside
    // 1..kEqBandCount, gives the fallback.
    const int n = name.mid(kFaderPrefix.size(), 2).toInt(&ok);
    return ok && n >= 1 && n <= kEqBandCount ? n - 1 : fallback;
}

QString BandFaderName(int band)
{
    return kFaderPrefix + QStringLiteral("%1").arg(band + 1, 2, 10, QChar(u'0'));
}

QString BallName(int band)
{
    return QStringLiteral("BT_MIC_BAL_%1").arg(band + 1, 2, 10, QChar(u'0'));
}

int Mic_Music_Fader_Move(TEQ_BAND &band, int pos)
{
    // pos is taken as a gain row and converted to a band-fader pixel.
    band.FaderPos = BandKnobOfGain(pos);
    return band.FaderPos;
}

bool Mic_Music_Ball_Move(ParameterStore &s, int iA, int iX, int iY, const GraphOrigins &g)
{
    EqBandTable *table = ShownEqTable(s);
    if (table == nullptr || iA < 0 || iA >= kEqBandCount)
        return false;
    TEQ_BAND &band = (*table)[iA];
    bool changed = false;
    int index = 0;
    // A ball still on the column its frequency places it at keeps that
    // frequency: some columns read back as the neighbouring row.
    const bool ownColumn = iX == MicBallLeft(g, BallAxisPos(band.Freq)) + kMicBallHalf;
    if (s.P_ePEQ_GEQ == EqMode::Parametric && !ownColumn) {
        // x is made relative to the graph's left edge before being turned into a frequency. In
        // graphic mode the frequency never changes from a drag.
        const float f = Near_Find_Value(Column(Scales::PeqFreq()), kPeqLastFreqRow, index, PixToFreq(iX - g.micLeft));
        if (band.Freq != f) {
            band.Freq = f;
            band.FreqIdx = index;
            changed = true;
        }
    }
    // The gain row always follows the ball's height. The fader is moved only when something
    // changed.
    const float gain = Near_Find_Value(Column(Scales::EqGain()), kEqGainTopRow, index, PixToGain(iY));
    if (band.Gain != gain) {
        band.Gain = gain;
        band.GainIdx = index;
        changed = true;
    }
    if (changed)
        Mic_Music_Fader_Move(band, band.GainIdx);
    return changed;
}

FaderGain Mic_Music_Fader_Gain(ParameterStore &s, int iA, int iY, bool bBig, int iInc)
{
    FaderGain r;
    EqBandTable *table = ShownEqTable(s);
    if (table == nullptr || iA < 0 || iA >= kEqBandCount)
        return r;
    TEQ_BAND &band = (*table)[iA];
    int knob = iY;
    if (bBig) {
        // A big-fader move records the converted band-fader position right away, even if the gain
        // then turns out unchanged.
        knob = BandKnobOfBigKnob(iY);
        band.FaderPos = knob;
    }
    // A wheel step replaces iY. The current gain's row is found, stepped by iInc and kept in
    // 0..49, then turned back into a pixel: from row 24, a step of +1 gives FaderStep(25) +
    // kBandFaderTop.
    if (iInc != 0) {
        int k = 0;
        Near_Find_Value(Column(Scales::EqGain()), kEqGainTopRow, k, band.Gain);
        k = std::clamp(k + iInc, 0, 49);
        knob = FaderStep(k) + kBandFaderTop;
    }
    knob = std::clamp(knob, kBandFaderTop, kBandFaderBottom);
    r.knob = knob;
    const int e = GainOfBandKnob(knob);
    r.gainIdx = e;
    const float gain = Scales::EqGain().Num(e);
    // Without a gain change the knob is still reported, with changed false.
    if (band.Gain == gain)
        return r;
    band.Gain = gain;
    band.GainIdx = e;
    band.FaderPos = knob;
    band.BallTop = GainToPix(gain);
    r.changed = true;
    return r;
}

EqLed BandLed(const ParameterStore &s, MainMode page, EqMode eq, int mic, int iA)
{
    EqLed led;
    if (iA < 0 || iA >= kEqBandCount)
        return led;
    // EqTableOf only looks the table up.
    const TEQ_BAND &band = EqTableOf(const_cast<ParameterStore &>(s), page, eq, mic)[iA];
    // The frequency shown is the scale value at FreqIdx. The label display uses band.Freq instead.
    const QString freq = Freq_Text(FreqScale(eq).Num(band.FreqIdx)) + QStringLiteral("Hz");
    if (page == MainMode::Music)
        led.line1 = QStringLiteral("MUSIC ") + EqWord(eq) + QStringLiteral("  ") + freq;
    else if (s.P_bMIC_ALL_Mode_Yn)
        led.line1 = QStringLiteral("MIC ALL  ") + freq;
    else
        led.line1 = QStringLiteral("MIC%1  ").arg(mic) + freq;
    led.line2 = QStringLiteral("Gain:") + OneDecimal(band.Gain) + QStringLiteral("dB");
    // Only parametric bands add a Q. Graphic bands show the gain alone.
    if (eq == EqMode::Parametric)
        led.line2 += QStringLiteral("   Q:") + OneDecimal(band.Q);
    return led;
}

BandSerial Mic_Music_Serial(ParameterStore &s, MainMode page, EqMode eq, int mic, int iA, bool bSend)
{
    BandSerial r;
    if (iA < 0 || iA >= kEqBandCount)
        return r;
    r.led = BandLed(s, page, eq, mic, iA);
    // The LED lines are always written to the store. Commands are built and queued only with
    // bSend, from the band's stored rows.
    s.P_sLED_Line1 = r.led.line1;
    s.P_sLED_Line2 = r.led.line2;
    if (bSend) {
        const TEQ_BAND &band = EqTableOf(s, page, eq, mic)[iA];
        r.commands = BuildInputEqBandRows(TargetOf(s, page, mic), eq, iA, band.GainIdx, band.FreqIdx, band.QIdx);
        SendCommands(s.P_tCmd_Queue, r.commands);
    }
    return r;
}

GraphMoveRoute RouteOf(const ParameterStore &s, const TGRAPH_MSG &msg)
{
    // Output moves are routed whatever page is shown.
    if (msg.sMod == u"OUT")
        return GraphMoveRoute::Out;
    if ((msg.sMod != u"MIC" && msg.sMod != u"MSC") || (msg.sSub != u"PEQ" && msg.sSub != u"GEQ"))
        return GraphMoveRoute::Drop;
    // The page has changed since the move.
    if (msg.sMod != ModeWord(s.P_eMain_Mode) || msg.sSub != EqWord(s.P_ePEQ_GEQ))
        return GraphMoveRoute::Drop;
    return GraphMoveRoute::MicMusic;
}

MicMoveOutcome HandleMicMusicMove(ParameterStore &s, const TGRAPH_MSG &msg, const void *origin, const GraphOrigins &g)
{
    MicMoveOutcome r;
    // The band is reported even when nothing is applied.
    r.band = msg.iAry;
    EqBandTable *table = ShownEqTable(s);
    if (table == nullptr)
        return r;
    // Filter moves were stored by HPF_LPF_Process before being queued, so here they only call for
    // a redraw.
    if (msg.sFlg == u"HPF" || msg.sFlg == u"LPF") {
        r.redraw = true;
        return r;
    }
    if (msg.iAry < 0 || msg.iAry >= kEqBandCount)
        return r;
    TEQ_BAND &band = (*table)[msg.iAry];
    if (msg.sFlg == u"BALL") {
        r.changed = Mic_Music_Ball_Move(s, msg.iAry, msg.iX, msg.iY, g);
    } else if (msg.sFlg == u"FADER") {
        // A fader move carries the knob pixel in y and a wheel step in x.
        const FaderGain f = Mic_Music_Fader_Gain(s, msg.iAry, msg.iY, false, msg.iX);
        r.changed = f.changed;
        // Keeps the knob where it is shown (a wheel step moved it).
        if (f.changed)
            band.FaderPos = f.knob;
    } else if (msg.sFlg == u"BIG_FADER") {
        r.changed = Mic_Music_Fader_Gain(s, msg.iAry, msg.iY, true, 0).changed;
    } else if (msg.sFlg == u"NB_ETC_FRQ" || msg.sFlg == u"NB_ETC_QQQ") {
        r.knobEntry = true;
        // A knob entry carries the knob row in x.
        r.changed = KnobEntry(s, band, msg.sFlg, msg.iX);
        if (r.changed && msg.sFlg == u"NB_ETC_FRQ")
            r.placeBall = msg.iAry + 1;
    }
    if (!r.changed)
        return r;
    r.redraw = true;
    // A frequency knob passes the 1-based band, so its ball is placed again.
    PlaceMicBalls(s, r.placeBall ? 2 : 1, r.placeBall, g);
    const int mic = std::clamp(s.P_iMIC_Sel_No, 1, kMicCount);
    // The band's commands are always sent for an applied change.
    r.serial = Mic_Music_Serial(s, s.P_eMain_Mode, s.P_ePEQ_GEQ, mic, msg.iAry, true);
    s.Observers.Notify(StoreItem::EqBands, origin);
    return r;
}

int FilterSmallKnob(InputFilter which, int row)
{
    const auto &t = Pixel_Table(which == InputFilter::Hpf ? PixelTableId::HpfSmall : PixelTableId::LpfSmall);
    const int last = FilterLastRow(which);
    // The pixel tables run opposite to the rows: HPF row 0 reads entry 117. The row is clamped
    // first.
    return t[std::size_t(last - std::clamp(row, 0, last))];
}

int FilterBigKnob(InputFilter which, int row)
{
    const auto &t = Pixel_Table(which == InputFilter::Hpf ? PixelTableId::HpfBig : PixelTableId::LpfBig);
    const int last = FilterLastRow(which);
    return t[std::size_t(last - std::clamp(row, 0, last))];
}

int FilterSmallOfBig(int bigKnob)
{
    // Both big filter faders are read through the low-pass tables.
    const auto &big = Pixel_Table(PixelTableId::LpfBig);
    int index = 0;
    Near_Find_Value_Int(bigKnob, big, index, int(big.size()) - 1);
    // A position above the table's first entry is read as index 0.
    index = std::max(index, 0);
    return Pixel_Table(PixelTableId::LpfSmall)[std::size_t(index)];
}

QString FilterText(InputFilter which, int row)
{
    return FilterScale(which).Txt(row);
}

void LoadGraphFilters(ParameterStore &s)
{
    // Copies the shown channel's filter frequencies to the graph. Called after filter, mode and
    // flat-reset changes so the graph follows them.
    const TINPUT_CHANNEL &ch = s.InChannel[ShownInputChannel(s)];
    s.GraphHpf.Freq = Scales::Hpf().Num(ch.HpfIdx);
    s.GraphLpf.Freq = Scales::Lpf().Num(ch.LpfIdx);
}

FilterEdit HPF_LPF_Process(ParameterStore &s, InputFilter which, int iP, const void *origin)
{
    FilterEdit r;
    const auto &table = Pixel_Table(which == InputFilter::Hpf ? PixelTableId::HpfSmall : PixelTableId::LpfSmall);
    const int last = FilterLastRow(which);
    int i = 0;
    Near_Find_Value_Int(iP, table, i, last);
    i = std::max(i, 0); // above the top of travel: the highest row
    // Table indexes run opposite to filter rows, so index i is row last - i.
    r.row = last - i;
    const FieldEdit edit = SetField(s, FieldRef::Of(FilterParam(which), ShownInputChannel(s)), r.row, origin);
    if (!edit.changed)
        return r;
    r.changed = true;
    r.led = {edit.ledLine1, edit.ledLine2};
    r.commands = edit.commands;
    LoadGraphFilters(s);
    // The move is queued only when the row changed. Its pixel rides in the y field, and
    // HandleMicMusicMove answers it with a redraw.
    s.P_tGrp_Queue.Mov_Push(ModeWord(s.P_eMain_Mode), EqWord(s.P_ePEQ_GEQ),
                            which == InputFilter::Hpf ? QStringLiteral("HPF") : QStringLiteral("LPF"), 0, 0, iP);
    return r;
}

ModeChange PEQ_GEQ_Mode_Change(ParameterStore &s, EqMode mode, bool bCmd)
{
    ModeChange r;
    s.P_ePEQ_GEQ = mode;
    if (bCmd) {
        const QString word = EqWord(mode);
        QString text;
        if (s.P_eMain_Mode == MainMode::Music) {
            // The per-page mode is remembered, and a command sent, only with bCmd. The shown mode
            // is set either way.
            s.P_eMSC_PEQ_GEQ = mode;
            r.led.line1 = QStringLiteral("MUSIC ") + word + QStringLiteral(" MODE");
            text = QStringLiteral("MUSIC") + word;
        } else {
            const int m = std::clamp(s.P_iMIC_Sel_No, 1, kMicCount);
            s.P_aMIC_PEQ_GEQ_SEL[m] = mode;
            if (s.P_bMIC_ALL_Mode_Yn) {
                r.led.line1 = QStringLiteral("MIC ALL ") + word + QStringLiteral(" MODE");
                // In MIC ALL mode the command names MIC1, for example "MIC1PEQ".
                text = QStringLiteral("MIC1") + word;
            } else {
                r.led.line1 = QStringLiteral("MIC%1 ").arg(m) + word + QStringLiteral(" MODE");
                text = QStringLiteral("MIC%1").arg(m) + word;
            }
        }
        r.led.line2 = QStringLiteral("-");
        s.P_sLED_Line1 = r.led.line1;
        s.P_sLED_Line2 = r.led.line2;
        r.command = TCOMMAND_MSG {QString(systemcommand::kClass), text, 0};
        systemcommand::Push(s.P_tCmd_Queue, r.command);
    }
    // The graph filters are reloaded and observers notified whether or not a command was sent.
    LoadGraphFilters(s);
    s.Observers.Notify(StoreItem::EqModes);
    return r;
}

CommandList EqFlat(ParameterStore &s, const GraphOrigins &g)
{
    const bool music = s.P_eMain_Mode == MainMode::Music;
    // Pages other than Mic and Music do nothing and queue nothing.
    if (!music && s.P_eMain_Mode != MainMode::Mic)
        return {};
    const EqMode eq = s.P_ePEQ_GEQ;
    const int mic = std::clamp(s.P_iMIC_Sel_No, 1, kMicCount);
    const QString table = (music ? QStringLiteral("MSC_") : QStringLiteral("MIC_")) + EqWord(eq);
    // The table name is built as, for example, "MIC_GEQ". Channel 0 is passed for music and for
    // MIC ALL, otherwise the selected microphone.
    EQ_Reset(s, table, music || s.P_bMIC_ALL_Mode_Yn ? 0 : mic);
    // The selection moves to band 1's fader.
    s.P_sSel_Fader = BandFaderName(0);
    s.P_Select_Component_Name = s.P_sSel_Fader;
    LoadGraphFilters(s);
    PlaceMicBalls(s, 3, 0, g);

    CommandList all;
    const InputTarget target = TargetOf(s, s.P_eMain_Mode, mic);
    const EqBandTable &bands = EqTableOf(s, s.P_eMain_Mode, eq, mic);
    // Every band's rows, then the HPF and LPF values, are queued as one list, and that list is
    // also returned.
    for (int b = 0; b < kEqBandCount; ++b)
        all += BuildInputEqBandRows(target, eq, b, bands[b].GainIdx, bands[b].FreqIdx, bands[b].QIdx);
    const int channel = ShownInputChannel(s);
    for (ParamId id : {ParamId::InputHpf, ParamId::InputLpf})
        all += BuildParamCommands(Param(id), target, channel, Param(id).get(s, channel));
    SendCommands(s.P_tCmd_Queue, all);
    s.Observers.Notify(StoreItem::EqBands);
    return all;
}

EqLabels MIC_MUSIC_Label_Display(ParameterStore &s)
{
    EqLabels r;
    const EqBandTable *table = ShownEqTable(s);
    if (table == nullptr)
        return r;
    const bool peq = s.P_ePEQ_GEQ == EqMode::Parametric;
    for (int b = 0; b < kEqBandCount; ++b) {
        const TEQ_BAND &band = (*table)[b];
        // In graphic mode the Q label is empty. The frequency label comes from band.Freq.
        r.bands[std::size_t(b)] = {Freq_Text(band.Freq), peq ? OneDecimal(band.Q) : QString(), OneDecimal(band.Gain)};
    }
    const TINPUT_CHANNEL &ch = s.InChannel[ShownInputChannel(s)];
    r.hpf = FilterText(InputFilter::Hpf, ch.HpfIdx);
    r.lpf = FilterText(InputFilter::Lpf, ch.LpfIdx);
    return r;
}

} // namespace zel
