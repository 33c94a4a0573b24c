#pragma once

// The five dialog functions of the main window. Each call creates its
// dialog, shows it modally, reads the answer and frees it. X_Msg has its own
// re-entry guard and the other four share one, so a message box may appear
// above an entry dialog but never above another message box.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zel {

class CommandQueue;
class LinkState;
class ZelDialog;

// Where the dialogs read and store device data.
struct DialogContext
{
    std::function<QStringList()> presetNames; // the 60 names, preset 1 first
    std::function<QString()> devicePassword; // as last reported by the device
    std::function<void(const QString &)> setDevicePassword;
};

// Reads the names and password from the link's device status.
DialogContext DialogContextFrom(LinkState &state);

class DialogService
{
public:
    DialogService(QWidget *mainWindow, CommandQueue &queue, DialogContext context);

    // YES or OK: true; NO, Escape, or not shown: false.
    bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size);
    // A question with up to three named keys; the index of the key pressed,
    // or -1 for Escape (or when another message box is up).
    int X_Choice_Msg(const QString &sMsg, const QString &sTit, const QStringList &keys, int iForm_Color);
    // True when a new, valid name was accepted; P_sName then holds it (and
    // is empty after NO, unchanged after Escape).
    bool X_Edit_Msg(const QString &sMsg, const QString &sTit, const QString &sFileName);
    // True when the password was changed: the new one is stored and
    // "SYSTEM PASSWD nnnn" queued.
    bool X_Pass_Msg();
    // sMode "LOCK" or "POWER". True when a choice was made: the lock or
    // power-on command is queued and the choice is left in *sSelect.
    bool X_System_Select_Msg(const QString &sMode, QString *sSelect = nullptr);
    // True when the device password was entered and YES given; the caller
    // starts the factory reset.
    bool X_System_Default_Msg();

    bool P_bMsg_Show = false;
    bool P_bMsg_Edit_Show = false;
    QString P_sName;

    // Runs on every dialog once it shows inside its modal loop (tests drive
    // the dialog from here).
    void SetShowHook(std::function<void(ZelDialog &)> hook) { m_showHook = std::move(hook); }
    // Runs on every dialog once it is filled, before it shows (the window
    // gives the dialogs the skin's pictures here).
    void SetLookHook(std::function<void(ZelDialog &)> hook) { m_lookHook = std::move(hook); }

private:
    template<class Dialog, class Fill, class Read>
    bool Run(bool &guard, Fill fill, Read read);
    void Place(QWidget &dialog) const;

    QWidget *m_mainWindow;
    CommandQueue &m_queue;
    DialogContext m_context;
    std::function<void(ZelDialog &)> m_showHook;
    std::function<void(ZelDialog &)> m_lookHook;
};

} // namespace zel
