#pragma once

#include "dialogkey.h"
#include "zeldialog.h"

class QLabel;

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

    DialogKey *BT_YES;
    DialogKey *BT_OK;
    DialogKey *BT_NO;
    QLabel *LB_TIT;
    QLabel *LB_MSG;

protected:
    void FirstShow() override;
    void OnEditKey(QLineEdit *, EditKey) override { }
};

} // namespace zel
