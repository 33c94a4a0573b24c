/*
 * Carries out the LOAD, SAVE, EDIT(RENAME) and DELETE keys and remote load requests on the device
 * presets. It reads names, selection and connection state from the parameter store and asks
 * questions and shows messages through the window interface. Each key handler checks connection
 * and selection first, then its own refusals, asks for confirmation or a name, and only then
 * pushes commands onto the store's command queue. Load and delete end by setting the link's
 * follow-up marker and queuing a status request, so the next status reply is handled as that
 * follow-up.
 */
#include "presets/presetoperations.h"

#include "core/link/statusreader.h"
#include "core/systemcommand.h"
#include "presets/presetpanelview.h"
#include "state/readback.h"
#include "state/store.h"

namespace zel {

namespace {

const QString kStatus = QStringLiteral("F3");
const QString kMessage = QStringLiteral("Message");
const QString kNotification = QStringLiteral("Notification");
// Button counts and form colours, passed to X_Msg as iButton_Cnt and iForm_Color.
constexpr int kOneKey = 1, kYesNo = 2;
constexpr int kRed = 2, kBlue = 3;

} // namespace

PresetOperations::PresetOperations(ParameterStore &store, PresetOperationsUi &ui)
    : m_store(store)
    , m_ui(ui)
{ }

QString PresetOperations::NameOf(int number) const
{
    // Numbers outside 1..kPresetCount read as empty, so callers treat them like a blank preset.
    if (number < 1 || number > kPresetCount)
        return {};
    return m_store.Link.Status().Preset_Names[std::size_t(number)];
}

void PresetOperations::SetName(int number, const QString &name)
{
    // The whole status is copied, changed and written back through SetStatus.
    DeviceStatus status = m_store.Link.Status();
    status.Preset_Names[std::size_t(number)] = name;
    m_store.Link.SetStatus(status);
}

void PresetOperations::Refuse(const QString &text)
{
    m_ui.X_Msg(text, kMessage, kOneKey, kRed, 0);
}

bool PresetOperations::Connected()
{
    if (m_store.Link.P_bUSB_OpenYn.load())
        return true;
    Refuse(QStringLiteral("The USB device is not connected."));
    return false;
}

bool PresetOperations::SelectionShown()
{
    // The selected number must be on the page now shown, for example 13 to 24 on page 2.
    if (Preset_On_Page(m_store.Link.P_iPreset_Sel_No.load(), m_store.P_iPreset_Sel_Page))
        return true;
    Refuse(QStringLiteral("No selected preset."));
    return false;
}

void PresetOperations::BT_PRS_LODClick()
{
    if (!Connected())
        return;
    const int no = m_store.Link.P_iPreset_Sel_No.load();
    const QString name = NameOf(no);
    // LOAD refuses an empty name with the same text it gives for a selection off the page.
    if (!Preset_On_Page(no, m_store.P_iPreset_Sel_Page) || name.isEmpty()) {
        Refuse(QStringLiteral("No selected preset."));
        return;
    }
    const QString nn = PresetNumberText(no);
    if (!m_ui.X_Msg(QStringLiteral("Do you want to load this preset?\r\n\r\n") + nn + QStringLiteral(" : ") + name,
                    kNotification, kYesNo, kBlue, 0))
        return;
    StartLoad(no, name);
}

QString PresetOperations::LoadAsked(int no)
{
    // Asked by a remote client, which has made its choice: no question on
    // the window, the refusals in words for the client.
    if (!m_store.Link.P_bUSB_OpenYn.load())
        return QStringLiteral("The USB device is not connected.");
    // A follow-up still set means an earlier load or delete is waiting for its status reply.
    if (m_store.Link.PowerButtonTag.load() != FollowUpNone)
        return QStringLiteral("The device is busy; try again.");
    const QString name = NameOf(no);
    if (name.isEmpty())
        return QStringLiteral("Preset %1 is empty.").arg(no);
    StartLoad(no, name);
    return {};
}

void PresetOperations::StartLoad(int no, const QString &name)
{
    const QString nn = PresetNumberText(no);
    systemcommand::Push(m_store.P_tCmd_Queue, systemcommand::PresetLoad(nn));
    m_ui.Form_Enabled_Process(false);
    m_ui.Delay_Message_Display(QStringLiteral("System State is loading.\r\n\r\nCould take a few minutes...\r\n\r\n")
                                   + nn + QStringLiteral(" : ") + name,
                               true);
    // The marker before the request, so the reply cannot overtake it.
    m_store.Link.PowerButtonTag = FollowUpLoadState;
    m_store.P_tCmd_Queue.Cmd_Push(kStatus, QString());
}

void PresetOperations::BT_PRS_SAVClick()
{
    if (!Connected() || !SelectionShown())
        return;
    const int no = m_store.Link.P_iPreset_Sel_No.load();
    if (no <= kLastSystemPresetNo) {
        Refuse(QStringLiteral("System preset can not be saved."));
        return;
    }
    const DeviceStatus status = m_store.Link.Status();
    bool full = true;
    // The loop stops at the first empty name among all presets, system ones included. Only when
    // all are named is the space full, and that refusal comes before the overwrite question.
    for (int i = 1; i <= kPresetCount && full; ++i)
        full = !status.Preset_Names[std::size_t(i)].isEmpty();
    if (full) {
        m_ui.X_Msg(
            QStringLiteral("The user preset space is full.\r\n\r\nTry again after deleting unnecessary presets."),
            kNotification, kOneKey, kRed, 0);
        return;
    }
    const QString old = status.Preset_Names[std::size_t(no)];
    // An empty slot is saved without asking; a named one asks first, and its old name starts the
    // name dialog.
    if (!old.isEmpty()
        && !m_ui.X_Msg(QStringLiteral("Do you really want to overwrite this preset? \r\n\r\n") + PresetNumberText(no)
                           + QStringLiteral(" : ") + old,
                       kNotification, kYesNo, kBlue, 0))
        return;
    Preset_Save_Button(no, old);
}

void PresetOperations::Preset_Save_Button(int number, const QString &oldName)
{
    QString name;
    if (!m_ui.X_Edit_Msg(QStringLiteral("Enter preset name.(A~Z, a~z, 0~9, Space, -)"), QStringLiteral("PRESET SAVE"),
                         oldName, &name))
        return;
    // The name and the LED line change here at once, before the device has confirmed the save.
    SetName(number, name);
    m_ui.LED_Preset_Line(LedPresetLineText(number, name), number);
    systemcommand::Push(m_store.P_tCmd_Queue, systemcommand::PresetSave(PresetNumberText(number), name));
    // Whether the device holds what the editor has sent.
    RequestReadbackOfStore(m_store, QStringLiteral("PRESET SAV ") + PresetNumberText(number) + u' ' + name);
    m_ui.Redraw();
}

void PresetOperations::BT_PRS_EDTClick()
{
    if (!Connected() || !SelectionShown())
        return;
    const int no = m_store.Link.P_iPreset_Sel_No.load();
    // A blank preset is refused before a system one, so a blank system slot gets the blank
    // message.
    if (NameOf(no).isEmpty()) {
        Refuse(QStringLiteral("This preset is blank."));
        return;
    }
    if (no <= kLastSystemPresetNo) {
        Refuse(QStringLiteral("The system preset can not be renamed. "));
        return;
    }
    QString name;
    if (!m_ui.X_Edit_Msg(QStringLiteral("Enter preset name."), QStringLiteral("PRESET EDIT(RENAME)"), QString(), &name))
        return;
    SetName(no, name);
    systemcommand::Push(m_store.P_tCmd_Queue, systemcommand::PresetRename(PresetNumberText(no), name));
    // The LED line is rewritten only when it shows the renamed preset.
    if (m_store.LedPresetTag == no)
        m_ui.LED_Preset_Line(LedPresetLineText(no, name), no);
    m_ui.Redraw();
}

void PresetOperations::BT_PRS_DELClick()
{
    if (!Connected() || !SelectionShown())
        return;
    const int no = m_store.Link.P_iPreset_Sel_No.load();
    const QString nn = PresetNumberText(no);
    const QString name = NameOf(no);
    // Refusals come in order: system preset, the preset now on the LED line, then an empty one.
    if (no <= kLastSystemPresetNo) {
        Refuse(QStringLiteral("System preset can not be deleted."));
        return;
    }
    if (m_store.LedPresetTag == no) {
        Refuse(QStringLiteral("This preset can not be deleted.(CURRENT PRESET)\r\n\r\n") + nn + QStringLiteral(" : ")
               + name);
        return;
    }
    if (name.isEmpty()) {
        Refuse(QStringLiteral("This preset can not be deleted.(EMPTY PRESET)"));
        return;
    }
    if (!m_ui.X_Msg(QStringLiteral("Do you really want to delete this preset?\r\n\r\n[") + nn + QStringLiteral(" : ")
                        + name.trimmed() + u']',
                    kNotification, kYesNo, kBlue, 0))
        return;
    m_ui.Delay_Message_Display(QStringLiteral("Delete Preset\r\n\r\n") + nn + QStringLiteral(" : ") + name, true);
    systemcommand::Push(m_store.P_tCmd_Queue, systemcommand::PresetDelete(nn));
    // Between the delete command and the status request the window pauses kDeleteWaitMs (77 ms)
    // while still handling its messages.
    m_ui.X_Sleep(kDeleteWaitMs);
    m_store.Link.PowerButtonTag = FollowUpPresetList;
    m_store.P_tCmd_Queue.Cmd_Push(kStatus, QString());
}

} // namespace zel
