#pragma once

// The updater's one window: installed version, server in use, the file
// being downloaded with its progress, and the log. The run itself happens on
// a worker thread (UpdateRun); the window only shows what it reports and
// ends the program afterwards.

#include "updater/updaterengine.h"
#include "updater/updatersettings.h"

#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QThread;
class QTimer;

namespace zel::upd {

struct WindowTiming
{
    std::chrono::milliseconds start {1000}; // C_STRT: from the first show to the run
    std::chrono::milliseconds end {3000}; // C_END: from the run's end to the program's end
};

class TFmain : public QWidget
{
    Q_OBJECT
public:
    // endProcess ends the program with the exit code given.
    TFmain(const UpdaterSettings &settings, UpdaterConfig config, WindowTiming timing,
           std::function<void(int)> endProcess, QWidget *parent = nullptr);
    ~TFmain() override;

    void Memo_Add(const QString &sT);
    bool Running() const;

    QLabel *C_LB_VER;
    QLabel *C_LB_SVR;
    QLabel *C_LB_FILE;
    QProgressBar *C_PROG;
    QPlainTextEdit *C_MEMO;
    QTimer *C_STRT;
    QTimer *C_END;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void C_STRTTimer();
    void C_ENDTimer();
    void OnProgress(qint64 position, qint64 maximum);
    void OnFinished(UpdateOutcome outcome);
    void StopRun();

    UpdaterConfig m_config;
    bool m_testServer;
    std::function<void(int)> m_endProcess;
    bool m_shown = false;
    int m_iEndTag = 0; // 1: start the editor before ending
    QThread *m_thread = nullptr;
    UpdateRun *m_run = nullptr;
};

} // namespace zel::upd
