/*
 * Turns a ".zpr" preset file into editable JSON and back, reads either form into a state image,
 * and lists the differences between two images. Export writes every field of the image table with
 * its row and value text, plus the file's image text and trailing bytes verbatim. Import checks
 * the document's shape, ParseHead takes the image and tail, and ApplyParameter checks each entry
 * against a copy of the file's own image and rewrites only the hex digits of fields whose row
 * changed. The rebuilt bytes are checked again as a preset line before they are returned.
 */
#include "presets/presetjson.h"

#include "presets/jsonkeys.h"
#include "state/imagefields.h"
#include "state/presetfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <vector>

namespace zel {

namespace {

const QString kFormat = QStringLiteral("format");
const QString kVersion = QStringLiteral("version");
const QString kParameters = QStringLiteral("parameters");
const QString kImage = QStringLiteral("image");
const QString kTail = QStringLiteral("tail");
const QString kName = QStringLiteral("name");
const QString kValue = QStringLiteral("value");
const QString kRow = QStringLiteral("row");

PresetBytes Failed(const QString &error)
{
    PresetBytes r;
    r.error = error;
    return r;
}

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The text of a JSON value for an error message.
QString Shown(const QJsonValue &v)
{
    // Strings keep their quotes and an absent key reads "(missing)"; any other value is serialized
    // inside a one-element array, because a document holds only an array or object, and the
    // brackets are cut off: 40 becomes "[40]", then "40".
    if (v.isString())
        return Quoted(v.toString());
    if (v.isUndefined())
        return QStringLiteral("(missing)");
    QJsonArray wrap {v};
    const QByteArray text = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

bool IsHex(QStringView text)
{
    for (QChar c : text) {
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    }
    // Also reached for an empty text, so ParseHead accepts an empty tail as no bytes.
    return true;
}

// Replaces the hex digits of the field's bytes in the line text, keeping
// every other character as it was.
void PutBytes(QByteArray &imageText, const stDSP3716 &image, std::size_t offset, std::size_t count)
{
    const QByteArray hex = ImageToHex(image);
    for (std::size_t i = 0; i < count; ++i) {
        // Each byte is two hex digits, so byte offset + i sits at characters 2*(offset+i) and the
        // next one: a two-byte field at offset 5 replaces characters 10 to 13. Digits come from a
        // fresh hex text of the whole image, but only this field's are copied, so the rest of the
        // file's text keeps its letter case.
        const auto at = qsizetype(2 * (offset + i));
        imageText[at] = hex[at];
        imageText[at + 1] = hex[at + 1];
    }
}

std::size_t FieldBytes(const ImageField &field)
{
    // Value and FilterValue fields span two bytes and every other code one; PutBytes,
    // FieldRawBytes and the diff's byte map all use this width.
    return field.code == FieldCode::Value || field.code == FieldCode::FilterValue ? 2 : 1;
}

QByteArray FieldRawBytes(const stDSP3716 &image, const ImageField &field)
{
    // The field's bytes are read straight from the struct's memory at its offset, so two codes
    // that read the same can still be compared.
    const auto *bytes = reinterpret_cast<const char *>(&image);
    return QByteArray(bytes + field.offset, qsizetype(FieldBytes(field)));
}

struct Parsed
{
    QByteArray imageText; // the first 1426 characters of the line
    QByteArray tail; // every byte after them
    stDSP3716 image {};
};

QString ParseHead(const QJsonObject &root, Parsed *out)
{
    const QJsonValue format = root.value(kFormat);
    // The checks run format, version, image, tail, and only the first one that fails is reported.
    if (format.toString() != QString::fromUtf16(kPresetJsonFormat))
        return QStringLiteral("format: %1 is not \"%2\"").arg(Shown(format), QString::fromUtf16(kPresetJsonFormat));
    const QJsonValue version = root.value(kVersion);
    // version must be a JSON number equal to kPresetJsonVersion; a string "1" is refused.
    if (!version.isDouble() || version.toDouble() != kPresetJsonVersion)
        return QStringLiteral("version: %1 is not %2").arg(Shown(version)).arg(kPresetJsonVersion);

    const QJsonValue image = root.value(kImage);
    const QString imageText = image.toString();
    if (!image.isString() || imageText.size() != kImageHexSize || !IsHex(imageText))
        return QStringLiteral("image: %1 is not %2 hexadecimal digits")
            .arg(image.isString() ? QStringLiteral("a text of %1 characters").arg(imageText.size()) : Shown(image))
            .arg(kImageHexSize);
    out->imageText = imageText.toLatin1();
    out->image = ImageFromHex(out->imageText).image;

    const QJsonValue tail = root.value(kTail);
    const QString tailText = tail.toString();
    // The tail must be whole bytes: an odd digit count such as "ABC" is refused before fromHex.
    if (!tail.isString() || tailText.size() % 2 != 0 || !IsHex(tailText))
        return QStringLiteral("tail: %1 is not hexadecimal bytes").arg(Shown(tail));
    out->tail = QByteArray::fromHex(tailText.toLatin1());
    return {};
}

QString ApplyParameter(const QJsonValue &entry, int index, const stDSP3716 &original, Parsed *out, QSet<QString> *seen)
{
    const QString where = QStringLiteral("parameters[%1]").arg(index);
    if (!entry.isObject())
        return where + QStringLiteral(": %1 is not an object").arg(Shown(entry));
    const QJsonObject o = entry.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Any key other than name, value and row refuses the entry, so a misspelt key is never
        // silently ignored.
        if (it.key() != kName && it.key() != kValue && it.key() != kRow)
            return where + QStringLiteral(": unknown field %1").arg(Quoted(it.key()));
    }
    const QJsonValue nameValue = o.value(kName);
    const ImageField *field = FindImageField(nameValue.toString());
    if (!nameValue.isString() || !field)
        return where + QStringLiteral(".name: %1 is not a parameter").arg(Shown(nameValue));
    const QString name = field->name;
    // The duplicate check uses the table's name for the found field, not the text as given.
    if (seen->contains(name))
        return where + QStringLiteral(".name: %1 is given twice").arg(Quoted(name));
    seen->insert(name);

    const QJsonValue rowValue = o.value(kRow);
    const int rows = FieldRowCount(*field);
    const int originalRow = FieldRow(*field, original);
    // A missing or non-number row reads as -2 here and is then refused by isDouble; int() drops a
    // fraction, so 3.5 compares unequal to 3 and is refused.
    const double rowNumber = rowValue.toDouble(-2);
    const int row = int(rowNumber);
    // An odd code the file came with may stay as it is (row -1), never be
    // asked for.
    const bool keepsOdd = row == kUnknownRow && originalRow == kUnknownRow;
    // Otherwise the row must lie in 0..rows-1: with 36 rows, 40 fails with "(0..35)".
    if (!rowValue.isDouble() || rowNumber != row || ((row < 0 || row >= rows) && !keepsOdd))
        return where + QStringLiteral(".row: %1 is not a row of %2 (0..%3)").arg(Shown(rowValue), name).arg(rows - 1);

    const QJsonValue textValue = o.value(kValue);
    // The value text is a check, not an input. It must equal the table's text for the chosen row,
    // worked out with the file's original image, so changing the row alone changes the setting.
    const QString expected = FieldText(*field, row, &original);
    if (!textValue.isString() || textValue.toString() != expected)
        return where
            + QStringLiteral(".value: %1 does not match row %2 of %3 (%4)")
                  .arg(Shown(textValue))
                  .arg(row)
                  .arg(name, Quoted(expected));

    // Only a changed row is written: an untouched field keeps its bytes,
    // odd codes and letter case included.
    if (row != originalRow) {
        WriteFieldRow(*field, out->image, row);
        PutBytes(out->imageText, out->image, field->offset, FieldBytes(*field));
    }
    return {};
}

} // namespace

PresetBytes ExportPresetJson(const QString &fileName, QByteArrayView zpr)
{
    const PresetFileLine line = PresetLineOf(fileName, zpr);
    if (!line.ok())
        return Failed(line.error.simplified());
    // The image is decoded from the line PresetLineOf found, while the image and tail fields below
    // are cut straight from zpr, so import restores the file byte for byte.
    const stDSP3716 image = ImageFromHex(line.line).image;

    QJsonArray parameters;
    for (const ImageField &field : ImageFields()) {
        const int row = FieldRow(field, image);
        parameters.append(QJsonObject {{kName, field.name}, {kValue, FieldText(field, row, &image)}, {kRow, row}});
    }
    QJsonObject root;
    root.insert(kFormat, QString::fromUtf16(kPresetJsonFormat));
    root.insert(kVersion, kPresetJsonVersion);
    root.insert(kParameters, parameters);
    root.insert(kImage, QString::fromLatin1(zpr.first(kImageHexSize)));
    root.insert(kTail, QString::fromLatin1(zpr.sliced(kImageHexSize).toByteArray().toHex().toUpper()));
    PresetBytes r;
    r.data = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return r;
}

PresetBytes ImportPresetJson(QByteArrayView json)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Failed(QStringLiteral("JSON: %1 at character %2").arg(parseError.errorString()).arg(parseError.offset));
    // The parser keeps the last of two equal keys; an edited file that says
    // one thing twice is refused instead of half taken.
    if (const QString duplicate = FirstDuplicateJsonKey(json); !duplicate.isEmpty())
        return Failed(duplicate);
    // The duplicate check runs on the raw text before any shape check, so it reports even in a
    // document that is not an object.
    if (!doc.isObject())
        return Failed(QStringLiteral("JSON: the text is not an object"));
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != kFormat && it.key() != kVersion && it.key() != kParameters && it.key() != kImage
            && it.key() != kTail)
            return Failed(QStringLiteral("%1: unknown field").arg(Quoted(it.key())));
    }
    Parsed parsed;
    if (const QString error = ParseHead(root, &parsed); !error.isEmpty())
        return Failed(error);
    const QJsonValue parameters = root.value(kParameters);
    if (!parameters.isArray())
        return Failed(QStringLiteral("parameters: %1 is not a list").arg(Shown(parameters)));

    // Each entry is checked against this copy of the file's image, so an earlier entry's change
    // never alters the row or text that a later entry is compared with.
    const stDSP3716 original = parsed.image;
    QSet<QString> seen;
    const QJsonArray list = parameters.toArray();
    // Entries are applied in list order and the first error stops the import; fields left out of
    // the list keep their bytes.
    for (int i = 0; i < list.size(); ++i) {
        if (const QString error = ApplyParameter(list.at(i), i, original, &parsed, &seen); !error.isEmpty())
            return Failed(error);
    }

    PresetBytes r;
    r.data = parsed.imageText + parsed.tail;
    // The result must open in the editor like any saved preset.
    const PresetFileLine line = PresetLineOf(QStringLiteral("the imported preset"), r.data);
    if (!line.ok())
        return Failed(QStringLiteral("tail: ") + line.error.simplified());
    return r;
}

