#include "tfchoice_msg.h"

namespace zel {

TFchoice_msg::TFchoice_msg(QWidget *parent)
    : TFmsg(parent)
{
    setObjectName(QStringLiteral("TFchoice_msg"));
    int index = 0;
    for (DialogKey *key : {BT_YES, BT_OK, BT_NO}) {
        // The base box has already connected the key to its answer; the
        // choice is noted before the modal run returns.
        connect(key, &DialogKey::clicked, this, [this, index] { p_iChoice = index; });
        ++index;
    }
}

void TFchoice_msg::FirstShow()
{
    TFmsg::FirstShow();
    const DialogKey *keys[] = {BT_YES, BT_OK, BT_NO};
    for (qsizetype i = 0; i < 3; ++i) {
        auto *key = const_cast<DialogKey *>(keys[i]);
        key->setVisible(i < p_aKeys.size());
        if (i < p_aKeys.size())
            key->setText(p_aKeys[i]);
    }
}

} // namespace zel
