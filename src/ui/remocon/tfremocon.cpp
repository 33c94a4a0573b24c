/*
 * Builds the remote-control setup dialog and drives its exchange with the device through the
 * command queue. The constructor lays out one label and one two-character field per table entry in
 * a column-major grid, plus Save, Reset and Close keys. The first show starts a timer that raises
 * LinkState's Remocon_Status_Requested flag and queues the table request. Sts_Value_Process fills
 * the fields and lowers the flag once a reply parses as the table. Save either marks the fields
 * that fail Check_Remote_Table or sends the table and closes; Reset sends the reset command and
 * then asks for the table again.
 */
#include "tfremocon.h"

#include "core/commandqueue.h"
#include "core/link/xsleep.h"
#include "core/linkstate.h"
#include "core/systemcommand.h"
#include "ui/actions/actionkeys.h"
#include "ui/dialogs/dialogkey.h"
#include "ui/dialogs/dialoglook.h"
#include "ui/skinfonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace zel {

namespace {

constexpr QSize kWindowSize {782, 722};
constexpr int kCornerEllipse = 37;
constexpr int kStripHeight = 44;
constexpr QSize kFieldSize {26, 20};
constexpr int kStartTimerMs = 100;
constexpr int kColumns = 5;
constexpr int kRows = 12;
constexpr QPoint kGridAt {52, 96};
constexpr QSize kCell {146, 42};
// The dialog keys are 168 wide: centred with 14 pixels between them, so
// that no two touch.
constexpr int kKeyLefts[] = {125, 307, 489};
constexpr int kKeyTop = 648;
const QString kFieldStyle = QStringLiteral("QLineEdit { background: %1; color: black; border: 1px solid #555; }");

// Drawn at the window's pixel ratio: a vertical gradient, a dark title strip as tall as the move
// strip, and a frame around the field grid. Its half-pixel origin keeps the 1-pixel pen sharp, and
// its height of 12 * 42 + 32 = 536 spans every row.
QPixmap Background(qreal dpr)
{
    QPixmap pm(kWindowSize * dpr);
    pm.setDevicePixelRatio(dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kWindowSize.height());
    g.setColorAt(0, QColor(0x2b, 0x2f, 0x36));
    g.setColorAt(1, QColor(0x12, 0x14, 0x18));
    p.fillRect(QRect(QPoint(0, 0), kWindowSize), g);
    p.fillRect(QRect(0, 0, kWindowSize.width(), kStripHeight), QColor(0x0c, 0x0d, 0x10));
    p.setPen(QColor(0xf0, 0xd0, 0x40));
    p.setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 20, true));
    p.drawText(QRect(0, 0, kWindowSize.width(), kStripHeight), Qt::AlignCenter, QStringLiteral("REMOTE SETUP"));
    p.setPen(QPen(QColor(0x50, 0x56, 0x60), 1));
    p.drawRoundedRect(QRectF(24.5, 72.5, kWindowSize.width() - 49, kRows * kCell.height() + 32), 8, 8);
    return pm;
}

} // namespace

TFremocon::TFremocon(CommandQueue &queue, LinkState &link, MessageFn message, QWidget *parent)
    : ZelDialog(parent)
    , m_queue(queue)
    , m_link(link)
    , m_message(std::move(message))
{
    setObjectName(QStringLiteral("TFremocon"));
    SetupDialogWindow(*this, kWindowSize, kCornerEllipse, 0);
    SetBackground(Background(devicePixelRatioF()));
    MakeMoveStrip(*this, kStripHeight);

    // Enter and Down move on to the next field, Up back; they never reach
    // the field.
    m_keys = new ActionKeys(ActionWindow::Remote, this);
    // Bound through the window's action table, so these run for the keys on every watched field.
    m_keys->Bind(Action::NextField, [this] { focusNextChild(); });
    m_keys->Bind(Action::PreviousField, [this] { focusPreviousChild(); });
    const auto &names = Remote_Field_Names();
    const QFont labelFont = SkinFonts::PixelFont(QStringLiteral("Tahoma"), 12, true);
    const QFont fieldFont = SkinFonts::PixelFont(QStringLiteral("Tahoma"), 13, true);
    for (int k = 0; k < kRemoteFieldCount; ++k) {
        // Column-major: k / 12 picks the column and k % 12 the row, so field 13 lands in column 1,
        // row 1, at (198, 138).
        const QPoint cell = kGridAt + QPoint((k / kRows) * kCell.width(), (k % kRows) * kCell.height());
        // The label is the field's name without its first three characters and with underscores as
        // spaces; the full name becomes the edit's object name.
        auto *label = new QLabel(names[std::size_t(k)].mid(3).replace(u'_', u' '), this);
        label->setFont(labelFont);
        label->setStyleSheet(QStringLiteral("color: #c8cdd4;"));
        label->setGeometry(QRect(cell, QSize(80, kFieldSize.height())));
        auto *edit = new QLineEdit(QStringLiteral("00"), this);
        edit->setObjectName(names[std::size_t(k)]);
        // The 26-pixel field sits 84 pixels into the cell, just right of the 80-pixel label.
        edit->setGeometry(QRect(cell + QPoint(84, 0), kFieldSize));
        edit->setFont(fieldFont);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(2);
        edit->setFrame(false);
        edit->setStyleSheet(kFieldStyle.arg(QStringLiteral("white")));
        // Mark and IsMarked keep the error state in this property rather than reading it back from
        // the style sheet.
        edit->setProperty("marked", false);
        // Typed letters show in upper case.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(cursor);
            }
        });
        m_keys->Watch(edit);
        fields[std::size_t(k)] = edit;
    }
    saveKey = MakeKey(*this, QStringLiteral("BT_SAVE"), QStringLiteral("SAVE"), {kKeyLefts[0], kKeyTop});
    resetKey = MakeKey(*this, QStringLiteral("BT_RESET"), QStringLiteral("RESET"), {kKeyLefts[1], kKeyTop});
    closeKey = MakeKey(*this, QStringLiteral("BT_CLOSE"), QStringLiteral("CLOSE"), {kKeyLefts[2], kKeyTop});
    connect(saveKey, &QPushButton::clicked, this, &TFremocon::BT_SAVEClick);
    connect(resetKey, &QPushButton::clicked, this, &TFremocon::BT_RESETClick);
    // Close finishes with false; Save finishes with true, and only after sending.
    connect(closeKey, &QPushButton::clicked, this, [this] { Finish(false); });

    TM_STR.setObjectName(QStringLiteral("TM_STR"));
    TM_STR.setInterval(kStartTimerMs);
    connect(&TM_STR, &QTimer::timeout, this, &TFremocon::TM_STRTimer);
}