PresetImage ReadPresetImage(const QString &fileName, QByteArrayView bytes)
{
    PresetImage r;
    QByteArrayView zpr = bytes;
    // Declared outside the branch because zpr then views its data, which must still be alive for
    // PresetLineOf below.
    PresetBytes imported;
    if (bytes.trimmed().startsWith('{')) {
        imported = ImportPresetJson(bytes);
        if (!imported.ok()) {
            r.error = fileName + QStringLiteral(": ") + imported.error;
            return r;
        }
        zpr = imported.data;
    }
    const PresetFileLine line = PresetLineOf(fileName, zpr);
    if (!line.ok()) {
        r.error = line.error.simplified();
        return r;
    }
    r.image = ImageFromHex(line.line).image;
    return r;
}

QStringList DiffPresetImages(const stDSP3716 &a, const stDSP3716 &b)
{
    QStringList lines;
    // Holds one flag per image byte, set for bytes some field covers, so the last loop counts only
    // differing bytes that no field names.
    std::vector<bool> named(std::size_t(kImageSize), false);
    for (const ImageField &field : ImageFields()) {
        for (std::size_t i = 0; i < FieldBytes(field); ++i)
            named[field.offset + i] = true;
        const int rowA = FieldRow(field, a);
        const int rowB = FieldRow(field, b);
        const QString textA = FieldText(field, rowA, &a);
        const QString textB = FieldText(field, rowB, &b);
        // A changed row or text gives the plain line, and the byte compare is skipped for that
        // field.
        if (rowA != rowB || textA != textB) {
            lines.append(QStringLiteral("%1: %2 -> %3").arg(field.name, textA, textB));
            continue;
        }
        // Two codes that read the same (odd codes of a switch) are still a
        // difference: shown as the bytes themselves.
        const QByteArray bytesA = FieldRawBytes(a, field);
        const QByteArray bytesB = FieldRawBytes(b, field);
        if (bytesA != bytesB)
            lines.append(QStringLiteral("%1: %2 (bytes %3) -> %4 (bytes %5)")
                             .arg(field.name, textA, QString::fromLatin1(bytesA.toHex(' ').toUpper()), textB,
                                  QString::fromLatin1(bytesB.toHex(' ').toUpper())));
    }
    const auto *pa = reinterpret_cast<const quint8 *>(&a);
    const auto *pb = reinterpret_cast<const quint8 *>(&b);
    int unnamed = 0;
    // Each unnamed differing byte counts once: three such bytes give "(3 bytes without a parameter
    // name differ)".
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (!named[i] && pa[i] != pb[i])
            ++unnamed;
    }
    if (unnamed > 0)
        lines.append(QStringLiteral("(%1 bytes without a parameter name differ)").arg(unnamed));
    return lines;
}

} // namespace zel
