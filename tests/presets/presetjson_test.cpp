// Preset files as JSON: the named image fields against the analysis, the
// exact round trip, import errors that name the field, and the comparison
// of two presets; then the command-line tool itself.

#include "presets/presetjson.h"
#include "sim/devicestate.h"
#include "state/analysis.h"
#include "state/imagefields.h"
#include "state/nullanalysisui.h"
#include "state/store.h"
#include "testfiles.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

// Converts a QString for gtest's failure messages, which print std::string but not QString.
std::string S(const QString &s)
{
    return s.toStdString();
}

// Builds a preset file's bytes: the image as hex digits, then whatever tail follows them (CR LF
// unless a case asks for another line end, none, or extra text).
QByteArray Zpr(const stDSP3716 &image, QByteArrayView tail = "\r\n")
{
    return ImageToHex(image) + tail.toByteArray();
}

// An image whose bytes all sit in their fields' scales, and differ from
// the factory image in many places.
stDSP3716 VariedImage()
{
    // Starting from the factory image keeps every byte no field names at its factory value, so
    // only named fields vary.
    stDSP3716 image = sim::FactoryImage();
    int i = 0;
    // Field number i gets row (7 * i) mod its row count, which always stays in range; for a 10-row
    // field at index 3 that is 21 mod 10 = 1.
    for (const ImageField &field : ImageFields())
        WriteFieldRow(field, image, (i++ * 7) % FieldRowCount(field));
    return image;
}

// Uses EXPECT rather than ASSERT so a failed export is reported and the test goes on with an empty
// object.
QJsonObject Exported(const stDSP3716 &image)
{
    const PresetBytes json = ExportPresetJson(QStringLiteral("a.zpr"), Zpr(image));
    EXPECT_TRUE(json.ok()) << S(json.error);
    return QJsonDocument::fromJson(json.data).object();
}

// Sets one parameter's row and value text in an exported document.
void SetParameter(QJsonObject &root, const QString &name, int row, const QString &value)
{
    // QJsonObject::value hands back a copy of the array, so the edited copy must be put back at
    // the end; every entry with the name is changed, not just the first.
    QJsonArray list = root.value(u"parameters").toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject p = list[i].toObject();
        if (p.value(u"name").toString() == name) {
            p.insert(QStringLiteral("row"), row);
            p.insert(QStringLiteral("value"), value);
            // The entry read out is a copy too and has to be written back into the list.
            list[i] = p;
        }
    }
    root.insert(QStringLiteral("parameters"), list);
}

QByteArray Json(const QJsonObject &root)
{
    return QJsonDocument(root).toJson();
}

TEST(ImageFields, NamesAreUniqueAndNoTwoFieldsShareAByte)
{
    // One slot per image byte, holding the name of the field that claims it; an empty slot is
    // unclaimed.
    std::vector<QString> owner(static_cast<std::size_t>(kImageSize));
    for (const ImageField &field : ImageFields()) {
        EXPECT_EQ(FindImageField(field.name), &field) << S(field.name);
        // Value and FilterValue fields take two bytes here, every other code one.
        const std::size_t bytes = field.code == FieldCode::Value || field.code == FieldCode::FilterValue ? 2 : 1;
        for (std::size_t i = 0; i < bytes; ++i) {
            // ASSERT so an offset past the image stops the test before owner is indexed out of
            // range.
            ASSERT_LT(field.offset + i, owner.size()) << S(field.name);
            EXPECT_TRUE(owner[field.offset + i].isEmpty())
                << S(field.name) << " overlaps " << S(owner[field.offset + i]);
            owner[field.offset + i] = field.name;
        }
    }
}

TEST(ImageFields, EveryRowWrittenReadsBackWithItsText)
{
    for (const ImageField &field : ImageFields()) {
        for (int row = 0; row < FieldRowCount(field); ++row) {
            // A fresh zeroed image for each row, so no earlier write can show through in the
            // read-back.
            stDSP3716 image {};
            ASSERT_TRUE(WriteFieldRow(field, image, row)) << S(field.name) << " row " << row;
            // Rows sharing a code read back as the first of them: same text.
            EXPECT_EQ(FieldText(field, FieldRow(field, image)), FieldText(field, row))
                << S(field.name) << " row " << row;
        }
        stDSP3716 image {};
        // The row count is one past the last row, so writing it must be refused.
        EXPECT_FALSE(WriteFieldRow(field, image, FieldRowCount(field))) << S(field.name);
    }
}

