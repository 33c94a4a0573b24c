#pragma once

// How the device applies the register writes of "A1" and the EQ band writes
// of "A3" to its DSP image.

#include "state/dsp3716.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zel::sim {

struct RegisterWrite
{
    bool ok = false;
    QString error; // why the write was refused (the image is unchanged)
    QString name; // the register's name, for the trace
    int fields = 0; // image fields changed; 0 for a channel without a field (RECORD delay)
};

// "A1": address byte, 0 to 2 selector bytes, a one-byte or two-part value,
// all as upper- or lower-case hex. In "ALL" microphone mode a write to input
// channel 00 applies to all three microphones.
RegisterWrite ApplyA1(stDSP3716 &image, QByteArrayView value);

// "A3": channel, band, gain, two-part frequency, Q. Writes the parametric or
// the graphic EQ fields by the channel's EQ mode. Channel 00 in "ALL" mode
// applies to all three microphones; channel 03 to both music channels.
RegisterWrite ApplyA3(stDSP3716 &image, QByteArrayView value);

// Every address ApplyA1 knows, for tests and the --help text.
QList<quint8> KnownA1Addresses();

} // namespace zel::sim
