#pragma once

// Reads the register commands of the trace back as parameters: "A1" with
// value "A96CF000" is the microphone master volume at -3, "A3" with
// "0005404CF03C25" is a band of microphone 1's EQ. The table of addresses
// is made by the register map's own builders, so the decoder and the
// commands the editor sends cannot disagree.

#include <QString>

namespace zel {

// "A1 A96CF000 = MIC VOL  -3" for an "A1" or "A3" command; an empty text
// for any other class and for a value no register of ours has.
QString DecodeRegisterCommand(const QString &cls, const QString &value);

// The same for a trace line as the port thread writes it ("A1-A96CF000");
// an empty text for every other line.
QString DecodeTraceLine(const QString &line);

} // namespace zel
