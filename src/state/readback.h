#pragma once

// The read-back check: after a state is uploaded ("A5") or a preset is
// saved on the device, the editor reads the device's state ("B5") and
// reports every parameter whose device value differs from what was sent,
// by name (state/imagefields.h), in the log and in one message; nothing
// when all agree. For an upload "what was sent" is the uploaded image; for
// a preset save it is what the editor's store holds, which every edit has
// been sent from.

#include "core/tracelog.h"
#include "state/dsp3716.h"

#include <QString>
#include <QStringList>

namespace zel {

struct ParameterStore;

// Arms the check and queues the read. Nothing is armed OFF-LINE.
void RequestReadback(ParameterStore &store, const stDSP3716 &sent, const QString &what);
void RequestReadbackOfStore(ParameterStore &store, const QString &what);

// "NAME : sent X, device Y" per differing field, in the table's order.
QStringList ReadbackDifferences(const stDSP3716 &sent, const stDSP3716 &device);
QStringList ReadbackDifferencesFromStore(const ParameterStore &store, const stDSP3716 &device);

struct ReadbackReport
{
    bool taken = false; // the received image was the check's
    QString message; // for the message box; empty when all agree
};

// Called when a received image waits (the hand-over tag is raised). When a
// check is armed it takes the image, lowers the tag, compares and logs:
// "READBACK : <what> - OK", or "READBACK : <what> - N DIFFERENCES" and one
// "READBACK DIFF : ..." line each. Only the image of the check's own read
// is taken (LinkState::RecvCommand): an earlier read's, such as a state
// load queued before the check, is left to the analysis.
ReadbackReport TakeReadback(ParameterStore &store, TraceSink &log);

} // namespace zel
