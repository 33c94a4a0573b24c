/*
 * Lays a SetupSheet out in page points. Flow is a cursor down a list of pages: every placement
 * advances m_y, and EnsureRoom or Fields open a new page when the next item would pass kBottom.
 * LayOutSheet writes the header, the device fields, then each section's bar, graphs and field
 * blocks. LayOutCurvesPage puts the header and every section's graphs in short rows on a single
 * page. SheetGraphBox::At maps a column and row in the graph picture's pixels into the box's plot
 * rectangle.
 */
#include "report/sheetlayout.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

constexpr double kMargin = 36.0;
constexpr double kContentWidth = kSheetPageWidth - 2 * kMargin;
constexpr double kBottom = kSheetPageHeight - 40.0; // above the footer
constexpr double kLineStep = 11.0;
constexpr double kSectionBar = 13.0;
constexpr double kGap = 6.0;
constexpr double kGraphHeight = 140.0;
constexpr double kEqGraphWidthPt = 360.0;
constexpr double kCurvesPageRow = 74.0;
constexpr double kFieldRow = 8.6;
constexpr int kFieldColumns = 3;
constexpr int kFewestRows = 3; // a block split shorter than this starts a new page
// Room around the plot for the title and the scale labels.
constexpr double kPlotLeft = 20.0;
constexpr double kPlotTop = 11.0;
constexpr double kPlotRight = 3.0;
constexpr double kPlotBottom = 9.0;

SheetGraphBox Box(const SheetGraph &graph, QRectF frame)
{
    SheetGraphBox b;
    b.graph = &graph;
    b.frame = frame;
    b.plot = frame.adjusted(kPlotLeft, kPlotTop, -kPlotRight, -kPlotBottom);
    return b;
}

class Flow
{
public:
    explicit Flow(std::vector<SheetPage> &pages)
        : m_pages(pages)
    {
        // The constructor opens the first page so that Page() never reads an empty vector.
        NewPage();
    }

    void NewPage()
    {
        m_pages.emplace_back();
        m_y = kMargin;
    }
    SheetPage &Page() { return m_pages.back(); }
    double Room() const { return kBottom - m_y; }
    void EnsureRoom(double height)
    {
        if (Room() < height)
            NewPage();
    }

    void Text(const QString &text, SheetTextStyle style, double step = kLineStep)
    {
        // The cursor moves before the text is placed, and the text sits 2.5 points above the new
        // line.
        m_y += step;
        Page().texts.push_back({text, QPointF(kMargin, m_y - 2.5), style});
    }

    void SectionBar(const SheetSection &section, double keepWith)
    {
        // The bar is kept with the first part of its content. If the bar and `keepWith` do not
        // both fit, a new page starts, so a bar never ends a page alone.
        EnsureRoom(kSectionBar + keepWith);
        const QRectF bar(kMargin, m_y + kGap, kContentWidth, kSectionBar);
        Page().bars.push_back({bar, section.differs});
        const QString title = section.differs ? section.title + QStringLiteral("  \u2260 DIFFERS") : section.title;
        Page().texts.push_back({title, QPointF(bar.left() + 4, bar.bottom() - 3.5),
                                section.differs ? SheetTextStyle::SectionDiffers : SheetTextStyle::Section});
        m_y = bar.bottom() + 3;
    }

    void Graphs(const std::vector<SheetGraph> &graphs)
    {
        if (graphs.empty())
            return;
        double x = kMargin;
        for (const SheetGraph &g : graphs) {
            // EQ graphs are 360 points wide. A dynamics graph takes what remains of the content
            // width after a gap, so an EQ graph and a dynamics graph fill one row side by side.
            const double w = g.kind == SheetGraphKind::Eq ? kEqGraphWidthPt : kContentWidth - kEqGraphWidthPt - kGap;
            Page().graphs.push_back(Box(g, QRectF(x, m_y, w, kGraphHeight)));
            x += w + kGap;
        }
        m_y += kGraphHeight + kGap;
    }

    void Fields(std::span<const SheetField> fields)
    {
        // For example, 20 fields need ceil(20/3) = 7 rows. With room for 5 rows, 5 is not below
        // min(7, 3), so 15 fields go here in 5 rows per column. The remaining 5 fields need 2
        // rows, and with no room left they go to a new page. A block is only split when at least
        // three rows, or all the rows it needs, fit.
        while (!fields.empty()) {
            int rows = int(std::floor(Room() / kFieldRow));
            const int needed = int((fields.size() + kFieldColumns - 1) / kFieldColumns);
            if (rows < std::min(needed, kFewestRows)) {
                NewPage();
                rows = int(std::floor(Room() / kFieldRow));
            }
            const int rowsHere = std::min(rows, needed);
            const auto count = std::min<std::size_t>(fields.size(), std::size_t(rowsHere) * kFieldColumns);
            SheetFieldBlock block;
            block.fields = fields.first(count);
            block.columns = kFieldColumns;
            block.rowsPerColumn = int((count + kFieldColumns - 1) / kFieldColumns);
            block.area = QRectF(kMargin, m_y, kContentWidth, block.rowsPerColumn * kFieldRow);
            Page().blocks.push_back(block);
            m_y = block.area.bottom() + 2;
            fields = fields.subspan(count);
        }
    }

