#include "tflog.h"

#include "logfile.h"

#include "core/commandqueue.h"
#include "state/tracedecode.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace zel {

namespace {
const QString kQueuePrefix = QStringLiteral("Queue : ");

QPushButton *MakeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel *MakeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("LB_") + text);
    return label;
}
} // namespace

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

TFlog::TFlog(CommandQueue &queue, QString sPath, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_queue(queue)
    , m_sPath(std::move(sPath))
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("TFlog"));
    setWindowTitle(QStringLiteral("LOG"));
    resize(kWidth, 782);

    LB_CNT = new QLabel(kQueuePrefix, this);
    LB_CNT->setObjectName(QStringLiteral("LB_CNT"));
    CB_LOG = new QCheckBox(QStringLiteral("LOG"), this);
    CB_LOG->setObjectName(QStringLiteral("CB_LOG"));
    CB_LOG->setChecked(true);
    // Off at start: the trace stays as it always was unless asked.
    CB_DECODE = new QCheckBox(QStringLiteral("DECODE"), this);
    CB_DECODE->setObjectName(QStringLiteral("CB_DECODE"));
    CB_DECODE->setChecked(false);
    BT_CLR = MakeButton(QStringLiteral("BT_CLR"), QStringLiteral("Clear"), this);
    BT_CLS = MakeButton(QStringLiteral("BT_CLS"), QStringLiteral("Close"), this);

    MM_MEMO = new QPlainTextEdit(this);
    MM_MEMO->setObjectName(QStringLiteral("MM_MEMO"));
    MM_MEMO->setReadOnly(true);
    MM_MEMO->setLineWrapMode(QPlainTextEdit::NoWrap);
    MM_MEMO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MM_MEMO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("굴림체"));
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setPixelSize(12);
    MM_MEMO->setFont(memoFont);

    auto *top = new QHBoxLayout;
    top->addWidget(LB_CNT, 1);
    // The two boxes share one column: the window keeps its width.
    auto *boxes = new QVBoxLayout;
    boxes->setSpacing(0);
    boxes->addWidget(CB_LOG);
    boxes->addWidget(CB_DECODE);
    top->addLayout(boxes);
    top->addWidget(BT_CLR);
    top->addWidget(BT_CLS);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(BuildCommandPanel());
    layout->addWidget(MM_MEMO, 1);

    connect(BT_CLR, &QPushButton::clicked, this, &TFlog::Clear);
    connect(BT_CLS, &QPushButton::clicked, this, &QWidget::hide);

    // The window previews its keys, whichever of its parts has the focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // The log follows new lines until the user scrolls up to read, and again
    // once they are back at the end.
    QScrollBar *bar = MM_MEMO->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (MM_MEMO->isVisible())
            m_follow = value >= bar->maximum();
    });

    TM_GRP = new QTimer(this);
    TM_GRP->setObjectName(QStringLiteral("TM_GRP"));
    connect(TM_GRP, &QTimer::timeout, this, [this] {
        if (m_grpHook)
            m_grpHook();
    });

    Clear();
    TM_GRP->start(kGrpTimerMs);
    ED_CMD->clear();
    CB_DATA->setCurrentIndex(-1);
    CB_DATA->clearEditText();
}

