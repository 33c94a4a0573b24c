/*
 * Builds the knob desk's jobs: bundles of lambdas that give a knob's row, start row, title and
 * value text, that apply a new row, and, for the output filter frequency, the number of positions.
 * The lambdas read the store each time they run, so one job follows whatever band, channel or
 * element is selected at that moment. A job returns no row when the knob has nothing to show. Band
 * knobs apply a row by queuing a graph move for the EQ's own handling. Output knobs go through
 * Out_Knob_Edit and then refresh the LED lines.
 */
#include "sections/editknobjobs.h"

#include "controls/scales.h"
#include "sections/eqedit.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"

namespace zel {

namespace {

using S = ParameterStore;

// ---- The microphone/music band knobs ----------------------------------------

int SelectedBand(const S &s)
{
    // When the selected fader name is not a band fader, band 0 is used. The result is always a
    // valid band index.
    return BandOfFaderName(s.P_sSel_Fader, 0);
}

// Gives no band when no EQ table is shown for the current page.
const TEQ_BAND *ShownBand(const S &s)
{
    // ShownEqTable only looks the table up; it takes the store as the
    // graph code does, for writing.
    const EqBandTable *table = ShownEqTable(const_cast<S &>(s));
    return table ? &(*table)[SelectedBand(s)] : nullptr;
}

bool Parametric(const S &s)
{
    return s.P_ePEQ_GEQ == EqMode::Parametric;
}

QString BandTitle(const S &s, const char *what)
{
    // The band number is 1-based and zero-padded to two digits: band index 2 gives "BAND 03 FREQ".
    return QStringLiteral("BAND %1 %2").arg(SelectedBand(s) + 1, 2, 10, QLatin1Char('0')).arg(QLatin1StringView(what));
}

// ---- The output knobs ----------------------------------------------------------

bool IsOutBand(int ball)
{
    // Band balls are numbered 0..kOutBandCount-1. The two filters have their own ball numbers,
    // kOutBallHpf and kOutBallLpf.
    return ball >= 0 && ball < kOutBandCount;
}

bool IsOutFilter(int ball)
{
    return ball == kOutBallHpf || ball == kOutBallLpf;
}

bool FilterKnob(OutEditKnob which)
{
    return which == OutEditKnob::FilterFreq || which == OutEditKnob::FilterType;
}

// The selected channel, when the selected element is one the knob edits.
const TOUT_CHANNEL *EditedChannel(const S &s, OutEditKnob which)
{
    const int out = s.P_iOUT_SEL;
    const int ball = s.P_iOUT_SEL_BALL;
    if (!s.OutChannel.Contains(out))
        return nullptr;
    // A filter knob needs a filter ball on a channel that has filters. A band knob needs a band
    // ball. Any other pairing leaves the knob with nothing to edit.
    if (FilterKnob(which) ? !(IsOutFilter(ball) && OutChannelHasFilters(out)) : !IsOutBand(ball))
        return nullptr;
    return &s.OutChannel[out];
}

bool LowPass(const S &s)
{
    return s.P_iOUT_SEL_BALL == kOutBallLpf;
}

int OutRow(const TOUT_CHANNEL &ch, OutEditKnob which, int ball)
{
    switch (which) {
    case OutEditKnob::Freq:
        return ch.Band[std::size_t(ball)].FreqIdx;
    case OutEditKnob::Q:
        return ch.Band[std::size_t(ball)].QIdx;
    case OutEditKnob::FilterFreq:
        return ball == kOutBallLpf ? ch.Lpf.FreqIdx : ch.Hpf.FreqIdx;
    case OutEditKnob::FilterType:
        // For the type knob the row is the filter's type row. Row 0 is shown as OFF by
        // OutValueText.
        return ball == kOutBallLpf ? ch.LpfType : ch.HpfType;
    }
    return 0;
}

QString OutTitle(const S &s, OutEditKnob which)
{
    const QString channel = OutChannelName(s.P_iOUT_SEL) + u' ';
    const QString filter = LowPass(s) ? QStringLiteral("LPF") : QStringLiteral("HPF");
    switch (which) {
    case OutEditKnob::Freq:
        // The ball index is 0-based, so ball 1 is titled "BAND 2".
        return channel + QStringLiteral("BAND %1 FREQ").arg(s.P_iOUT_SEL_BALL + 1);
    case OutEditKnob::Q:
        return channel + QStringLiteral("BAND %1 Q").arg(s.P_iOUT_SEL_BALL + 1);
    case OutEditKnob::FilterFreq:
        return channel + filter + QStringLiteral(" FREQ");
    case OutEditKnob::FilterType:
        return channel + filter + QStringLiteral(" TYPE");
    }
    return {};
}

QString OutValueText(const S &s, OutEditKnob which, int row)
{
    switch (which) {
    case OutEditKnob::Freq:
        return OutFreqText(Scales::PeqFreq().Num(row)) + QStringLiteral("Hz");
    case OutEditKnob::Q:
        return OneDecimal(Scales::PeqQ().Num(row));
    case OutEditKnob::FilterFreq:
        // The filter's frequency for a row depends on the output channel and on whether it is the
        // low or the high pass.
        return OutFreqText(OutFilterFreq(s.P_iOUT_SEL, LowPass(s), row)) + QStringLiteral("Hz");
    case OutEditKnob::FilterType:
        // Every type row except 0 is shown as its scale text without surrounding spaces, followed
        // by "dB/Oct".
        return row == 0 ? QStringLiteral("OFF") : Scales::FilterType().Txt(row).trimmed() + QStringLiteral("dB/Oct");
    }
    return {};
}

} // namespace

KnobJob EqBandKnobJob(EqBandKnob which)
{
    const bool freq = which == EqBandKnob::Freq;
    KnobJob job;
    job.row = [freq](const S &s) -> std::optional<int> {
        // In graphic mode the row is empty, so the covered knobs keep their last picture.
        const TEQ_BAND *band = Parametric(s) ? ShownBand(s) : nullptr;
        if (!band)
            return std::nullopt;
        return freq ? band->FreqIdx : band->QIdx;
    };
    job.startRow = [freq](const S &s) {
        if (!Parametric(s))
            return freq ? SelectedBand(s) : 0;
        return freq ? kEqResetPeqFreqIdx[std::size_t(SelectedBand(s))] : kEqResetPeqQIdx;
    };
    job.title = [freq](const S &s) { return BandTitle(s, freq ? "FREQ" : "Q"); };
    job.valueText = [freq](const S &s, int row) {
        // The Q text always comes from the parametric Q scale. The frequency scale follows the EQ
        // mode.
        if (!freq)
            return OneDecimal(Scales::PeqQ().Num(row));
        return Freq_Text((Parametric(s) ? Scales::PeqFreq() : Scales::GeqFreq()).Num(row)) + QStringLiteral("Hz");
    };
    const QString flag = freq ? QStringLiteral("NB_ETC_FRQ") : QStringLiteral("NB_ETC_QQQ");
    job.apply = [flag](S &s, int row, const void *) {
        // The row travels in the move's x field, and HandleMicMusicMove passes it as the knob row
        // to KnobEntry. The band is the selected band at the moment of applying.
        s.P_tGrp_Queue.Mov_Push(ModeWord(s.P_eMain_Mode), EqWord(s.P_ePEQ_GEQ), flag, SelectedBand(s), row, 0);
        return ParamEditResult {};
    };
    return job;
}

KnobJob OutEditKnobJob(OutEditKnob which, std::function<void(const OutEdit &)> edited)
{
    KnobJob job;
    job.row = [which](const S &s) -> std::optional<int> {
        const TOUT_CHANNEL *ch = EditedChannel(s, which);
        if (!ch)
            return std::nullopt;
        return OutRow(*ch, which, s.P_iOUT_SEL_BALL);
    };
    // Only the filter frequency knob reports its number of positions, because the number of filter
    // rows depends on the channel and on low or high pass.
    if (which == OutEditKnob::FilterFreq) {
        job.positions = [](const S &s) -> std::optional<int> {
            if (!EditedChannel(s, OutEditKnob::FilterFreq))
                return std::nullopt;
            return OutFilterRows(s.P_iOUT_SEL, LowPass(s));
        };
    }
    job.startRow = [which](const S &s) {
        // The start row is read from a freshly reset channel for the selected output, clamped to
        // 1..kOutputCount, so it is that output's reset value.
        const int out = qBound(1, s.P_iOUT_SEL, kOutputCount);
        TOUT_CHANNEL fresh;
        ResetOutChannelEq(fresh, out, true);
        // The start of the element the knob would edit.
        int ball = s.P_iOUT_SEL_BALL;
        // When the selected ball does not match the knob, the start comes from a matching element:
        // the HPF for a filter knob, band 0 for a band knob.
        if (FilterKnob(which) && !IsOutFilter(ball))
            ball = kOutBallHpf;
        if (!FilterKnob(which) && !IsOutBand(ball))
            ball = 0;
        return OutRow(fresh, which, ball);
    };
    job.title = [which](const S &s) { return OutTitle(s, which); };
    job.valueText = [which](const S &s, int row) { return OutValueText(s, which, row); };
    job.apply = [which, edited](S &s, int row, const void *) {
        ParamEditResult r;
        // The listener is called before the change is checked, so it also hears refused edits. The
        // LED lines are written to both the result and the store, and only when something changed.
        const OutEdit e = Out_Knob_Edit(s, which, row);
        if (edited)
            edited(e);
        if (!e.changed)
            return r;
        const OutElementTexts texts = Out_PEQ_Display(s, s.P_iOUT_SEL, s.P_iOUT_SEL_BALL);
        r.changed = true;
        r.ledLine1 = texts.led1;
        r.ledLine2 = texts.led2;
        s.P_sLED_Line1 = r.ledLine1;
        s.P_sLED_Line2 = r.ledLine2;
        return r;
    };
    return job;
}

} // namespace zel
