#pragma once

// Every field of the device's state image that means something to a user,
// by a readable name ("MIC VOL", "MIC2 NOISE GATE", "MIC1 PEQ BAND 03 GAIN",
// "CENTER LPF FREQ"), with the row of its value scale and that row's text.
// The scalar parameters come from the parameter table. The EQ bands, the
// output routing, bands and filters, the tap levels, the effect types and
// the system modes are listed here by where they sit in the image; the
// store row of a record field is the record table's copy of the same name
// (state/recordtable.h), read through that table's accessor. Bytes no field names (the spare bytes,
// the music right channel the device keeps in step with the left) are
// carried by whoever holds the image.
//
// The preset tool, the read-back check and the preset comparison all name
// parameters through this table, so a parameter is called the same
// everywhere.

#include "controls/scales.h"
#include "state/dsp3716.h"

#include <QString>

#include <functional>
#include <span>

namespace zel {

struct ParameterStore;

// How a field's bytes become a row.
enum class FieldCode {
    Byte, // the row of the byte in the scale's code column
    Value, // the row of a two-byte code
    FilterValue, // as Value, but 00 00 is row 0 (the output high-pass "lowest")
    Raw, // the byte itself, 0 .. rows - 1 (phase)
    BypassWhenZero, // 1 (bypassed) when the byte is 0; written 00 / 7F
    OnWhen7F, // 1 when the byte is 7F; written 7F / 00
    OnWhenNonZero, // 1 unless the byte is 0; written 7F / 00
    OneMeans, // 1 when the byte is 1, else 0 (ALL/EACH, GEQ/PEQ)
    Index, // the byte is the row when below the text count (the echo type)
};

struct ImageField
{
    QString name;
    std::size_t offset = 0; // in the image; two bytes for the value forms
    FieldCode code = FieldCode::Byte;
    ScaleId scale = ScaleId::Count; // for Byte, Value, FilterValue, Raw
    std::span<const char16_t *const> texts {}; // for OneMeans and Index
    // The row the editor's store holds for this field, when it holds one
    // (the analysis reads the field into it); empty otherwise.
    std::function<int(const ParameterStore &)> storeRow {};
};

inline constexpr int kUnknownRow = -1; // the bytes hold a code no row has

std::span<const ImageField> ImageFields();
const ImageField *FindImageField(const QString &name);
// "MAIN R LIMITER" -> "MAIN L LIMITER" when the store holds that one: the
// store keeps the left side of a stereo output, and the editor sends an
// edit of it to both sides. Null for every other field.
const ImageField *StereoLeftTwin(const ImageField &field);
// "MIC3 GEQ BAND 01 GAIN" -> "MIC1 GEQ BAND 01 GAIN": with the microphones
// edited together the device takes microphone 1's writes for all three,
// while the editor keeps them in microphone 1's items. Null for every field
// that is not of microphone 2 or 3.
const ImageField *MicOneTwin(const ImageField &field);

// Rows the field can take (0 .. count - 1).
int FieldRowCount(const ImageField &field);
// The row the image holds, or kUnknownRow.
int FieldRow(const ImageField &field, const stDSP3716 &image);
// The text of a row ("-3", "ON", "GEQ", "1022"); for kUnknownRow the raw
// code as "?" + hex, so that an odd byte is shown rather than hidden.
QString FieldText(const ImageField &field, int row, const stDSP3716 *image = nullptr);
// Writes a row's code into the image; false for a row out of range.
bool WriteFieldRow(const ImageField &field, stDSP3716 &image, int row);

} // namespace zel
