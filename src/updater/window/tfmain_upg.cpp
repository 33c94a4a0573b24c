/*
 * Builds the updater window and drives one update run from it. Showing the window for the first
 * time starts C_STRT. Its timeout creates a QThread, moves a new UpdateRun onto it and calls Run
 * there; the run's signals return to the window thread as queued calls that fill the log, the file
 * label and the progress bar. When the run finishes, Finished quits the thread directly. On the
 * window thread it either leaves the window open (Stopped) or starts C_END, whose timeout may
 * start the editor and then calls endProcess. Closing or destroying the window asks a running run
 * to stop and waits up to ten seconds.
 */
#include "tfmain_upg.h"

#include "ui/skinfonts.h"
#include "ui/skinpaint.h"
#include "updater/platform/platformsetup.h"
#include "updater/platform/processcontrol.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace zel::upd {

namespace {
namespace colour = zel::skin::colour;

// The face is painted for this one size, and setFixedSize keeps the layout rectangles below valid.
constexpr QSize kWindowSize {694, 472};
// Layout of the face, in window pixels.
constexpr QRect kDisplayGlass {16, 56, 662, 84};
constexpr QRect kProgressArea {16, 170, 662, 20};
constexpr QRect kLogWell {16, 222, 662, 234};
constexpr QPoint kServerLed {556, 27};
// How long closing the window waits for a run to let go.
constexpr unsigned long kStopDeadlineMs = 10000;

// Labels are transparent so the painted glass and panel show through; the text colour is set
// through the palette's WindowText role.
QLabel *MakeLabel(QWidget *parent, const char *name, QRect at, const QFont &font, QColor colour,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setFont(font);
    label->setAlignment(align);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

QString ProgressStyle()
{
    return QStringLiteral(
               "QProgressBar { background: %1; border: 1px solid #000; border-radius: 4px;"
               " color: %2; text-align: right; padding-right: 6px; }"
               "QProgressBar::chunk { border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 #ffd27a, stop:0.45 %3, stop:1 #b0600c); }")
        .arg(colour::well.name(), colour::legend.name(), colour::amber.name());
}

QString MemoStyle()
{
    return QStringLiteral("QPlainTextEdit { background: transparent; border: none; color: %1;"
                          " selection-background-color: %2; }"
                          "QScrollBar:vertical { background: %3; width: 10px; margin: 0; }"
                          "QScrollBar::handle:vertical { background: #4a4f58; border-radius: 4px; min-height: 24px; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
        .arg(colour::green.lighter(115).name(), colour::select.darker(200).name(), colour::well.name());
}
} // namespace

TFmain::TFmain(const UpdaterSettings &settings, UpdaterConfig config, WindowTiming timing,
               std::function<void(int)> endProcess, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_testServer(settings.testServer)
    , m_endProcess(std::move(endProcess))
{
    setObjectName(QStringLiteral("TFmain"));
    setWindowTitle(QStringLiteral("ZEL100 UPGRADE   [2013.12.02]"));
    setFixedSize(kWindowSize);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Centres the window on the primary screen's usable area; without a primary screen the default
    // position stays.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    C_LB_SVR = MakeLabel(this, "C_LB_SVR", {568, 16, 110, 22}, SkinFonts::PixelFont(QStringLiteral("Tahoma"), 13, true),
                         colour::legend);
    C_LB_SVR->setText(ServerLabelText(settings.testServer));
    // The version line takes the upper part of the display glass and the file line its lower part,
    // both inset 16 pixels left and right.
    C_LB_VER = MakeLabel(this, "C_LB_VER", kDisplayGlass.adjusted(16, 8, -16, -42),
                         SkinFonts::PixelFont(QStringLiteral("Tahoma"), 20, true), colour::amber);
    C_LB_VER->setText(VersionLabelText(settings.installedVersion));
    C_LB_FILE = MakeLabel(this, "C_LB_FILE", kDisplayGlass.adjusted(16, 46, -16, -8),
                          SkinFonts::PixelFont(QStringLiteral("Tahoma"), 14), colour::amber.darker(115));

    C_PROG = new QProgressBar(this);
    C_PROG->setObjectName(QStringLiteral("C_PROG"));
    C_PROG->setGeometry(kProgressArea);
    C_PROG->setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 11, true));
    C_PROG->setStyleSheet(ProgressStyle());
    // A range of 0..1 at value 0 shows an empty bar, the same state OnProgress sets when no
    // transfer is running.
    C_PROG->setRange(0, 1);
    C_PROG->setValue(0);

