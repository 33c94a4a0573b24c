/*
 * A 651 by 407 message box whose three keys are all made in the constructor. FirstShow chooses
 * which keys show from p_iButton_Cnt: exactly 2 gives a question with YES and NO, and any other
 * count gives OK alone. YES and OK close with true and NO closes with false. p_iForm_Color sets
 * the background and makes every key use the alert press when it is DialogRed.
 */
#include "tfmsg.h"

#include "dialoglook.h"

#include <QLabel>

namespace zel {

namespace {
constexpr int kStripHeight = 59;
}

TFmsg::TFmsg(QWidget *parent)
    : ZelDialog(parent)
{
    setObjectName(QStringLiteral("TFmsg"));
    SetupDialogWindow(*this, QSize(651, 407), 12, 0);
    LB_TIT = MakeTitleLabel(*this, 36, kStripHeight);
    LB_MSG = MakeMessageLabel(*this, 23, Qt::white, QRect(24, kStripHeight + 16, 603, 220));
    BT_YES = MakeKey(*this, QStringLiteral("BT_YES"), QStringLiteral("YES"), QPoint(93, 310));
    BT_OK = MakeKey(*this, QStringLiteral("BT_OK"), QStringLiteral("OK"), QPoint(234, 310));
    BT_NO = MakeKey(*this, QStringLiteral("BT_NO"), QStringLiteral("NO"), QPoint(376, 310));
    MakeMoveStrip(*this, kStripHeight);
    connect(BT_YES, &DialogKey::clicked, this, [this] { Finish(true); });
    connect(BT_OK, &DialogKey::clicked, this, [this] { Finish(true); });
    connect(BT_NO, &DialogKey::clicked, this, [this] { Finish(false); });
}

void TFmsg::FirstShow()
{
    // A colour outside DialogGrey to DialogBlue keeps the existing palette.
    if (p_iForm_Color >= DialogGrey && p_iForm_Color <= DialogBlue) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, DialogBackground(p_iForm_Color));
        setPalette(palette);
    }
    for (DialogKey *key : {BT_YES, BT_OK, BT_NO})
        key->SetAlertPress(p_iForm_Color == DialogRed);
    const bool question = p_iButton_Cnt == 2;
    BT_YES->setVisible(question);
    BT_NO->setVisible(question);
    BT_OK->setVisible(!question);
    LB_TIT->setText(p_sTit.isEmpty() ? QStringLiteral("Message") : p_sTit);
    // Only a usable size; a negative one would leave the font broken.
    if (p_iFont_Size > 0) {
        QFont font = LB_MSG->font();
        font.setPointSize(p_iFont_Size);
        SetMessageFont(LB_MSG, font);
    }
    // Messages built with "\r\n" breaks, like the name dialog's duplicate error, are shown with
    // single line breaks.
    ShowMessage(LB_MSG, QString(p_sMsg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace zel
