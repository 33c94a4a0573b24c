/*
 * Turns one state image, or two for a comparison, into the sections of a SetupSheet. Build reads
 * each image into its own store through StoreOfImage and asks GraphsOf for each section's curves.
 * It then places every image field into the section SheetSectionOf picks, comparing rows and value
 * texts when a second image is given. kSections fixes both the order and the indexes that
 * SheetSectionOf returns. Index 0 must stay the system section, and the outputs must begin at
 * kFirstOutputSection.
 */
#include "report/setupsheet.h"

#include "presets/presetjson.h"
#include "state/imagefields.h"

#include <array>

namespace zel {

namespace {

enum class SectionKind { System, Input, Effects, Output };

struct SectionDef
{
    const char16_t *title;
    SectionKind kind;
    int channel; // input 0..3, output 1..5
    // Unused entries stay null, and TakesPrefix skips them. A section with no prefixes, such as
    // the system section, takes no name by prefix.
    std::array<const char16_t *, 3> prefixes; // of the field names it takes
};

// The sheet's order: the front panel first, then the road of the signal.
constexpr SectionDef kSections[] = {
    {u"FRONT PANEL AND SYSTEM", SectionKind::System, 0, {}},
    {u"MIC 1", SectionKind::Input, 1, {u"MIC1 "}},
    {u"MIC 2", SectionKind::Input, 2, {u"MIC2 "}},
    {u"MIC 3", SectionKind::Input, 3, {u"MIC3 "}},
    {u"MUSIC", SectionKind::Input, kMusicChannel, {u"MUSIC "}},
    {u"EFFECTS: ECHO AND REVERB", SectionKind::Effects, 0, {u"ECHO ", u"REVERB ", u"EFFECT BALANCE"}},
    {u"OUTPUT MAIN", SectionKind::Output, 1, {u"MAIN "}},
    {u"OUTPUT CENTER", SectionKind::Output, 2, {u"CENTER "}},
    {u"OUTPUT SUBWOOFER", SectionKind::Output, 3, {u"SUBWOOFER "}},
    {u"OUTPUT SURROUND", SectionKind::Output, 4, {u"SURROUND "}},
    {u"OUTPUT RECORD", SectionKind::Output, 5, {u"RECORD "}},
};

// Master volumes and modes of the front panel, whose names would otherwise
// read as a channel's.
constexpr const char16_t *kFrontPanelFields[]
    = {u"MIC VOL", u"MUSIC VOL", u"EFFECT VOL", u"MUSIC KEY", u"MUSIC KEY SWITCH", u"FBC", u"FBC SWITCH", u"MIC MODE"};

// This is the index of OUTPUT MAIN in kSections and must follow any reordering of that table.
constexpr int kFirstOutputSection = 6;

bool TakesPrefix(const SectionDef &def, QStringView name)
{
    for (const char16_t *prefix : def.prefixes) {
        if (prefix != nullptr && name.startsWith(QStringView(prefix)))
            return true;
    }
    return false;
}

int SectionCount()
{
    return int(std::size(kSections));
}

SheetGraph Graph(const QString &title, SheetGraphKind kind, std::vector<int> rows)
{
    SheetGraph g;
    g.title = title;
    g.kind = kind;
    g.rows = std::move(rows);
    return g;
}

QString FieldValue(const stDSP3716 &image, const QString &name)
{
    const ImageField *field = FindImageField(name);
    // The result is an empty text when no field has that name.
    return field != nullptr ? FieldText(*field, FieldRow(*field, image), &image) : QString();
}

// The graphs of a section for one state.
std::vector<SheetGraph> GraphsOf(const SectionDef &def, ParameterStore &store, const stDSP3716 &image)
{
    std::vector<SheetGraph> graphs;
    switch (def.kind) {
    case SectionKind::Input: {
        // Music is titled "MUSIC" and microphones "MIC1" to "MIC3". The title adds the channel's
        // EQ MODE value text read from the image.
        const QString name
            = def.channel == kMusicChannel ? QStringLiteral("MUSIC") : QStringLiteral("MIC%1").arg(def.channel);
        const QString mode = FieldValue(image, name + QStringLiteral(" EQ MODE"));
        graphs.push_back(Graph(QStringLiteral("%1 %2 WITH INPUT FILTERS").arg(name, mode), SheetGraphKind::Eq,
                               InputEqRows(store, def.channel)));
        graphs.push_back(Graph(name + QStringLiteral(" COMPRESSOR"), SheetGraphKind::Dynamics,
                               CompressorRowsOf(store, def.channel)));
        break;
    }
    case SectionKind::Output: {
        // The output's name is the title after its first space, so "OUTPUT CENTER" gives "CENTER".
        const QString name = QString::fromUtf16(def.title).section(u' ', 1);
        graphs.push_back(
            Graph(name + QStringLiteral(" EQ AND FILTERS"), SheetGraphKind::Eq, OutputEqRows(store, def.channel)));
        if (def.channel < kOutputCount) // RECORD has no limiter
            graphs.push_back(
                Graph(name + QStringLiteral(" LIMITER"), SheetGraphKind::Dynamics, LimiterRowsOf(store, def.channel)));
        break;
    }
    case SectionKind::System:
    case SectionKind::Effects:
        break;
    }
    return graphs;
}

SetupSheet Build(const stDSP3716 &image, const stDSP3716 *other, const SheetHeader &header)
{
    SetupSheet sheet;
    sheet.header = header;
    sheet.compared = other != nullptr;
    // Each image gets its own store because GraphsOf changes a store's selections while reading
    // curves.
    const auto store = StoreOfImage(image);
    const auto otherStore = other != nullptr ? StoreOfImage(*other) : nullptr;
    for (const SectionDef &def : kSections) {
        SheetSection section;
        section.title = QString::fromUtf16(def.title);
        section.graphs = GraphsOf(def, *store, image);
        if (otherStore) {
            const auto otherGraphs = GraphsOf(def, *otherStore, *other);
            // Graphs are paired by index. This holds because GraphsOf's count and order depend
            // only on `def`, never on the state. Only differing graphs get otherRows, and any
            // difference marks the section.
            for (std::size_t i = 0; i < section.graphs.size(); ++i) {
                if (otherGraphs[i].rows != section.graphs[i].rows) {
                    section.graphs[i].otherRows = otherGraphs[i].rows;
                    section.differs = true;
                }
            }
        }
        sheet.sections.push_back(std::move(section));
    }
    for (const ImageField &field : ImageFields()) {
        SheetField f;
        f.name = field.name;
        f.value = FieldText(field, FieldRow(field, image), &image);
        if (other != nullptr) {
            const int row = FieldRow(field, *other);
            f.other = FieldText(field, row, other);
            // Both tests are needed: two rows may read as the same text, and FieldText also reads
            // the image, so equal rows can still give different texts.
            f.differs = row != FieldRow(field, image) || f.other != f.value;
        }
        // Fields follow the section's graphs, in ImageFields order.
        SheetSection &section = sheet.sections[std::size_t(SheetSectionOf(field.name))];
        section.differs = section.differs || f.differs;
        section.fields.push_back(std::move(f));
    }
    if (other != nullptr) {
        // Bytes no field names are counted, as the preset comparison does.
        const QStringList diff = DiffPresetImages(image, *other);
        // Only a last diff line starting with '(' is taken, as the count of bytes no field names.
        // It goes to the front section, which is the system section.
        if (!diff.isEmpty() && diff.last().startsWith(u'(')) {
            SheetSection &system = sheet.sections.front();
            system.fields.push_back({QStringLiteral("BYTES WITHOUT A NAME"), diff.last(), {}, true});
            system.differs = true;
        }
    }
    return sheet;
}

} // namespace

int SheetSectionOf(const QString &fieldName)
{
    // The front-panel names are checked first because "MUSIC VOL" and "MUSIC KEY" would otherwise
    // match the MUSIC prefix.
    for (const char16_t *name : kFrontPanelFields) {
        if (fieldName == QStringView(name))
            return 0;
    }
    // A send belongs to the output it feeds ("MUSIC L TO MAIN R").
    const qsizetype to = fieldName.indexOf(QStringLiteral(" TO "));
    if (to >= 0) {
        // "MUSIC L TO MAIN R" gives the target "MAIN R", which matches "MAIN ". A bare target such
        // as "CENTER" matches the trimmed prefix. When no output matches, the whole name falls
        // through to the prefix search below.
        const QStringView target = QStringView(fieldName).sliced(to + 4);
        for (int i = kFirstOutputSection; i < SectionCount(); ++i) {
            if (TakesPrefix(kSections[i], target) || target == QStringView(kSections[i].prefixes[0]).trimmed())
                return i;
        }
    }
    // The search starts at 1 because the system section takes no prefix. A name matching nothing
    // goes to the system section.
    for (int i = 1; i < SectionCount(); ++i) {
        if (TakesPrefix(kSections[i], fieldName))
            return i;
    }
    return 0;
}

SetupSheet BuildSetupSheet(const stDSP3716 &image, const SheetHeader &header)
{
    return Build(image, nullptr, header);
}

SetupSheet BuildCompareSheet(const stDSP3716 &image, const stDSP3716 &other, const SheetHeader &header)
{
    return Build(image, &other, header);
}

} // namespace zel
