#pragma once

// The progress window of the firmware upgrade. One second after it shows,
// the run starts on the runner's thread; the window only shows what the run
// reports, and its close key stays disabled until the run is over.

#include "ui/dialogs/zeldialog.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zel {

class UpgradeRunner;

class TFupg_sts : public ZelDialog
{
    Q_OBJECT
public:
    static constexpr int kStartDelayMs = 1000;

    explicit TFupg_sts(std::unique_ptr<UpgradeRunner> runner, QWidget *parent = nullptr);
    ~TFupg_sts() override;

    // The one-shot start of the run.
    void C_TMTimer();
    bool Running() const;
    UpgradeRunner &Runner() { return *m_runner; }

    QLabel *LB_TIT;
    QLabel *C_LB_BIN;
    QLabel *C_LB_FRM;
    QProgressBar *C_BIN_PRG;
    QProgressBar *C_FRM_PRG;
    QPlainTextEdit *C_MEMO;
    QPushButton *C_BT_CLS;
    QTimer *C_TM;

protected:
    void FirstShow() override;
    // Escape does nothing here; only the close key ends the window.
    void OnEscape() override { }
    void OnEditKey(QLineEdit *, EditKey) override { }
    void closeEvent(QCloseEvent *event) override;

private:
    void AddLine(const QString &line);
    void ShowProgress(int kind, qint64 position, qint64 maximum);

    std::unique_ptr<UpgradeRunner> m_runner;
};

} // namespace zel
