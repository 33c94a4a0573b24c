/*
 * Turns each received message into one ParseOutcome, joining long frames across messages. Feed
 * checks the '#' start and the hexadecimal length, then either hands the message to Finish or,
 * when a 64-byte message holds only the start of a longer frame, keeps it in m_pending with
 * m_expected as the target size. Later messages that do not start with '#' are appended until that
 * size is reached. Finish then checks the padding and the closing '$' and slices out class, value
 * and tail.
 */
#include "sim/frameparser.h"

#include "core/frame.h"

#include <utility>

namespace zel::sim {

namespace {

constexpr int kHeader = 5; // '#' and the four length digits
// Example: length field 0007 gives total 12; the class is at 5–6, the value takes total - 10 = 2
// bytes at 7–8, the tail is at 9–10 and '$' at 11.
constexpr int kShortest = 10; // header, class, tail, '$'

ParseOutcome Bad(QString why)
{
    ParseOutcome o;
    o.error = std::move(why);
    return o;
}

bool OnlyZeros(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (c != 0)
            return false;
    }
    return true;
}

bool PrintableClass(QByteArrayView cls)
{
    for (char c : cls) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

} // namespace

ParseOutcome FrameAssembler::Finish(QByteArrayView bytes, qsizetype total)
{
    // Callers pass at least total bytes. Everything after index total must be zero, so a request
    // padded to 64 bytes passes and leftover data is refused.
    if (!OnlyZeros(bytes.sliced(total)))
        return Bad(QStringLiteral("bytes after '$' are not padding"));
    const QByteArrayView frame = bytes.first(total);
    if (frame.back() != '$')
        return Bad(QStringLiteral("length field does not end at '$'"));
    ParseOutcome o;
    o.kind = ParseOutcome::Complete;
    o.frame.cls = frame.sliced(kHeader, 2).toByteArray();
    o.frame.value = frame.sliced(kHeader + 2, total - kShortest).toByteArray();
    o.frame.tail = frame.sliced(total - 3, 2).toByteArray();
    if (!PrintableClass(o.frame.cls))
        return Bad(QStringLiteral("class is not two letters or digits"));
    return o;
}

QList<ParseOutcome> FrameAssembler::Feed(QByteArrayView message)
{
    QList<ParseOutcome> out;
    if (!m_pending.isEmpty()) {
        if (!message.startsWith('#')) {
            m_pending += message;
            // Any message not starting with '#' counts as a continuation, and the frame stays
            // Pending until the joined bytes reach m_expected.
            if (m_pending.size() < m_expected) {
                out.append(ParseOutcome {ParseOutcome::Pending, {}, {}});
                return out;
            }
            // std::exchange empties m_pending before Finish, so Collecting turns false whether the
            // frame completes or is refused.
            const QByteArray whole = std::exchange(m_pending, {});
            out.append(Finish(whole, m_expected));
            return out;
        }
        // The partial frame is dropped and reported, and the new message is then parsed as a fresh
        // frame, which gives two outcomes for this message.
        m_pending.clear();
        out.append(Bad(QStringLiteral("incomplete frame abandoned by a new frame")));
    }

    if (message.size() < kShortest || message.front() != '#') {
        out.append(Bad(QStringLiteral("no '#' frame start or too short")));
        return out;
    }
    int length = 0;
    if (!ParseHexField(message.sliced(1, 4), &length)) {
        out.append(Bad(QStringLiteral("length field is not hexadecimal")));
        return out;
    }
    // length counts everything after the four digits, so adding the five header bytes gives the
    // full frame size.
    const qsizetype total = kHeader + qsizetype(length);
    if (total < kShortest || total > kMaxFrame) {
        out.append(Bad(QStringLiteral("length field %1 out of range").arg(length)));
        return out;
    }
    if (message.size() < total) {
        // Only a full packet can be the first part of a longer frame.
        if (message.size() != 64) {
            out.append(Bad(QStringLiteral("message shorter than its length field")));
            return out;
        }
        m_pending = message.toByteArray();
        m_expected = total;
        out.append(ParseOutcome {ParseOutcome::Pending, {}, {}});
        return out;
    }
    out.append(Finish(message, total));
    return out;
}

} // namespace zel::sim
