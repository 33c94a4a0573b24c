#pragma once

#include "dialogkey.h"
#include "zeldialog.h"

class QLabel;

class QTimer;

namespace zel {

// Confirmation of a factory reset by the device password.
class TFpass_msg : public ZelDialog
{
    Q_OBJECT
public:
    static constexpr int kClearMs = 5000;

    explicit TFpass_msg(QWidget *parent = nullptr);

    // The password the device last reported.
    QString p_sCur_Password;

    DialogKey *BT_YES;
    DialogKey *BT_NO;
    QLineEdit *ED_EDT;
    QLabel *LB_TIT;
    QLabel *LB_MSG;
    QLabel *LB_RST;
    QTimer *TM_CLR;

    // YES or Enter in the field.
    void Pass_Check();
    void TM_CLRTimer();

protected:
    void FirstShow() override;
    void OnEditKey(QLineEdit *edit, EditKey action) override;
};

} // namespace zel
