/*
 * Checks the log window through a fixture that gives each test a temporary home folder with a Down
 * subfolder, a command queue and a clock fixed at one time that tests can move. Lines go in
 * through Memo_Add, from the test thread or from others. The tests read them back through Lines(),
 * the memo widget and files: saved logs, daily logs, and a settings file read when a TFlog is
 * built. They also cover line limits, controls built only on first show, key shortcuts, the
 * command panel that feeds the queue, decoded register lines and the memo following its newest
 * line.
 */
#include "ui/logwindow/tflog.h"

#include "ui/logwindow/logview.h"

#include "core/commandqueue.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace zel {
namespace {

class LogWindow : public ::testing::Test
{
protected:
    // The clock lambda reads now at each call, so a test can move the clock and the next line or
    // file name follows it.
    LogWindow()
        : log(queue, home.path() + u'/')
    {
        log.SetClock([this] { return now; });
        // Saved and daily files go into Down, which exists here from the start so that only the
        // tests that delete it see a failure.
        QDir(home.path()).mkdir(QStringLiteral("Down"));
    }

    QString DownFile(const QString &name) const { return home.file(QStringLiteral("Down/") + name); }
    void WriteSettings(const QByteArray &text)
    {
        QFile ini(home.file(QStringLiteral("Setup_ZEL100.INI")));
        // An ASSERT in a void helper returns only from the helper; the test goes on.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }

    // Members are built in this order, so home, queue and now exist before log's constructor uses
    // them.
    test::TempDir home;
    CommandQueue queue;
    QDateTime now {QDate(2014, 3, 1), QTime(14, 5, 9)};
    TFlog log;
};

TEST_F(LogWindow, StartsQuietWithAnEmptyLog)
{
    // No timer of its own: the window wakes only when a line arrives.
    for (const QTimer *timer : log.findChildren<QTimer *>())
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    EXPECT_TRUE(log.LogDetailOn());
    // The command panel starts hidden and appears only with Ctrl+F3.
    EXPECT_FALSE(log.PN_CMD()->isVisibleTo(&log));
    EXPECT_TRUE(log.Lines().isEmpty());
    EXPECT_EQ(log.Settings().maxLines, 100'000);
    EXPECT_FALSE(log.Settings().dailyFile);
}

TEST_F(LogWindow, LinesCarryTheTimePrefixAndTheNewestAreKeptUpToTheSetting)
{
    // Settings are read when a TFlog is built, so each test that writes them builds a new window
    // afterward.
    WriteSettings("[LOG]\r\nMAX_LINES=1000\r\n");
    TFlog small(queue, home.path() + u'/');
    small.SetClock([this] { return now; });
    now = QDateTime(QDate(2014, 3, 1), QTime(10, 7, 3, 45));
    small.Memo_Add(QStringLiteral("F3-"));
    // The prefix is minutes, seconds and milliseconds with the hour left out: 10:07:03.045 gives
    // "07:03.045]".
    EXPECT_EQ(small.Lines().back(), QStringLiteral("07:03.045]F3-"));
    EXPECT_EQ(small.MM_MEMO()->toPlainText().split(u'\n').back(), QStringLiteral("07:03.045]F3-"));

    for (int i = 2; i <= 1000; ++i)
        small.Memo_Add(QString::number(i));
    ASSERT_EQ(small.Lines().size(), 1000);
    // The first line past the limit: the notice, the line, the ten oldest
    // gone, in the window as in what it saves.
    small.Memo_Add(QStringLiteral("1001st"));
    const QStringList lines = small.Lines();
    // 1000 lines plus the drop notice and the new line, less the ten oldest ("F3-" and 2 to 10),
    // leaves 992. The notice sits just before the line that set it off.
    ASSERT_EQ(lines.size(), 992);
    EXPECT_EQ(lines.front(), QStringLiteral("07:03.045]11"));
    EXPECT_EQ(lines[990], QStringLiteral("07:03.045]") + MemoLog::DropNotice(1000));
    EXPECT_EQ(lines.back(), QStringLiteral("07:03.045]1001st"));
    EXPECT_EQ(small.MM_MEMO()->LineCount(), 992);
    EXPECT_EQ(small.MM_MEMO()->toPlainText(), lines.join(u'\n'));
    small.Memo_Add(QStringLiteral("1002nd"));
    // The 1002nd line fits under the limit again, so no second notice is added.
    EXPECT_EQ(small.Lines().filter(MemoLog::DropNotice(1000)).size(), 1);

    // Ctrl+F5 saves what the window holds.
    const QStringList held = small.Lines();
    small.Log_Save();
    QFile written(DownFile(QStringLiteral("20140301_100703.Txt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds the window's lines joined by CRLF with a trailing CRLF, as UTF-8.
    EXPECT_EQ(written.readAll(), (held.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(LogWindow, UnusableLimitsKeepTheDefault)
{
    // 1000 is accepted, as the previous test shows, but a lower value, text, an empty value and an
    // over-large value all fall back to 100,000.
    for (const char *value : {"999", "abc", "", "20000000"}) {
        WriteSettings(QByteArray("[LOG]\r\nMAX_LINES=") + value + "\r\n");
        EXPECT_EQ(TFlog(queue, home.path() + u'/').Settings().maxLines, 100'000) << value;
    }
}

TEST_F(LogWindow, TheDailyFileGetsEveryLineWhenSwitchedOn)
{
    // Off by default: nothing is written.
    log.Memo_Add(QStringLiteral("not in a file"));
    // With the daily file off, nothing is written into Down.
    EXPECT_TRUE(QDir(home.file(QStringLiteral("Down"))).isEmpty());

    WriteSettings("[LOG]\r\nDAILY_FILE=1\r\n");
    const QString before = QStringLiteral("a line of an earlier run\r\n");
    {
        QFile earlier(DownFile(QStringLiteral("ZEL100_LOG_20140301.Txt")));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(before.toUtf8());
    }
    TFlog daily(queue, home.path() + u'/');
    daily.SetClock([this] { return now; });
    daily.Memo_Add(QStringLiteral("F1-USB CON"));
    // A line from another thread may arrive only once the event loop runs, so the test waits for
    // both lines before moving the clock.
    std::thread([&] { daily.Memo_Add(QStringLiteral("F3-")); }).join();
    QTRY_COMPARE_WITH_TIMEOUT(daily.Lines().size(), 2, 5000);
    // The daily file's name follows the clock's day, so this line starts a new file.
    now = now.addDays(1); // past midnight: the next day's file
    daily.Memo_Add(QStringLiteral("B5-"));

    const auto read = [this](const char *name) {
        QFile f(DownFile(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Appended to, never replaced.
    EXPECT_EQ(read("ZEL100_LOG_20140301.Txt"), before + QStringLiteral("05:09.000]F1-USB CON\r\n05:09.000]F3-\r\n"));
    EXPECT_EQ(read("ZEL100_LOG_20140302.Txt"), QStringLiteral("05:09.000]B5-\r\n"));

    // A file that cannot be written is said once; the window's log goes on.
    QDir(home.file(QStringLiteral("Down"))).removeRecursively();
    now = now.addDays(1);
    daily.Memo_Add(QStringLiteral("A1-A9"));
    daily.Memo_Add(QStringLiteral("A1-AA"));
    const QStringList lines = daily.Lines();
    // Both lines fail to reach a file, yet only one error line is logged.
    EXPECT_EQ(lines.filter(QStringLiteral("]Error : ")).size(), 1);
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral("]A1-AA")));
}

TEST_F(LogWindow, ControlsBuiltLateShowWhatCameBefore)
{
    // Nothing of the window is built until it is shown, yet the trace, the
    // counter and the LOG tick are kept from the start.
    log.Memo_Add(QStringLiteral("F1-USB CON"));
    log.Memo_Add(QStringLiteral("F3-"));
    log.Queue_Count_Display(QStringLiteral("5"));
    EXPECT_TRUE(log.LogDetailOn());
    // Lines, the counter and the LOG setting are kept even though no widget exists yet.
    EXPECT_FALSE(log.ControlsBuilt());

    log.show();
    ASSERT_TRUE(log.ControlsBuilt());
    EXPECT_EQ(log.MM_MEMO()->toPlainText(), log.Lines().join(u'\n'));
    EXPECT_EQ(log.MM_MEMO()->LineCount(), 2);
    // Queue_Count_Display takes the bare count and adds the "Queue : " label text itself.
    EXPECT_EQ(log.LB_CNT()->text(), QStringLiteral("Queue : 5"));
    EXPECT_TRUE(log.CB_LOG()->isChecked());

    // Once built, the controls and the kept state move together.
    log.Memo_Add(QStringLiteral("B5-"));
    EXPECT_TRUE(log.MM_MEMO()->toPlainText().endsWith(QStringLiteral("]B5-")));
    log.CB_LOG()->setChecked(false);
    EXPECT_FALSE(log.LogDetailOn());
    log.Queue_Count_Text(QStringLiteral("Queue : 0"));
    EXPECT_EQ(log.LB_CNT()->text(), QStringLiteral("Queue : 0"));
}

TEST_F(LogWindow, LinesFromAnotherThreadArriveInOrder)
{
    // Clears anything the window holds before the threaded lines come in.
    log.BT_CLR()->click();
    constexpr int kLines = 300;
    std::thread writer([this] {
        for (int i = 0; i < kLines; ++i)
            log.Memo_Add(QString::number(i));
        log.Queue_Count_Display(QStringLiteral("12"));
    });
    writer.join();
    // Lines from another thread arrive through the event loop, so the test waits before checking
    // their order.
    QTRY_COMPARE_WITH_TIMEOUT(log.Lines().size(), kLines, 5000);
    for (int i = 0; i < kLines; ++i)
        ASSERT_TRUE(log.Lines().at(i).endsWith(u']' + QString::number(i))) << i;
    // The counter update is also delivered later, so it is waited for too.
    QTRY_COMPARE(log.LB_CNT()->text(), QStringLiteral("Queue : 12"));
}

TEST_F(LogWindow, CtrlF5SavesUnderDownWithTheTimeAsName)
{
    log.Memo_Add(QStringLiteral("A1-A9"));
    const QStringList saved = log.Lines();
    QTest::keyClick(log.MM_MEMO(), Qt::Key_F5, Qt::ControlModifier);

    const QString file = DownFile(QStringLiteral("20140301_140509.Txt"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), (saved.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    // After a save, the window is cleared, and only the notice naming the written file remains.
    // The file holds what came before it.
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines().front().endsWith(QStringLiteral("]File Write : ") + file));
}

TEST_F(LogWindow, OtherModifiersWithF5DoNothing)
{
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        QTest::keyClick(log.MM_MEMO(), Qt::Key_F5, modifiers);
        // No line is logged and no file is written for any of these modifiers.
        EXPECT_TRUE(log.Lines().isEmpty());
        EXPECT_TRUE(QDir(home.file(QStringLiteral("Down"))).isEmpty());
    }
}

TEST_F(LogWindow, FailedSaveKeepsTheLog)
{
    // A save within the same second would overwrite the first file.
    log.Memo_Add(QStringLiteral("first"));
    log.Log_Save();
    const QByteArray first = [&] {
        QFile f(DownFile(QStringLiteral("20140301_140509.Txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(first.isEmpty());
    log.Memo_Add(QStringLiteral("more"));
    // The clock has not moved, so this save aims at the same file name. It is refused instead of
    // overwriting the first file.
    log.Log_Save();
    // "first", "more" and the error line: a failed save clears nothing.
    ASSERT_EQ(log.Lines().size(), 3);
    EXPECT_TRUE(log.Lines().back().contains(QStringLiteral("]Error : ")));
    QFile again(DownFile(QStringLiteral("20140301_140509.Txt")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);

    // No Down folder: the error is logged, nothing is cleared.
    QDir(home.file(QStringLiteral("Down"))).removeRecursively();
    // One second later the name differs, so the error here comes from the missing folder, not from
    // a clash of names.
    now = now.addSecs(1);
    log.Log_Save();
    ASSERT_EQ(log.Lines().size(), 4);
    EXPECT_TRUE(log.Lines().back().contains(QStringLiteral("]Error : ")));
}

TEST_F(LogWindow, CommandPanelQueuesTrimmedTextsAsTyped)
{
    log.show();
    QTest::keyClick(log.MM_MEMO(), Qt::Key_F3, Qt::ControlModifier);
    ASSERT_TRUE(log.PN_CMD()->isVisible());
    // Adding Shift does not toggle the panel; it stays open.
    QTest::keyClick(log.MM_MEMO(), Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(log.PN_CMD()->isVisible());

    EXPECT_EQ(log.CB_DATA()->count(), 30);
    EXPECT_EQ(log.CB_DATA()->itemText(20), QStringLiteral("VOL CNETER"));
    log.ED_CMD()->setText(QStringLiteral("  F1 "));
    log.CB_DATA()->setEditText(QStringLiteral(" VOL MIC  "));
    log.BT_SEND()->click();
    // Send puts one command into the queue, with both texts trimmed of surrounding spaces.
    const auto command = queue.TryTake();
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->sCmd, QStringLiteral("F1"));
    EXPECT_EQ(command->sVal, QStringLiteral("VOL MIC"));
    // The numeric value stays 0 when only texts are sent.
    EXPECT_EQ(command->iVal, 0);

    log.BT_CL()->click();
    EXPECT_TRUE(log.ED_CMD()->text().isEmpty());
    EXPECT_TRUE(log.CB_DATA()->currentText().isEmpty());

    QTest::keyClick(log.ED_CMD(), Qt::Key_F3, Qt::ControlModifier);
    // Ctrl+F3 also works from the command edit and hides the panel again.
    EXPECT_FALSE(log.PN_CMD()->isVisible());
}

TEST_F(LogWindow, ClosingOnlyHides)
{
    log.show();
    log.close();
    EXPECT_FALSE(log.isVisible());
    log.Memo_Add(QStringLiteral("still here"));
    // A hidden window still takes and keeps lines.
    EXPECT_TRUE(log.Lines().back().endsWith(QStringLiteral("still here")));
}

TEST_F(LogWindow, MinimisingTheMainWindowHidesIt)
{
    QWidget mainWindow;
    HideLogOnMinimise(&mainWindow, &log);
    mainWindow.show();
    log.show();
    mainWindow.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(log.isVisible());
    mainWindow.setWindowState(Qt::WindowMinimized);
    // After HideLogOnMinimise, minimising the main window hides the log window with it.
    EXPECT_FALSE(log.isVisible());
}

TEST_F(LogWindow, TheDecodeBoxBesideLogAddsWhatEachRegisterCommandMeans)
{
    ASSERT_NE(log.CB_DECODE(), nullptr);
    EXPECT_EQ(log.CB_DECODE()->objectName(), QStringLiteral("CB_DECODE"));
    EXPECT_FALSE(log.CB_DECODE()->isChecked());
    log.Memo_Add(QStringLiteral("A1-A96CF000"));
    // With decoding off, a register line gets no added line.
    EXPECT_EQ(log.Lines().size(), 1);

    log.CB_DECODE()->setChecked(true);
    for (const char *line : {"A1-A96CF000", "F1-USB CON", "A1-FF00"})
        log.Memo_Add(QString::fromLatin1(line));
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 5);
    // The decoded line comes right after the raw one it explains, which is lines[1].
    EXPECT_EQ(lines[2], QStringLiteral("05:09.000]A1 A96CF000 = MIC VOL  -3"));
    EXPECT_EQ(lines[3], QStringLiteral("05:09.000]F1-USB CON")); // not a register: nothing added
    EXPECT_EQ(lines[4], QStringLiteral("05:09.000]A1-FF00")); // no such register: nothing added

    // Lines from the port thread are decoded too, in their order.
    std::thread([this] { log.Memo_Add(QStringLiteral("A1-C87F")); }).join();
    // The earlier 5 lines plus the raw line and its decoded line make 7.
    QTRY_COMPARE_WITH_TIMEOUT(log.Lines().size(), 7, 5000);
    EXPECT_EQ(log.Lines()[6], QStringLiteral("05:09.000]A1 C87F = ECHO LEVEL  100"));
}

// The window follows new lines whether it has been closed and opened again
// or not, and stops following while the user reads further up.
TEST_F(LogWindow, FollowsNewLinesAfterBeingClosedAndOpenedAgain)
{
    QScrollBar *bar = log.MM_MEMO()->verticalScrollBar();
    // An empty or unscrollable view has maximum 0 and does not count as being at the end.
    const auto atEnd = [bar] { return bar->maximum() > 0 && bar->value() == bar->maximum(); };
    const auto addLines = [this](int n) {
        for (int i = 0; i < n; ++i)
            log.Memo_Add(QStringLiteral("line %1").arg(i));
        QCoreApplication::processEvents();
    };
    struct Step
    {
        const char *what;
        std::function<void()> act;
        bool following;
    };
    const Step steps[] = {
        {"shown first", [&] { addLines(300); }, true},
        {"closed, lines added, opened",
         [&] {
             log.close();
             addLines(300);
             log.show();
             QCoreApplication::processEvents();
         },
         true},
        {"a line after opening", [&] { addLines(1); }, true},
        {"closed and opened twice",
         [&] {
             for (int i = 0; i < 2; ++i) {
                 log.close();
                 addLines(50);
                 log.show();
                 addLines(5);
             }
         },
         true},
        {"user reads further up",
         [&] {
             // Moving the bar halfway up counts as the user reading, so the new lines must not
             // pull the view down.
             bar->setValue(bar->maximum() / 2);
             addLines(20);
         },
         false},
        {"user back at the end",
         [&] {
             bar->setValue(bar->maximum());
             addLines(20);
         },
         true},
    };
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(atEnd(), step.following) << step.what;
    }
}

} // namespace
} // namespace zel