// The field's store item is what the analysis makes of the same bytes: the
// names the read-back check reports are the parameters the editor shows.
TEST(ImageFields, StoreItemsHoldWhatTheAnalysisReadsFromTheField)
{
    // Both the factory image and the varied one, so agreement is checked on more than default
    // values.
    for (const stDSP3716 &image : {sim::FactoryImage(), VariedImage()}) {
        ParameterStore store;
        SetStartValues(store);
        NullAnalysisUi ui;
        B5_Analyze(store, ui, image, true);
        int checked = 0;
        for (const ImageField &field : ImageFields()) {
            // Fields with no store item, and fields whose bytes hold a code no row has, have
            // nothing to compare.
            if (!field.storeRow || FieldRow(field, image) == kUnknownRow)
                continue;
            ++checked;
            // Texts are compared rather than rows, because rows sharing a code read back as the
            // first of them.
            EXPECT_EQ(FieldText(field, field.storeRow(store)), FieldText(field, FieldRow(field, image)))
                << S(field.name);
        }
        // A floor on the number of fields checked, so the skips above cannot quietly empty the
        // test.
        EXPECT_GT(checked, 300);
    }
}

struct RoundTripCase
{
    const char *what;
    std::function<QByteArray()> file;
};

TEST(PresetJson, ExportThenImportGivesTheSameFileByteForByte)
{
    // Each case builds its file in a lambda; together they cover lower-case digits, LF only, an
    // all-zero image, extra text after the digits, and no line end at all.
    const RoundTripCase cases[] = {
        {"factory image, CR LF", [] { return Zpr(sim::FactoryImage()); }},
        {"varied image", [] { return Zpr(VariedImage()); }},
        {"lower-case digits, LF only", [] { return Zpr(VariedImage(), "\n").toLower(); }},
        {"codes no row has", [] { return Zpr(stDSP3716 {}, "\r\n"); }},
        {"more on the line and a second line", [] { return Zpr(sim::FactoryImage(), "ABCD\r\nsecond line \xff\r\n"); }},
        {"no line end", [] { return Zpr(sim::FactoryImage(), ""); }},
    };
    for (const RoundTripCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray zpr = c.file();
        const PresetBytes json = ExportPresetJson(QStringLiteral("a.zpr"), zpr);
        ASSERT_TRUE(json.ok()) << S(json.error);
        const PresetBytes back = ImportPresetJson(json.data);
        ASSERT_TRUE(back.ok()) << S(back.error);
        // The import must give back the original bytes exactly, including the case of the hex
        // digits and the tail.
        EXPECT_EQ(back.data, zpr);
    }
}

TEST(PresetJson, ExportNamesEveryParameterWithItsValueTextAndRow)
{
    stDSP3716 image = sim::FactoryImage();
    // Row 32 of MIC VOL is the row whose text is "-3", as the checks below expect.
    WriteFieldRow(*FindImageField(QStringLiteral("MIC VOL")), image, 32);
    const QJsonArray list = Exported(image).value(u"parameters").toArray();
    // One entry per field, in the order of ImageFields, so the first entry is MIC VOL.
    ASSERT_EQ(list.size(), qsizetype(ImageFields().size()));
    const QJsonObject first = list.first().toObject();
    EXPECT_EQ(first.value(u"name").toString(), u"MIC VOL");
    EXPECT_EQ(first.value(u"value").toString(), u"-3");
    EXPECT_EQ(first.value(u"row").toInt(), 32);
}