void TFremocon::FirstShow()
{
    TM_STR.start();
}

void TFremocon::TM_STRTimer()
{
    // Stopped first, so each start of the timer gives one request.
    TM_STR.stop();
    // Pending events are handled before the request is queued.
    QCoreApplication::processEvents();
    m_link.Remocon_Status_Requested = true;
    m_queue.Cmd_Push(QStringLiteral("F3"), QString(systemcommand::kRemoteTable));
}

void TFremocon::Sts_Value_Process(const QString &sVal)
{
    const std::optional<RemoteCodes> codes = Remote_Codes_Of_Reply(sVal);
    // A reply without the table (a plain status that got in first) leaves
    // the request standing, so the table's own reply is still taken.
    if (!codes)
        return;
    m_link.Remocon_Status_Requested = false;
    // Field k takes entry k, the same order Texts reads them back in.
    for (int k = 0; k < kRemoteFieldCount; ++k)
        fields[std::size_t(k)]->setText((*codes)[std::size_t(k)]);
}

// Rebuilds the field style with a red or white background; the border and text colour stay the
// same.
void TFremocon::Mark(int field, bool error)
{
    QLineEdit *edit = fields[std::size_t(field)];
    edit->setProperty("marked", error);
    edit->setStyleSheet(kFieldStyle.arg(error ? QStringLiteral("red") : QStringLiteral("white")));
}

bool TFremocon::IsMarked(int field) const
{
    return fields[std::size_t(field)]->property("marked").toBool();
}

RemoteCodes TFremocon::Texts() const
{
    RemoteCodes texts;
    for (int k = 0; k < kRemoteFieldCount; ++k)
        texts[std::size_t(k)] = fields[std::size_t(k)]->text();
    return texts;
}

void TFremocon::BT_SAVEClick()
{
    // Marks from an earlier attempt are cleared first, so only the current fault shows.
    for (int k = 0; k < kRemoteFieldCount; ++k)
        Mark(k, false);
    const RemoteTableCheck check = Check_Remote_Table(Texts());
    if (check.fault != RemoteTableCheck::None) {
        // A non-negative earlier field is marked red too; focus goes to check.field.
        if (check.earlier >= 0)
            Mark(check.earlier, true);
        Mark(check.field, true);
        fields[std::size_t(check.field)]->setFocus();
        if (m_message)
            m_message(check.message, QStringLiteral("Error"), 1, 2, 0);
        // The window stays open so the user can correct the marked field.
        return;
    }
    Send_Save();
    Finish(true);
}

void TFremocon::Send_Save()
{
    // Reads the fields as they are now; BT_SAVEClick calls it only after the check passes.
    systemcommand::Push(m_queue, systemcommand::RemoteSave(Remote_Wire_Form(Texts())));
}

void TFremocon::BT_RESETClick()
{
    systemcommand::Push(m_queue, systemcommand::RemoteReset());
    // The table is asked for again only after this wait, through the same timer and request as the
    // first show.
    X_Sleep(kResetWaitMs);
    TM_STR.start();
}

} // namespace zel
