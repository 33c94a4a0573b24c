/*
 * Opens the program's modal dialogs and turns their answers into returns, stored values and queued
 * device commands. Each X_ method hands Run a fill step that copies arguments into the dialog and
 * a read step that takes its answer after exec; Run keeps one busy flag per dialog group, applies
 * the optional hooks, centres the dialog and turns any exception into a refusal.
 */
#include "dialogservice.h"

#include "core/systemcommand.h"

#include "tfchoice_msg.h"
#include "tfedit_msg.h"
#include "tfetc_msg.h"
#include "tfmsg.h"
#include "tfnum_msg.h"
#include "tfpass_msg.h"

#include "core/commandqueue.h"
#include "core/linkstate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace zel {

namespace { }

// The callbacks hold state by reference, so it must outlive every context built from it; each call
// reads the status anew, and the preset list leaves out the first entry of Preset_Names.
DialogContext DialogContextFrom(LinkState &state)
{
    DialogContext context;
    context.presetNames = [&state] {
        const DeviceStatus status = state.Status();
        return QStringList(status.Preset_Names.begin() + 1, status.Preset_Names.end());
    };
    context.devicePassword = [&state] { return state.Status().System_Password; };
    // Copies the status, changes only the password and writes the whole status back.
    context.setDevicePassword = [&state](const QString &password) {
        DeviceStatus status = state.Status();
        status.System_Password = password;
        state.SetStatus(std::move(status));
    };
    return context;
}

DialogService::DialogService(QWidget *mainWindow, CommandQueue &queue, DialogContext context)
    : m_mainWindow(mainWindow)
    , m_queue(queue)
    , m_context(std::move(context))
{ }

template<class Dialog, class Fill, class Read>
bool DialogService::Run(bool &guard, Fill fill, Read read)
{
    // While a dialog of the same group is open, even further up the stack, a second call returns
    // false at once and shows nothing.
    if (guard)
        return false;
    guard = true;
    bool result = false;
    try {
        Dialog dialog(m_mainWindow);
        // Fields are filled before the look hook, and the hook runs before Place, so any size it
        // sets is centred.
        fill(dialog);
        if (m_lookHook)
            m_lookHook(dialog);
        Place(dialog);
        if (m_showHook)
            QTimer::singleShot(0, &dialog, [this, &dialog] { m_showHook(dialog); });
        dialog.exec();
        result = read(dialog);
    } catch (...) {
        // A failing dialog is a refusal; the caller goes on.
        result = false;
    }
    // Also reached after an exception, so a failing dialog never leaves its group locked.
    guard = false;
    return result;
}

void DialogService::Place(QWidget &dialog) const
{
    QRect over;
    if (m_mainWindow)
        over = m_mainWindow->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    // Example: a main frame of 1280 x 800 at (0, 0) has its centre at (639, 399), so a 400 x 200
    // dialog moves to (439, 299). With neither window nor screen it stays put.
    if (over.isValid())
        dialog.move(over.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

bool DialogService::X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color,
                          int iMsg_Font_Size)
{
    return Run<TFmsg>(
        P_bMsg_Show,
        [&](TFmsg &dialog) {
            dialog.p_sMsg = sMsg;
            dialog.p_sTit = sTit;
            dialog.p_iButton_Cnt = iButton_Cnt;
            dialog.p_iForm_Color = iForm_Color;
            dialog.p_iFont_Size = iMsg_Font_Size;
        },
        [](TFmsg &dialog) { return dialog.p_bRet; });
}

int DialogService::X_Choice_Msg(const QString &sMsg, const QString &sTit, const QStringList &keys, int iForm_Color)
{
    // Stays -1 when the group is busy or the dialog fails, since Run's own result is not used.
    int choice = -1;
    Run<TFchoice_msg>(
        P_bMsg_Show,
        [&](TFchoice_msg &dialog) {
            dialog.p_sMsg = sMsg;
            dialog.p_sTit = sTit;
            dialog.p_iButton_Cnt = 2;
            dialog.p_iForm_Color = iForm_Color;
            dialog.p_aKeys = keys;
        },
        [&](TFchoice_msg &dialog) {
            choice = dialog.p_iChoice;
            return choice >= 0;
        });
    return choice;
}

bool DialogService::X_Edit_Msg(const QString &sMsg, const QString &sTit, const QString &sFileName)
{
    return Run<TFedit_msg>(
        P_bMsg_Edit_Show,
        [&](TFedit_msg &dialog) {
            dialog.p_sMsg = sMsg;
            dialog.p_sTit = sTit;
            dialog.p_sName = sFileName;
            if (m_context.presetNames)
                dialog.p_aPreset_Names = m_context.presetNames();
            // Message boxes opened from the edit dialog run under P_bMsg_Show, a different flag,
            // so they can open while the edit dialog holds P_bMsg_Edit_Show.
            dialog.p_fnMsg
                = [this](const QString &m, const QString &t, int b, int c, int f) { return X_Msg(m, t, b, c, f); };
        },
        [this](TFedit_msg &dialog) {
            P_sName = dialog.p_sName;
            return dialog.p_bRet;
        });
}

bool DialogService::X_Pass_Msg()
{
    return Run<TFnum_msg>(
        P_bMsg_Edit_Show,
        [this](TFnum_msg &dialog) {
            if (m_context.devicePassword)
                dialog.p_sCur_Password = m_context.devicePassword();
        },
        [this](TFnum_msg &dialog) {
            if (!dialog.p_bRet)
                return false;
            if (m_context.setDevicePassword)
                m_context.setDevicePassword(dialog.p_sNew_Password);
            systemcommand::Push(m_queue, systemcommand::Password(dialog.p_sNew_Password));
            return true;
        });
}

bool DialogService::X_System_Select_Msg(const QString &sMode, QString *sSelect)
{
    // Cleared first, so a busy, cancelled or failing dialog leaves it empty.
    if (sSelect)
        sSelect->clear();
    return Run<TFetc_msg>(
        P_bMsg_Edit_Show, [&](TFetc_msg &dialog) { dialog.p_sMode = sMode; },
        [&](TFetc_msg &dialog) {
            if (!dialog.p_bRet)
                return false;
            if (sSelect)
                *sSelect = dialog.p_sSelect;
            // The power-on command carries the choice's first four characters
            // ("LAST", "INIT").
            if (sMode == QLatin1String("LOCK"))
                systemcommand::Push(m_queue, systemcommand::Lock(dialog.p_sSelect));
            else
                systemcommand::Push(m_queue, systemcommand::PowerSetup(dialog.p_sSelect));
            return true;
        });
}

bool DialogService::X_System_Default_Msg()
{
    return Run<TFpass_msg>(
        P_bMsg_Edit_Show,
        [this](TFpass_msg &dialog) {
            if (m_context.devicePassword)
                dialog.p_sCur_Password = m_context.devicePassword();
        },
        [](TFpass_msg &dialog) { return dialog.p_bRet; });
}

} // namespace zel
