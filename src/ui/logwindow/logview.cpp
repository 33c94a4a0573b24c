/*
 * Shows a MemoLog read-only in a scroll area, drawing only the rows in sight straight from the
 * log, and lets the reader select and copy text. The top line m_first belongs to the view.
 * SyncBars pushes it into the vertical bar, and scrollContentsBy reads it back only while
 * m_pinning is off, so bar moves the view makes itself never switch following off. New lines come
 * through LinesAdded, which shifts the selection and m_first by the number of lines dropped and
 * batches bar updates into one queued SyncBars. Mouse, wheel and key handlers run a pending sync
 * first so they act on current bars. The selection is an anchor and a cursor Place, ordered with
 * minmax before each use.
 */
#include "logview.h"

#include "core/tracelog.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zel {

namespace {
constexpr int kMargin = 2; // pixels left of the text and right of the widest line

// True for empty text as well; it lets WidthOf use the cheap length-times-width path.
bool IsAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Double-click word rule: anything but whitespace, ']' and ':'. So in "[12:30] A1", a click inside
// "12" takes "[12", since '[' counts as a word character, and a click inside "A1" takes "A1".
bool IsWordCharacter(QChar c)
{
    return !c.isSpace() && c != u']' && c != u':';
}
} // namespace

// Strong focus lets Copy, Select All, Home and End reach keyPressEvent. Measuring at once covers a
// log that already holds lines.
LogView::LogView(const MemoLog &log, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_log(log)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    MeasureAll();
}

// The top line that puts the last line on the bottom row. With 100 lines and 30 rows in sight it
// is 70; with fewer lines than rows it is 0.
qsizetype LogView::LastFirstLine() const
{
    return std::max<qsizetype>(m_log.Count() - RowsInSight(), 0);
}

// Walks every line of the log, so its cost grows with the log. It runs at construction and on a
// font change.
void LogView::MeasureAll()
{
    // The fast width path is kept only for a fixed-pitch font; 0 sends every line to the font's
    // own measuring.
    m_charWidth = QFontInfo(font()).fixedPitch() ? fontMetrics().horizontalAdvance(u'0') : 0;
    m_widest = 0;
    for (qsizetype i = 0; i < m_log.Count(); ++i)
        m_widest = std::max(m_widest, WidthOf(m_log.Line(i)));
    SyncBars();
}

// At least 1, so the divisions in RowsInSight and PlaceAt never divide by zero.
int LogView::RowHeight() const
{
    return std::max(fontMetrics().lineSpacing(), 1);
}

// Only whole rows count, and never fewer than 1. A height of 310 with 15-pixel rows gives 20.
int LogView::RowsInSight() const
{
    return std::max(viewport()->height() / RowHeight(), 1);
}

int LogView::WidthOf(const QString &line) const
{
    // Lines of a fixed-pitch font in plain ASCII, nearly all of them, are
    // measured by their length; the others by the font.
    if (m_charWidth > 0 && IsAscii(line))
        return int(line.size()) * m_charWidth;
    return fontMetrics().horizontalAdvance(line);
}

qsizetype LogView::LineCount() const
{
    return m_log.Count();
}

// Repaints at once but posts at most one SyncBars until that call clears m_syncPosted. While the
// view is hidden nothing is posted; showEvent syncs instead.
void LogView::SyncBarsSoon()
{
    if (!isVisible()) // the bars are synced when the view shows
        return;
    viewport()->update();
    if (m_syncPosted)
        return;
    m_syncPosted = true;
    QMetaObject::invokeMethod(this, &LogView::SyncBars, Qt::QueuedConnection);
}

// setRange and setValue can call scrollContentsBy. m_pinning keeps those calls from reading the
// bar back and switching following off. The old value is restored rather than cleared, so a nested
// call leaves an outer one pinned.
void LogView::SyncBars()
{
    m_syncPosted = false;
    if (m_follow)
        m_first = LastFirstLine();
    // Clamping matters after a resize. If the view grows so that LastFirstLine drops from 80 to
    // 70, a top line of 80 becomes 70.
    m_first = std::clamp<qsizetype>(m_first, 0, LastFirstLine());
    const bool pinning = m_pinning;
    m_pinning = true;
    QScrollBar *lines = verticalScrollBar();
    lines->setRange(0, int(LastFirstLine()));
    lines->setPageStep(RowsInSight());
    lines->setSingleStep(1);
    lines->setValue(int(m_first));
    QScrollBar *columns = horizontalScrollBar();
    // Room to scroll across: the widest line plus both margins, less the viewport width. For a
    // widest line of 1000 in a 300-pixel view this is 704; it is 0 when every line fits.
    columns->setRange(0, std::max(m_widest + 2 * kMargin - viewport()->width(), 0));
    columns->setPageStep(viewport()->width());
    columns->setSingleStep(fontMetrics().horizontalAdvance(u'0'));
    m_pinning = pinning;
}

