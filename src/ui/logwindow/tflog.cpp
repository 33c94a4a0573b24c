/*
 * A tool window that keeps trace lines in a MemoLog, shows them in a LogView, and can copy them to
 * a daily file and add a decoded line after register commands. It also shows a queue counter and
 * has a panel that pushes typed commands onto the CommandQueue. The log, counter text and tick
 * states exist from construction. The widgets are built on the first Ui() call, so code that
 * touches a widget either goes through Ui() or checks ControlsBuilt first. Lines and counter text
 * from other threads are re-posted to the window thread.
 */
#include "tflog.h"

#include "logfile.h"
#include "logview.h"

#include "core/commandqueue.h"
#include "state/tracedecode.h"
#include "ui/actions/actionkeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace zel {

namespace {
// Shared by the counter's first text and Queue_Count_Display.
const QString kQueuePrefix = QStringLiteral("Queue : ");

QPushButton *MakeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // The style's least button width would let the four keys push the
    // narrow window wider than it is placed; the caption is all they need.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    return button;
}

QLabel *MakeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The name is "LB_" plus the caption, for example "LB_CMD".
    label->setObjectName(QStringLiteral("LB_") + text);
    return label;
}
} // namespace

// Built once, on the first call; its order is CB_DATA's item order.
const QStringList &TFlog::CommandDataList()
{
    static const QStringList list = {
        QStringLiteral("INPUT"),
        QStringLiteral("MICMODE"),
        QStringLiteral("MUSICEQ"),
        QStringLiteral("MIC1EQ"),
        QStringLiteral("MIC2EQ"),
        QStringLiteral("MIC3EQ"),
        QStringLiteral("MUTE EFFECT"),
        QStringLiteral("MUTE MIC"),
        QStringLiteral("MUTE MUSIC"),
        QStringLiteral("VOL MUSIC START"),
        QStringLiteral("VOL MUSIC MAX"),
        QStringLiteral("VOL MUSIC"),
        QStringLiteral("VOL MIC START"),
        QStringLiteral("VOL MIC MAX"),
        QStringLiteral("VOL MIC"),
        QStringLiteral("VOL EFFECT START"),
        QStringLiteral("VOL EFFECT MAX"),
        QStringLiteral("VOL EFFECT"),
        QStringLiteral("VOL CENTER START"),
        QStringLiteral("VOL CENTER MAX"),
        QStringLiteral("VOL CNETER"),
        QStringLiteral("VOL SUBWOOFER START"),
        QStringLiteral("VOL SUBWOOFER MAX"),
        QStringLiteral("VOL SUBWOOFER"),
        QStringLiteral("VOL SURROUND START"),
        QStringLiteral("VOL SURROUND MAX"),
        QStringLiteral("VOL SURROUND"),
        QStringLiteral("CURPRESET"),
        QStringLiteral("PRESETNAME"),
        QStringLiteral("PRESETNAME 36"),
    };
    return list;
}

