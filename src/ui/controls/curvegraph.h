#pragma once

// A response graph: a clean background picture with every column above the
// curve blacked out, so what stays visible of the background is the area
// under the curve. The curve is drawn into a work image and copied to the
// screen in one go, which keeps dragging smooth. Used by the EQ graphs and
// the compressor curves.
//
// A drag changes a few columns of the curve at a time, so a new curve only
// touches the columns whose row moved (in the work image and on the
// screen), and a paint copies only the damaged part.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <span>
#include <vector>

namespace zel {

class CurveGraph : public QWidget
{
    Q_OBJECT
public:
    CurveGraph(QWidget *parent, const QString &name, QPoint at, const QPixmap &background);

    // rows[i] is the curve's row in column firstColumn + i; the columns
    // outside the picture are skipped.
    void ShowCurve(std::span<const int> rows, int firstColumn = 0);
    // A second curve drawn as a bright line over the first (the band being
    // dragged); an empty span takes it away.
    void ShowHighlight(std::span<const int> rows, int firstColumn = 0);

    // The last curve drawn, one row per column (for tests and hover texts).
    const std::vector<int> &CurveRows() const { return m_rows; }

signals:
    void Hovered(QPoint at); // pointer over the graph, in its coordinates
    void Left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Brings the work image's blacked-out depth of every image column to
    // the rows of m_rows; returns the widget area that changed.
    QRect BlackOut();
    // The widget area the highlight line over columns first .. last
    // (inclusive) can touch.
    QRect HighlightArea(const std::vector<int> &rows, int first, int last) const;

    QPixmap m_background;
    QImage m_backgroundImage; // converted once: every redraw starts from it
    QImage m_work;
    std::vector<int> m_rows;
    std::vector<int> m_depth; // per image column: rows blacked out in m_work
    std::vector<int> m_highlight;
};

} // namespace zel
