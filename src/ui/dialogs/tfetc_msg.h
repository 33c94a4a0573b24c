#pragma once

#include "zeldialog.h"

class QLabel;
class QPushButton;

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

    QPushButton *BT_OK; // left choice
    QPushButton *BT_NO; // right choice
    QLabel *LB_TIT;
    QLabel *LB_MSG;

protected:
    void FirstShow() override;
    void OnEscape() override;
    void OnEditKey(QLineEdit *, EditKey) override { }

private:
    void Choose(const QPushButton *key);
};

} // namespace zel
