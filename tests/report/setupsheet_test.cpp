// The setup sheet: which section each field goes to, that it holds every
// field of the preset export with the export's value text, what a
// comparison marks, and that the laid-out pages hold everything inside
// the printable area.

#include "report/setupsheet.h"
#include "report/sheetlayout.h"

#include "presets/presetjson.h"
#include "sheetimages.h"
#include "state/dsp3716.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

std::string S(const QString &s)
{
    return s.toStdString();
}

// A fixed header keeps the sheets in these tests independent of the clock and of the machine.
SheetHeader Header()
{
    SheetHeader h;
    h.presetName = u"a.zpr"_s;
    h.date = u"2026-12-17 12:00"_s;
    h.programVersion = u"test"_s;
    return h;
}

// The section follows the name. Front-panel levels and MIC MODE go to the front-panel section, and
// per-microphone fields go by their number ("MIC2 NOISE GATE" to MIC 2). Every ECHO, REVERB or
// EFFECT field goes to effects, except a send to an output. Mixing fields such as "MUSIC L TO
// CENTER" go to the output they feed, as do output volumes like "MAIN VOLUME".
TEST(SetupSheet, EachFieldGoesToTheSectionItsNameSays)
{
    const struct
    {
        const char *field;
        const char *section;
    } cases[] = {
        {"MIC VOL", "FRONT PANEL AND SYSTEM"},
        {"MUSIC VOL", "FRONT PANEL AND SYSTEM"},
        {"MIC MODE", "FRONT PANEL AND SYSTEM"},
        {"MIC2 NOISE GATE", "MIC 2"},
        {"MIC3 PEQ BAND 15 Q", "MIC 3"},
        {"MIC1 EQ MODE", "MIC 1"},
        {"MUSIC EQ MODE", "MUSIC"},
        {"MUSIC GEQ BAND 01 GAIN", "MUSIC"},
        {"ECHO TO REVERB", "EFFECTS: ECHO AND REVERB"},
        {"ECHO TAP 4 RIGHT LEVEL", "EFFECTS: ECHO AND REVERB"},
        {"REVERB TYPE", "EFFECTS: ECHO AND REVERB"},
        {"EFFECT BALANCE", "EFFECTS: ECHO AND REVERB"},
        {"MUSIC L TO CENTER", "OUTPUT CENTER"},
        {"MIC TO MAIN R", "OUTPUT MAIN"},
        {"EFFECT R TO RECORD R", "OUTPUT RECORD"},
        {"SURROUND R PHASE", "OUTPUT SURROUND"},
        {"SUBWOOFER LPF FREQ", "OUTPUT SUBWOOFER"},
        {"MAIN VOLUME", "OUTPUT MAIN"},
    };
    const SetupSheet sheet = BuildSetupSheet(sim::FactoryImage(), Header());
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.field);
        // The name must be a real image field, so a typo cannot pass as a test of some other
        // field.
        ASSERT_NE(FindImageField(name), nullptr) << c.field;
        // SheetSectionOf gives the section's index in sheet.sections.
        EXPECT_EQ(S(sheet.sections[std::size_t(SheetSectionOf(name))].title), c.section) << c.field;
    }
}

// Every field shown must appear once, unmarked, and the shown name-to-value map must equal the
// export's map. A field the export lacks, or one it has that the sheet leaves out, fails the test.
TEST(SetupSheet, HoldsEveryExportedFieldOnceWithTheExportsValueText)
{
    const stDSP3716 image = test::VariedSheetImage();
    const PresetBytes json = ExportPresetJson(u"a.zpr"_s, ImageToHex(image) + "\r\n");
    ASSERT_TRUE(json.ok()) << S(json.error);
    QMap<QString, QString> exported;
    for (const QJsonValue &p : QJsonDocument::fromJson(json.data).object().value(u"parameters").toArray())
        exported.insert(p[u"name"].toString(), p[u"value"].toString());

    QMap<QString, QString> shown;
    const SetupSheet sheet = BuildSetupSheet(image, Header());
    for (const SheetSection &section : sheet.sections) {
        for (const SheetField &f : section.fields) {
            EXPECT_FALSE(shown.contains(f.name)) << S(f.name) << " twice";
            shown.insert(f.name, f.value);
            EXPECT_FALSE(f.differs);
        }
    }
    EXPECT_EQ(shown, exported);
    // Every input and output section carries its curves.
    for (const SheetSection &section : sheet.sections) {
        const bool input = section.title.startsWith(u"MIC ") || section.title == u"MUSIC";
        const bool output = section.title.startsWith(u"OUTPUT");
        // Input sections carry 2 graphs, output sections 2 except OUTPUT RECORD with 1, and all
        // other sections none.
        const std::size_t graphs = input ? 2 : output ? (section.title == u"OUTPUT RECORD" ? 1 : 2) : 0;
        EXPECT_EQ(section.graphs.size(), graphs) << S(section.title);
        for (const SheetGraph &g : section.graphs)
            EXPECT_EQ(int(g.rows.size()), SheetGraphWidth(g.kind)) << S(g.title);
    }
}

