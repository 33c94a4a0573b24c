#pragma once

// Where everything of a setup sheet lands on A4 pages, in points from the
// page's top-left corner. The layout is worked out before any painting so
// that the page count is known for the footers and tests can see where a
// graph's curve is drawn.

#include "report/setupsheet.h"

#include <QPointF>
#include <QRectF>

#include <span>
#include <vector>

namespace zel {

inline constexpr double kSheetPageWidth = 595.276; // A4 in points
inline constexpr double kSheetPageHeight = 841.89;

// A graph on the page: the frame with its labels, and the plot inside it
// where the graph's picture pixels are mapped.
struct SheetGraphBox
{
    const SheetGraph *graph = nullptr;
    QRectF frame;
    QRectF plot;
    // The page point of a graph pixel's centre.
    QPointF At(double column, double row) const;
};

// The curve as drawn: one point per graph column.
std::vector<QPointF> SheetCurvePoints(const SheetGraphBox &box, std::span<const int> rows);

struct SheetFieldBlock
{
    std::span<const SheetField> fields;
    int columns = 3;
    int rowsPerColumn = 0;
    QRectF area;
};

enum class SheetTextStyle { Title, Heading, Section, SectionDiffers, Line, Legend };

struct SheetText
{
    QString text;
    QPointF at; // baseline start
    SheetTextStyle style = SheetTextStyle::Line;
};

// The bar a section's title sits on.
struct SheetBar
{
    QRectF area;
    bool differs = false; // black, the title white
};

struct SheetPage
{
    std::vector<SheetText> texts;
    std::vector<SheetGraphBox> graphs;
    std::vector<SheetFieldBlock> blocks;
    std::vector<SheetBar> bars;
};

// Every section with its graphs and fields, over as many pages as needed.
std::vector<SheetPage> LayOutSheet(const SetupSheet &sheet);
// One page with the header and every curve of the sheet.
SheetPage LayOutCurvesPage(const SetupSheet &sheet);

} // namespace zel
