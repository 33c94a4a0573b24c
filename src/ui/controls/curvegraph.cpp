#include "ui/controls/curvegraph.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Copies rows into one entry per picture column; columns the curve does
// not reach get row 0 (nothing blacked out).
void Spread(std::span<const int> rows, int firstColumn, int width, std::vector<int> &out)
{
    out.assign(std::size_t(width), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int column = firstColumn + int(i);
        if (column >= 0 && column < width)
            out[std::size_t(column)] = rows[i];
    }
}

// The pen of the highlight line reaches this many pixels around its points
// (half its width, the square cap and the antialiased edge).
constexpr int kHighlightReach = 2;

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
    m_depth.assign(std::size_t(m_work.width()), 0);
}

void CurveGraph::ShowCurve(std::span<const int> rows, int firstColumn)
{
    Spread(rows, firstColumn, width(), m_rows);
    const QRect changed = BlackOut();
    if (!changed.isEmpty())
        update(changed);
}

QRect CurveGraph::BlackOut()
{
    // Each column is blacked out from the top down to its row (the row
    // itself keeps the background). Only the pixels between a column's old
    // and new depth are written, straight into the image: blacked when the
    // curve fell, the background put back when it rose. The result is the
    // background with the whole curve blacked out, as if drawn afresh.
    const qreal dpr = m_work.devicePixelRatio();
    const int w = m_work.width();
    const int h = m_work.height();
    // Both images are ARGB32 of one size: one stride serves both.
    uchar *work = m_work.bits();
    const uchar *clean = m_backgroundImage.constBits();
    const qsizetype stride = m_work.bytesPerLine();
    int firstX = w;
    int lastX = -1;
    int topY = h;
    int bottomY = 0;
    for (int x = 0; x < w; ++x) {
        const int column = std::min(int(x / dpr), width() - 1);
        const int row = std::clamp(m_rows[std::size_t(column)], 0, height());
        const int depth = std::min(h, int(std::lround(row * dpr)));
        int &was = m_depth[std::size_t(x)];
        if (depth == was)
            continue;
        if (lastX < 0)
            firstX = x;
        lastX = x;
        const int from = std::min(depth, was);
        const int to = std::max(depth, was);
        for (int y = from; y < to; ++y) {
            const QRgb shown = depth > was ? qRgb(0, 0, 0) : reinterpret_cast<const QRgb *>(clean + y * stride)[x];
            reinterpret_cast<QRgb *>(work + y * stride)[x] = shown;
        }
        topY = std::min(topY, from);
        bottomY = std::max(bottomY, to);
        was = depth;
    }
    if (lastX < 0)
        return {};
    // Image pixels back to widget coordinates, rounded outwards.
    const QPoint topLeft(int(std::floor(firstX / dpr)), int(std::floor(topY / dpr)));
    const QPoint bottomRight(int(std::ceil((lastX + 1) / dpr)) - 1, int(std::ceil(bottomY / dpr)) - 1);
    return QRect(topLeft, bottomRight) & rect();
}

void CurveGraph::ShowHighlight(std::span<const int> rows, int firstColumn)
{
    std::vector<int> next;
    if (!rows.empty())
        Spread(rows, firstColumn, width(), next);
    QRect damaged;
    if (m_highlight.empty() != next.empty()) {
        damaged = HighlightArea(next.empty() ? m_highlight : next, 0, width() - 1);
    } else if (!next.empty()) {
        // A line segment joins neighbouring columns: a moved row moves the
        // segments on both sides of it.
        const auto differs = [&](int c) { return next[std::size_t(c)] != m_highlight[std::size_t(c)]; };
        int first = 0;
        while (first < width() && !differs(first))
            ++first;
        if (first < width()) {
            int last = width() - 1;
            while (!differs(last))
                --last;
            damaged = HighlightArea(m_highlight, first - 1, last + 1) | HighlightArea(next, first - 1, last + 1);
        }
    }
    m_highlight = std::move(next);
    if (!damaged.isEmpty())
        update(damaged);
}

QRect CurveGraph::HighlightArea(const std::vector<int> &rows, int first, int last) const
{
    first = std::max(first, 0);
    last = std::min(last, width() - 1);
    if (rows.empty() || first > last)
        return {};
    const auto [low, high] = std::minmax_element(rows.begin() + first, rows.begin() + last + 1);
    return QRect(QPoint(first - kHighlightReach, *low - kHighlightReach),
                 QPoint(last + kHighlightReach, *high + kHighlightReach))
        & rect();
}

void CurveGraph::paintEvent(QPaintEvent *event)
{
    // The painter is clipped to the damaged area: only that part of the
    // work image is copied.
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_work);
    if (m_highlight.empty())
        return;
    // The line over the damaged columns and a few beyond them, so the
    // pixels inside come out as if the whole line were drawn.
    const QRect area = event->rect();
    const int first = std::max(0, area.left() - kHighlightReach - 1);
    const int last = std::min(width() - 1, area.right() + kHighlightReach + 1);
    if (first > last)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xff, 0xc8, 0x60), 1.6));
    QPolygonF line;
    line.reserve(last - first + 1);
    for (int column = first; column <= last; ++column)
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