    C_MEMO = new QPlainTextEdit(this);
    C_MEMO->setObjectName(QStringLiteral("C_MEMO"));
    C_MEMO->setGeometry(kLogWell.adjusted(8, 6, -4, -6));
    C_MEMO->setReadOnly(true);
    C_MEMO->setFrameShape(QFrame::NoFrame);
    C_MEMO->setFont(SkinFonts::PixelFont(QStringLiteral("GulimChe"), 13));
    C_MEMO->setStyleSheet(MemoStyle());
    // With the viewport background off and a transparent style sheet, the painted log well shows
    // behind the text.
    C_MEMO->viewport()->setAutoFillBackground(false);

    C_STRT = new QTimer(this);
    C_STRT->setObjectName(QStringLiteral("C_STRT"));
    C_STRT->setInterval(timing.start);
    connect(C_STRT, &QTimer::timeout, this, &TFmain::C_STRTTimer);
    C_END = new QTimer(this);
    C_END->setObjectName(QStringLiteral("C_END"));
    C_END->setInterval(timing.end);
    connect(C_END, &QTimer::timeout, this, &TFmain::C_ENDTimer);

    AllowThroughFirewall(QCoreApplication::applicationFilePath());
}

TFmain::~TFmain()
{
    StopRun();
}

void TFmain::Memo_Add(const QString &sT)
{
    C_MEMO->appendPlainText(sT);
    // Scrolls to the end after each line so the newest entry stays in view.
    C_MEMO->verticalScrollBar()->setValue(C_MEMO->verticalScrollBar()->maximum());
}

bool TFmain::Running() const
{
    return m_thread && m_thread->isRunning();
}

void TFmain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts the run; hiding and showing the window again does not start a
    // second one.
    if (m_shown)
        return;
    m_shown = true;
    C_MEMO->clear();
    C_STRT->start();
}

void TFmain::C_STRTTimer()
{
    // The repeating timer is used once: it is stopped first, and a later timeout finds m_thread
    // set and does nothing.
    C_STRT->stop();
    if (m_thread)
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("UpdateRun"));
    // Created without a parent, because a QObject with a parent cannot be moved to another thread;
    // its deletion is tied to the thread's finished signal instead.
    m_run = new UpdateRun(m_config);
    m_run->moveToThread(m_thread);
    // The lambda runs on the worker thread because its context object m_run lives there, so Run
    // and its blocking waits stay off the window thread.
    connect(m_thread, &QThread::started, m_run, [run = m_run] { run->Run(); });
    connect(m_thread, &QThread::finished, m_run, &QObject::deleteLater);
    // Direct: the window thread may be waiting for the run to end.
    connect(m_run, &UpdateRun::Finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(m_run, &UpdateRun::Memo_Add, this, &TFmain::Memo_Add);
    // FileShown feeds the file label's setText directly, queued onto the window thread.
    connect(m_run, &UpdateRun::FileShown, C_LB_FILE, &QLabel::setText);
    connect(m_run, &UpdateRun::ProgressChanged, this, &TFmain::OnProgress);
    connect(m_run, &UpdateRun::Finished, this, &TFmain::OnFinished);
    m_thread->start();
}

void TFmain::OnProgress(qint64 position, qint64 maximum)
{
    // The bar counts in kilobytes so that files past 2 GB still fit its range.
    const auto kb = [](qint64 bytes) { return static_cast<int>(std::clamp<qint64>(bytes / 1024, 0, INT_MAX)); };
    // A maximum of 0 or below means no transfer and resets the bar to the empty 0..1 state.
    if (maximum <= 0) {
        C_PROG->setRange(0, 1);
        C_PROG->setValue(0);
        return;
    }
    // Example: a maximum of 3,500,000 bytes gives a range of 3417, and a position of 1,000,000
    // gives 976; qMax keeps a transfer under 1 KB from getting a zero range, and qMin keeps the
    // value inside the range.
    C_PROG->setRange(0, qMax(1, kb(maximum)));
    C_PROG->setValue(qMin(kb(position), C_PROG->maximum()));
}

