/*
 * Asks for a preset name. The constructor builds a grey 800 by 500 form with a title, a message,
 * one name field filtered by ClassifyNameKey, and YES and NO keys, and FirstShow fills them from
 * p_sTit, p_sMsg and p_sName. YES, Enter on the form and Enter in the field all go to Name_Check.
 * It accepts the cleaned name only when it is not empty and matches no entry of p_aPreset_Names,
 * and it reports a duplicate through p_fnMsg while this dialog stays open.
 */
#include "tfedit_msg.h"

#include "dialoglook.h"

#include <QLabel>
#include <QLineEdit>

namespace zel {

namespace {
constexpr int kStripHeight = 96;
}

TFedit_msg::TFedit_msg(QWidget *parent)
    : ZelDialog(parent)
{
    setObjectName(QStringLiteral("TFedit_msg"));
    SetupDialogWindow(*this, QSize(800, 500), 17, 1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DialogBackground(DialogGrey));
    setPalette(palette);
    LB_TIT = MakeTitleLabel(*this, 43, kStripHeight);
    LB_MSG = MakeMessageLabel(*this, 31, Qt::white, QRect(20, 110, 760, 130));
    ED_EDT = MakeEdit(*this, QStringLiteral("ED_EDT"), QRect(220, 268, 360, 46), kNameLength, false);
    BT_YES = MakeKey(*this, QStringLiteral("BT_YES"), QStringLiteral("YES"), QPoint(165, 370));
    BT_NO = MakeKey(*this, QStringLiteral("BT_NO"), QStringLiteral("NO"), QPoint(448, 370));
    MakeMoveStrip(*this, kStripHeight);
    for (DialogKey *key : {BT_YES, BT_NO})
        key->SetAlertPress(true);
    FilterEdit(ED_EDT, ClassifyNameKey);
    connect(BT_YES, &DialogKey::clicked, this, &TFedit_msg::Name_Check);
    connect(BT_NO, &DialogKey::clicked, this, [this] {
        // NO leaves p_sName empty for the caller.
        p_sName.clear();
        Finish(false);
    });
}

void TFedit_msg::FirstShow()
{
    LB_TIT->setText(p_sTit.isEmpty() ? QStringLiteral("Message") : p_sTit);
    ShowMessage(LB_MSG, QString(p_sMsg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ED_EDT->setText(p_sName);
    ED_EDT->setFocus();
}

void TFedit_msg::OnFormEnter()
{
    // Enter on the form checks the name only while the field is visible.
    if (ED_EDT->isVisible())
        Name_Check();
}

void TFedit_msg::OnEditKey(QLineEdit *, EditKey action)
{
    if (action == EditKey::Escape)
        OnEscape();
    else if (action == EditKey::Enter)
        Name_Check();
}

void TFedit_msg::Name_Check()
{
    const QString name = CleanPresetName(ED_EDT->text());
    // An entry that cleans to nothing is ignored without a message, and the dialog stays open.
    if (name.isEmpty())
        return;
    for (int i = 0; i < p_aPreset_Names.size(); ++i) {
        if (p_aPreset_Names.at(i) != name)
            continue;
        if (p_fnMsg) {
            // The preset number is i + 1, padded to two digits: a match at index 6 named "My
            // Song-7" gives "07 : My Song-7". One button and DialogRed give a red box with OK, and
            // size 0 keeps the box's default font.
            p_fnMsg(
                QStringLiteral("Same preset name error.\r\n\r\n%1 : %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(name),
                QStringLiteral("Message"), 1, DialogRed, 0);
        }
        // Without p_fnMsg a duplicate is refused silently.
        return;
    }
    p_sName = name;
    Finish(true);
}

} // namespace zel
