/*
 * Hands a received state image from the port thread's receive buffer to the window thread. The
 * waiting mark is claimed atomically, then the hex digits after the frame header are decoded. When
 * decoding fails, the first bad or missing pair is logged instead.
 */
#include "loadhandover.h"

#include "core/frame.h"
#include "core/linkstate.h"
#include "core/tracelog.h"

namespace zel {

namespace {
constexpr qsizetype kImageOffset = 7; // after '#', four length digits and "B5"
constexpr qsizetype kImageDigits = 2 * kStateImageBytes;
} // namespace

HandOverResult TM_CMD_HandOver(LinkState &state, TraceSink &log, QByteArray *image)
{
    int expected = 1;
    // Moving the tag from 1 to 0 in one step lets only one caller take a waiting image; any other
    // tag value leaves it untouched.
    if (!state.CmdTimerTag.compare_exchange_strong(expected, 0))
        return HandOverResult::NothingWaiting;
    log.Memo_Add(QStringLiteral("TM_CMD.Tag = 1"));
    log.Memo_Add(QString());

    const QByteArray recv = state.RecvBuffer();
    const QByteArray digits = recv.mid(kImageOffset, kImageDigits);
    const HexDecodeResult r = HexToBytes(digits);
    if (r.ok() && r.bytes.size() == kStateImageBytes) {
        *image = r.bytes;
        return HandOverResult::Decoded;
    }
    // The first pair that failed, or the first one missing from a short image.
    const qsizetype pair = r.ok() ? 2 * r.bytes.size() : r.badPosition;
    const auto at = [&](qsizetype i) { return i < digits.size() ? QChar::fromLatin1(digits.at(i)) : QChar(u' '); };
    log.Memo_Add(QStringLiteral("B5 ERR : ") + FormatPadded(kImageOffset + pair + 1, u",0").trimmed()
                 + QStringLiteral("  -  ") + at(pair) + QStringLiteral("  -  ") + at(pair + 1));
    return HandOverResult::BadImage;
}

} // namespace zel
