#pragma once

// The hand-over of a received state image from the port thread to the
// window thread (the work of the log window's TM_CMD timer).

#include <QByteArray>

namespace zel {

class LinkState;
class TraceSink;

enum class HandOverResult { NothingWaiting, BadImage, Decoded };

inline constexpr int kStateImageBytes = 713;

// When an image waits (the timer's tag is 1): clears the tag, decodes the
// 1426 hex digits after "#nnnnB5" into *image and says so. A character
// pair that is not hexadecimal, or a buffer too short for the image, is
// logged as "B5 ERR : " with its place and nothing is decoded.
HandOverResult TM_CMD_HandOver(LinkState &state, TraceSink &log, QByteArray *image);

} // namespace zel
