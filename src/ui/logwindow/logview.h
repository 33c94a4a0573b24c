#pragma once

// The log window's memo: shows the lines of a MemoLog, read-only, one line
// per row without wrapping. It lays out and draws only the rows in sight,
// straight from the log, so a line costs the same to add to a log of
// 100,000 lines as to one of 100, and the view holds no copy of the text.
// Lines are selected by mouse (drag, shift+click, double-click for a word)
// or Ctrl+A and copied with Ctrl+C or the context menu. It follows new
// lines while its last line is in sight and stays where the reader is
// otherwise, even as the oldest lines go.

#include <QAbstractScrollArea>

namespace zel {

class MemoLog;

class LogView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit LogView(const MemoLog &log, QWidget *parent = nullptr);

    // The log took `lines` at its end and dropped its `dropped` oldest.
    void LinesAdded(const QStringList &lines, qsizetype dropped);
    // The log was cleared.
    void Reset();

    // What is shown, as text: every line, or the selection.
    QString toPlainText() const;
    QString SelectedText() const;
    qsizetype LineCount() const;
    bool HasSelection() const { return m_anchor != m_cursor; }
    void SelectAll();
    void Copy() const;

    // Whether new lines scroll into sight; scrolling to the end turns it on.
    bool Following() const { return m_follow; }
    void FollowEnd();
    // The line at the top of the view.
    qsizetype FirstLineShown() const { return m_first; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // A place in the text: a line of the log and a character in it.
    struct Place
    {
        qsizetype line = 0;
        qsizetype column = 0;
        auto operator<=>(const Place &) const = default;
    };

    int RowHeight() const;
    int RowsInSight() const;
    int WidthOf(const QString &line) const;
    void MeasureAll();
    qsizetype LastFirstLine() const;
    // The bars follow the view's place once per batch of lines: setting
    // their range posts an event each time.
    void SyncBarsSoon();
    void SyncBars();
    Place PlaceAt(QPoint viewportPoint) const;
    void DrawSelection(QPainter &painter, qsizetype line, const QString &text, int y) const;

    const MemoLog &m_log;
    Place m_anchor;
    Place m_cursor;
    int m_charWidth = 0; // of a fixed-pitch font; 0 for another
    int m_widest = 0; // the widest line yet, in pixels
    qsizetype m_first = 0; // the line at the top; the bar shows it once synced
    bool m_follow = true;
    bool m_syncPosted = false;
    bool m_pinning = false; // the view itself moves the bar: not the reader scrolling
};

} // namespace zel
