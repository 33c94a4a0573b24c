#pragma once

// Maintenance of the EQ band tables in the parameter store: the resets, the
// copy of microphone 1 onto the others for all-mode, and the start-up
// placement of the balls. Ball positions are stored in the band records;
// moving the ball controls is the window's job.

#include "eq/curves.h"
#include "state/store.h"

#include <QStringView>

#include <span>

namespace zel {

// Band frequencies of a freshly reset microphone or music table.
inline constexpr std::array<float, kEqBandCount> kEqResetFreq {
    40.9F,   64.4F,   101.0F,  160.0F,  252.0F,   412.0F,   626.0F,   1022.0F,
    1611.0F, 2540.0F, 4003.0F, 6310.0F, 10299.0F, 16233.0F, 20026.0F,
};
// Their rows in `PeqFreq_Hz`; a GEQ band's row is its band number.
inline constexpr std::array<std::int32_t, kEqBandCount> kEqResetPeqFreqIdx {
    21, 34, 47, 60, 73, 87, 99, 113, 126, 139, 152, 165, 179, 192, 199,
};
// The Q row of a freshly reset PEQ band: 3.0.
inline constexpr std::int32_t kEqResetPeqQIdx = 10;
inline constexpr std::int32_t kHpfOffRow = 0;
inline constexpr std::int32_t kLpfOffRow = 127;

// sMode: "ALL", "MIC_PEQ", "MIC_GEQ", "MSC_PEQ" or "MSC_GEQ"; iMic 0 means
// microphones 1 to 3, 1 to 3 that one alone. Every band of each named table
// goes flat at its reset frequency (ball positions stay), and the channel's
// input high-pass and low-pass are switched off. Anything else is ignored.
void EQ_Reset(ParameterStore &store, QStringView sMode, int iMic);

// The EQ part of output channel iMode (1 to 5), with the HPF and LPF
// records when bFilters.
void Out_EQ_Reset(ParameterStore &store, int iMode, bool bFilters);
// Every output channel at its reset values.
void Out_EQ_Init(ParameterStore &store);

// Microphone 1's band tables, filter rows and other input settings onto
// microphones 2 and 3.
void MIC_EQ_Copy(ParameterStore &store);

// Start-up ball placement of the named tables: sMode "ALL" (all four
// kinds), or "MIC"/"MSC" with sSub "PEQ"/"GEQ".
void EQ_Ball_Init(ParameterStore &store, QStringView sMode, QStringView sSub, const GraphOrigins &g = {});

// Ball placement of output channel iMode (1 to 5, or 6 for all five); with
// bFilters also the HPF and LPF balls.
void Out_Ball_Init(ParameterStore &store, int iMode, bool bFilters, const GraphOrigins &g = {});

// The bands of a table prepared for the response math; `out` must hold
// bands.size() terms. Returns the filled part.
std::span<const PeqTerm> PrepareBands(std::span<const TEQ_BAND> bands, std::span<PeqTerm> out);

// The level of the first `count` bands at axis position p.
float PEQ_Response_dB(int p, const TEQ_BAND *bands, int count);

} // namespace zel