void TFmain::OnFinished(UpdateOutcome outcome)
{
    // A run stopped by an error leaves the window open for the user to read.
    if (outcome == UpdateOutcome::Stopped)
        return;
    // LastVersion gets tag 0, so the program ends without starting the editor.
    m_iEndTag = outcome == UpdateOutcome::Upgraded ? 1 : 0;
    C_END->start();
}

void TFmain::C_ENDTimer()
{
    C_END->stop();
    // Only an Upgraded run starts the editor from the program folder before the process ends with
    // code 0.
    if (m_iEndTag == 1)
        StartProgram(m_config.programPath + m_config.editorFileName);
    if (m_endProcess)
        m_endProcess(0);
}

void TFmain::StopRun()
{
    if (!m_thread)
        return;
    // Finished quits the thread directly, so the wait returns as soon as the run ends; otherwise
    // it returns once kStopDeadlineMs has passed.
    if (m_thread->isRunning()) {
        m_run->RequestStop();
        m_thread->wait(kStopDeadlineMs);
    }
}

void TFmain::closeEvent(QCloseEvent *event)
{
    StopRun();
    QWidget::closeEvent(event);
}

void TFmain::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect();
    // The panel is drawn first, with the screws, legends, lamp and wells on top; the widgets made
    // in the constructor sit over this face.
    zel::skin::BrushedPanel(p, face, colour::panelTop, colour::panelBottom);
    zel::skin::Bevel(p, face.adjusted(1, 1, -1, -1), 0, 0.8);
    for (const QPointF at :
         {QPointF(8, 8), QPointF(width() - 8, 8), QPointF(8, height() - 8), QPointF(width() - 8, height() - 8)})
        zel::skin::Screw(p, at, 4);

    // Header: the product and the server in use, with its lamp.
    zel::skin::Legend(p, QRectF(22, 12, 120, 30), QStringLiteral("ZEL-100"), 22, colour::legend, true,
                      Qt::AlignLeft | Qt::AlignVCenter);
    zel::skin::Legend(p, QRectF(136, 15, 300, 26), QStringLiteral("SOFTWARE UPDATE"), 14, colour::legendDim, true,
                      Qt::AlignLeft | Qt::AlignVCenter);
    // The lamp is orange for the test server and green otherwise, matching the text of C_LB_SVR.
    const QColor lamp = m_testServer ? colour::orange : colour::green;
    zel::skin::Glow(p, kServerLed, 12, lamp, 0.8);
    p.setPen(QPen(QColor(0, 0, 0, 180), 1));
    p.setBrush(lamp);
    p.drawEllipse(QPointF(kServerLed), 4.5, 4.5);
    p.setPen(QPen(colour::well, 1));
    // A dark line with a faint light line one pixel below it forms the header separator.
    p.drawLine(QPointF(16, 48.5), QPointF(width() - 16, 48.5));
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawLine(QPointF(16, 49.5), QPointF(width() - 16, 49.5));

    zel::skin::LedGlass(p, QRectF(kDisplayGlass));
    // Both legends sit 20 pixels above the area they name.
    zel::skin::Legend(p, QRectF(kProgressArea.left(), kProgressArea.top() - 20, 200, 16), QStringLiteral("DOWNLOAD"),
                      11, colour::legendDim, true, Qt::AlignLeft | Qt::AlignVCenter);
    zel::skin::Legend(p, QRectF(kLogWell.left(), kLogWell.top() - 20, 200, 16), QStringLiteral("LOG"), 11,
                      colour::legendDim, true, Qt::AlignLeft | Qt::AlignVCenter);
    zel::skin::Well(p, QRectF(kLogWell), 6);
}

} // namespace zel::upd
