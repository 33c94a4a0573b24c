#pragma once

#include "ui/dialogs/zeldialog.h"

class QLabel;
class QPushButton;

namespace zel {

// The choice of upgrade: the PC software or the device's firmware.
class TFupg_msg : public ZelDialog
{
    Q_OBJECT
public:
    enum Select : int { SelectClose = 0, SelectSoftware = 1, SelectHardware = 2 };

    explicit TFupg_msg(QWidget *parent = nullptr);

    int p_iSelect = SelectClose;

    QLabel *LB_TIT;
    QLabel *LB_MSG;
    QPushButton *BT_HW; // "SOFTWARE"
    QPushButton *BT_SW; // "ZEL100 H/W"
    QPushButton *BT_CL; // "CLOSE"

protected:
    void FirstShow() override { }
    void OnEscape() override { Choose(SelectClose); }
    void OnEditKey(QLineEdit *, EditKey) override { }

private:
    void Choose(int select);
};

} // namespace zel