    double Y() const { return m_y; }
    void Skip(double dy) { m_y += dy; }

private:
    std::vector<SheetPage> &m_pages;
    double m_y = kMargin;
};

QString NumberText(int number)
{
    // Zero or a negative number marks a state that is not one of the device's memories.
    return number > 0 ? QString::number(number) : QStringLiteral("- (a file on the PC)");
}

void Header(Flow &flow, const SetupSheet &sheet)
{
    const SheetHeader &h = sheet.header;
    flow.Text(QStringLiteral("ZEL-100 SETUP SHEET"), SheetTextStyle::Title, 18.0);
    flow.Skip(4.0);
    flow.Text(QStringLiteral("PRESET: ") + h.presetName, SheetTextStyle::Heading);
    flow.Text(QStringLiteral("NUMBER: ") + NumberText(h.presetNumber), SheetTextStyle::Line);
    flow.Text(QStringLiteral("DATE: ") + h.date, SheetTextStyle::Line);
    flow.Text(QStringLiteral("PROGRAM: ") + h.programVersion, SheetTextStyle::Line);
    if (!h.deviceVersions.isEmpty())
        flow.Text(QStringLiteral("DEVICE: ") + h.deviceVersions, SheetTextStyle::Line);
    if (sheet.compared) {
        flow.Text(QStringLiteral("COMPARED WITH: ") + h.otherName, SheetTextStyle::Heading);
        flow.Text(QStringLiteral("Differing fields are marked \u25B6 and shown as \"first \u2192 second\"; where a "
                                 "curve differs, the first is solid, the second dashed."),
                  SheetTextStyle::Legend);
    }
}

} // namespace

QPointF SheetGraphBox::At(double column, double row) const
{
    const double w = SheetGraphWidth(graph->kind);
    const double h = SheetGraphHeight(graph->kind);
    // Each pixel maps to the centre of its cell, so column 0 lands half a cell inside the plot's
    // left edge rather than on it.
    return {plot.left() + (column + 0.5) * plot.width() / w, plot.top() + (row + 0.5) * plot.height() / h};
}

std::vector<QPointF> SheetCurvePoints(const SheetGraphBox &box, std::span<const int> rows)
{
    std::vector<QPointF> points;
    points.reserve(rows.size());
    for (std::size_t c = 0; c < rows.size(); ++c)
        points.push_back(box.At(double(c), rows[c]));
    return points;
}

std::vector<SheetPage> LayOutSheet(const SetupSheet &sheet)
{
    std::vector<SheetPage> pages;
    Flow flow(pages);
    Header(flow, sheet);
    if (!sheet.header.deviceFields.empty()) {
        flow.Skip(kGap);
        flow.Text(QStringLiteral("THE DEVICE (NOT IN A PRESET FILE)"), SheetTextStyle::Heading);
        flow.Fields(sheet.header.deviceFields);
    }
    for (const SheetSection &section : sheet.sections) {
        // A section with graphs keeps its bar with the graph row. One without graphs keeps its bar
        // with three field rows, 25.8 points.
        const double keep = section.graphs.empty() ? kFewestRows * kFieldRow : kGraphHeight + kGap;
        flow.SectionBar(section, keep);
        flow.Graphs(section.graphs);
        flow.Fields(section.fields);
    }
    return pages;
}

SheetPage LayOutCurvesPage(const SetupSheet &sheet)
{
    std::vector<SheetPage> pages;
    Flow flow(pages);
    Header(flow, sheet);
    flow.Skip(kGap);
    // This page never breaks. Each section with graphs takes one 74-point row holding 72-point
    // graphs, sections without graphs take no row, and everything goes onto the first page.
    double y = flow.Y();
    for (const SheetSection &section : sheet.sections) {
        double x = kMargin;
        for (const SheetGraph &g : section.graphs) {
            const double w = g.kind == SheetGraphKind::Eq ? kEqGraphWidthPt : kContentWidth - kEqGraphWidthPt - kGap;
            pages.front().graphs.push_back(Box(g, QRectF(x, y, w, kCurvesPageRow - 2)));
            x += w + kGap;
        }
        if (!section.graphs.empty())
            y += kCurvesPageRow;
    }
    return pages.front();
}

} // namespace zel