TEST(PresetJson, AnEditedParameterChangesOnlyItsOwnBytes)
{
    const stDSP3716 image = sim::FactoryImage();
    const ImageField &vol = *FindImageField(u"MIC VOL"_s);
    const ImageField &band = *FindImageField(u"MIC2 PEQ BAND 03 GAIN"_s);
    // Picks a row that differs from the current one: 31 if the band already sits at 30, otherwise
    // 30, so the edit always changes something.
    const int bandRow = FieldRow(band, image) == 30 ? 31 : 30;
    QJsonObject root = Exported(image);
    // The value text must match the row, or the import refuses it; hence "-3" with row 32, and
    // FieldText for the band's row.
    SetParameter(root, vol.name, 32, u"-3"_s);
    SetParameter(root, band.name, bandRow, FieldText(band, bandRow));
    const PresetBytes back = ImportPresetJson(Json(root));
    ASSERT_TRUE(back.ok()) << S(back.error);
    const stDSP3716 edited = ImageFromHex(back.data).image;
    // The diff must name just the two edited parameters, each with its old and new text.
    EXPECT_EQ(DiffPresetImages(image, edited),
              QStringList({u"MIC VOL: %1 -> -3"_s.arg(FieldText(vol, FieldRow(vol, image))),
                           u"MIC2 PEQ BAND 03 GAIN: %1 -> %2"_s.arg(FieldText(band, FieldRow(band, image)),
                                                                    FieldText(band, bandRow))}));
    const QByteArray before = Zpr(image);
    int changedDigits = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        changedDigits += before[i] != back.data[i] ? 1 : 0;
    EXPECT_GE(changedDigits, 1);
    EXPECT_LE(changedDigits, 2 * 3 + 2); // two bytes of the volume (one is F0-free), one of the gain
    // Everything after the hex digits, here the default CR LF tail, comes back untouched.
    EXPECT_EQ(back.data.sliced(kImageHexSize), QByteArray("\r\n"));
}

struct ImportErrorCase
{
    const char *what;
    std::function<void(QJsonObject &)> change;
    const char *error; // the message must contain it
};

TEST(PresetJson, ImportRefusesABadFieldAndNamesItAndItsValue)
{
    // Sets one key of the parameter at the given index, copying the array and the entry out and
    // writing both back, as Qt's JSON values are copies.
    const auto parameter = [](QJsonObject &root, int index, const QString &key, const QJsonValue &value) {
        QJsonArray list = root.value(u"parameters").toArray();
        QJsonObject p = list[index].toObject();
        p.insert(key, value);
        list[index] = p;
        root.insert(QStringLiteral("parameters"), list);
    };
    // Each case makes one change to a fresh copy of the factory export, and the error must contain
    // its text; for example MIC VOL has rows 0..35, so row 36 is past its scale.
    const ImportErrorCase cases[] = {
        {"unknown parameter", [&](QJsonObject &r) { parameter(r, 2, u"name"_s, u"EFFECT VOLUME"_s); },
         "parameters[2].name: \"EFFECT VOLUME\" is not a parameter"},
        {"row past the scale", [&](QJsonObject &r) { parameter(r, 0, u"row"_s, 36); },
         "parameters[0].row: 36 is not a row of MIC VOL (0..35)"},
        {"negative row", [&](QJsonObject &r) { parameter(r, 0, u"row"_s, -1); },
         "parameters[0].row: -1 is not a row of MIC VOL"},
        {"row not a whole number", [&](QJsonObject &r) { parameter(r, 0, u"row"_s, 3.5); },
         "parameters[0].row: 3.5 is not a row of MIC VOL"},
        {"row as text", [&](QJsonObject &r) { parameter(r, 0, u"row"_s, u"35"_s); },
         "parameters[0].row: \"35\" is not a row of MIC VOL"},
        {"value text of another row", [&](QJsonObject &r) { parameter(r, 0, u"value"_s, u"-3"_s); },
         "parameters[0].value: \"-3\" does not match row"},
        {"missing value",
         [&](QJsonObject &r) {
             // Removes the value key itself rather than changing it, so the message reports it as
             // missing.
             QJsonArray list = r.value(u"parameters").toArray();
             QJsonObject p = list[1].toObject();
             p.remove(u"value"_s);
             list[1] = p;
             r.insert(u"parameters"_s, list);
         },
         "parameters[1].value: (missing) does not match"},
        {"parameter twice", [&](QJsonObject &r) { parameter(r, 1, u"name"_s, u"MIC VOL"_s); },
         "parameters[1].name: \"MIC VOL\" is given twice"},
        {"unknown key in a parameter", [&](QJsonObject &r) { parameter(r, 4, u"unit"_s, u"dB"_s); },
         "parameters[4]: unknown field \"unit\""},
        {"image too short", [](QJsonObject &r) { r.insert(u"image"_s, u"00"_s); },
         "image: a text of 2 characters is not 1426 hexadecimal digits"},
        {"image not hex", [](QJsonObject &r) { r.insert(u"image"_s, QString(kImageHexSize, u'G')); },
         "image: a text of 1426 characters is not 1426"},
        {"tail not hex", [](QJsonObject &r) { r.insert(u"tail"_s, u"0D0"_s); }, "tail: \"0D0\" is not hexadecimal"},
        {"foreign format", [](QJsonObject &r) { r.insert(u"format"_s, u"other"_s); },
         "format: \"other\" is not \"zel100-preset\""},
        {"newer version", [](QJsonObject &r) { r.insert(u"version"_s, 2); }, "version: 2 is not 1"},
        {"parameters not a list", [](QJsonObject &r) { r.insert(u"parameters"_s, 5); }, "parameters: 5 is not a list"},
        {"unknown top-level key", [](QJsonObject &r) { r.insert(u"comment"_s, u"x"_s); }, "\"comment\": unknown field"},
    };
    // Exported once; each case then edits its own copy, so no change carries over to the next.
    const QJsonObject exported = Exported(sim::FactoryImage());
    for (const ImportErrorCase &c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject root = exported;
        c.change(root);
        const PresetBytes r = ImportPresetJson(Json(root));
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << S(r.error);
        // A refused import yields no bytes at all, not a partial file.
        EXPECT_TRUE(r.data.isEmpty());
    }
    // Text that is not complete JSON fails before any field is checked, with a message starting
    // "JSON: ".
    EXPECT_TRUE(ImportPresetJson("{\"format\": ").error.startsWith(u"JSON: "));
}

