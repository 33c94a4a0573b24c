#pragma once

// The setup sheet of what the editor holds now: its store written over the
// last state image it received or opened, so that the bytes no store item
// holds keep what the device or file said. ON-LINE the header names the
// selected preset and the device's versions, and the sheet adds the volume
// limits the device keeps outside its presets. Never the password.

#include "report/setupsheet.h"

#include <QDateTime>

namespace zel {

struct ParameterStore;

// Every field the store holds, written over `base`; the right side of
// MAIN and SURROUND follows an edit of the left, as the editor sends both.
stDSP3716 ImageOfStore(const ParameterStore &store, const stDSP3716 &base);

// The image the editor last had from the device ("B5" reply) or a file
// (the prepared upload), or all zero bytes when neither holds one.
stDSP3716 LastImageOf(const ParameterStore &store);

SetupSheet EditorSetupSheet(const ParameterStore &store, const QString &programVersion, const QDateTime &now);

// The file name offered for the editor's sheet: the preset's name.
QString EditorSheetFileName(const ParameterStore &store);

} // namespace zel
