/*
 * Confirms a factory reset. The form has a fixed title and message, one password field filtered by
 * ClassifyDigitKey, a red error line LB_RST, and YES and NO keys, and FirstShow empties the field
 * and the error line. YES and Enter in the field run Pass_Check, which closes with true only when
 * the entry equals a non-empty p_sCur_Password. A wrong entry shows the error, and TM_CLR clears
 * it kClearMs after the last failed try. NO closes with false.
 */
#include "tfpass_msg.h"

#include "dialoglook.h"

#include <QLabel>
#include <QLineEdit>

#include <QTimer>

namespace zel {

namespace {
constexpr int kStripHeight = 96;
constexpr int kPasswordLength = 4;
} // namespace

TFpass_msg::TFpass_msg(QWidget *parent)
    : ZelDialog(parent)
{
    setObjectName(QStringLiteral("TFpass_msg"));
    SetupDialogWindow(*this, QSize(800, 500), 12, 0);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DialogBackground(DialogGrey));
    setPalette(palette);
    LB_TIT = MakeTitleLabel(*this, 43, kStripHeight);
    LB_MSG = MakeMessageLabel(*this, 31, Qt::white, QRect(20, 110, 760, 90));
    ED_EDT = MakeEdit(*this, QStringLiteral("ED_EDT"), QRect(300, 215, 200, 44), kPasswordLength, true);
    LB_RST = MakeMessageLabel(*this, 31, QColor(255, 110, 110), QRect(20, 280, 760, 60));
    LB_RST->setObjectName(QStringLiteral("LB_RST"));
    BT_YES = MakeKey(*this, QStringLiteral("BT_YES"), QStringLiteral("YES"), QPoint(165, 370));
    BT_NO = MakeKey(*this, QStringLiteral("BT_NO"), QStringLiteral("NO"), QPoint(448, 370));
    MakeMoveStrip(*this, kStripHeight);
    for (DialogKey *key : {BT_YES, BT_NO})
        key->SetAlertPress(true);
    FilterEdit(ED_EDT, ClassifyDigitKey);

    TM_CLR = new QTimer(this);
    TM_CLR->setObjectName(QStringLiteral("TM_CLR"));
    TM_CLR->setInterval(kClearMs);
    connect(TM_CLR, &QTimer::timeout, this, &TFpass_msg::TM_CLRTimer);
    connect(BT_YES, &DialogKey::clicked, this, &TFpass_msg::Pass_Check);
    connect(BT_NO, &DialogKey::clicked, this, [this] { Finish(false); });
}

void TFpass_msg::FirstShow()
{
    BT_YES->move(165, 370);
    BT_NO->move(448, 370);
    LB_TIT->setText(QStringLiteral("Are you sure?"));
    ShowMessage(LB_MSG, QStringLiteral("Your system will change Factory mode."));
    LB_RST->clear();
    ED_EDT->clear();
    ED_EDT->setFocus();
}

void TFpass_msg::OnEditKey(QLineEdit *, EditKey action)
{
    // Escape in the field goes to OnEscape, the same as Escape on the form.
    if (action == EditKey::Escape)
        OnEscape();
    else if (action == EditKey::Enter)
        Pass_Check();
    // Up and Down have no meaning in this single field.
}

void TFpass_msg::Pass_Check()
{
    // An unknown device password (never reported) must not be matched by an
    // empty entry.
    if (!p_sCur_Password.isEmpty() && ED_EDT->text() == p_sCur_Password) {
        Finish(true);
        return;
    }
    // The field keeps the wrong entry, so the user can correct it.
    ShowMessage(LB_RST, QStringLiteral("Password is incorrect."));
    TM_CLR->start(); // restarts: the text stays five seconds after the last try
}

void TFpass_msg::TM_CLRTimer()
{
    // Stopping makes the timer fire once after the last failed try.
    TM_CLR->stop();
    LB_RST->clear();
}

} // namespace zel
