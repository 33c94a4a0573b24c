// zel100-preset report: a PDF whose text (read back with pdftotext) lists
// every field of the JSON export with its value text, the curves picture, a
// comparison, refusals that name the file and write nothing, and the help
// and version of every command.

#include "presets/presetjson.h"
#include "sheetimages.h"
#include "state/dsp3716.h"
#include "testfiles.h"
#include "testsupport.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

std::string S(const QString &s)
{
    return s.toStdString();
}

struct ToolRun
{
    int code = -1;
    QString out;
    QString err;
};

// Waits up to 30 seconds. A timeout fails the test, but the run still returns whatever exit code
// and output the process has.
ToolRun Program(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << S(program);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

ToolRun Tool(const QStringList &args)
{
    return Program(QStringLiteral(ZEL_PRESET_TOOL), args);
}

// A .zpr holds the image as one line of hexadecimal digits ended by CRLF, the form the error
// messages below count digits in.
QByteArray Zpr(const stDSP3716 &image)
{
    return ImageToHex(image) + "\r\n";
}

// The text of a PDF as pdftotext lays it out, one line per printed line.
QString PdfText(const QString &pdf)
{
    // -layout keeps each printed line together, so a field's name and value stay on one text line.
    // "-" sends the text to standard output.
    const ToolRun r = Program(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    EXPECT_EQ(r.code, 0) << S(r.err);
    return r.out;
}

// Each test gets a fresh temporary folder, and File maps a bare name into it.
class ReportTool : public ::testing::Test
{
protected:
    test::TempDir dir;
    QString File(const char *name) const { return dir.file(QString::fromLatin1(name)); }
};

TEST_F(ReportTool, ThePdfListsEveryExportedFieldWithItsValueText)
{
    const stDSP3716 image = test::VariedSheetImage();
    test::WriteFileBytes(File("a.zpr"), Zpr(image));
    const ToolRun r = Tool({u"report"_s, File("a.zpr"), File("a.pdf")});
    ASSERT_EQ(r.code, 0) << S(r.err);
    EXPECT_TRUE(test::ReadFileBytes(File("a.pdf")).startsWith("%PDF-"));
    const QString text = PdfText(File("a.pdf"));
    EXPECT_TRUE(text.contains(u"ZEL-100 SETUP SHEET"));
    EXPECT_TRUE(text.contains(u"PRESET: a.zpr"));

    const PresetBytes json = ExportPresetJson(u"a.zpr"_s, Zpr(image));
    ASSERT_TRUE(json.ok());
    const QJsonArray parameters = QJsonDocument::fromJson(json.data).object().value(u"parameters").toArray();
    // Requiring more than 400 parameters keeps the loop below from passing on an empty or broken
    // export.
    ASSERT_GT(parameters.size(), 400);
    QStringList missing;
    for (const QJsonValue &p : parameters) {
        const QString name = p[u"name"].toString();
        const QString value = p[u"value"].toString();
        // The name, then (after the gap of its column) its value.
        const QRegularExpression line(u"(^|\\s)"_s + QRegularExpression::escape(name) + u"\\s+"_s
                                          + QRegularExpression::escape(value) + u"(\\s|$)"_s,
                                      QRegularExpression::MultilineOption);
        // With MultilineOption, ^ and $ match at each line, so the name and its value must share
        // one laid-out line.
        if (!line.match(text).hasMatch())
            missing.append(name + u" = "_s + value);
    }
    // Only the first ten missing fields are printed, to keep a failure readable.
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing, first: " << S(missing.mid(0, 10).join(u", "));
    // Never the password: a preset carries none, and the sheet asks none.
    EXPECT_FALSE(text.contains(u"PASSWORD", Qt::CaseInsensitive));
    // The face is pinned and travels with the file, so every printer sets the
    // same lines.
    const ToolRun fonts = Program(u"pdffonts"_s, {File("a.pdf")});
    ASSERT_EQ(fonts.code, 0) << S(fonts.err);
    // pdffonts prints a title line and a rule before its rows, and mid(2) skips both.
    const QStringList rows = fonts.out.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString &row : rows) {
        // Each row starts with the font name. The space after WenQuanYiMicroHei stops a longer
        // name with that start from passing. The test reads a " yes " anywhere in the row as the
        // font being embedded.
        EXPECT_TRUE(row.startsWith(u"DejaVuSans"_s) || row.startsWith(u"WenQuanYiMicroHei "_s)) << S(row);
        EXPECT_TRUE(row.contains(u" yes "_s)) << "not embedded: " << S(row);
    }
}

TEST_F(ReportTool, APngIsTheCurvesPageOfAnA4SheetAt100Dpi)
{
    test::WriteFileBytes(File("a.zpr"), Zpr(test::VariedSheetImage()));
    const ToolRun r = Tool({u"report"_s, File("a.zpr"), File("a.png")});
    ASSERT_EQ(r.code, 0) << S(r.err);
    const QImage png(File("a.png"));
    ASSERT_FALSE(png.isNull());
    // A4 is 210 by 297 mm; at 100 dpi that is 210 / 25.4 × 100 ≈ 826.8 and 297 / 25.4 × 100 ≈
    // 1169.3, rounded to 827 by 1169.
    EXPECT_EQ(png.size(), QSize(827, 1169));
}

// Two images that differ only in ECHO LEVEL (20 against 80) must give a sheet marking that field
// with both values.
TEST_F(ReportTool, AComparisonMarksTheDifferingFieldWithBothValues)
{
    stDSP3716 a = sim::FactoryImage();
    stDSP3716 b = a;
    test::SetField(a, "ECHO LEVEL", 20);
    test::SetField(b, "ECHO LEVEL", 80);
    test::WriteFileBytes(File("a.zpr"), Zpr(a));
    test::WriteFileBytes(File("b.zpr"), Zpr(b));
    const ToolRun r = Tool({u"report"_s, File("a.zpr"), u"--compare"_s, File("b.zpr"), File("ab.pdf")});
    ASSERT_EQ(r.code, 0) << S(r.err);
    const QString text = PdfText(File("ab.pdf"));
    EXPECT_TRUE(text.contains(u"COMPARED WITH: b.zpr"));
    // \S* lets a unit stand right after the 20, before " → 80".
    const QRegularExpression marked(u"ECHO LEVEL\\s+20\\S* \u2192 80"_s);
    EXPECT_TRUE(marked.match(text).hasMatch()) << S(text.left(3000));
    // One arrow belongs to the legend, so exactly one more means exactly one marked field.
    EXPECT_EQ(text.count(u"\u2192"_s) - 1, 1); // the legend's arrow and the one field
}

TEST_F(ReportTool, ABadFileIsRefusedWithItsNameAndNothingIsWritten)
{
    const QByteArray good = Zpr(sim::FactoryImage());
    QByteArray notHex = good;
    // Index 100 is the 101st character, which is why the expected message says character 101.
    notHex[100] = 'G';
    const struct
    {
        const char *what;
        QByteArray bytes; // of bad.zpr; empty: the file is missing
        const char *error; // the message names bad.zpr and says this
    } cases[] = {
        {"a short image", good.left(1000) + "\r\n", "the first line has 1000 hexadecimal digits; a state needs 1426"},
        {"a character that is no hex digit", notHex, "character 101 of the first line is not a hexadecimal digit"},
        {"a missing file", {}, "bad.zpr: No such file"},
        {"JSON with a bad field", "{\"format\": \"zel100-preset\", \"version\": 7}", "version: 7 is not 1"},
    };
    test::WriteFileBytes(File("a.zpr"), good);
    test::WriteFileBytes(File("old.pdf"), "old sheet");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed before each case, so the missing-file case really finds none.
        QFile::remove(File("bad.zpr"));
        if (!c.bytes.isEmpty())
            test::WriteFileBytes(File("bad.zpr"), c.bytes);
        // The bad file is tried as the report's input with a new output, as input over an existing
        // output, and as the compared file with a PNG output.
        for (const QStringList &args :
             {QStringList {u"report"_s, File("bad.zpr"), File("new.pdf")},
              QStringList {u"report"_s, File("bad.zpr"), File("old.pdf")},
              QStringList {u"report"_s, File("a.zpr"), u"--compare"_s, File("bad.zpr"), File("new.png")}}) {
            const ToolRun r = Tool(args);
            // Every refusal exits with code 2 and names bad.zpr on standard error.
            EXPECT_EQ(r.code, 2);
            EXPECT_TRUE(r.err.contains(u"bad.zpr"_s)) << S(r.err);
            EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.error))) << S(r.err);
        }
        EXPECT_FALSE(QFile::exists(File("new.pdf")));
        EXPECT_FALSE(QFile::exists(File("new.png")));
        // A refused run must leave an existing output untouched, not truncated or replaced.
        EXPECT_EQ(test::ReadFileBytes(File("old.pdf")), "old sheet");
    }
    // An output that cannot be written, or is neither PDF nor PNG.
    const ToolRun noFolder = Tool({u"report"_s, File("a.zpr"), File("missing/a.pdf")});
    EXPECT_EQ(noFolder.code, 2);
    EXPECT_TRUE(noFolder.err.contains(File("missing/a.pdf"))) << S(noFolder.err);
    // The output type comes from the suffix, and any suffix but .pdf or .png is refused before
    // anything is written.
    const ToolRun badSuffix = Tool({u"report"_s, File("a.zpr"), File("a.txt")});
    EXPECT_EQ(badSuffix.code, 2);
    EXPECT_TRUE(badSuffix.err.contains(u"a.txt: a setup sheet is written as .pdf or .png")) << S(badSuffix.err);
    EXPECT_FALSE(QFile::exists(File("a.txt")));
}