QWidget *TFlog::BuildCommandPanel()
{
    PN_CMD = new QWidget(this);
    PN_CMD->setObjectName(QStringLiteral("PN_CMD"));
    ED_CMD = new QLineEdit(PN_CMD);
    ED_CMD->setObjectName(QStringLiteral("ED_CMD"));
    CB_DATA = new QComboBox(PN_CMD);
    CB_DATA->setObjectName(QStringLiteral("CB_DATA"));
    CB_DATA->setEditable(true);
    CB_DATA->setInsertPolicy(QComboBox::NoInsert);
    CB_DATA->addItems(CommandDataList());
    CB_DATA->setMaxVisibleItems(32);
    BT_CL = MakeButton(QStringLiteral("BT_CL"), QStringLiteral("Clear"), PN_CMD);
    BT_SEND = MakeButton(QStringLiteral("BT_SEND"), QStringLiteral("Send"), PN_CMD);

    auto *grid = new QVBoxLayout(PN_CMD);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *cmdRow = new QHBoxLayout;
    cmdRow->addWidget(MakeLabel(QStringLiteral("CMD"), PN_CMD));
    cmdRow->addWidget(ED_CMD, 1);
    cmdRow->addWidget(BT_CL);
    auto *dataRow = new QHBoxLayout;
    dataRow->addWidget(MakeLabel(QStringLiteral("DATA"), PN_CMD));
    dataRow->addWidget(CB_DATA, 1);
    dataRow->addWidget(BT_SEND);
    grid->addLayout(cmdRow);
    grid->addLayout(dataRow);

    connect(BT_SEND, &QPushButton::clicked, this, &TFlog::BT_SENDClick);
    connect(BT_CL, &QPushButton::clicked, this, [this] {
        ED_CMD->clear();
        CB_DATA->setCurrentIndex(-1);
        CB_DATA->clearEditText();
        ED_CMD->setFocus();
    });
    PN_CMD->hide();
    return PN_CMD;
}

void TFlog::Memo_Add(const QString &sT)
{
    const QTime time = m_clock().time();
    if (QThread::currentThread() == thread()) {
        AddLine(sT, time);
        return;
    }
    // Queued calls to one object run in the order they were posted.
    QMetaObject::invokeMethod(
        this, [this, sT, time] { AddLine(sT, time); }, Qt::QueuedConnection);
}

void TFlog::AddLine(const QString &sT, const QTime &time)
{
    const qsizetype before = m_log.Lines().size();
    const QString line = m_log.Add(sT, time);
    if (m_log.Lines().size() <= before)
        MM_MEMO->setPlainText(line);
    else
        MM_MEMO->appendPlainText(line);
    // The memo scrolls along by itself only while it shows; a hidden one
    // would be left behind for good.
    if (m_follow)
        FollowEnd();
    // A register command sent is followed by what it means.
    if (CB_DECODE->isChecked()) {
        if (const QString decoded = DecodeTraceLine(sT); !decoded.isEmpty())
            AddLine(decoded, time);
    }
}

void TFlog::FollowEnd()
{
    QScrollBar *bar = MM_MEMO->verticalScrollBar();
    bar->setValue(bar->maximum());
    m_follow = true;
}

void TFlog::Queue_Count_Display(const QString &sCount)
{
    const QString text = kQueuePrefix + sCount;
    if (QThread::currentThread() == thread()) {
        LB_CNT->setText(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { LB_CNT->setText(text); }, Qt::QueuedConnection);
}

bool TFlog::LogDetailOn() const
{
    return CB_LOG->isChecked();
}

void TFlog::Clear()
{
    m_log.Clear();
    MM_MEMO->clear();
}

bool TFlog::PreviewKey(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_F3:
        PN_CMD->setVisible(!PN_CMD->isVisible());
        if (PN_CMD->isVisible())
            ED_CMD->setFocus();
        return true;
    case Qt::Key_F5:
        Log_Save();
        return true;
    default:
        return false;
    }
}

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
    m_queue.Cmd_Push(ED_CMD->text().trimmed(), CB_DATA->currentText().trimmed(), 0);
}

void TFlog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_tag == 0) {
        m_tag = 1;
        MM_MEMO->setFocus();
    }
    if (m_follow)
        FollowEnd();
}

void TFlog::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; the program and its timers go on.
    event->ignore();
    hide();
}

bool TFlog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ours = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier
            && (key->key() == Qt::Key_F3 || key->key() == Qt::Key_F5);
        if (ours && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (ours && !key->isAutoRepeat())
            return PreviewKey(key->key(), key->modifiers());
        if (ours)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {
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
