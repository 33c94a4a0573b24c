#pragma once

// Preset files in a form people can read and edit: every named field of
// the state image (state/imagefields.h) with its value text and row, plus
// the file's exact text, so that a ".zpr" exported and imported again is
// the same file byte for byte. Import checks every field and says which
// one is wrong; nothing here writes files (the tool writes whole or not at
// all).

#include "state/dsp3716.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zel {

inline constexpr char16_t kPresetJsonFormat[] = u"zel100-preset";
inline constexpr int kPresetJsonVersion = 1;

struct PresetBytes
{
    QByteArray data; // the JSON text, or the ".zpr" file
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// A ".zpr" file's bytes as JSON. The file must hold a usable first line
// (as the editor would open it).
PresetBytes ExportPresetJson(const QString &fileName, QByteArrayView zpr);

// JSON as the ".zpr" bytes it stands for. An error names the field and the
// value that is wrong: "parameters[3].row: 40 is not a row of MIC VOL (0..35)";
// a key given twice in one object is refused by name.
PresetBytes ImportPresetJson(QByteArrayView json);

struct PresetImage
{
    stDSP3716 image {};
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The state image of either form (JSON when the text starts with '{').
PresetImage ReadPresetImage(const QString &fileName, QByteArrayView bytes);

// One line per named field whose values differ: "NAME: textA -> textB", in
// the table's order; where the two read the same but their codes differ,
// "NAME: textA (bytes 00) -> textB (bytes 01)". A last line counts
// differing bytes that no field names.
QStringList DiffPresetImages(const stDSP3716 &a, const stDSP3716 &b);

} // namespace zel
