#pragma once

// The address table of the OSC surface, one line per field, as docs/remote.md
// shows it: generated from the field descriptors so it cannot go stale.

#include <QString>

namespace zel {

struct ParameterStore;

// Markdown rows under a header: address, field, rows, first and last value.
QString OscAddressTable(const ParameterStore &store);

} // namespace zel
