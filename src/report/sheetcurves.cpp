/*
 * Makes the sheet's curves by driving the editor's own graph code on a store of their own.
 * StoreOfImage fills a new store from an image. Each row function then sets the store's selections
 * as the channel's page would before reading the EQ or compressor geometry. Since those functions
 * write selections, successive calls on one store leave it pointing at the last channel asked for.
 */
#include "report/sheetcurves.h"

#include "eq/compballs.h"
#include "eq/graphaxes.h"
#include "sections/eqedit.h"
#include "sections/faderjobs.h"
#include "state/analysis.h"
#include "state/eqgraph.h"
#include "state/nullanalysisui.h"

namespace zel {

int SheetGraphWidth(SheetGraphKind kind)
{
    return kind == SheetGraphKind::Eq ? kEqGraphWidth : kCompGraphWidth;
}

int SheetGraphHeight(SheetGraphKind kind)
{
    return kind == SheetGraphKind::Eq ? kEqGraphHeight : kCompGraphHeight;
}

std::unique_ptr<ParameterStore> StoreOfImage(const stDSP3716 &image)
{
    auto store = std::make_unique<ParameterStore>();
    // The store starts from the editor's start values, and the analysis then writes the image's
    // values over them.
    SetStartValues(*store);
    // No program folder: the analysis keeps no dump of the image.
    NullAnalysisUi ui;
    B5_Analyze(*store, ui, image, false);
    return store;
}

std::vector<int> InputEqRows(ParameterStore &s, int channel)
{
    // As the MIC or MUSIC page shows the channel in front.
    s.P_bMIC_ALL_Mode_Yn = false;
    if (channel == kMusicChannel) {
        s.P_eMain_Mode = MainMode::Music;
        // The channel's own PEQ/GEQ choice is copied into the shared selection, so
        // LoadGraphFilters builds the mode the channel is in.
        s.P_ePEQ_GEQ = s.P_eMSC_PEQ_GEQ;
    } else {
        s.P_eMain_Mode = MainMode::Mic;
        s.P_iMIC_Sel_No = channel;
        s.P_ePEQ_GEQ = s.P_aMIC_PEQ_GEQ_SEL[channel];
    }
    LoadGraphFilters(s);
    std::vector<int> rows(kEqGraphWidth);
    if (!MicMusicCurveRows(s, kAxisColumnOffset, rows))
        rows.clear();
    return rows;
}

std::vector<int> CompressorRowsOf(ParameterStore &s, int channel)
{
    const bool music = channel == kMusicChannel;
    if (!music)
        s.P_iMIC_Sel_No = channel;
    const QPoint threshold = ThresholdBallAt(FaderRow(s, music ? FaderId::MusicThreshold : FaderId::MicThreshold));
    const int ratioTop = RatioBallTop(threshold.y(), FaderRow(s, music ? FaderId::MusicRatio : FaderId::MicRatio));
    const auto rows = CompressorRows(threshold, ratioTop);
    return {rows.begin(), rows.end()};
}

std::vector<int> OutputEqRows(ParameterStore &s, int out)
{
    std::vector<int> rows(kEqGraphWidth);
    if (!OutCurveRows(s, out, kAxisColumnOffset, rows))
        rows.clear();
    return rows;
}

std::vector<int> LimiterRowsOf(ParameterStore &s, int out)
{
    // The limiter's ratio ball stays level with its threshold ball.
    s.P_iOUT_SEL = out;
    const QPoint threshold = ThresholdBallAt(FaderRow(s, FaderId::OutThreshold));
    // With the ratio ball's top at the threshold's height, the curve above the threshold is flat.
    const auto rows = CompressorRows(threshold, threshold.y());
    return {rows.begin(), rows.end()};
}

} // namespace zel
