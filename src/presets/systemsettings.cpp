/*
 * Handlers for the system buttons of the settings panel. Each handler first checks the store's USB
 * link flag, and when the link is down it shows a message and does nothing more. The lock and
 * power handlers copy the device status, change one field to the dialog's choice, write the status
 * back and refresh the label. The factory reset raises a running flag on the link, then pushes its
 * command onto the store's command queue.
 */
#include "presets/systemsettings.h"

#include "core/link/loadrequest.h"
#include "core/systemcommand.h"
#include "state/store.h"

namespace zel {

SystemSettings::SystemSettings(ParameterStore &store, SystemSettingsUi &ui)
    : m_store(store)
    , m_ui(ui)
{ }

bool SystemSettings::Connected()
{
    if (m_store.Link.P_bUSB_OpenYn.load())
        return true;
    m_ui.X_Msg(QStringLiteral("The USB device is not connected."), QStringLiteral("Message"), 1, 2, 0);
    return false;
}

void SystemSettings::BT_SET_PSWClick()
{
    if (!Connected())
        return;
    // The dialog stores the new password and queues its command itself.
    m_ui.X_Pass_Msg();
}

void SystemSettings::BT_SET_LCKClick()
{
    if (!Connected())
        return;
    QString choice;
    // The label is refreshed even when the dialog is cancelled, so it always shows what the store
    // holds.
    if (m_ui.X_System_Select_Msg(QStringLiteral("LOCK"), &choice)) {
        // Status() is taken into a local value, so the change counts only once SetStatus writes it
        // back.
        DeviceStatus status = m_store.Link.Status();
        status.System_Lock = choice;
        m_store.Link.SetStatus(status);
    }
    m_ui.Show_Lock(m_store.Link.Status().System_Lock);
}

void SystemSettings::BT_SET_PWRClick()
{
    if (!Connected())
        return;
    QString choice;
    if (m_ui.X_System_Select_Msg(QStringLiteral("POWER"), &choice)) {
        DeviceStatus status = m_store.Link.Status();
        status.System_Power_Mode = choice;
        m_store.Link.SetStatus(status);
    }
    m_ui.Show_Power(m_store.Link.Status().System_Power_Mode);
}

bool SystemSettings::BT_REMOCONClick()
{
    return Connected();
}

void SystemSettings::BT_SET_DFTClick()
{
    if (!Connected())
        return;
    if (!m_ui.X_System_Default_Msg())
        return;
    // The form is disabled and the progress text set before the command is queued; the form is
    // still disabled when this handler returns.
    m_ui.Form_Enabled_Process(false);
    m_ui.Delay_Message_Display(QString(), true);
    m_ui.Delay_Message_Text(SystemDefaultProgressText(1));
    // Raised before the command is queued: the port thread decides from it
    // whether to wait for the device after writing the command.
    m_store.Link.System_Default_Running = true;
    systemcommand::Push(m_store.P_tCmd_Queue, systemcommand::FactoryDefault());
}

} // namespace zel
