/*
 * Arms a read-back of the device's state and, when its image arrives, compares it field by field.
 * Arming stores the expected bytes, or a flag to compare against the store, together with the
 * number of its own "B5" command. TakeReadback later matches LinkState::RecvCommand against that
 * number, clears the request and claims the received image through CmdTimerTag. It then turns the
 * differences into log lines and one message.
 */
#include "state/readback.h"

#include "state/imagefields.h"
#include "state/store.h"

namespace zel {

namespace {

constexpr qsizetype kImageOffset = 7; // after '#', four length digits and "B5"
// The message lists this many; the log has them all.
constexpr int kMessageLines = 12;

QString Difference(const ImageField &field, const QString &sent, const QString &device)
{
    return QStringLiteral("%1 : sent %2, device %3").arg(field.name, sent, device);
}

void Arm(ParameterStore &store, bool againstStore, const QByteArray &sent, const QString &what)
{
    if (!store.Link.P_bUSB_OpenYn.load())
        return;
    // A command number of 0 means the read was not queued; then nothing is armed, so no image is
    // waited for.
    const quint64 command = store.P_tCmd_Queue.PushNumbered(QStringLiteral("B5"), QString());
    if (command != 0)
        store.Readback = {true, againstStore, sent, what, command};
}

} // namespace

void RequestReadback(ParameterStore &store, const stDSP3716 &sent, const QString &what)
{
    // The image is kept as bytes and decoded again only when the reply is compared.
    Arm(store, false, ImageBytes(sent), what);
}

void RequestReadbackOfStore(ParameterStore &store, const QString &what)
{
    Arm(store, true, {}, what);
}

QStringList ReadbackDifferences(const stDSP3716 &sent, const stDSP3716 &device)
{
    QStringList lines;
    for (const ImageField &field : ImageFields()) {
        const int a = FieldRow(field, sent);
        const int b = FieldRow(field, device);
        const QString textA = FieldText(field, a, &sent);
        const QString textB = FieldText(field, b, &device);
        // Rows and texts are both compared, since FieldText is also given the image and may show a
        // difference the row alone does not.
        if (a != b || textA != textB)
            lines.append(Difference(field, textA, textB));
    }
    return lines;
}

QStringList ReadbackDifferencesFromStore(const ParameterStore &store, const stDSP3716 &device)
{
    QStringList lines;
    for (const ImageField &field : ImageFields()) {
        if (!field.storeRow)
            continue;
        // In MIC ALL mode the store value is read through the field's one-mic twin when it has
        // one.
        const ImageField *twin = store.P_bMIC_ALL_Mode_Yn ? MicOneTwin(field) : nullptr;
        const int sent = (twin != nullptr ? *twin : field).storeRow(store);
        const int held = FieldRow(field, device);
        if (sent != held)
            lines.append(Difference(field, FieldText(field, sent), FieldText(field, held, &device)));
    }
    return lines;
}

ReadbackReport TakeReadback(ParameterStore &store, TraceSink &log)
{
    ReadbackReport report;
    ParameterStore::ReadbackRequest request = store.Readback;
    // Images come in the order their reads were queued: one read before the
    // check's own (a state load) goes to the analysis and the check waits on.
    const quint64 image = store.Link.RecvCommand.load();
    if (!request.pending || image < request.command)
        return report;
    // The request is cleared before the image is examined, so a later image is never matched
    // against it again.
    store.Readback = {};
    if (image > request.command) {
        // The check's read never brought an image (the link ended).
        log.Memo_Add(QStringLiteral("READBACK : ") + request.what + QStringLiteral(" - DROPPED (NOT READ)"));
        return report;
    }
    int expected = 1;
    // The tag is lowered from 1 to 0 in one atomic step; if it is not 1, no image is waiting and
    // nothing is read from the buffer.
    if (!store.Link.CmdTimerTag.compare_exchange_strong(expected, 0))
        return report;
    report.taken = true;

    // The hexadecimal state starts after the seven frame characters and is kImageHexSize digits
    // long.
    const QByteArray digits = store.Link.RecvBuffer().mid(kImageOffset, kImageHexSize);
    const ImageDecodeResult read = ImageFromHex(digits);
    const QString head = QStringLiteral("READBACK : ") + request.what;
    if (!read.ok()) {
        log.Memo_Add(head + QStringLiteral(" - NO STATE (character %1)").arg(read.badPosition + 1));
        report.message = QStringLiteral("The device's state could not be read back after:\r\n") + request.what;
        return report;
    }
    stDSP3716 sent {};
    const QStringList lines = request.againstStore ? ReadbackDifferencesFromStore(store, read.image)
        : ImageFromBytes(request.sent, &sent)      ? ReadbackDifferences(sent, read.image)
                                                   : QStringList {};
    if (lines.isEmpty()) {
        log.Memo_Add(head + QStringLiteral(" - OK"));
        return report;
    }
    log.Memo_Add(head + QStringLiteral(" - %1 DIFFERENCES").arg(lines.size()));
    for (const QString &line : lines)
        log.Memo_Add(QStringLiteral("READBACK DIFF : ") + line);
    // With 15 differences the message shows the first 12 and "... and 3 more"; the log already has
    // all 15.
    QStringList shown = lines.mid(0, kMessageLines);
    if (lines.size() > kMessageLines)
        shown.append(QStringLiteral("... and %1 more (see the log)").arg(lines.size() - kMessageLines));
    report.message = QStringLiteral("The device holds other values than were sent (%1):\r\n\r\n").arg(request.what)
        + shown.join(QStringLiteral("\r\n"));
    return report;
}

} // namespace zel