TEST(PresetJson, AnOddCodeMayStayButNotBeAskedFor)
{
    // The factory image's music key byte is a code: set it to one no row has.
    stDSP3716 image = sim::FactoryImage();
    const ImageField &key = *FindImageField(u"MUSIC KEY"_s);
    reinterpret_cast<quint8 *>(&image)[key.offset] = 0x10;
    // An image already holding such a code still exports, and importing that export succeeds,
    // keeping the code.
    const QJsonObject root = Exported(image);
    EXPECT_TRUE(ImportPresetJson(Json(root)).ok());
    QJsonObject other = Exported(sim::FactoryImage());
    // But a document that asks for row -1 itself is refused, whatever value text comes with it.
    SetParameter(other, u"MUSIC KEY"_s, -1, u"?10"_s);
    EXPECT_TRUE(ImportPresetJson(Json(other)).error.contains(u"row: -1 is not a row of MUSIC KEY"));
}

TEST(PresetJson, DiffListsExactlyTheChangedParametersInEitherForm)
{
    const stDSP3716 a = sim::FactoryImage();
    // b starts as a copy of a; only the listed changes are then written into it.
    stDSP3716 b = a;
    struct Change
    {
        QString name;
        int row;
    };
    const Change changes[] = {{u"ECHO LEVEL"_s, 80}, {u"SUBWOOFER LPF FREQ"_s, 10}, {u"MIC3 EQ MODE"_s, 0}};
    QStringList expected;
    // Fields form the outer loop, so the expected lines follow the order of ImageFields, the order
    // the diff uses.
    for (const ImageField &field : ImageFields()) {
        for (const Change &c : changes) {
            if (c.name != field.name)
                continue;
            expected.append(QStringLiteral("%1: %2 -> %3")
                                .arg(field.name, FieldText(field, FieldRow(field, a)), FieldText(field, c.row)));
            ASSERT_TRUE(WriteFieldRow(field, b, c.row));
        }
    }
    // Guards against a renamed field silently dropping one of the three changes.
    ASSERT_EQ(expected.size(), 3);
    EXPECT_EQ(DiffPresetImages(a, b), expected);
    EXPECT_TRUE(DiffPresetImages(a, a).isEmpty());

    // b exported to JSON and read back by file name must give the same diff as b itself.
    const PresetImage fromJson = ReadPresetImage(u"b.json"_s, ExportPresetJson(u"b.zpr"_s, Zpr(b)).data);
    ASSERT_TRUE(fromJson.ok()) << S(fromJson.error);
    EXPECT_EQ(DiffPresetImages(a, fromJson.image), expected);

    // A byte no field names is counted, not hidden.
    stDSP3716 c = a;
    // One flipped bit in one unnamed byte gives a count of 1.
    c.Music.SubDSP[1].NoiseGate ^= 0x01;
    EXPECT_EQ(DiffPresetImages(a, c), QStringList {u"(1 bytes without a parameter name differ)"_s});
}

