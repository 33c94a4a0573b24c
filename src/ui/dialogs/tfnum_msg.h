#pragma once

#include "dialogkey.h"
#include "zeldialog.h"

class QLabel;

class QTimer;

namespace zel {

// Change of the device password: current, new and confirmation.
class TFnum_msg : public ZelDialog
{
    Q_OBJECT
public:
    static constexpr int kClearMs = 5000;

    explicit TFnum_msg(QWidget *parent = nullptr);

    // The password the device last reported.
    QString p_sCur_Password;
    // The accepted new password (set with p_bRet).
    QString p_sNew_Password;

    DialogKey *BT_YES;
    DialogKey *BT_NO;
    QLineEdit *ED_CUR;
    QLineEdit *ED_NEW;
    QLineEdit *ED_CNF;
    QLabel *LB_TIT;
    QLabel *LB_MSG;
    QTimer *TM_CLR;

    void Pass_Check();
    // TM_CLR: the error text has been shown long enough.
    void TM_CLRTimer();

protected:
    void FirstShow() override;
    void OnEditKey(QLineEdit *edit, EditKey action) override;

private:
    void ShowError(const QString &text);
    void MoveFocus(QLineEdit *from, int step);
};

} // namespace zel