// m_widest only grows here; a long line that is dropped keeps its width until MeasureAll or Reset.
void LogView::LinesAdded(const QStringList &lines, qsizetype dropped)
{
    for (const QString &line : lines)
        m_widest = std::max(m_widest, WidthOf(line));
    // The selection and the reader's place stay on their lines as the
    // oldest go; a selection that went with them is gone.
    if (dropped > 0) {
        for (Place *place : {&m_anchor, &m_cursor}) {
            place->line -= dropped;
            if (place->line < 0)
                *place = {};
        }
    }
    // When not following, the same text stays at the top. A top line of 50 with 10 lines dropped
    // becomes 40, and it never goes below 0.
    m_first = m_follow ? LastFirstLine() : std::max<qsizetype>(m_first - dropped, 0);
    SyncBarsSoon();
}

// Syncs at once rather than queued, so the bars reflect the emptied log even while hidden;
// following is turned back on.
void LogView::Reset()
{
    m_anchor = m_cursor = {};
    m_widest = 0;
    m_first = 0;
    m_follow = true;
    SyncBars();
    viewport()->update();
}

// SyncBars moves m_first to LastFirstLine because m_follow is now set.
void LogView::FollowEnd()
{
    m_follow = true;
    SyncBars();
}

// Lines are joined by '\n' with no trailing newline.
QString LogView::toPlainText() const
{
    return m_log.Lines().join(u'\n');
}

QString LogView::SelectedText() const
{
    const auto [from, to] = std::minmax(m_anchor, m_cursor);
    QStringList lines;
    for (qsizetype line = from.line; line <= to.line && line < m_log.Count(); ++line) {
        const QString text = m_log.Line(line);
        const qsizetype begin = line == from.line ? from.column : 0;
        const qsizetype end = line == to.line ? to.column : text.size();
        lines.append(text.mid(begin, end - begin));
    }
    return HasSelection() ? lines.join(u'\n') : QString();
}

void LogView::SelectAll()
{
    if (m_log.Count() == 0)
        return;
    m_anchor = {};
    m_cursor = {m_log.Count() - 1, m_log.Line(m_log.Count() - 1).size()};
    viewport()->update();
}

// Without a selection the clipboard is left unchanged.
void LogView::Copy() const
{
    if (HasSelection())
        QGuiApplication::clipboard()->setText(SelectedText());
}

// Row n of the view sits at n times the row height, with its baseline at that plus the ascent.
// Text is shifted left by the horizontal bar value, and the selection is drawn over each row after
// its plain text.
void LogView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int height = RowHeight();
    const int ascent = fontMetrics().ascent();
    const qsizetype first = m_first;
    // The row under a part-shown last one is drawn too.
    const qsizetype last = std::min(first + RowsInSight() + 1, m_log.Count());
    for (qsizetype line = first; line < last; ++line) {
        const QString text = m_log.Line(line);
        const int y = int(line - first) * height;
        painter.drawText(kMargin - horizontalScrollBar()->value(), y + ascent, text);
        DrawSelection(painter, line, text, y);
    }
}

// Fills the band from the start column's advance to the end column's advance. It then redraws the
// whole line in the highlight colour, clipped to the band, so only the selected part changes
// colour. save and restore keep the clip and pen from reaching later rows.
void LogView::DrawSelection(QPainter &painter, qsizetype line, const QString &text, int y) const
{
    const auto [from, to] = std::minmax(m_anchor, m_cursor);
    if (!HasSelection() || line < from.line || line > to.line)
        return;
    const int x0 = kMargin - horizontalScrollBar()->value();
    const qsizetype begin = line == from.line ? from.column : 0;
    const int left = x0 + fontMetrics().horizontalAdvance(text, int(begin));
    // A line selected to its end shows its line break as a little more.
    const int right = line == to.line ? x0 + fontMetrics().horizontalAdvance(text, int(to.column))
                                      : x0 + fontMetrics().horizontalAdvance(text) + fontMetrics().averageCharWidth();
    const QRect band(left, y, right - left, RowHeight());
    painter.save();
    painter.fillRect(band, palette().color(QPalette::Highlight));
    painter.setClipRect(band);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(x0, y + fontMetrics().ascent(), text);
    painter.restore();
}

