#pragma once

#include "dialogkey.h"
#include "zeldialog.h"

class QLabel;

namespace zel {

// Two-way choice: front panel lock ("LOCK") or power-on mode ("POWER").
class TFetc_msg : public ZelDialog
{
    Q_OBJECT
public:
    explicit TFetc_msg(QWidget *parent = nullptr);

    QString p_sTit;
    QString p_sMode;
    QString p_sSelect;

    DialogKey *BT_OK; // left choice
    DialogKey *BT_NO; // right choice
    QLabel *LB_TIT;
    QLabel *LB_MSG;

protected:
    void FirstShow() override;
    void OnEscape() override;
    void OnEditKey(QLineEdit *, EditKey) override { }

private:
    void Choose(const DialogKey *key);
};

} // namespace zel
