#pragma once

// The diagnostic log window: the trace of everything the program does with
// the device, the queue counter, a hand-entry panel for commands, and the
// two timers of the state analysis and of the graph moves, which run from
// creation whether the window shows or not.

#include "core/tracelog.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zel {

class CommandQueue;

class TFlog : public QWidget, public TraceSink
{
    Q_OBJECT
public:
    static constexpr int kGrpTimerMs = 7;
    static constexpr int kWidth = 320;

    // The commands offered by CB_DATA, in order.
    static const QStringList &CommandDataList();

    // sPath: the program folder with its trailing separator.
    TFlog(CommandQueue &queue, QString sPath, QWidget *parent = nullptr);

    // Safe from any thread: lines from another thread are carried to the
    // window thread in the order they were written, stamped with the time of
    // the call.
    void Memo_Add(const QString &sT) override;
    // "Queue : " + the count text; safe from any thread.
    void Queue_Count_Display(const QString &sCount);

    // CB_LOG: the state analysis writes its detail lines while ticked.
    bool LogDetailOn() const;
    const QStringList &Lines() const { return m_log.Lines(); }

    // Work of TM_GRP (graph moves), plugged in by its owner. A received
    // state image is no longer polled for here: the link hands it to the
    // window as an event.
    void SetGrpTimerHook(std::function<void()> hook) { m_grpHook = std::move(hook); }
    // The clock of the time prefixes and the save file name.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The keys the window previews: Ctrl+F3 and Ctrl+F5, with exactly the
    // Ctrl modifier. Returns whether the key was taken.
    bool PreviewKey(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl+F5: save the log to Down, then start a new log.
    void Log_Save();
    void BT_SENDClick();

    QPlainTextEdit *MM_MEMO;
    QLabel *LB_CNT;
    QCheckBox *CB_LOG;
    // Beside "LOG": every "A1"/"A3" sent is followed by its parameter,
    // channel and value text.
    QCheckBox *CB_DECODE;
    QPushButton *BT_CLR;
    QPushButton *BT_CLS;
    QWidget *PN_CMD;
    QLineEdit *ED_CMD;
    QComboBox *CB_DATA;
    QPushButton *BT_CL;
    QPushButton *BT_SEND;
    QTimer *TM_GRP;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddLine(const QString &sT, const QTime &time);
    void FollowEnd();
    void Clear();
    QWidget *BuildCommandPanel();

    CommandQueue &m_queue;
    QString m_sPath;
    MemoLog m_log;
    int m_tag = 0;
    bool m_follow = true;
    std::function<void()> m_grpHook;
    std::function<QDateTime()> m_clock;
};

// Hides the log window whenever the main window is minimised.
void HideLogOnMinimise(QWidget *mainWindow, QWidget *logWindow);

} // namespace zel
