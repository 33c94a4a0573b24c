// The response graph redraws only what a new curve or highlight changed:
// the picture after any series of redraws must be the one a fresh graph
// draws for the last curve, a paint of part of the graph must match the
// whole picture there, and the area marked for repainting must hold every
// pixel that changed.
#include "ui/controls/curvegraph.h"

#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zel {
namespace {

constexpr int kWidth = 690;
constexpr int kHeight = 223;

// A background whose every pixel differs from its neighbours, so a pixel
// put back from the wrong place shows.
QPixmap Background()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb(x % 256, y, (x * 7 + y * 3) % 256));
    return QPixmap::fromImage(image);
}

// A bell of `height` rows above row 114 around `centre`; rows may leave
// the picture at either end.
std::vector<int> Bell(int centre, double height, double width)
{
    std::vector<int> rows(kWidth);
    for (int c = 0; c < kWidth; ++c) {
        const double d = (c - centre) / width;
        rows[std::size_t(c)] = 114 - int(std::lround(height * std::exp(-d * d)));
    }
    return rows;
}

std::unique_ptr<CurveGraph> Graph()
{
    return std::make_unique<CurveGraph>(nullptr, QStringLiteral("IM_TEST_GRF"), QPoint(0, 0), Background());
}

QImage Whole(CurveGraph &g)
{
    return g.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Drawing
{
    std::vector<int> curve;
    std::vector<int> highlight; // empty: none
};

// Drags up and down, across the picture, out of it at both ends, with and
// without a highlight, and back to flat.
std::vector<Drawing> Drag()
{
    return {
        {Bell(345, 0, 40), {}},
        {Bell(345, 40, 40), Bell(345, 40, 40)},
        {Bell(345, -60, 40), Bell(345, -60, 40)},
        {Bell(120, 130, 90), Bell(120, 130, 90)},
        {Bell(680, -150, 20), {}},
        {Bell(5, 200, 300), Bell(5, 120, 300)},
        {Bell(400, 3, 200), Bell(400, 3, 200)},
        {Bell(345, 0, 40), {}},
    };
}

TEST(CurveGraph, RedrawsEndInThePictureOfAFreshDrawing)
{
    auto dragged = Graph();
    for (const Drawing &d : Drag()) {
        dragged->ShowCurve(d.curve);
        dragged->ShowHighlight(d.highlight);
        auto fresh = Graph();
        fresh->ShowCurve(d.curve);
        fresh->ShowHighlight(d.highlight);
        ASSERT_EQ(Whole(*dragged), Whole(*fresh)) << "after the bell at row " << d.curve[345];
    }
    // A curve given from column 100 on leaves the columns before it clean,
    // also where an earlier curve had blacked them out.
    auto shifted = Graph();
    shifted->ShowCurve(Bell(345, 40, 40));
    shifted->ShowCurve(std::vector<int>(kWidth - 100, 150), 100);
    const QImage shown = Whole(*shifted);
    const QImage clean = Background().toImage();
    EXPECT_EQ(shown.pixel(99, 0), clean.pixel(99, 0));
    EXPECT_EQ(shown.pixel(100, 149), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(100, 150), clean.pixel(100, 150));
}

TEST(CurveGraph, APaintOfPartOfTheGraphMatchesTheWholePicture)
{
    auto g = Graph();
    g->ShowCurve(Bell(300, 50, 60));
    g->ShowHighlight(Bell(300, 70, 25));
    const QImage whole = Whole(*g);
    // Areas that cut the highlight on its slopes, at its peak and at the
    // edges of the picture.
    for (const QRect &area : {QRect(280, 40, 30, 60), QRect(0, 0, 40, kHeight), QRect(650, 100, 40, 40),
                              QRect(305, 30, 1, 100), QRect(250, 0, 120, kHeight), QRect(317, 60, 3, 3)}) {
        QImage part(area.size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        g->render(&part, QPoint(0, 0), QRegion(area), QWidget::RenderFlags());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_EQ(part.pixel(x - area.left(), y - area.top()), whole.pixel(x, y))
                    << "pixel " << x << "," << y << " of " << area.x() << "," << area.y() << " " << area.width() << "x"
                    << area.height();
    }
}

// Remembers the region of the last paint.
class PaintSpy : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

TEST(CurveGraph, EveryChangedPixelIsRepainted)
{
    auto g = Graph();
    g->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get()));
    PaintSpy spy;
    g->installEventFilter(&spy);
    // One redraw, painted as the window would; what it painted (the grab
    // that follows paints again, so it is read first).
    const auto redraw = [&](const Drawing &d) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        spy.painted = QRegion();
        g->ShowCurve(d.curve);
        g->ShowHighlight(d.highlight);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        return spy.painted;
    };
    QImage before = Whole(*g);
    for (const Drawing &d : Drag()) {
        const QRegion painted = redraw(d);
        const QImage after = Whole(*g);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ASSERT_TRUE(painted.contains(QPoint(x, y)))
                        << "pixel " << x << "," << y << " changed unpainted at the bell of row " << d.curve[345];
                }
            }
        }
        before = after;
    }
    // With a flat curve and highlight shown, a small bell changes only its
    // own columns and rows: only they are painted, not the whole graph.
    redraw({Bell(345, 0, 40), Bell(345, 0, 40)});
    const QRect small = redraw({Bell(345, 6, 10), Bell(345, 6, 10)}).boundingRect();
    EXPECT_FALSE(small.isEmpty());
    EXPECT_GE(small.left(), 345 - 40);
    EXPECT_LE(small.right(), 345 + 40);
    EXPECT_GE(small.top(), 114 - 6 - 3);
    EXPECT_LE(small.bottom(), 114 + 3);
    // Nothing changed, nothing painted.
    EXPECT_TRUE(redraw({Bell(345, 6, 10), Bell(345, 6, 10)}).isEmpty());
}

} // namespace
} // namespace zel