// The row comes from y over the row height, plus the top line, clamped into the log; points below
// the last row pick the last line.
LogView::Place LogView::PlaceAt(QPoint point) const
{
    if (m_log.Count() == 0)
        return {};
    const qsizetype line = std::clamp<qsizetype>(m_first + point.y() / RowHeight(), 0, m_log.Count() - 1);
    const QString text = m_log.Line(line);
    // The same x as the text is drawn at: minus the margin, plus the horizontal scroll.
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    // The first column whose left edge is past the point, less one when the
    // point is nearer the edge before it: a binary search, as a state image
    // line is thousands of characters long.
    qsizetype lo = 0, hi = text.size();
    // lo ends as the number of characters whose right edge is at or before x. With 7-pixel
    // characters and x = 19, the edges are 7, 14 and 21, so lo is 2.
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (fontMetrics().horizontalAdvance(text, int(mid + 1)) <= x)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Rounds to the nearer edge: for x = 19, 19 - 14 > 21 - 19, so the column becomes 3. When lo
    // equals the length, the point is past the end of the line.
    if (lo < text.size()) {
        const int left = fontMetrics().horizontalAdvance(text, int(lo));
        const int right = fontMetrics().horizontalAdvance(text, int(lo + 1));
        if (x - left > right - x)
            ++lo;
    }
    return {line, lo};
}

void LogView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The rows in sight and the viewport width both change the bar ranges.
    SyncBars();
}

void LogView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Also applies syncs skipped by SyncBarsSoon while the view was hidden.
    SyncBars();
}

void LogView::wheelEvent(QWheelEvent *event)
{
    // Brings the bar range up to date so the wheel scrolls from the current end.
    if (m_syncPosted)
        SyncBars();
    QAbstractScrollArea::wheelEvent(event);
}

void LogView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Character width, row height and every line width depend on the font.
    if (event->type() == QEvent::FontChange)
        MeasureAll();
}

// Called for both bars. The top line is retaken from the vertical bar, and following is on only at
// its maximum: with a maximum of 70, a value of 70 follows and 69 does not.
void LogView::scrollContentsBy(int, int)
{
    // The reader moved the bar: follow again only from the end.
    if (!m_pinning) {
        m_first = verticalScrollBar()->value();
        m_follow = m_first >= verticalScrollBar()->maximum();
    }
    viewport()->update();
}

void LogView::mousePressEvent(QMouseEvent *event)
{
    if (m_syncPosted)
        SyncBars();
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Shift keeps the anchor so the click extends the selection; a plain click collapses the
    // selection to one place.
    m_cursor = PlaceAt(event->position().toPoint());
    if (!event->modifiers().testFlag(Qt::ShiftModifier))
        m_anchor = m_cursor;
    viewport()->update();
}

// Only while the left button is held. The bar step runs scrollContentsBy before PlaceAt, so the
// cursor is placed against the new top line.
void LogView::mouseMoveEvent(QMouseEvent *event)
{
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // Dragging past the top or the bottom scrolls a line a move.
    if (at.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_cursor = PlaceAt(at);
    viewport()->update();
}

// Grows from the clicked column in both directions over word characters; a click on a separator
// selects nothing.
void LogView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_log.Count() == 0)
        return;
    const Place at = PlaceAt(event->position().toPoint());
    const QString text = m_log.Line(at.line);
    qsizetype begin = at.column, end = at.column;
    while (begin > 0 && IsWordCharacter(text[begin - 1]))
        --begin;
    while (end < text.size() && IsWordCharacter(text[end]))
        ++end;
    m_anchor = {at.line, begin};
    m_cursor = {at.line, end};
    viewport()->update();
}

void LogView::keyPressEvent(QKeyEvent *event)
{
    if (m_syncPosted)
        SyncBars();
    QScrollBar *lines = verticalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument) || event->key() == Qt::Key_Home) {
        // Setting the bar to 0 runs scrollContentsBy, which switches following off unless
        // everything fits.
        lines->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument) || event->key() == Qt::Key_End) {
        FollowEnd();
    } else {
        // Arrows and pages move the bars; the rest goes to the window.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The menu is built for each request; Copy needs a selection and Select All needs at least one
// line.
void LogView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copy = menu.addAction(tr("&Copy"), this, &LogView::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(HasSelection());
    QAction *all = menu.addAction(tr("Select &All"), this, &LogView::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(m_log.Count() > 0);
    menu.exec(event->globalPos());
}

} // namespace zel
