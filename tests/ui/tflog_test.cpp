#include "ui/logwindow/tflog.h"

#include "core/commandqueue.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    LogWindow()
        : log(queue, home.path() + u'/')
    {
        log.SetClock([this] { return now; });
        QDir(home.path()).mkdir(QStringLiteral("Down"));
    }

    QString DownFile(const QString &name) const { return home.file(QStringLiteral("Down/") + name); }

    test::TempDir home;
    CommandQueue queue;
    QDateTime now {QDate(2014, 3, 1), QTime(14, 5, 9)};
    TFlog log;
};

TEST_F(LogWindow, StartsWithItsGraphTimerRunningAndAnEmptyLog)
{
    EXPECT_TRUE(log.TM_GRP->isActive());
    EXPECT_EQ(log.TM_GRP->interval(), 7);
    EXPECT_TRUE(log.LogDetailOn());
    EXPECT_FALSE(log.PN_CMD()->isVisibleTo(&log));
    EXPECT_TRUE(log.Lines().isEmpty());

    // The hook runs although the window was never shown.
    int grp = 0;
    log.SetGrpTimerHook([&] { ++grp; });
    QTRY_VERIFY_WITH_TIMEOUT(grp > 1, 5000);
}

TEST_F(LogWindow, LinesCarryTheTimePrefixAndEmptyAfterTheLimit)
{
    now = QDateTime(QDate(2014, 3, 1), QTime(10, 7, 3, 45));
    log.Memo_Add(QStringLiteral("F3-"));
    EXPECT_EQ(log.Lines().back(), QStringLiteral("07:03.045]F3-"));
    EXPECT_EQ(log.MM_MEMO()->toPlainText().split(u'\n').back(), QStringLiteral("07:03.045]F3-"));

    while (log.Lines().size() < 2001)
        log.Memo_Add(QStringLiteral("x"));
    EXPECT_EQ(log.MM_MEMO()->document()->blockCount(), 2001);
    log.Memo_Add(QStringLiteral("2002nd"));
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_EQ(log.MM_MEMO()->toPlainText(), QStringLiteral("07:03.045]2002nd"));
}

TEST_F(LogWindow, ControlsBuiltLateShowWhatCameBefore)
{
    // Nothing of the window is built until it is shown, yet the trace, the
    // counter and the LOG tick are kept from the start.
    log.Memo_Add(QStringLiteral("F1-USB CON"));
    log.Memo_Add(QStringLiteral("F3-"));
    log.Queue_Count_Display(QStringLiteral("5"));
    EXPECT_TRUE(log.LogDetailOn());
    EXPECT_FALSE(log.ControlsBuilt());

    log.show();
    ASSERT_TRUE(log.ControlsBuilt());
    EXPECT_EQ(log.MM_MEMO()->toPlainText(), log.Lines().join(u'\n'));
    EXPECT_EQ(log.MM_MEMO()->document()->blockCount(), 2);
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
    log.BT_CLR()->click();
    constexpr int kLines = 300;
    std::thread writer([this] {
        for (int i = 0; i < kLines; ++i)
            log.Memo_Add(QString::number(i));
        log.Queue_Count_Display(QStringLiteral("12"));
    });
    writer.join();
    QTRY_COMPARE_WITH_TIMEOUT(log.Lines().size(), kLines, 5000);
    for (int i = 0; i < kLines; ++i)
        ASSERT_TRUE(log.Lines().at(i).endsWith(u']' + QString::number(i))) << i;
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
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines().front().endsWith(QStringLiteral("]File Write : ") + file));
}

TEST_F(LogWindow, OtherModifiersWithF5DoNothing)
{
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        QTest::keyClick(log.MM_MEMO(), Qt::Key_F5, modifiers);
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
    log.Log_Save();
    ASSERT_EQ(log.Lines().size(), 3);
    EXPECT_TRUE(log.Lines().back().contains(QStringLiteral("]Error : ")));
    QFile again(DownFile(QStringLiteral("20140301_140509.Txt")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);

    // No Down folder: the error is logged, nothing is cleared.
    QDir(home.file(QStringLiteral("Down"))).removeRecursively();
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
    QTest::keyClick(log.MM_MEMO(), Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(log.PN_CMD()->isVisible());

    EXPECT_EQ(log.CB_DATA()->count(), 30);
    EXPECT_EQ(log.CB_DATA()->itemText(20), QStringLiteral("VOL CNETER"));
    log.ED_CMD()->setText(QStringLiteral("  F1 "));
    log.CB_DATA()->setEditText(QStringLiteral(" VOL MIC  "));
    log.BT_SEND()->click();
    const auto command = queue.TryTake();
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->sCmd, QStringLiteral("F1"));
    EXPECT_EQ(command->sVal, QStringLiteral("VOL MIC"));
    EXPECT_EQ(command->iVal, 0);

    log.BT_CL()->click();
    EXPECT_TRUE(log.ED_CMD()->text().isEmpty());
    EXPECT_TRUE(log.CB_DATA()->currentText().isEmpty());

    QTest::keyClick(log.ED_CMD(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_FALSE(log.PN_CMD()->isVisible());
}

TEST_F(LogWindow, ClosingOnlyHides)
{
    log.show();
    log.close();
    EXPECT_FALSE(log.isVisible());
    EXPECT_TRUE(log.TM_GRP->isActive());
    log.Memo_Add(QStringLiteral("still here"));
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
    EXPECT_FALSE(log.isVisible());
}

TEST_F(LogWindow, TheDecodeBoxBesideLogAddsWhatEachRegisterCommandMeans)
{
    ASSERT_NE(log.CB_DECODE(), nullptr);
    EXPECT_EQ(log.CB_DECODE()->objectName(), QStringLiteral("CB_DECODE"));
    EXPECT_FALSE(log.CB_DECODE()->isChecked());
    log.Memo_Add(QStringLiteral("A1-A96CF000"));
    EXPECT_EQ(log.Lines().size(), 1);

    log.CB_DECODE()->setChecked(true);
    for (const char *line : {"A1-A96CF000", "F1-USB CON", "A1-FF00"})
        log.Memo_Add(QString::fromLatin1(line));
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], QStringLiteral("05:09.000]A1 A96CF000 = MIC VOL  -3"));
    EXPECT_EQ(lines[3], QStringLiteral("05:09.000]F1-USB CON")); // not a register: nothing added
    EXPECT_EQ(lines[4], QStringLiteral("05:09.000]A1-FF00")); // no such register: nothing added

    // Lines from the port thread are decoded too, in their order.
    std::thread([this] { log.Memo_Add(QStringLiteral("A1-C87F")); }).join();
    QTRY_COMPARE_WITH_TIMEOUT(log.Lines().size(), 7, 5000);
    EXPECT_EQ(log.Lines()[6], QStringLiteral("05:09.000]A1 C87F = ECHO LEVEL  100"));
}

// The window follows new lines whether it has been closed and opened again
// or not, and stops following while the user reads further up.
TEST_F(LogWindow, FollowsNewLinesAfterBeingClosedAndOpenedAgain)
{
    QScrollBar *bar = log.MM_MEMO()->verticalScrollBar();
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