TEST(SetupSheet, AComparisonMarksExactlyWhatDiffersAndDrawsBothCurvesWhereAnEqDiffers)
{
    stDSP3716 a = sim::FactoryImage();
    test::SetField(a, "MIC MODE", 0); // EACH: every microphone its own EQ
    test::SetField(a, "MIC2 EQ MODE", 0); // PEQ
    test::SetField(a, "SUBWOOFER LPF TYPE", 2);
    // b copies a after the shared settings, then each image gets its own value for the same three
    // fields, so exactly those three differ.
    stDSP3716 b = a;
    test::SetField(b, "MIC2 PEQ BAND 03 GAIN", 40);
    test::SetField(a, "MIC2 PEQ BAND 03 GAIN", 24);
    test::SetField(b, "SUBWOOFER LPF FREQ", 10);
    test::SetField(a, "SUBWOOFER LPF FREQ", 30);
    test::SetField(b, "ECHO LEVEL", 80);
    test::SetField(a, "ECHO LEVEL", 20);

    const SetupSheet sheet = BuildCompareSheet(a, b, Header());
    ASSERT_TRUE(sheet.compared);
    QSet<QString> marked;
    QSet<QString> sections;
    QSet<QString> curves;
    for (const SheetSection &section : sheet.sections) {
        if (section.differs)
            sections.insert(section.title);
        for (const SheetField &f : section.fields) {
            if (f.differs) {
                marked.insert(f.name);
                EXPECT_NE(f.value, f.other) << S(f.name);
            } else {
                EXPECT_EQ(f.value, f.other) << S(f.name);
            }
        }
        for (const SheetGraph &g : section.graphs) {
            if (g.otherRows) {
                curves.insert(section.title);
                // A second curve is drawn only where it differs from the first.
                EXPECT_NE(*g.otherRows, g.rows);
            }
        }
    }
    EXPECT_EQ(marked, (QSet<QString> {u"MIC2 PEQ BAND 03 GAIN"_s, u"SUBWOOFER LPF FREQ"_s, u"ECHO LEVEL"_s}));
    EXPECT_EQ(sections, (QSet<QString> {u"MIC 2"_s, u"OUTPUT SUBWOOFER"_s, u"EFFECTS: ECHO AND REVERB"_s}));
    // ECHO LEVEL differs too, but its effects section has no graphs, so only MIC 2 and OUTPUT
    // SUBWOOFER draw both curves.
    EXPECT_EQ(curves, (QSet<QString> {u"MIC 2"_s, u"OUTPUT SUBWOOFER"_s}));

    // A byte no field names is counted, not hidden, as the preset diff does.
    stDSP3716 c = a;
    // Flipping one bit of a byte that no named field covers must still show on the sheet. It
    // appears as a count line at the end of the first section, and it marks no other section.
    c.Music.SubDSP[1].NoiseGate ^= 0x01;
    const SetupSheet unnamed = BuildCompareSheet(a, c, Header());
    const SheetSection &front = unnamed.sections.front();
    ASSERT_FALSE(front.fields.empty());
    EXPECT_TRUE(front.differs);
    EXPECT_EQ(front.fields.back().value, u"(1 bytes without a parameter name differ)"_s);
    for (std::size_t i = 1; i < unnamed.sections.size(); ++i)
        EXPECT_FALSE(unnamed.sections[i].differs) << S(unnamed.sections[i].title);
}

TEST(SetupSheet, PagesHoldEveryFieldAndGraphInsideThePrintableArea)
{
    SheetHeader header = Header();
    header.deviceFields = {{u"MIC VOLUME LIMIT"_s, u"-10"_s, {}, false}};
    const SetupSheet sheet = BuildCompareSheet(test::VariedSheetImage(), sim::FactoryImage(), header);
    const std::vector<SheetPage> pages = LayOutSheet(sheet);
    // The printable area leaves a margin of 30 on every side of the page.
    const QRectF printable(30, 30, kSheetPageWidth - 60, kSheetPageHeight - 60);
    std::size_t fields = 0;
    std::size_t graphs = 0;
    for (const SheetPage &page : pages) {
        for (const SheetFieldBlock &block : page.blocks) {
            fields += block.fields.size();
            EXPECT_TRUE(printable.contains(block.area)) << block.area.top() << " " << block.area.bottom();
            // A block never holds more fields than its columns times its rows per column.
            EXPECT_LE(int(block.fields.size()), block.columns * block.rowsPerColumn);
        }
        for (const SheetGraphBox &box : page.graphs) {
            ++graphs;
            EXPECT_TRUE(printable.contains(box.frame));
            EXPECT_TRUE(box.frame.contains(box.plot));
        }
    }
    // The header's device fields are laid out as well, so they count toward the fields the pages
    // must hold.
    std::size_t expectedFields = header.deviceFields.size();
    std::size_t expectedGraphs = 0;
    for (const SheetSection &section : sheet.sections) {
        expectedFields += section.fields.size();
        expectedGraphs += section.graphs.size();
    }
    EXPECT_EQ(fields, expectedFields);
    EXPECT_EQ(graphs, expectedGraphs);

    // The curves page alone holds every graph of the sheet, each inside the printable area.
    const SheetPage curves = LayOutCurvesPage(sheet);
    EXPECT_EQ(curves.graphs.size(), expectedGraphs);
    for (const SheetGraphBox &box : curves.graphs)
        EXPECT_TRUE(printable.contains(box.frame)) << box.frame.bottom();
}

} // namespace
} // namespace zel
