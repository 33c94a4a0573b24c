#pragma once

// The diagnostic log window: the trace of everything the program does with
// the device, the queue counter and a hand-entry panel for commands. The
// trace keeps the newest lines up to the limit of the settings ([LOG]
// MAX_LINES) and may copy every line to a daily file (DAILY_FILE). It runs
// no timer: it wakes only when a line or the counter arrives. The trace, the
// counter and the LOG tick are kept from creation; the window's controls are
// built when it is first shown or one of them is first asked for, so a
// program that never opens the log does not pay for them at start-up.

#include "core/tracelog.h"
#include "logfile.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class ActionKeys;
class CommandQueue;
class LogView;

class TFlog : public QWidget, public TraceSink
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    // The commands offered by CB_DATA, in order.
    static const QStringList &CommandDataList();

    // sPath: the program folder with its trailing separator; the settings
    // are read from its Setup_ZEL100.INI.
    TFlog(CommandQueue &queue, QString sPath, QWidget *parent = nullptr);
    ~TFlog() override;

    // Safe from any thread: lines from another thread are carried to the
    // window thread in the order they were written, stamped with the time of
    // the call.
    void Memo_Add(const QString &sT) override;
    // "Queue : " + the count text; safe from any thread.
    void Queue_Count_Display(const QString &sCount);
    // The counter's whole text; window thread only.
    void Queue_Count_Text(const QString &text);

    // CB_LOG: the state analysis writes its detail lines while ticked.
    bool LogDetailOn() const;
    // The lines the window holds, oldest first.
    QStringList Lines() const { return m_log.Lines(); }
    qsizetype LineCount() const { return m_log.Count(); }
    const LogSettings &Settings() const { return m_settings; }
    // The clock of the time prefixes and the save file name.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The window's keys (the action table's log window rows).
    ActionKeys &Keys() { return *m_keys; }
    // Ctrl+F3: show or hide the hand-entry panel, focusing its field.
    void ToggleCommandPanel();
    // Ctrl+F5: save the log to Down, then start a new log.
    void Log_Save();
    void BT_SENDClick();

    // The window's controls, built on the first call.
    LogView *MM_MEMO() { return Ui().MM_MEMO; }
    QLabel *LB_CNT() { return Ui().LB_CNT; }
    QCheckBox *CB_LOG() { return Ui().CB_LOG; }
    // Beside "LOG": every "A1"/"A3" sent is followed by its parameter,
    // channel and value text.
    QCheckBox *CB_DECODE() { return Ui().CB_DECODE; }
    QPushButton *BT_CLR() { return Ui().BT_CLR; }
    QPushButton *BT_CLS() { return Ui().BT_CLS; }
    QWidget *PN_CMD() { return Ui().PN_CMD; }
    QLineEdit *ED_CMD() { return Ui().ED_CMD; }
    QComboBox *CB_DATA() { return Ui().CB_DATA; }
    QPushButton *BT_CL() { return Ui().BT_CL; }
    QPushButton *BT_SEND() { return Ui().BT_SEND; }
    bool ControlsBuilt() const { return m_ui.MM_MEMO != nullptr; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Controls
    {
        LogView *MM_MEMO = nullptr;
        QLabel *LB_CNT = nullptr;
        QCheckBox *CB_LOG = nullptr;
        QCheckBox *CB_DECODE = nullptr;
        QPushButton *BT_CLR = nullptr;
        QPushButton *BT_CLS = nullptr;
        QWidget *PN_CMD = nullptr;
        QLineEdit *ED_CMD = nullptr;
        QComboBox *CB_DATA = nullptr;
        QPushButton *BT_CL = nullptr;
        QPushButton *BT_SEND = nullptr;
    };

    const Controls &Ui();
    void BuildControls();
    void AddLine(const QString &sT, const QDateTime &stamp);
    void ToDailyFile(const QString &line, const QDate &date);
    void Clear();
    QWidget *BuildCommandPanel();

    CommandQueue &m_queue;
    QString m_sPath;
    LogSettings m_settings;
    MemoLog m_log;
    std::unique_ptr<DailyLogFile> m_daily; // while DAILY_FILE is on and writing works
    Controls m_ui;
    QString m_counterText;
    bool m_detail = true; // CB_LOG, ticked from the start
    bool m_decode = false; // CB_DECODE: off at start, the trace stays as it was
    int m_tag = 0;
    std::function<QDateTime()> m_clock;
    ActionKeys *m_keys = nullptr;
};

// Hides the log window whenever the main window is minimised.
void HideLogOnMinimise(QWidget *mainWindow, QWidget *logWindow);

} // namespace zel
