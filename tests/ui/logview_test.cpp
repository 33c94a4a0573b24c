#include "ui/logwindow/logview.h"

#include "core/tracelog.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zel {
namespace {

// A view of a log of 1,000 lines at most, 300 pixels wide, 20 rows high.
class LogViewTest : public ::testing::Test
{
protected:
    LogViewTest()
        : view(log)
    {
        QFont font(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(12);
        view.setFont(font);
        view.resize(300, 20 * view.fontMetrics().lineSpacing() + 40);
        view.show();
    }

    void Add(int from, int to)
    {
        for (int i = from; i <= to; ++i) {
            const MemoLog::Appended added = log.Add(QStringLiteral("line %1 A1-A96CF000").arg(i), QTime(1, 2, 3));
            view.LinesAdded(added.lines, added.dropped);
        }
        // The bars follow once the lines' events are through.
        QCoreApplication::processEvents();
    }
    // The line at the top of the view.
    QString TopLine() const { return log.Line(view.FirstLineShown()); }
    // Where column `column` of the row `row` of the view starts.
    QPoint At(int row, int column) const
    {
        const QFontMetrics metrics = view.fontMetrics();
        const QString text = log.Line(view.FirstLineShown() + row);
        return {2 + metrics.horizontalAdvance(text, column) + 1,
                row * metrics.lineSpacing() + metrics.lineSpacing() / 2};
    }

    MemoLog log {1000};
    LogView view;
};

// The reader's place and the selection stay on their lines while a full log
// drops its oldest hundredth, as long as the lines are still held.
TEST_F(LogViewTest, AReaderFurtherUpKeepsTheirPlaceAndSelectionAsOldLinesGo)
{
    Add(1, 1000);
    EXPECT_TRUE(view.Following());
    EXPECT_EQ(TopLine(), log.Line(log.Count() - view.verticalScrollBar()->pageStep()));

    view.verticalScrollBar()->setValue(500);
    EXPECT_FALSE(view.Following());
    const QString top = TopLine();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, At(2, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(3, 4));
    const QString selected = view.SelectedText();
    EXPECT_EQ(selected, log.Line(502) + u'\n' + log.Line(503).left(4));

    Add(1001, 1250); // 250 lines and the notice: the oldest hundredth goes 26 times
    EXPECT_EQ(log.Dropped(), 260);
    EXPECT_EQ(TopLine(), top);
    EXPECT_EQ(view.SelectedText(), selected);
    EXPECT_FALSE(view.Following());

    // Back at the end, it follows again.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    Add(1251, 1260);
    EXPECT_TRUE(view.Following());
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_TRUE(log.Line(log.Count() - 1).startsWith(u"02:03.000]line 1260 "));

    // A selection whose lines went with the oldest is gone.
    view.verticalScrollBar()->setValue(0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, At(0, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(1, 3));
    ASSERT_TRUE(view.HasSelection());
    Add(1261, 2300);
    EXPECT_FALSE(view.HasSelection());
    EXPECT_TRUE(view.SelectedText().isEmpty());
}

// What a person selects with the mouse or the keys is what Copy puts on the
// clipboard: a drag across lines, a word by double-click, everything.
TEST_F(LogViewTest, SelectionByMouseAndKeysIsWhatIsCopied)
{
    Add(1, 40);
    view.verticalScrollBar()->setValue(10);
    const QString first = log.Line(10), second = log.Line(11);

    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, At(0, 10));
    QTest::mouseMove(view.viewport(), At(1, 6));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, At(1, 6));
    EXPECT_EQ(view.SelectedText(), first.mid(10) + u'\n' + second.left(6));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), view.SelectedText());

    // "02:03.000]line 11 A1-A96CF000": the word under the pointer.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, At(1, second.indexOf(u"A1-") + 2));
    EXPECT_EQ(view.SelectedText(), QStringLiteral("A1-A96CF000"));

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.SelectedText(), view.toPlainText());
    EXPECT_EQ(view.toPlainText(), log.Lines().join(u'\n'));

    // Clearing the log leaves nothing selected and follows again.
    log.Clear();
    view.Reset();
    EXPECT_FALSE(view.HasSelection());
    EXPECT_EQ(view.LineCount(), 0);
    EXPECT_TRUE(view.Following());
}

// The rows in sight are drawn from the log: the last line shows at the
// bottom of a view that follows, in the text colour.
TEST_F(LogViewTest, DrawsTheRowsInSight)
{
    Add(1, 100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage picture = view.viewport()->grab().toImage();
    const int rowHeight = view.fontMetrics().lineSpacing();
    const int rows = view.viewport()->height() / rowHeight;
    const auto inked = [&](int row) {
        for (int y = row * rowHeight; y < (row + 1) * rowHeight && y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != view.palette().color(QPalette::Base))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0));
    EXPECT_TRUE(inked(rows - 1));
    EXPECT_EQ(TopLine(), log.Line(100 - rows));
}

} // namespace
} // namespace zel
