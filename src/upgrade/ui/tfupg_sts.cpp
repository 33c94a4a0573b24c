/*
 * Builds the progress window around the UpgradeRunner it owns and shows what the runner reports.
 * Log lines are appended to the memo, and progress goes to one of two bars chosen by image kind.
 * The run is started by the single-shot timer that FirstShow arms. While the runner reports that
 * it is running, both the close key and the window manager's close are refused. The close key is
 * disabled as the run starts and enabled again by the runner's Finished signal.
 */
#include "tfupg_sts.h"

#include "upgradelook.h"

#include "ui/dialogs/dialoglook.h"
#include "upgrade/upgraderunner.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <limits>

namespace zel {

namespace {
// A bar counts in int; image sizes are scaled into that range.
int BarValue(qint64 value, qint64 maximum)
{
    // For maxima that fit in int, values pass through unchanged. Larger ones are scaled so the
    // maximum maps to INT_MAX. For example, 1,500,000,000 of 3,000,000,000 becomes about
    // 1,073,741,823.
    constexpr qint64 kLimit = std::numeric_limits<int>::max();
    return maximum <= kLimit ? int(value) : int(value * kLimit / maximum);
}
} // namespace

TFupg_sts::TFupg_sts(std::unique_ptr<UpgradeRunner> runner, QWidget *parent)
    : ZelDialog(parent)
    , m_runner(std::move(runner))
{
    using namespace upgrade_layout;
    setObjectName(QStringLiteral("TFupg_sts"));
    SetupDialogWindow(*this, kWindow, 12, 0);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DialogBackground(DialogBlue));
    setPalette(palette);
    // Drawn at twice the size so it stays sharp on dense screens.
    SetBackground(ProgressWindowPicture(2.0));

    LB_TIT = MakeTitleLabel(*this, 40, kTitleHeight);
    LB_TIT->setText(QStringLiteral("Upgrade progress"));
    MakeMoveStrip(*this, kTitleHeight);
    // The key is raised so it stays on top of the siblings in the title area, where the move strip
    // also lies.
    C_BT_CLS = MakeUpgradeKey(*this, QStringLiteral("C_BT_CLS"), QStringLiteral("CLOSE"), QRect(660, 20, 116, 44));
    C_BT_CLS->raise();

    // The labels sit 22 pixels inside the progress well, and each bar runs from 190 pixels in to
    // 18 pixels short of the well's right edge.
    const int rowLeft = kProgressWell.left() + 22;
    const int barLeft = kProgressWell.left() + 190;
    const int barWidth = kProgressWell.right() - 18 - barLeft;
    C_LB_BIN = MakeUpgradeLabel(*this, QStringLiteral("C_LB_BIN"), QStringLiteral("BIN Upgrade"),
                                QRect(rowLeft, kProgressWell.top() + 12, 160, 30));
    C_BIN_PRG = MakeUpgradeProgress(*this, QStringLiteral("C_BIN_PRG"),
                                    QRect(barLeft, kProgressWell.top() + 15, barWidth, 24));
    C_LB_FRM = MakeUpgradeLabel(*this, QStringLiteral("C_LB_FRM"), QStringLiteral("FRM Upgrade"),
                                QRect(rowLeft, kProgressWell.top() + 54, 160, 30));
    C_FRM_PRG = MakeUpgradeProgress(*this, QStringLiteral("C_FRM_PRG"),
                                    QRect(barLeft, kProgressWell.top() + 57, barWidth, 24));
    C_MEMO = MakeUpgradeMemo(*this, QStringLiteral("C_MEMO"), kMemoWell.adjusted(8, 8, -8, -8));
    // Clearing here leaves the memo empty before the first log line arrives.
    C_MEMO->clear();

    C_TM = new QTimer(this);
    C_TM->setObjectName(QStringLiteral("C_TM"));
    // Single-shot, so the run is started once per arming of the timer.
    C_TM->setSingleShot(true);
    C_TM->setInterval(kStartDelayMs);
    connect(C_TM, &QTimer::timeout, this, &TFupg_sts::C_TMTimer);
    // A click while the runner is running does nothing, even if it reaches an enabled key.
    connect(C_BT_CLS, &QPushButton::clicked, this, [this] {
        if (!Running())
            Finish(true);
    });

    connect(m_runner.get(), &UpgradeRunner::LogLine, this, &TFupg_sts::AddLine);
    connect(m_runner.get(), &UpgradeRunner::ProgressChanged, this, &TFupg_sts::ShowProgress);
    connect(m_runner.get(), &UpgradeRunner::Finished, this, [this] { C_BT_CLS->setEnabled(true); });
}

TFupg_sts::~TFupg_sts() = default;

void TFupg_sts::FirstShow()
{
    C_TM->start();
}

void TFupg_sts::C_TMTimer()
{
    // Stopping first means that a direct call of this public slot also cancels a pending timeout,
    // so the run cannot be started twice.
    C_TM->stop();
    // Disabled here, on the window thread, so no click can slip in before
    // the run reports itself.
    C_BT_CLS->setEnabled(false);
    m_runner->Start();
}

bool TFupg_sts::Running() const
{
    return m_runner->Running();
}

void TFupg_sts::closeEvent(QCloseEvent *event)
{
    // The window manager's close is refused like the disabled key.
    if (Running())
        event->ignore();
    else
        ZelDialog::closeEvent(event);
}

void TFupg_sts::AddLine(const QString &line)
{
    C_MEMO->appendPlainText(line);
    // Jumping to the scroll bar's maximum keeps the newest line in view after each append.
    C_MEMO->verticalScrollBar()->setValue(C_MEMO->verticalScrollBar()->maximum());
}

void TFupg_sts::ShowProgress(int kind, qint64 position, qint64 maximum)
{
    // Any kind other than Bin updates the FRM bar.
    QProgressBar *bar = kind == int(FirmwareKind::Bin) ? C_BIN_PRG : C_FRM_PRG;
    // qMax keeps the range at least 0..1, so an empty image with a maximum of 0 still gives a
    // valid range.
    bar->setMaximum(qMax(1, BarValue(maximum, maximum)));
    bar->setValue(BarValue(position, maximum));
}

} // namespace zel