// A field whose bytes 00 and 01 read as the same row and text (an on/off
// switch whose "on" is 7F), and the two images that differ only there.
struct SameReading
{
    const ImageField *field = nullptr;
    stDSP3716 a {};
    stDSP3716 b {};
};

SameReading CodesThatReadTheSame()
{
    // Tries each field's byte at 00 in one image and 01 in the other; the first OnWhen7F field
    // where both read as the same row and text is returned, otherwise field stays null.
    SameReading r;
    r.a = r.b = sim::FactoryImage();
    for (const ImageField &field : ImageFields()) {
        auto *bytesA = reinterpret_cast<quint8 *>(&r.a);
        auto *bytesB = reinterpret_cast<quint8 *>(&r.b);
        const quint8 keepA = bytesA[field.offset];
        const quint8 keepB = bytesB[field.offset];
        bytesA[field.offset] = 0x00;
        bytesB[field.offset] = 0x01;
        const int rowA = FieldRow(field, r.a);
        // The text takes the image as well, so both the row and the text read from each image must
        // agree.
        if (field.code == FieldCode::OnWhen7F && rowA == FieldRow(field, r.b)
            && FieldText(field, rowA, &r.a) == FieldText(field, rowA, &r.b)) {
            r.field = &field;
            return r;
        }
        // Restores the byte, so the two images returned differ only at the field that was found.
        bytesA[field.offset] = keepA;
        bytesB[field.offset] = keepB;
    }
    return r;
}

TEST(PresetJson, DiffShowsCodesThatReadTheSameAsTheirBytes)
{
    const SameReading same = CodesThatReadTheSame();
    // Without such a field the test has nothing to compare, so it stops here.
    ASSERT_NE(same.field, nullptr);
    const QString text = FieldText(*same.field, FieldRow(*same.field, same.a), &same.a);
    // When the texts on both sides agree, the diff adds the raw bytes so the change stays visible.
    EXPECT_EQ(DiffPresetImages(same.a, same.b),
              QStringList {QStringLiteral("%1: %2 (bytes 00) -> %2 (bytes 01)").arg(same.field->name, text)});
}

TEST(PresetJson, ImportRefusesAKeyGivenTwiceAndNamesIt)
{
    // toJson indents its output, so each key is followed by a colon and a space, which the replace
    // below relies on.
    const QByteArray json = Json(Exported(sim::FactoryImage()));
    struct Case
    {
        const char *what;
        QByteArray text;
        const char *key;
    };
    QByteArray inParameter = json;
    // Every "row" key is replaced, so every parameter now has the key twice.
    inParameter.replace("\"row\": ", "\"row\": 3, \"row\": ");
    const Case cases[] = {
        {"top level", "{\"version\": 2, " + json.mid(json.indexOf('{') + 1), "version"},
        {"in a parameter", inParameter, "row"},
        // Escapes name the same key.
        {"escaped", "{\"im\\u0061ge\": \"00\", " + json.mid(json.indexOf('{') + 1), "image"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PresetBytes r = ImportPresetJson(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QStringLiteral("the key \"%1\" is given twice").arg(QLatin1StringView(c.key))))
            << S(r.error);
    }
    // The same key in two different objects is no repetition.
    EXPECT_TRUE(ImportPresetJson(json).ok());
}

// ---- The program --------------------------------------------------------------

struct ToolRun
{
    // Stays -1 only if the process result is never read.
    int code = -1;
    QString out;
    QString err;
};

