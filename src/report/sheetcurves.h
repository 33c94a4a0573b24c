#pragma once

// The curves of a setup sheet, made by the same functions that draw the
// editor's graphs: an image is read into a store of its own by the state
// analysis, each channel is selected as its page would select it, and the
// graph's rows are taken from the EQ and compressor geometry. A curve is one
// row per graph column, in the graph picture's own pixels.

#include "state/dsp3716.h"
#include "state/store.h"

#include <memory>
#include <vector>

namespace zel {

enum class SheetGraphKind {
    Eq, // 690 x 223: the microphone, music and output EQ graphs
    Dynamics, // 187 x 150: the compressor and limiter curves
};

int SheetGraphWidth(SheetGraphKind kind);
int SheetGraphHeight(SheetGraphKind kind);

// A store holding what the editor shows after loading the image.
std::unique_ptr<ParameterStore> StoreOfImage(const stDSP3716 &image);

// The curves of one input channel (0 music, 1..3 microphones): the EQ of
// the mode the channel is in, with its input filters, and its compressor.
// The store's selections are changed to the channel's.
std::vector<int> InputEqRows(ParameterStore &store, int channel);
std::vector<int> CompressorRowsOf(ParameterStore &store, int channel);

// The curves of one output channel (1..5): its three bands with the filters
// switched on, and its limiter (1..4).
std::vector<int> OutputEqRows(ParameterStore &store, int out);
std::vector<int> LimiterRowsOf(ParameterStore &store, int out);

} // namespace zel
