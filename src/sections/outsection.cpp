/*
 * Holds the OUT page's decisions apart from any window. The drag path starts in Out_Ball_Drag,
 * which throttles the pointer, clamps it to the graph, refuses filter balls that would cross, and
 * returns a graph move whose queued spot (iX, iY) is the clamped pointer. Out_Ball_Move turns such
 * a spot into table rows, stores what changed in the selected output's channel, and sends it
 * through Out_Cmd_Send. The knob and fader edits work the same way, but their moves carry iX and
 * iY -1. Every function reads the selected output and element from the store and queues commands
 * on its command queue.
 */
#include "sections/outsection.h"

#include "controls/nearfind.h"
#include "controls/pixeltables.h"
#include "controls/scales.h"
#include "eq/curves.h"
#include "eq/graphaxes.h"
#include "state/eqtables.h"

#include <algorithm>
#include <array>

namespace zel {

namespace {

// Indexed by iMode - 1, so output 1 is MAIN and output 5 is RECORD.
constexpr std::array<const char16_t *, kOutputCount> kChannelNames {u"MAIN", u"CENTER", u"SUBWOOFER", u"SURROUND",
                                                                    u"RECORD"};

// IM_OUT_GRF's left in the page: a queued ball spot is measured from it.
constexpr int kOutGraphLeft = 145;
// Ball drag geometry, in page pixels (balls are 24 x 24).
constexpr int kBallHalf = 12;
// The x bounds are exclusive, so the clamped x runs from 148 to 846. For example, a pointer at x
// 900 becomes 846, which gives a ball left of 846 - 4 - 12 = 830.
constexpr int kDragXMin = 147; // pointer x + 4 must lie strictly between these
constexpr int kDragXMax = 847;
constexpr int kDragXSlack = 4;
// The y test is also exclusive, so the y measured from the graph runs from 36 to 234.
constexpr int kDragYBase = 294; // pointer y - page top - this must lie strictly between
constexpr int kDragYMin = 35;
constexpr int kDragYMax = 235;
// The axis position under a filter ball's left edge while it is dragged.
constexpr int kFilterBallAxisOffset = 138;
// How a ball spot is queued: its centre x and its top in gain-pixel terms.
constexpr int kQueuedXOffset = 16;
// These offsets undo the drag's own arithmetic: left + 16 gives back the clamped x, and top - 282
// gives back the clamped y. The queued spot is therefore the pointer as the graph sees it.
constexpr int kQueuedYOffset = 282;
// The highest filter frequency outside the CENTER low-pass (the last row of
// OutFilter_Hz).
constexpr float kOutFilterTop = 412.0F;

// The last rows the band frequency, band gain and big fader may use, whatever their tables hold
// beyond them.
constexpr int kPeqFreqLast = 199;
constexpr int kEqGainLast = 48;
constexpr int kBigFaderLast = 220;

// Bands are ball indices 0 to kOutBandCount - 1; the filters follow them.
bool IsBand(int iBall)
{
    return iBall >= 0 && iBall < kOutBandCount;
}

bool IsFilter(int iBall)
{
    return iBall == kOutBallHpf || iBall == kOutBallLpf;
}

// Only the CENTER low-pass has its own frequency table; every other filter shares OutFilter.
const Scale &FilterScale(int iMode, bool lowPass)
{
    return lowPass && iMode == kOutCenter ? Scales::CenterLpf() : Scales::OutFilter();
}

// The nearer table row of a value (the upper one on a tie).
int SnapRow(const Scale &scale, int last, float value, float &snapped)
{
    // Searches no further than the smaller of `last` and the table's own last row. A negative
    // index is read as row 0, and the value found is written to `snapped`.
    int index = 0;
    snapped = Near_Find_Value(scale.Num_Column(), std::min(last, scale.Last()), index, value);
    return std::max(index, 0);
}

// Fixed notation with one decimal, so 626 becomes "626.0".
QString OneDecimal(float v)
{
    return QString::number(double(v), 'f', 1);
}

QString TypeText(int type)
{
    return Scales::FilterType().Txt(type).trimmed();
}

// Null when the store has no entry for that output, and every caller then returns without changing
// anything.
TOUT_CHANNEL *Channel(ParameterStore &s, int iMode)
{
    return s.OutChannel.Contains(iMode) ? &s.OutChannel[iMode] : nullptr;
}

// The -1 coordinates mark a move that comes from a knob or fader rather than a ball.
OutGraphMove KnobMove(const ParameterStore &s, const char16_t *flag)
{
    return OutGraphMove {s.P_iOUT_SEL, s.P_iOUT_SEL_BALL, -1, -1, QString::fromUtf16(flag)};
}

} // namespace

QString OutChannelName(int iMode)
{
    if (iMode < 1 || iMode > kOutputCount)
        return {};
    return QString::fromUtf16(kChannelNames[std::size_t(iMode - 1)]);
}

// The test is on the raw value, so 1500 gives "1.5K", while 999.96 rounds to "1000.0" with no K.
QString OutFreqText(float f)
{
    if (f >= 1000.0F)
        return OneDecimal(f / 1000.0F) + u'K';
    return OneDecimal(f);
}

// Only iMode picks what is shown or hidden; the caption enters only the mode title.
OutChannelView OutChannelViewOf(int iMode, const QString &caption)
{
    OutChannelView v;
    const QString name = OutChannelName(iMode);
    v.phaseShown = iMode == OutSubwoofer;
    v.delayShown = iMode != OutRecord;
    v.filterBallsShown = OutChannelHasFilters(iMode);
    v.rightSendsShown = iMode == OutMain || iMode == OutSurround;
    // The send labels sit lower when the right-hand send knobs take the space above them.
    v.sendLabelTop = v.rightSendsShown ? 242 : 162;
    v.micSendLabel = QStringLiteral("MIC\r\nTO ") + name;
    v.musicSendLabel = QStringLiteral("MUSIC\r\nTO ") + name;
    v.effectSendLabel = QStringLiteral("EFFECT\r\nTO ") + name;
    v.hasLimiter = iMode != OutRecord;
    // RECORD's limiter panel is covered, so its title stays; the graph and
    // the band editor stay in use on RECORD and name it, not the channel
    // shown before.
    if (v.hasLimiter)
        v.limiterTitle = name + QStringLiteral(" LIMITER");
    v.peqEditTitle = name + QStringLiteral(" PEQ EDIT");
    v.modeTitle = caption + QStringLiteral(" PEQ");
    v.led1 = QStringLiteral("OUT ") + name + QStringLiteral(" MODE");
    v.led2 = QStringLiteral("-");
    return v;
}

float OutFilterFreq(int iMode, bool lowPass, int row)
{
    return FilterScale(iMode, lowPass).Num(row);
}

int OutFilterRows(int iMode, bool lowPass)
{
    return FilterScale(iMode, lowPass).Rows();
}

// Returns empty texts when the output has no channel or iBall is neither a band nor a filter.
OutElementTexts Out_PEQ_Display(const ParameterStore &store, int iMode, int iBall)
{
    OutElementTexts t;
    if (!store.OutChannel.Contains(iMode))
        return t;
    const TOUT_CHANNEL &ch = store.OutChannel[iMode];
    const QString name = OutChannelName(iMode);
    if (IsBand(iBall)) {
        const TEQ_BAND &band = ch.Band[std::size_t(iBall)];
        // The texts come from the stored table rows, not from the stored float values.
        t.freq = OutFreqText(Scales::PeqFreq().Num(band.FreqIdx));
        t.gain = OneDecimal(Scales::EqGain().Num(band.GainIdx));
        t.q = OneDecimal(Scales::PeqQ().Num(band.QIdx));
        t.led1 = name + QStringLiteral(" Freq:") + t.freq + QStringLiteral("Hz");
        t.led2 = QStringLiteral("Gain:") + t.gain + QStringLiteral("dB") + QStringLiteral("   Q:") + t.q;
        return t;
    }
    if (!IsFilter(iBall))
        return t;
    const bool lowPass = iBall == kOutBallLpf;
    const TEQ_BAND &filter = lowPass ? ch.Lpf : ch.Hpf;
    const int type = lowPass ? ch.LpfType : ch.HpfType;
    t.freq = OutFreqText(OutFilterFreq(iMode, lowPass, filter.FreqIdx));
    t.type = TypeText(type);
    t.led1 = name;
    // Filter type row 0 reads as OFF; any other row shows its table text with "dB/Oct" after it.
    t.led2 = QStringLiteral("Freq:") + t.freq
        + (type == 0 ? QStringLiteral(" Type:OFF") : QStringLiteral(" Type:") + t.type + QStringLiteral("dB/Oct"));
    return t;
}

// Moves only while a graph drag is on and at least kOutBallGapMs have passed since the last
// accepted move. The timestamp is renewed before the refusal test, so a refused filter move also
// restarts the gap.
OutBallDrag Out_Ball_Drag(ParameterStore &s, QPoint pointer, int panelTop, qint64 nowMs)
{
    OutBallDrag d;
    TOUT_CHANNEL *ch = Channel(s, s.P_iOUT_SEL);
    if (!s.P_bGrf_Move || ch == nullptr || nowMs - s.P_tGrp_Last_Time < kOutBallGapMs)
        return d;
    s.P_tGrp_Last_Time = nowMs;

    // A pointer past the graph holds the ball at its edge, the graph's end
    // values.
    const int x = std::clamp(pointer.x() + kDragXSlack, kDragXMin + 1, kDragXMax - 1);
    const int left = x - kDragXSlack - kBallHalf;
    const int y = std::clamp(pointer.y() - panelTop - kDragYBase, kDragYMin + 1, kDragYMax - 1);
    int top = y + kDragYBase - kBallHalf;

    const int ball = s.P_iOUT_SEL_BALL;
    QString flag;
    if (IsFilter(ball)) {
        // The frequency comes from the ball's left edge on the axis, 9 pixels left of the x that
        // Out_Ball_Move later converts.
        const float f = PixToFreq(left - kFilterBallAxisOffset);
        // The high-pass is refused at or above 412 Hz and at or above the low-pass. The low-pass
        // is refused at or below the high-pass, and at or above 412 Hz only on SUBWOOFER, so
        // CENTER's low-pass may go higher.
        const bool refused = ball == kOutBallHpf
            ? f >= kOutFilterTop || f >= ch->Lpf.Freq
            : (s.P_iOUT_SEL == OutSubwoofer && f >= kOutFilterTop) || f <= ch->Hpf.Freq;
        if (refused) {
            d.outcome = OutBallDrag::Refused;
            return d;
        }
        TEQ_BAND &filter = ball == kOutBallHpf ? ch->Hpf : ch->Lpf;
        // Only filter balls keep their spot in the channel; for a band, the last accepted spot
        // lives only in P_tGrp_Mouse_Position.
        filter.BallLeft = left;
        // Filter balls move only sideways, at a fixed top.
        top = kOutFilterBallTop;
        // A band's flag stays empty, which is how Out_Ball_Move tells a band spot from a filter
        // spot.
        flag = ball == kOutBallHpf ? QStringLiteral("HPF") : QStringLiteral("LPF");
    }
    s.P_tGrp_Mouse_Position = QPoint(left, top);
    d.outcome = OutBallDrag::Moved;
    d.ball = QPoint(left, top);
    d.move = OutGraphMove {s.P_iOUT_SEL, ball, left + kQueuedXOffset, top - kQueuedYOffset, flag};
    return d;
}

// The band flags act only when iBall is a band, while HPF and LPF act whatever iBall is. The
// values sent are the table values of the stored rows. An unknown flag leaves the list empty.
CommandList Out_Cmd_Send(ParameterStore &store, int iMode, int iBall, QStringView sFlag)
{
    const TOUT_CHANNEL *ch = Channel(store, iMode);
    if (ch == nullptr)
        return {};
    CommandList commands;
    if (IsBand(iBall)) {
        const TEQ_BAND &band = ch->Band[std::size_t(iBall)];
        if (sFlag == u"QQQ")
            commands = BuildOutputBand(OutBandParam::Q, iMode, iBall, Scales::PeqQ().Val(band.QIdx));
        else if (sFlag == u"FRQ")
            commands = BuildOutputBand(OutBandParam::Freq, iMode, iBall, Scales::PeqFreq().Val(band.FreqIdx));
        else if (sFlag == u"GAN")
            commands = BuildOutputBand(OutBandParam::Gain, iMode, iBall, Scales::EqGain().Val(band.GainIdx));
    }
    if (sFlag == u"HPF")
        commands = BuildOutputFilter(OutFilterParam::HpfFreq, iMode, FilterScale(iMode, false).Val(ch->Hpf.FreqIdx));
    else if (sFlag == u"LPF")
        commands = BuildOutputFilter(OutFilterParam::LpfFreq, iMode, FilterScale(iMode, true).Val(ch->Lpf.FreqIdx));
    SendCommands(store.P_tCmd_Queue, commands);
    return commands;
}

bool Out_Ball_Move(ParameterStore &store, int iMode, int iBall, int iX, int iY, QStringView sFlag)
{
    TOUT_CHANNEL *ch = Channel(store, iMode);
    if (ch == nullptr)
        return false;
    // The frequency is taken from x - 145, the ball's centre on the axis.
    const float f = PixToFreq(iX - kOutGraphLeft);
    float snapped = 0.0F;
    if (sFlag.isEmpty()) {
        if (!IsBand(iBall))
            return false;
        TEQ_BAND &band = ch->Band[std::size_t(iBall)];
        bool changed = false;
        // A ball still on the column its frequency places it at keeps that
        // frequency: some columns read back as the neighbouring row.
        const bool ownColumn = iX == OutBallLeft(GraphOrigins {}, BallAxisPos(band.Freq)) + kQueuedXOffset;
        // Capped at row 199 of the PeqFreq table.
        const int freqRow = SnapRow(Scales::PeqFreq(), kPeqFreqLast, f, snapped);
        if (!ownColumn && band.Freq != snapped) {
            band.Freq = snapped;
            band.FreqIdx = freqRow;
            // Frequency and gain are sent separately, so one move can queue two command sets.
            Out_Cmd_Send(store, iMode, iBall, u"FRQ");
            changed = true;
        }
        // The gain row comes from iY, capped at row 48.
        const int gainRow = SnapRow(Scales::EqGain(), kEqGainLast, PixToGain(iY), snapped);
        if (band.Gain != snapped) {
            band.Gain = snapped;
            band.GainIdx = gainRow;
            Out_Cmd_Send(store, iMode, iBall, u"GAN");
            changed = true;
        }
        return changed;
    }
    const bool lowPass = sFlag == u"LPF";
    // Any flag other than an empty one, HPF or LPF changes nothing.
    if (!lowPass && sFlag != u"HPF")
        return false;
    const Scale &scale = FilterScale(iMode, lowPass);
    const int row = SnapRow(scale, scale.Last(), f, snapped);
    TEQ_BAND &filter = lowPass ? ch->Lpf : ch->Hpf;
    // If the snapped frequency equals the stored one, nothing is stored or sent.
    if (filter.Freq == snapped)
        return false;
    // The drag refuses by the ball's edge, but the stored frequency is taken
    // from its centre a few pixels further right: without this the high-pass
    // could still land on or past the low-pass.
    if (OutChannelHasFilters(iMode) && (lowPass ? snapped <= ch->Hpf.Freq : snapped >= ch->Lpf.Freq))
        return false;
    filter.Freq = snapped;
    filter.FreqIdx = row;
    // Passes the ball index that matches the flag, so the queued command names the right filter.
    Out_Cmd_Send(store, iMode, lowPass ? kOutBallLpf : kOutBallHpf, lowPass ? u"LPF" : u"HPF");
    return true;
}

// Acts on the selected output and element. When an edit is unchanged, refused or does not apply,
// storedRow keeps the row already stored, so the control returns to it.
OutEdit Out_Knob_Edit(ParameterStore &s, OutEditKnob knob, int row)
{
    OutEdit e;
    const int iMode = s.P_iOUT_SEL;
    const int ball = s.P_iOUT_SEL_BALL;
    TOUT_CHANNEL *ch = Channel(s, iMode);
    if (ch == nullptr)
        return e;
    switch (knob) {
    case OutEditKnob::Freq:
    case OutEditKnob::Q: {
        if (!IsBand(ball))
            return e;
        TEQ_BAND &band = ch->Band[std::size_t(ball)];
        const bool freq = knob == OutEditKnob::Freq;
        const Scale &scale = freq ? Scales::PeqFreq() : Scales::PeqQ();
        // Out-of-range rows are clamped rather than refused; the frequency also stops at row 199
        // here.
        row = std::clamp(row, 0, freq ? kPeqFreqLast : scale.Last());
        std::int32_t &stored = freq ? band.FreqIdx : band.QIdx;
        e.storedRow = stored;
        if (row == stored)
            return e;
        stored = row;
        (freq ? band.Freq : band.Q) = scale.Num(row);
        e.changed = true;
        e.storedRow = row;
        e.move = KnobMove(s, freq ? u"KNOB_F" : u"KNOB_Q");
        Out_Cmd_Send(s, iMode, ball, freq ? u"FRQ" : u"QQQ");
        return e;
    }
    case OutEditKnob::FilterFreq: {
        if (!IsFilter(ball) || !OutChannelHasFilters(iMode))
            return e;
        const bool lowPass = ball == kOutBallLpf;
        TEQ_BAND &filter = lowPass ? ch->Lpf : ch->Hpf;
        row = std::clamp(row, 0, OutFilterRows(iMode, lowPass) - 1);
        e.storedRow = filter.FreqIdx;
        if (row == filter.FreqIdx)
            return e;
        const float f = OutFilterFreq(iMode, lowPass, row);
        // A low-pass below the high-pass is refused, and on CENTER an equal frequency is refused
        // too. A high-pass at or above the low-pass is refused. For example, on CENTER with the
        // high-pass at 100 Hz, a low-pass row of exactly 100 Hz is refused.
        const bool refused
            = lowPass ? f < ch->Hpf.Freq || (iMode == OutCenter && f == ch->Hpf.Freq) : f >= ch->Lpf.Freq;
        if (refused) {
            e.refused = true;
            return e;
        }
        filter.Freq = f;
        filter.FreqIdx = row;
        e.changed = true;
        e.storedRow = row;
        e.move = KnobMove(s, lowPass ? u"FADER_LPF" : u"FADER_HPF");
        Out_Cmd_Send(s, iMode, ball, lowPass ? u"LPF" : u"HPF");
        return e;
    }
    case OutEditKnob::FilterType: {
        if (!IsFilter(ball) || !OutChannelHasFilters(iMode))
            return e;
        const bool lowPass = ball == kOutBallLpf;
        std::int32_t &type = lowPass ? ch->LpfType : ch->HpfType;
        row = std::clamp(row, 0, Scales::FilterType().Last());
        e.storedRow = type;
        // The subwoofer's low-pass cannot be switched off.
        if (lowPass && iMode == OutSubwoofer && row == 0) {
            e.refused = true;
            return e;
        }
        if (row == type)
            return e;
        type = row;
        e.changed = true;
        e.storedRow = row;
        e.move = KnobMove(s, lowPass ? u"FADER_LPF" : u"FADER_HPF");
        // The slope is queued directly, since Out_Cmd_Send has no flag for it.
        SendCommands(s.P_tCmd_Queue,
                     BuildOutputFilterSlope(lowPass ? OutFilterParam::LpfSlope : OutFilterParam::HpfSlope, iMode, row));
        return e;
    }
    }
    return e;
}

// The pixel table runs top to bottom, so gain row = 48 - table row. Handle row 0 gives gain row
// 48, and handle row 48 gives gain row 0. Position p is clamped to 0..220 first.
OutEdit Out_Big_Fader_Edit(ParameterStore &s, int p)
{
    OutEdit e;
    const int iMode = s.P_iOUT_SEL;
    const int ball = s.P_iOUT_SEL_BALL;
    TOUT_CHANNEL *ch = Channel(s, iMode);
    if (ch == nullptr || !IsBand(ball))
        return e;
    const std::vector<int> &table = Pixel_Table(PixelTableId::OutEqGainBig);
    int row = 0;
    Near_Find_Value_Int(std::clamp(p, 0, kBigFaderLast), table, row, kEqGainLast);
    row = std::max(row, 0);
    TEQ_BAND &band = ch->Band[std::size_t(ball)];
    const int gainIdx = kEqGainLast - row;
    // storedRow is reported in pixel-table rows, which is the inverse of GainIdx.
    e.storedRow = kEqGainLast - band.GainIdx;
    if (band.GainIdx == gainIdx)
        return e;
    band.GainIdx = gainIdx;
    band.Gain = Scales::EqGain().Num(gainIdx);
    e.changed = true;
    e.storedRow = row;
    e.move = KnobMove(s, u"FADER");
    Out_Cmd_Send(s, iMode, ball, u"GAN");
    return e;
}

// Inverse of the big fader edit: for example, gain row 48 gives table row 0. The table row is
// clamped to the table's size.
int OutBigFaderPos(int gainIdx)
{
    const std::vector<int> &table = Pixel_Table(PixelTableId::OutEqGainBig);
    const int row = std::clamp(kEqGainLast - gainIdx, 0, int(table.size()) - 1);
    return table[std::size_t(row)];
}

// The reset comes before the commands are built, so they carry the reset rows. The filter ball
// spots are set only on outputs that have filters.
CommandList Out_Flat(ParameterStore &store)
{
    const int iMode = store.P_iOUT_SEL;
    TOUT_CHANNEL *ch = Channel(store, iMode);
    if (ch == nullptr)
        return {};
    Out_EQ_Reset(store, iMode, true);
    Out_Ball_Init(store, iMode, false);
    if (OutChannelHasFilters(iMode)) {
        const FilterBallSpots spots = OutFilterBallInit(iMode);
        ch->Hpf.BallLeft = spots.hpfLeft;
        ch->Lpf.BallLeft = spots.lpfLeft;
    }
    struct BandField
    {
        OutBandParam param;
        const Scale &scale;
        std::int32_t TEQ_BAND::*row;
    };
    const BandField fields[] = {{OutBandParam::Gain, Scales::EqGain(), &TEQ_BAND::GainIdx},
                                {OutBandParam::Freq, Scales::PeqFreq(), &TEQ_BAND::FreqIdx},
                                {OutBandParam::Q, Scales::PeqQ(), &TEQ_BAND::QIdx}};
    CommandList all;
    // Gain, then frequency, then Q, each interleaved across the bands by command position. For
    // example, with two commands per band the order is b0[0], b1[0], b2[0], b0[1], b1[1], b2[1].
    for (const BandField &f : fields) {
        std::array<CommandList, kOutBandCount> perBand;
        for (int b = 0; b < kOutBandCount; ++b)
            perBand[std::size_t(b)] = BuildOutputBand(f.param, iMode, b, f.scale.Val(ch->Band[std::size_t(b)].*f.row));
        // Channel byte by channel byte, each with its three bands.
        for (qsizetype byte = 0; byte < perBand[0].size(); ++byte)
            for (const CommandList &band : perBand)
                if (byte < band.size())
                    all.append(band[byte]);
    }
    // The filter frequencies come first, then the two slopes, after all band commands.
    if (OutChannelHasFilters(iMode)) {
        all += BuildOutputFilter(OutFilterParam::HpfFreq, iMode, FilterScale(iMode, false).Val(ch->Hpf.FreqIdx));
        all += BuildOutputFilter(OutFilterParam::LpfFreq, iMode, FilterScale(iMode, true).Val(ch->Lpf.FreqIdx));
        all += BuildOutputFilterSlope(OutFilterParam::HpfSlope, iMode, ch->HpfType);
        all += BuildOutputFilterSlope(OutFilterParam::LpfSlope, iMode, ch->LpfType);
    }
    // Everything is queued in a single call, in the order built above.
    SendCommands(store.P_tCmd_Queue, all);
    return all;
}

} // namespace zel
