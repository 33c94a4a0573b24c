#pragma once

// LOAD, SAVE, EDIT(RENAME) and DELETE of the device presets: every check
// and message in its order, the "F1" commands, the follow-up for the next
// status reply, and the names and LED preset line they change at once.

#include <QString>

namespace zel {

struct ParameterStore;

// What the operations ask of the window.
class PresetOperationsUi
{
public:
    virtual ~PresetOperationsUi() = default;
    virtual bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size)
        = 0;
    // The name dialog; true with the accepted name in *name.
    virtual bool X_Edit_Msg(const QString &sMsg, const QString &sTit, const QString &start, QString *name) = 0;
    virtual void Delay_Message_Display(const QString &sMsg, bool bView) = 0;
    virtual void Form_Enabled_Process(bool bEnabled) = 0;
    // Writes the LED preset line and its tag (ParameterStore::LedPresetTag).
    virtual void LED_Preset_Line(const QString &text, int tag) = 0;
    // A pause that keeps window messages flowing.
    virtual void X_Sleep(unsigned iMs) = 0;
    // Redraws the panel in normal mode.
    virtual void Redraw() = 0;
};

class PresetOperations
{
public:
    PresetOperations(ParameterStore &store, PresetOperationsUi &ui);

    void BT_PRS_LODClick();
    void BT_PRS_SAVClick();
    void BT_PRS_EDTClick();
    void BT_PRS_DELClick();
    // LOAD of preset `no` (1..60) without the question, the rest as the
    // key: empty when the load has started, else why not.
    QString LoadAsked(int no);

    static constexpr unsigned kDeleteWaitMs = 77;

private:
    bool Connected();
    bool SelectionShown();
    void Refuse(const QString &text);
    void StartLoad(int no, const QString &name);
    void Preset_Save_Button(int number, const QString &oldName);
    void SetName(int number, const QString &name);
    QString NameOf(int number) const;

    ParameterStore &m_store;
    PresetOperationsUi &m_ui;
};

} // namespace zel
