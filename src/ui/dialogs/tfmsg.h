#pragma once

#include "zeldialog.h"

class QLabel;
class QPushButton;

namespace zel {

// The message box: a message with OK, or a question with YES and NO.
class TFmsg : public ZelDialog
{
    Q_OBJECT
public:
    explicit TFmsg(QWidget *parent = nullptr);

    QString p_sMsg;
    QString p_sTit;
    int p_iForm_Color = 0;
    int p_iButton_Cnt = 1;
    int p_iFont_Size = 0;

    QPushButton *BT_YES;
    QPushButton *BT_OK;
    QPushButton *BT_NO;
    QLabel *LB_TIT;
    QLabel *LB_MSG;

protected:
    void FirstShow() override;
    void OnEditKey(QLineEdit *, EditKey) override { }
};

} // namespace zel