// m_settings is declared before m_log, so maxLines is read before the log is sized. sPath is
// joined straight to the file name, so it needs its trailing separator.
TFlog::TFlog(CommandQueue &queue, QString sPath, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_queue(queue)
    , m_sPath(std::move(sPath))
    , m_settings(LoadLogSettings(m_sPath + QStringLiteral("Setup_ZEL100.INI")))
    , m_log(m_settings.maxLines)
    , m_counterText(kQueuePrefix)
    , m_clock(&LogLocalNow)
{
    setObjectName(QStringLiteral("TFlog"));
    setWindowTitle(QStringLiteral("LOG"));
    resize(kWidth, 782);
    // The window takes its keys, whichever of its parts has the focus.
    m_keys = new ActionKeys(ActionWindow::Log, this);
    m_keys->Watch(this);
    m_keys->Bind(Action::ToggleCommandEntry, [this] { ToggleCommandPanel(); });
    m_keys->Bind(Action::SaveLog, [this] { Log_Save(); });
    // The daily file is opened only when the settings ask for it; a write failure later drops it.
    if (m_settings.dailyFile)
        m_daily = std::make_unique<DailyLogFile>(m_sPath);
}

TFlog::~TFlog() = default;

const TFlog::Controls &TFlog::Ui()
{
    if (!ControlsBuilt())
        BuildControls();
    return m_ui;
}

void TFlog::setVisible(bool visible)
{
    // Built before the window shows its children.
    if (visible)
        (void)Ui();
    QWidget::setVisible(visible);
}

void TFlog::BuildControls()
{
    // The ticks and the counter take the current m_detail, m_decode and m_counterText, so changes
    // made before building still show.
    Controls &ui = m_ui;
    ui.LB_CNT = new QLabel(m_counterText, this);
    ui.LB_CNT->setObjectName(QStringLiteral("LB_CNT"));
    ui.CB_LOG = new QCheckBox(QStringLiteral("LOG"), this);
    ui.CB_LOG->setObjectName(QStringLiteral("CB_LOG"));
    ui.CB_LOG->setChecked(m_detail);
    ui.CB_DECODE = new QCheckBox(QStringLiteral("DECODE"), this);
    ui.CB_DECODE->setObjectName(QStringLiteral("CB_DECODE"));
    ui.CB_DECODE->setChecked(m_decode);
    ui.BT_CLR = MakeButton(QStringLiteral("BT_CLR"), QStringLiteral("Clear"), this);
    ui.BT_CLS = MakeButton(QStringLiteral("BT_CLS"), QStringLiteral("Close"), this);

    // The view reads m_log in place through its reference.
    ui.MM_MEMO = new LogView(m_log, this);
    ui.MM_MEMO->setObjectName(QStringLiteral("MM_MEMO"));
    ui.MM_MEMO->setAccessibleName(QStringLiteral("LOG"));
    ui.MM_MEMO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.MM_MEMO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("굴림체"));
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setPixelSize(12);
    ui.MM_MEMO->setFont(memoFont);

    auto *top = new QHBoxLayout;
    top->addWidget(ui.LB_CNT, 1);
    // The two boxes share one column: the window keeps its width.
    auto *boxes = new QVBoxLayout;
    boxes->setSpacing(0);
    boxes->addWidget(ui.CB_LOG);
    boxes->addWidget(ui.CB_DECODE);
    top->addLayout(boxes);
    top->addWidget(ui.BT_CLR);
    top->addWidget(ui.BT_CLS);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(BuildCommandPanel());
    layout->addWidget(ui.MM_MEMO, 1);

    connect(ui.CB_LOG, &QCheckBox::toggled, this, [this](bool on) { m_detail = on; });
    connect(ui.CB_DECODE, &QCheckBox::toggled, this, [this](bool on) { m_decode = on; });
    connect(ui.BT_CLR, &QPushButton::clicked, this, &TFlog::Clear);
    connect(ui.BT_CLS, &QPushButton::clicked, this, &QWidget::hide);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // Leaves the command fields empty, as BT_CL does: an index of -1 clears the choice and
    // clearEditText clears the typed text.
    ui.ED_CMD->clear();
    ui.CB_DATA->setCurrentIndex(-1);
    ui.CB_DATA->clearEditText();
}

// The panel starts hidden; ToggleCommandPanel shows it. NoInsert keeps typed data out of the list.
QWidget *TFlog::BuildCommandPanel()
{
    Controls &ui = m_ui;
    ui.PN_CMD = new QWidget(this);
    ui.PN_CMD->setObjectName(QStringLiteral("PN_CMD"));
    ui.ED_CMD = new QLineEdit(ui.PN_CMD);
    ui.ED_CMD->setObjectName(QStringLiteral("ED_CMD"));
    ui.CB_DATA = new QComboBox(ui.PN_CMD);
    ui.CB_DATA->setObjectName(QStringLiteral("CB_DATA"));
    ui.CB_DATA->setEditable(true);
    ui.CB_DATA->setInsertPolicy(QComboBox::NoInsert);
    ui.CB_DATA->addItems(CommandDataList());
    ui.CB_DATA->setMaxVisibleItems(32);
    ui.BT_CL = MakeButton(QStringLiteral("BT_CL"), QStringLiteral("Clear"), ui.PN_CMD);
    ui.BT_SEND = MakeButton(QStringLiteral("BT_SEND"), QStringLiteral("Send"), ui.PN_CMD);

    auto *grid = new QVBoxLayout(ui.PN_CMD);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *cmdRow = new QHBoxLayout;
    cmdRow->addWidget(MakeLabel(QStringLiteral("CMD"), ui.PN_CMD));
    cmdRow->addWidget(ui.ED_CMD, 1);
    cmdRow->addWidget(ui.BT_CL);
    auto *dataRow = new QHBoxLayout;
    dataRow->addWidget(MakeLabel(QStringLiteral("DATA"), ui.PN_CMD));
    dataRow->addWidget(ui.CB_DATA, 1);
    dataRow->addWidget(ui.BT_SEND);
    grid->addLayout(cmdRow);
    grid->addLayout(dataRow);

    connect(ui.BT_SEND, &QPushButton::clicked, this, &TFlog::BT_SENDClick);
    connect(ui.BT_CL, &QPushButton::clicked, this, [this] {
        m_ui.ED_CMD->clear();
        m_ui.CB_DATA->setCurrentIndex(-1);
        m_ui.CB_DATA->clearEditText();
        m_ui.ED_CMD->setFocus();
    });
    ui.PN_CMD->hide();
    return ui.PN_CMD;
}

