#include "tfchoice_msg.h"

#include <algorithm>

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
    // Three keys side by side, spread over the box with a gap between them.
    DialogKey *keys[] = {BT_YES, BT_OK, BT_NO};
    const int count = int(std::min<qsizetype>(p_aKeys.size(), 3));
    const int gap = 24;
    const int width = keys[0]->width();
    int left = (this->width() - count * width - (count - 1) * gap) / 2;
    for (int i = 0; i < 3; ++i) {
        keys[i]->setVisible(i < count);
        if (i >= count)
            continue;
        keys[i]->setText(p_aKeys[i]);
        keys[i]->move(left, keys[i]->y());
        left += width + gap;
    }
}

} // namespace zel
