#pragma once

// Cuts the messages the editor writes into frames:
//   '#' LLLL CC value TT '$'   (LLLL = characters after the length field)
// One message is one bulk transfer. Most frames fit one message (the version
// request is zero-padded to 64 bytes); the "A5" upload arrives as several
// 64-byte messages that are joined here until its length is complete.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zel::sim {

struct Frame
{
    QByteArray cls;
    QByteArray value;
    QByteArray tail;
};

struct ParseOutcome
{
    enum Kind { Complete, Pending, Malformed } kind = Malformed;
    Frame frame; // Complete only
    QString error; // Malformed only
};

class FrameAssembler
{
public:
    // A frame longer than this is refused rather than collected.
    static constexpr int kMaxFrame = 8192;

    // One outcome per message, plus one for a partial frame that the message
    // abandoned (a new '#' frame while collecting).
    QList<ParseOutcome> Feed(QByteArrayView message);
    bool Collecting() const { return !m_pending.isEmpty(); }
    void Reset() { m_pending.clear(); }

private:
    ParseOutcome Finish(QByteArrayView bytes, qsizetype total);
    QByteArray m_pending;
    qsizetype m_expected = 0;
};

} // namespace zel::sim
