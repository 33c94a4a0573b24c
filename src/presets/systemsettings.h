#pragma once

// PASSWORD, LOCK, POWER SETUP, SYSTEM DEFAULT and the connection check of
// REMOTE SETUP on the SETTING panel. The password, lock and power dialogs
// queue their own "F1" commands; these handlers only keep the store and the
// labels in step with them. The factory reset is queued here.

#include <QString>

namespace zel {

struct ParameterStore;

class SystemSettingsUi
{
public:
    virtual ~SystemSettingsUi() = default;
    virtual bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size)
        = 0;
    // True when the new password was stored and its command queued.
    virtual bool X_Pass_Msg() = 0;
    // True when a choice was made (its command queued), the caption in *choice.
    virtual bool X_System_Select_Msg(const QString &sMode, QString *choice) = 0;
    virtual bool X_System_Default_Msg() = 0;
    virtual void Delay_Message_Display(const QString &sMsg, bool bView) = 0;
    virtual void Delay_Message_Text(const QString &sMsg) = 0;
    virtual void Form_Enabled_Process(bool bEnabled) = 0;
    // LB_SET_LCK and LB_SET_PWR.
    virtual void Show_Lock(const QString &text) = 0;
    virtual void Show_Power(const QString &text) = 0;
};

class SystemSettings
{
public:
    SystemSettings(ParameterStore &store, SystemSettingsUi &ui);

    void BT_SET_PSWClick();
    void BT_SET_LCKClick();
    void BT_SET_PWRClick();
    void BT_SET_DFTClick();
    // REMOTE SETUP: true when its window may open. The window reads the
    // table from the device, so without one it is refused like the others.
    bool BT_REMOCONClick();

private:
    bool Connected();

    ParameterStore &m_store;
    SystemSettingsUi &m_ui;
};

} // namespace zel
