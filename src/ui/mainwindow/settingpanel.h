#pragma once

// The SETTING panel PN_SYS_SET: PASSWORD, LOCK, POWER SETUP, SYSTEM
// DEFAULT, REMOTE SETUP with the lock and power labels. The UPGRADE key and
// the version plates belong to the side column; they only sit on this
// panel.

#include "presets/systemsettings.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace zel {

class DialogService;
class LinkUi;
class PressTracker;
class TFimage_form;
class TFremocon;
class TMultiImageButton;
struct ParameterStore;

class SettingPanel : private SystemSettingsUi
{
public:
    SettingPanel(ParameterStore &store, QWidget *panel, const TFimage_form &form, DialogService &dialogs, LinkUi &ui);
    ~SettingPanel() override;

    // Hands a status reply to the remote setup window while it is open.
    void Sts_Value_Process(const QString &statusText);
    // The remote setup window while it is open (tests drive it here).
    void SetRemoconHook(std::function<void(TFremocon &)> hook) { m_remoconHook = std::move(hook); }
    TFremocon *Remocon() const;

    TMultiImageButton *password = nullptr; // BT_SET_PSW
    TMultiImageButton *lock = nullptr; // BT_SET_LCK
    TMultiImageButton *power = nullptr; // BT_SET_PWR
    TMultiImageButton *factory = nullptr; // BT_SET_DFT
    TMultiImageButton *remote = nullptr; // BT_REMOCON
    TMultiImageButton *lockLabel = nullptr; // LB_SET_LCK
    TMultiImageButton *powerLabel = nullptr; // LB_SET_PWR

private:
    void BT_REMOCONClick();
    void DrawSystemWords();

    // SystemSettingsUi
    bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size) override;
    bool X_Pass_Msg() override;
    bool X_System_Select_Msg(const QString &sMode, QString *choice) override;
    bool X_System_Default_Msg() override;
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Delay_Message_Text(const QString &sMsg) override;
    void Form_Enabled_Process(bool bEnabled) override;
    void Show_Lock(const QString &text) override;
    void Show_Power(const QString &text) override;

    ParameterStore &m_store;
    QWidget *m_panel;
    DialogService &m_dialogs;
    LinkUi &m_ui;
    SystemSettings m_settings;
    PressTracker *m_presses = nullptr;
    QPointer<TFremocon> m_remocon;
    std::function<void(TFremocon &)> m_remoconHook;
    int m_observer = 0;
};

} // namespace zel