// Every command must answer --help with code 0 and show --version in its help. Three positional
// arguments are too many for each of them, and the error starts with the command's name. An
// unknown option is named in the error, and no command at all exits with 2 and the usage text.
TEST_F(ReportTool, EveryCommandHasHelpAndVersionAndNamesAWrongCall)
{
    const ToolRun version = Tool({u"--version"_s});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(u"zel100-preset "_s)) << S(version.out);
    const ToolRun general = Tool({u"--help"_s});
    EXPECT_EQ(general.code, 0);
    for (const char *command : {"export", "import", "diff", "report"}) {
        SCOPED_TRACE(command);
        // The general help lists each command indented by two spaces and followed by a space.
        EXPECT_TRUE(general.out.contains(u"  "_s + QString::fromLatin1(command) + u' ')) << S(general.out);
        const ToolRun help = Tool({QString::fromLatin1(command), u"--help"_s});
        EXPECT_EQ(help.code, 0) << S(help.err);
        EXPECT_TRUE(help.out.contains(u"--version"_s)) << S(help.out);
        const ToolRun tooMany = Tool({QString::fromLatin1(command), u"a"_s, u"b"_s, u"c"_s});
        EXPECT_EQ(tooMany.code, 2);
        EXPECT_TRUE(tooMany.err.contains(QString::fromLatin1(command) + u": expected"_s)) << S(tooMany.err);
    }
    EXPECT_TRUE(Tool({u"report"_s, u"--help"_s}).out.contains(u"--compare"_s));
    const ToolRun unknown = Tool({u"diff"_s, u"--frob"_s, u"a"_s, u"b"_s});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.err.contains(u"frob"_s)) << S(unknown.err);
    const ToolRun none = Tool({});
    EXPECT_EQ(none.code, 2);
    // The first usage line as it always read (scripts look for it).
    EXPECT_TRUE(none.err.contains(u"usage: zel100-preset export FILE.zpr [OUT.json]\n"_s)) << S(none.err);
}

} // namespace
} // namespace zel
