/*
 * Changes the password. The form has three fields, for current, new and confirmation, each
 * filtered by ClassifyDigitKey, plus YES and NO keys. Enter or Next moves the focus forward from
 * the first two fields, and Previous moves it back, wrapping round. In the confirmation field
 * Enter runs Pass_Check, which YES also runs. Pass_Check accepts only when the current entry
 * equals a non-empty p_sCur_Password and the new entry equals the confirmation and has
 * kPasswordLength characters. It then stores the entry in p_sNew_Password and closes with true.
 * Otherwise ShowError puts the text in LB_MSG, and TM_CLR clears it kClearMs after the first
 * error.
 */
#include "tfnum_msg.h"

#include "dialoglook.h"
#include "ui/skinfonts.h"

#include <QLabel>
#include <QLineEdit>

#include <QTimer>

namespace zel {

namespace {
constexpr int kStripHeight = 96;
constexpr int kPasswordLength = 4;

// A right-aligned caption spanning x 120 to 370 at the given top, so it ends 20 pixels left of its
// field at x 390.
QLabel *MakeFieldCaption(QDialog &dialog, const QString &text, int top)
{
    auto *label = new QLabel(text, &dialog);
    label->setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 23));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(120, top, 250, 44);
    return label;
}
} // namespace

TFnum_msg::TFnum_msg(QWidget *parent)
    : ZelDialog(parent)
{
    setObjectName(QStringLiteral("TFnum_msg"));
    SetupDialogWindow(*this, QSize(800, 500), 12, 0);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DialogBackground(DialogGrey));
    setPalette(palette);
    LB_TIT = MakeTitleLabel(*this, 43, kStripHeight);
    LB_TIT->setText(QStringLiteral("Change password"));
    LB_MSG = MakeMessageLabel(*this, 36, QColor(kDialogErrorText), QRect(20, 100, 760, 56));
    MakeFieldCaption(*this, QStringLiteral("CURRENT"), 166);
    MakeFieldCaption(*this, QStringLiteral("NEW"), 232);
    MakeFieldCaption(*this, QStringLiteral("CONFIRM"), 298);
    ED_CUR = MakeEdit(*this, QStringLiteral("ED_CUR"), QRect(390, 166, 200, 44), kPasswordLength, true);
    ED_NEW = MakeEdit(*this, QStringLiteral("ED_NEW"), QRect(390, 232, 200, 44), kPasswordLength, true);
    ED_CNF = MakeEdit(*this, QStringLiteral("ED_CNF"), QRect(390, 298, 200, 44), kPasswordLength, true);
    BT_YES = MakeKey(*this, QStringLiteral("BT_YES"), QStringLiteral("YES"), QPoint(165, 370));
    BT_NO = MakeKey(*this, QStringLiteral("BT_NO"), QStringLiteral("NO"), QPoint(448, 370));
    MakeMoveStrip(*this, kStripHeight);
    for (DialogKey *key : {BT_YES, BT_NO})
        key->SetAlertPress(true);
    for (QLineEdit *edit : {ED_CUR, ED_NEW, ED_CNF})
        FilterEdit(edit, ClassifyDigitKey);
    // Tab order runs current, new, confirmation, the same order MoveFocus uses.
    setTabOrder(ED_CUR, ED_NEW);
    setTabOrder(ED_NEW, ED_CNF);

    TM_CLR = new QTimer(this);
    TM_CLR->setObjectName(QStringLiteral("TM_CLR"));
    TM_CLR->setInterval(kClearMs);
    connect(TM_CLR, &QTimer::timeout, this, &TFnum_msg::TM_CLRTimer);
    connect(BT_YES, &DialogKey::clicked, this, &TFnum_msg::Pass_Check);
    connect(BT_NO, &DialogKey::clicked, this, [this] { Finish(false); });
}

void TFnum_msg::FirstShow()
{
    LB_MSG->clear();
    // The keys go down to y 378, below the 370 they were made at, clear of the confirmation field
    // that ends at 342.
    BT_YES->move(BT_YES->x(), 378);
    BT_NO->move(BT_NO->x(), 378);
    ED_CUR->setFocus();
}

void TFnum_msg::OnEditKey(QLineEdit *edit, EditKey action)
{
    switch (action) {
    case EditKey::Escape:
        OnEscape();
        break;
    case EditKey::Enter:
    case EditKey::Next:
        // Enter or Next in the last field submits instead of moving on.
        if (edit == ED_CNF)
            Pass_Check();
        else
            MoveFocus(edit, 1);
        break;
    case EditKey::Previous:
        MoveFocus(edit, -1);
        break;
    default:
        break;
    }
}

void TFnum_msg::MoveFocus(QLineEdit *from, int step)
{
    // The three fields are the only keyboard stops, so Tab order wraps
    // among them.
    const QLineEdit *order[] = {ED_CUR, ED_NEW, ED_CNF};
    int at = 0;
    // from is always one of the three, since OnEditKey is called only for fields registered with
    // FilterEdit, and this dialog registers just these.
    while (order[at] != from)
        ++at;
    // Adding 3 keeps the index non-negative: Previous from ED_CUR (0) gives (0 - 1 + 3) % 3 = 2,
    // which is ED_CNF.
    const_cast<QLineEdit *>(order[(at + step + 3) % 3])
        ->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TFnum_msg::Pass_Check()
{
    // An unknown device password (never reported) must not be matched by an
    // empty entry.
    if (p_sCur_Password.isEmpty() || ED_CUR->text() != p_sCur_Password) {
        ShowError(QStringLiteral(" The current password is incorrect."));
        return;
    }
    // The device takes a password of exactly four digits; a shorter one
    // would be sent as a broken setting, so it counts as a wrong entry.
    if (ED_NEW->text() != ED_CNF->text() || ED_NEW->text().size() != kPasswordLength) {
        ShowError(QStringLiteral(" The new password you entered is incorrect."));
        return;
    }
    p_sNew_Password = ED_NEW->text();
    Finish(true);
}

void TFnum_msg::ShowError(const QString &text)
{
    ShowMessage(LB_MSG, text);
    // A second error within the five seconds does not extend the first's time.
    if (!TM_CLR->isActive())
        TM_CLR->start();
}

void TFnum_msg::TM_CLRTimer()
{
    // Stopping makes the timer fire once per error period.
    TM_CLR->stop();
    LB_MSG->clear();
}

} // namespace zel
