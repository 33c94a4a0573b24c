/*
 * Builds the modal dialog that asks which upgrade to run: a title, a prompt and three keys. Each
 * key records its choice in p_iSelect through Choose and then closes the dialog, and Escape
 * records the close choice the same way. BT_HW records SelectSoftware, BT_SW records
 * SelectHardware and BT_CL records SelectClose.
 */
#include "tfupg_msg.h"

#include "upgradelook.h"

#include "ui/dialogs/dialoglook.h"

#include <QLabel>
#include <QPushButton>

namespace zel {

namespace {
// Both the title label and the strip that drags the window span this height.
constexpr int kStripHeight = 96;
// The three keys stand 163 and 160 pixels apart; the dialogs' wider keys
// would overlap there.
constexpr QSize kKeySize(150, 62);
} // namespace

TFupg_msg::TFupg_msg(QWidget *parent)
    : ZelDialog(parent)
{
    setObjectName(QStringLiteral("TFupg_msg"));
    // The window is fixed at 800 by 500; the keys' positions below assume that width.
    SetupDialogWindow(*this, QSize(800, 500), 12, 0);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DialogBackground(DialogGrey));
    setPalette(palette);
    LB_TIT = MakeTitleLabel(*this, 43, kStripHeight);
    LB_TIT->setText(QStringLiteral("Upgrade"));
    LB_MSG = MakeMessageLabel(*this, 31, Qt::white, QRect(20, 130, 760, 180));
    ShowMessage(LB_MSG, QStringLiteral("Please select an upgrade item?"));
    BT_HW
        = MakeUpgradeKey(*this, QStringLiteral("BT_HW"), QStringLiteral("SOFTWARE"), QRect(QPoint(149, 370), kKeySize));
    BT_SW = MakeUpgradeKey(*this, QStringLiteral("BT_SW"), QStringLiteral("ZEL100 H/W"),
                           QRect(QPoint(312, 370), kKeySize));
    BT_CL = MakeUpgradeKey(*this, QStringLiteral("BT_CL"), QStringLiteral("CLOSE"), QRect(QPoint(472, 370), kKeySize));
    MakeMoveStrip(*this, kStripHeight);
    // The lambdas capture this and are owned by the dialog's own connections, so they go away with
    // it.
    connect(BT_HW, &QPushButton::clicked, this, [this] { Choose(SelectSoftware); });
    connect(BT_SW, &QPushButton::clicked, this, [this] { Choose(SelectHardware); });
    connect(BT_CL, &QPushButton::clicked, this, [this] { Choose(SelectClose); });
}

// p_iSelect is set before Finish, so the caller can read the choice after the modal loop ends.
// Finish receives true for either upgrade and false for close.
void TFupg_msg::Choose(int select)
{
    p_iSelect = select;
    Finish(select != SelectClose);
}

} // namespace zel
