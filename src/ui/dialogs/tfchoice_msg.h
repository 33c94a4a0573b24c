#pragma once

#include "tfmsg.h"

#include <QStringList>

namespace zel {

// The message box with up to three named keys in the places of YES, OK and
// NO ("SAVE", "DISCARD", "CANCEL"). p_iChoice is the index of the key
// pressed, or -1 for Escape and the close box.
class TFchoice_msg : public TFmsg
{
    Q_OBJECT
public:
    explicit TFchoice_msg(QWidget *parent = nullptr);

    QStringList p_aKeys;
    int p_iChoice = -1;

protected:
    void FirstShow() override;
};

} // namespace zel
