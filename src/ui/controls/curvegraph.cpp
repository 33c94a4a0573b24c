#include "ui/controls/curvegraph.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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
    m_work = background.toImage();
    m_rows.assign(std::size_t(width()), height());
}

void CurveGraph::ShowCurve(std::span<const int> rows, int firstColumn)
{
    Spread(rows, firstColumn, width(), m_rows);
    m_work = m_background.toImage();
    QPainter p(&m_work);
    p.setPen(QPen(Qt::black, 0));
    for (int column = 0; column < width(); ++column) {
        const int row = std::min(m_rows[std::size_t(column)], height());
        if (row > 0)
            p.drawLine(QLineF(column + 0.5, 0, column + 0.5, row));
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
