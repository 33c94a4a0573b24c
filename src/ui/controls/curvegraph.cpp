#include "ui/controls/curvegraph.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Copies rows into one entry per picture column; columns the curve does
// not reach keep row 0 (blacked out entirely).
void Spread(std::span<const int> rows, int firstColumn, int width, std::vector<int> &out)
{
    out.assign(std::size_t(width), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int column = firstColumn + int(i);
        if (column >= 0 && column < width)
            out[std::size_t(column)] = rows[i];
    }
}

} // namespace

CurveGraph::CurveGraph(QWidget *parent, const QString &name, QPoint at, const QPixmap &background)
    : QWidget(parent)
    , m_background(background)
{
    setObjectName(name);
    setGeometry(QRect(at, background.deviceIndependentSize().toSize()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_backgroundImage = background.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_work = m_backgroundImage;
    m_rows.assign(std::size_t(width()), height());
}

void CurveGraph::ShowCurve(std::span<const int> rows, int firstColumn)
{
    Spread(rows, firstColumn, width(), m_rows);
    m_work = m_backgroundImage;
    // Each column is blacked out from the top down to its row (the row
    // itself keeps the background), written straight into the image: one
    // pass over the pixels instead of a painter line per column.
    const qreal dpr = m_work.devicePixelRatio();
    const int w = m_work.width();
    const int h = m_work.height();
    std::vector<int> limit(std::size_t(w), 0);
    int deepest = 0;
    for (int x = 0; x < w; ++x) {
        const int column = std::min(int(x / dpr), width() - 1);
        const int row = std::clamp(m_rows[std::size_t(column)], 0, height());
        limit[std::size_t(x)] = std::min(h, int(std::lround(row * dpr)));
        deepest = std::max(deepest, limit[std::size_t(x)]);
    }
    for (int y = 0; y < deepest; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_work.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (y < limit[std::size_t(x)])
                line[x] = qRgb(0, 0, 0);
        }
    }
    update();
}

void CurveGraph::ShowHighlight(std::span<const int> rows, int firstColumn)
{
    if (rows.empty())
        m_highlight.clear();
    else
        Spread(rows, firstColumn, width(), m_highlight);
    update();
}

void CurveGraph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_work);
    if (m_highlight.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xff, 0xc8, 0x60), 1.6));
    QPolygonF line;
    for (int column = 0; column < width(); ++column)
        line << QPointF(column + 0.5, m_highlight[std::size_t(column)]);
    p.drawPolyline(line);
}

void CurveGraph::mouseMoveEvent(QMouseEvent *event)
{
    emit Hovered(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CurveGraph::leaveEvent(QEvent *event)
{
    emit Left();
    QWidget::leaveEvent(event);
}

} // namespace zel
