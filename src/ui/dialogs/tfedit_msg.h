#pragma once

#include "dialogkey.h"
#include "zeldialog.h"

#include <QStringList>

#include <functional>

class QLabel;

namespace zel {

// Entry of a preset name, checked against the device's preset names.
class TFedit_msg : public ZelDialog
{
    Q_OBJECT
public:
    static constexpr int kNameLength = 12;

    explicit TFedit_msg(QWidget *parent = nullptr);

    QString p_sMsg;
    QString p_sTit;
    QString p_sName;
    // The device preset names, preset 1 first (60 entries; fewer are fine).
    QStringList p_aPreset_Names;
    // Shows a message box above this dialog (X_Msg's arguments).
    std::function<bool(const QString &, const QString &, int, int, int)> p_fnMsg;

    DialogKey *BT_YES;
    DialogKey *BT_NO;
    QLineEdit *ED_EDT;
    QLabel *LB_TIT;
    QLabel *LB_MSG;

    // Enter or YES: accepts the cleaned name unless it is empty or already
    // a preset's name.
    void Name_Check();

protected:
    void FirstShow() override;
    void OnFormEnter() override;
    void OnEditKey(QLineEdit *edit, EditKey action) override;
};

} // namespace zel
