/*
 * Offers a two-way choice. The constructor builds a grey form with two keys that have no caption.
 * FirstShow finds p_sMode in kChoices and gives the keys, the message and the title their texts,
 * with p_sTit replacing the title when it is set. A key press passes the key to Choose, which
 * keeps the key's caption in p_sSelect and closes with true. Escape clears p_sSelect and closes
 * with false.
 */
#include "tfetc_msg.h"

#include "dialoglook.h"

#include <QLabel>

namespace zel {

namespace {
constexpr int kStripHeight = 96;

struct ChoiceTexts
{
    const char *mode;
    const char *left;
    const char *right;
    const char *message;
    const char *title;
};

// Each entry gives the mode to match, the BT_OK caption, the BT_NO caption, the message and the
// title; with mode "POWER", pressing the right key leaves "INITIAL" in p_sSelect.
constexpr ChoiceTexts kChoices[] = {
    {"LOCK", "LOCK", "UNLOCK", "YOUR FRONT PANEL BUTTON WILL LOCK?", "SYSTEM LOCK"},
    {"POWER", "LAST", "INITIAL", "Select a mode.[POWER SETUP]", "POWER SETUP"},
};
} // namespace

TFetc_msg::TFetc_msg(QWidget *parent)
    : ZelDialog(parent)
{
    setObjectName(QStringLiteral("TFetc_msg"));
    SetupDialogWindow(*this, QSize(800, 500), 17, 1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DialogBackground(DialogGrey));
    setPalette(palette);
    LB_TIT = MakeTitleLabel(*this, 43, kStripHeight);
    LB_MSG = MakeMessageLabel(*this, 31, Qt::white, QRect(20, 130, 760, 180));
    BT_OK = MakeKey(*this, QStringLiteral("BT_OK"), QString(), QPoint(165, 370));
    BT_NO = MakeKey(*this, QStringLiteral("BT_NO"), QString(), QPoint(448, 370));
    MakeMoveStrip(*this, kStripHeight);
    for (DialogKey *key : {BT_OK, BT_NO})
        key->SetAlertPress(true);
    connect(BT_OK, &DialogKey::clicked, this, [this] { Choose(BT_OK); });
    connect(BT_NO, &DialogKey::clicked, this, [this] { Choose(BT_NO); });
}

void TFetc_msg::FirstShow()
{
    BT_OK->move(165, 370);
    BT_NO->move(448, 370);
    for (const ChoiceTexts &choice : kChoices) {
        if (p_sMode != QLatin1String(choice.mode))
            continue;
        BT_OK->setText(QLatin1String(choice.left));
        BT_NO->setText(QLatin1String(choice.right));
        ShowMessage(LB_MSG, QLatin1String(choice.message));
        LB_TIT->setText(QLatin1String(choice.title));
    }
    if (!p_sTit.isEmpty())
        LB_TIT->setText(p_sTit);
}

void TFetc_msg::Choose(const DialogKey *key)
{
    // A key without a caption (unknown mode) offers no choice.
    if (key->text().isEmpty())
        return;
    p_sSelect = key->text();
    Finish(true);
}

void TFetc_msg::OnEscape()
{
    // Escape on the form and a close request through reject() both end here.
    p_sSelect.clear();
    Finish(false);
}

} // namespace zel
