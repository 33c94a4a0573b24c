/*
 * Turns a setup sheet into a printable PDF or into a picture of its curves page. SheetPdf has
 * LayOutSheet place every page and paints them one after another into a PDF kept in memory.
 * SheetCurvesPicture paints the single page from LayOutCurvesPage into an image. WriteSheetFile
 * picks between the two by the file's suffix and writes the bytes in one go. All painting goes
 * through a Pen, which scales its painter so the layout's page points can be drawn as they are,
 * and which sizes fonts to match that scale.
 */
#include "report/sheetpainter.h"

#include "eq/compcurve.h"
#include "eq/graphaxes.h"
#include "report/sheetlayout.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace zel {

namespace {

// The PDF's resolution. The same value goes to Pen, so one layout point becomes 600/72 device
// dots.
constexpr int kPdfDpi = 600;
// Only greys, so a black-and-white print still tells the grid, the title bars, the differing
// fields and the dashed second curve apart.
const QColor kGrid(0xBB, 0xBB, 0xBB);
const QColor kBar(0xDD, 0xDD, 0xDD);
const QColor kMarked(0xE6, 0xE6, 0xE6);
const QColor kSecondCurve(0x44, 0x44, 0x44);

// Where the EQ graph gets its grid lines: frequencies become columns and levels become rows
// through the same axis mapping the curve's pixels use.
constexpr double kEqGridHz[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr double kEqGridDb[] = {12, 6, 0, -6, -12};

// The painter works in points of the page. A font's point size counts in
// the device's dots and the painter's scale applies on top, so it is given
// divided by that scale.
class Pen
{
public:
    // Suppose the logical DPI is 600. Then m_pointScale is 72/600 = 0.12, so an 8 pt font is set
    // as 0.96. The painter's 600/72 scale brings it back to 8 pt on the page.
    Pen(QPainter &p, double dpi)
        : m_p(p)
        , m_pointScale(72.0 / p.device()->logicalDpiY())
    {
        // The scale is set once, before any drawing. Every later coordinate is then in points. The
        // save/restore pairs in the drawing functions leave it in place.
        p.scale(dpi / 72.0, dpi / 72.0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
    }

    // A fresh QFont is built on each call, so nothing from an earlier font carries over. Hinting
    // is turned off, so glyph shapes are not snapped to the device's grid.
    void Font(double points, bool bold = false)
    {
        QFont f;
        f.setFamilies(SheetFontFamilies());
        f.setPointSizeF(points * m_pointScale);
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        m_p.setFont(f);
    }

    QPainter &P() { return m_p; }

private:
    QPainter &m_p;
    double m_pointScale;
};

// Examples: 500 gives "500", 1000 gives "1k" and 2000 gives "2k". Dividing first keeps the text
// short, because arg prints a whole double without decimals.
QString ColumnFreqText(double hz)
{
    return hz >= 1000 ? QStringLiteral("%1k").arg(hz / 1000) : QString::number(hz);
}

void DrawEqGrid(Pen &pen, const SheetGraphBox &box)
{
    QPainter &p = pen.P();
    pen.Font(4.8);
    for (double hz : kEqGridHz) {
        // Only the x of the column is needed, so row 0 is passed to At.
        const double column = std::log10(hz) * kAxisPixPerDecade - kAxisColumnOffset;
        const double x = box.At(column, 0).x();
        p.setPen(QPen(kGrid, 0.4));
        p.drawLine(QPointF(x, box.plot.top()), QPointF(x, box.plot.bottom()));
        p.setPen(Qt::black);
        const QString text = ColumnFreqText(hz);
        // Each label sits in a box 30 pt wide, centred under its line just below the plot.
        p.drawText(QRectF(x - 15, box.plot.bottom() + 0.5, 30, 8), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    for (double db : kEqGridDb) {
        // LevelToRow gives the graph row of a level. Only its y is used.
        const double y = box.At(0, LevelToRow(db)).y();
        // The 0 dB line is drawn twice as thick, so the unity level stands out.
        p.setPen(QPen(kGrid, db == 0 ? 0.8 : 0.4));
        p.drawLine(QPointF(box.plot.left(), y), QPointF(box.plot.right(), y));
        p.setPen(Qt::black);
        // Only positive levels get an explicit "+". Negative ones carry their own sign, and 0
        // prints as "0 dB".
        const QString text = db > 0 ? QStringLiteral("+%1").arg(db) : QString::number(db);
        // The level labels are right-aligned in the gap between the frame's left edge and the
        // plot, 2 pt short of the plot.
        p.drawText(QRectF(box.frame.left(), y - 4, box.plot.left() - box.frame.left() - 2, 8),
                   Qt::AlignRight | Qt::AlignVCenter, text + QStringLiteral(" dB"));
    }
}

void DrawDynamicsGrid(Pen &pen, const SheetGraphBox &box)
{
    QPainter &p = pen.P();
    // The unity line the curve leaves at the threshold.
    QPainterPath unity;
    const CpLineTable &line = CP_Line();
    // The path starts at the table's first point, so CP_Line must not be empty.
    unity.moveTo(box.At(line.front().x, line.front().y));
    for (const CpPoint &pt : line)
        unity.lineTo(box.At(pt.x, pt.y));
    p.setPen(QPen(kGrid, 0.6, Qt::DotLine));
    p.drawPath(unity);
    pen.Font(4.8);
    p.setPen(Qt::black);
    p.drawText(QRectF(box.plot.left(), box.plot.bottom() + 0.5, box.plot.width(), 8), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("INPUT LEVEL"));
    // The translate and rotate apply only to the vertical axis title. Restoring puts the page
    // scale back for the drawing that follows.
    p.save();
    p.translate(box.frame.left() + 10, box.plot.center().y());
    p.rotate(-90);
    // After the rotation by -90 degrees, the box's width runs along the plot's height. The title
    // is centred on the plot's vertical middle, 10 pt inside the frame.
    p.drawText(QRectF(-box.plot.height() / 2, -6, box.plot.height(), 8), Qt::AlignCenter,
               QStringLiteral("OUTPUT LEVEL"));
    p.restore();
}

void DrawCurve(QPainter &p, const SheetGraphBox &box, const std::vector<int> &rows, const QPen &pen)
{
    const std::vector<QPointF> points = SheetCurvePoints(box, rows);
    // With no points, nothing is drawn and the painter's pen is left as it was.
    if (points.empty())
        return;
    p.setPen(pen);
    p.drawPolyline(points.data(), int(points.size()));
}

void DrawGraph(Pen &pen, const SheetGraphBox &box)
{
    QPainter &p = pen.P();
    const SheetGraph &g = *box.graph;
    pen.Font(6.0, true);
    p.setPen(Qt::black);
    QString title = g.title;
    // The narrow dynamics graphs only mark it; the header says which is which.
    if (g.otherRows)
        title += g.kind == SheetGraphKind::Eq ? QStringLiteral("  \u2260 first solid, second dashed")
                                              : QStringLiteral("  \u2260");
    // The title's baseline is 7.5 pt below the frame's top, starting at the plot's left edge.
    p.drawText(QPointF(box.plot.left(), box.frame.top() + 7.5), title);
    if (g.kind == SheetGraphKind::Eq)
        DrawEqGrid(pen, box);
    else
        DrawDynamicsGrid(pen, box);
    // The grid has already been drawn, so the curves land on top of it. The clip cuts off any
    // curve point that falls outside the plot.
    p.save();
    p.setClipRect(box.plot);
    // The dashed second curve is drawn first, so the solid first curve stays visible where the two
    // overlap.
    if (g.otherRows)
        DrawCurve(p, box, *g.otherRows, QPen(kSecondCurve, 1.1, Qt::DashLine, Qt::FlatCap));
    DrawCurve(p, box, g.rows, QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();
    // The plot's border is drawn after the clip is restored, so it is not clipped and lies over
    // the curve ends. The brush is cleared so the rectangle does not paint over the curves.
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.plot);
}

void DrawFields(Pen &pen, const SheetFieldBlock &block, bool compared)
{
    QPainter &p = pen.P();
    // Fields run down one column before moving to the next. With 4 rows per column, field 5 goes
    // to column 5/4 = 1, row 5%4 = 1.
    const double columnWidth = block.area.width() / block.columns;
    const double rowHeight = block.area.height() / std::max(block.rowsPerColumn, 1);
    for (std::size_t i = 0; i < block.fields.size(); ++i) {
        const SheetField &f = block.fields[i];
        const int column = int(i) / block.rowsPerColumn;
        const int row = int(i) % block.rowsPerColumn;
        // Cells are 6 pt narrower than their column, which leaves a gap before the next column.
        const QRectF cell(block.area.left() + column * columnWidth, block.area.top() + row * rowHeight, columnWidth - 6,
                          rowHeight);
        if (f.differs) {
            // A differing field gets a grey fill 2 pt wider on each side and a marker at its left.
            // The name is then set 6 pt in, so it clears the marker.
            p.fillRect(cell.adjusted(-2, 0, 2, 0), kMarked);
            pen.Font(5.6, true);
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(-1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("\u25B6"));
        }
        // The font is set again for each field, because the marker may have changed it. The name
        // is bold only when the field differs.
        pen.Font(5.6, f.differs);
        p.setPen(Qt::black);
        const QRectF nameCell = cell.adjusted(6, 0, 0, 0);
        p.drawText(nameCell, Qt::AlignLeft | Qt::AlignVCenter, f.name);
        // A field is shown as "value → other" only when the sheet is a comparison and the field
        // differs. Otherwise it shows its own value alone.
        const QString value = compared && f.differs ? f.value + QStringLiteral(" \u2192 ") + f.other : f.value;
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, value);
    }
}

void TextStyle(Pen &pen, SheetTextStyle style)
{
    switch (style) {
    case SheetTextStyle::Title:
        pen.Font(15.0, true);
        break;
    case SheetTextStyle::Heading:
        pen.Font(8.5, true);
        break;
    // Both section styles use the same font. PaintPage tells them apart by colour only: a
    // differing section is white on a black bar.
    case SheetTextStyle::Section:
    case SheetTextStyle::SectionDiffers:
        pen.Font(8.0, true);
        break;
    case SheetTextStyle::Line:
        pen.Font(8.0);
        break;
    case SheetTextStyle::Legend:
        pen.Font(6.5);
        break;
    }
}

void PaintPage(Pen &pen, const SetupSheet &sheet, const SheetPage &page, int number, int count)
{
    QPainter &p = pen.P();
    // Bars are painted before the texts, so section titles sit on their bars.
    for (const SheetBar &bar : page.bars)
        p.fillRect(bar.area, bar.differs ? QColor(Qt::black) : kBar);
    for (const SheetText &t : page.texts) {
        TextStyle(pen, t.style);
        p.setPen(t.style == SheetTextStyle::SectionDiffers ? Qt::white : Qt::black);
        p.drawText(t.at, t.text);
    }
    for (const SheetGraphBox &box : page.graphs)
        DrawGraph(pen, box);
    for (const SheetFieldBlock &block : page.blocks)
        DrawFields(pen, block, sheet.compared);
    // A count of 0 means no footer, which is how the curves picture is painted. The name and the
    // page number share one line, 30 pt above the page's bottom edge, with 36 pt side margins.
    if (count > 0) {
        pen.Font(6.0);
        p.setPen(Qt::black);
        const QString name = sheet.header.presetName;
        p.drawText(QRectF(36, kSheetPageHeight - 30, kSheetPageWidth - 72, 10), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ZEL-100 setup sheet: %1, %2").arg(name, sheet.header.date));
        p.drawText(QRectF(36, kSheetPageHeight - 30, kSheetPageWidth - 72, 10), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("page %1 of %2").arg(number).arg(count));
    }
}

} // namespace

QStringList SheetFontFamilies()
{
    // The order matters: the first face is tried first, and the second fills in the glyphs the
    // first lacks.
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
}

QByteArray SheetPdf(const SetupSheet &sheet)
{
    // All pages are laid out before painting, so the page count is known for every footer.
    const std::vector<SheetPage> pages = LayOutSheet(sheet);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With zero margins, the layout's points measured from the page corner map straight onto
        // the paper.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kPdfDpi);
        writer.setTitle(QStringLiteral("ZEL-100 setup sheet: ") + sheet.header.presetName);
        writer.setCreator(sheet.header.programVersion);
        QPainter painter(&writer);
        Pen pen(painter, kPdfDpi);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // A new page is started only between pages, so the first page the writer opens is used
            // for page 1.
            if (i > 0)
                writer.newPage();
            PaintPage(pen, sheet, pages[i], int(i) + 1, int(pages.size()));
        }
    }
    return bytes;
}

QImage SheetCurvesPicture(const SetupSheet &sheet, int dpi)
{
    const SheetPage page = LayOutCurvesPage(sheet);
    // At the default 100 dpi the image is 595.276*100/72 ≈ 827 by 841.89*100/72 ≈ 1169 pixels.
    QImage image(int(std::lround(kSheetPageWidth * dpi / 72.0)), int(std::lround(kSheetPageHeight * dpi / 72.0)),
                 QImage::Format_RGB32);
    // The dots per metre are set before the painter is made, because Pen reads the device's
    // logical DPI to size its fonts. At 100 dpi this is 3937.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // An RGB32 image starts uninitialised, so it is filled white before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    Pen pen(painter, dpi);
    PaintPage(pen, sheet, page, 0, 0);
    return image;
}

QString WriteSheetFile(const SetupSheet &sheet, const QString &fileName)
{
    QByteArray bytes;
    // The suffix is compared without regard to case, so "sheet.PNG" also gives the picture. Any
    // other suffix, or none, gives a PDF.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // If the picture cannot be encoded, the function returns before the file is opened, so the
        // file is left as it was.
        if (!SheetCurvesPicture(sheet).save(&buffer, "PNG"))
            return fileName + QStringLiteral(": the picture could not be made");
    } else {
        bytes = SheetPdf(sheet);
    }
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit. Failing to
    // open, writing short or failing to commit each returns the file's name with the error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fileName + QStringLiteral(": ") + file.errorString();
    return {};
}

} // namespace zel