ToolRun Tool(const QStringList &args)
{
    QProcess p;
    // The tool's path comes from ZEL_PRESET_TOOL; each run may take up to ten seconds before the
    // expectation fails.
    p.start(QStringLiteral(ZEL_PRESET_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(10000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(PresetTool, ExportImportDiffAndAFailedImportWritesNothing)
{
    test::TempDir dir;
    const QString zpr = dir.file(u"a.zpr"_s);
    const QString json = dir.file(u"a.json"_s);
    const QString out = dir.file(u"b.zpr"_s);
    const QByteArray original = Zpr(VariedImage());
    test::WriteFileBytes(zpr, original);

    const ToolRun exported = Tool({u"export"_s, zpr, json});
    EXPECT_EQ(exported.code, 0) << S(exported.err);
    // With no output file, export writes the JSON to standard output, byte for byte the same as
    // the file.
    const ToolRun toStdout = Tool({u"export"_s, zpr});
    EXPECT_EQ(toStdout.out.toUtf8(), test::ReadFileBytes(json));

    // Importing the exported JSON must give back the original preset file.
    EXPECT_EQ(Tool({u"import"_s, json, out}).code, 0);
    EXPECT_EQ(test::ReadFileBytes(out), original);
    // diff compares a preset file with a JSON document and exits 0 when they hold the same image.
    EXPECT_EQ(Tool({u"diff"_s, zpr, json}).code, 0);

    QJsonObject root = QJsonDocument::fromJson(test::ReadFileBytes(json)).object();
    SetParameter(root, u"MIC VOL"_s, 32, u"-3"_s);
    test::WriteFileBytes(json, Json(root));
    const ToolRun diff = Tool({u"diff"_s, zpr, json});
    // Exit code 1 means the images differ; the changed parameter is printed on standard output.
    EXPECT_EQ(diff.code, 1);
    EXPECT_EQ(
        diff.out,
        QStringLiteral("MIC VOL: %1 -> -3\n")
            .arg(FieldText(*FindImageField(u"MIC VOL"_s), FieldRow(*FindImageField(u"MIC VOL"_s), VariedImage()))));

    // A bad field: exit 2, the message names it, the old output stays.
    SetParameter(root, u"MIC VOL"_s, 99, u"-3"_s);
    // Row 99 is past MIC VOL's scale, so this import must fail.
    test::WriteFileBytes(json, Json(root));
    const ToolRun bad = Tool({u"import"_s, json, out});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(u"parameters[0].row: 99 is not a row of MIC VOL")) << S(bad.err);
    // The failed import leaves the earlier output file exactly as it was.
    EXPECT_EQ(test::ReadFileBytes(out), original);
    const ToolRun fresh = Tool({u"import"_s, json, dir.file(u"new.zpr"_s)});
    EXPECT_EQ(fresh.code, 2);
    // Nor does a failed import create an output file that did not exist.
    EXPECT_FALSE(QFile::exists(dir.file(u"new.zpr"_s)));

    // A missing input file and an unknown command both exit with 2.
    EXPECT_EQ(Tool({u"export"_s, dir.file(u"missing.zpr"_s)}).code, 2);
    EXPECT_EQ(Tool({u"frobnicate"_s}).code, 2);
}

TEST(PresetTool, CodesThatReadTheSameDifferAndADuplicateKeyIsRefused)
{
    test::TempDir dir;
    const SameReading same = CodesThatReadTheSame();
    ASSERT_NE(same.field, nullptr);
    const QString a = dir.file(u"a.zpr"_s);
    const QString b = dir.file(u"b.zpr"_s);
    test::WriteFileBytes(a, Zpr(same.a));
    test::WriteFileBytes(b, Zpr(same.b));
    const ToolRun diff = Tool({u"diff"_s, a, b});
    EXPECT_EQ(diff.code, 1);
    // The tool's diff output names the field and shows the bytes, as DiffPresetImages does.
    EXPECT_TRUE(diff.out.startsWith(same.field->name + u": "_s)) << S(diff.out);
    EXPECT_TRUE(diff.out.contains(u"(bytes 01)")) << S(diff.out);

    const QString json = dir.file(u"twice.json"_s);
    const QString out = dir.file(u"twice.zpr"_s);
    const QByteArray text = Json(Exported(sim::FactoryImage()));
    // Puts a second "tail" key in front of the exported object's own keys.
    test::WriteFileBytes(json, "{\"tail\": \"\", " + text.mid(text.indexOf('{') + 1));
    const ToolRun imported = Tool({u"import"_s, json, out});
    EXPECT_EQ(imported.code, 2);
    EXPECT_TRUE(imported.err.contains(u"the key \"tail\" is given twice")) << S(imported.err);
    // A refused duplicate key leaves no output file behind.
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace zel