void TFlog::Memo_Add(const QString &sT)
{
    // The time is taken on the calling thread, so a line posted from elsewhere keeps the time of
    // the call.
    const QDateTime stamp = m_clock();
    if (QThread::currentThread() == thread()) {
        AddLine(sT, stamp);
        return;
    }
    // Queued calls to one object run in the order they were posted.
    QMetaObject::invokeMethod(
        this, [this, sT, stamp] { AddLine(sT, stamp); }, Qt::QueuedConnection);
}

// The decoded line takes the same path again: into the log, the view, the daily file, and
// decoding.
void TFlog::AddLine(const QString &sT, const QDateTime &stamp)
{
    // A single Add can report dropped lines, and every appended line goes to the view and the
    // file.
    const MemoLog::Appended added = m_log.Add(sT, stamp.time());
    if (ControlsBuilt())
        m_ui.MM_MEMO->LinesAdded(added.lines, added.dropped);
    if (m_daily) {
        for (const QString &line : added.lines)
            ToDailyFile(line, stamp.date());
    }
    // A register command sent is followed by what it means.
    if (m_decode) {
        if (const QString decoded = DecodeTraceLine(sT); !decoded.isEmpty())
            AddLine(decoded, stamp);
    }
}

// m_daily is reset before the error is logged. The error line then finds no file and cannot fail
// into another write.
void TFlog::ToDailyFile(const QString &line, const QDate &date)
{
    QString error;
    if (m_daily->Append(line, date, &error))
        return;
    // Said once; the window's own log goes on without the file.
    m_daily.reset();
    Memo_Add(QStringLiteral("Error : ") + error);
}

void TFlog::Queue_Count_Display(const QString &sCount)
{
    // Built on the calling thread: "3" becomes "Queue : 3".
    const QString text = kQueuePrefix + sCount;
    if (QThread::currentThread() == thread()) {
        Queue_Count_Text(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { Queue_Count_Text(text); }, Qt::QueuedConnection);
}

void TFlog::Queue_Count_Text(const QString &text)
{
    // Kept even without controls, so BuildControls shows the latest count.
    m_counterText = text;
    if (ControlsBuilt())
        m_ui.LB_CNT->setText(text);
}

bool TFlog::LogDetailOn() const
{
    return m_detail;
}

// The view resets its selection, width and scroll and follows the end again.
void TFlog::Clear()
{
    m_log.Clear();
    if (ControlsBuilt())
        m_ui.MM_MEMO->Reset();
}

void TFlog::ToggleCommandPanel()
{
    // Ui() builds the controls if needed, so Ctrl+F3 works before the window is first shown.
    const Controls &ui = Ui();
    ui.PN_CMD->setVisible(!ui.PN_CMD->isVisible());
    if (ui.PN_CMD->isVisible())
        ui.ED_CMD->setFocus();
}

// On a write failure the log is kept and the error appended. On success the log is cleared and its
// first line names the file just written.
void TFlog::Log_Save()
{
    const QString fileName = LogFileName(m_sPath, m_clock());
    QString error;
    if (!WriteLogFile(fileName, m_log.Lines(), &error)) {
        Memo_Add(QStringLiteral("Error : ") + error);
        return;
    }
    Clear();
    Memo_Add(QStringLiteral("File Write : ") + fileName);
}

void TFlog::BT_SENDClick()
{
    // A developer's tool: whatever is typed is queued as it stands.
    m_queue.Cmd_Push(Ui().ED_CMD->text().trimmed(), m_ui.CB_DATA->currentText().trimmed(), 0);
}

void TFlog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The memo takes focus only on the first show; later shows keep the focus where the reader
    // left it.
    if (m_tag == 0) {
        m_tag = 1;
        Ui().MM_MEMO->setFocus();
    }
}

void TFlog::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; the program and its timers go on.
    event->ignore();
    hide();
}

namespace {
// Parented to the main window, so it is deleted with it. The QPointer goes null if the log window
// is deleted first, and the filter then does nothing.
class MinimiseFollower : public QObject
{
public:
    MinimiseFollower(QWidget *mainWindow, QWidget *logWindow)
        : QObject(mainWindow)
        , m_log(logWindow)
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && m_log
            && static_cast<QWidget *>(watched)->windowState().testFlag(Qt::WindowMinimized))
            m_log->hide();
        // Returning false lets the main window handle its state change as usual.
        return false;
    }

private:
    QPointer<QWidget> m_log;
};
} // namespace

void HideLogOnMinimise(QWidget *mainWindow, QWidget *logWindow)
{
    mainWindow->installEventFilter(new MinimiseFollower(mainWindow, logWindow));
}

} // namespace zel
