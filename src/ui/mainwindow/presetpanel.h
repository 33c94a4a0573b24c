#pragma once

// The MEMORY panel PN_MIC_PRS: twelve name plates, five page dots and the
// device and PC-file keys. It draws from the store (the preset names, the
// selection and the page) and hands every key to the preset operations and
// the preset files.

#include "presets/presetoperations.h"
#include "presets/presetpanelview.h"
#include "state/presetfile.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace zel {

class DialogService;
class LinkUi;
class PressTracker;
class TFimage_form;
class TMultiImageButton;
struct ParameterStore;

class PresetPanel : private PresetOperationsUi, private PresetFileUi
{
public:
    // panel: PN_MIC_PRS; title: its PN_MIC_PRS_TIT. ui: the window side of
    // the link (wait panel, enabling, LED preset line); analysis: the
    // window side of the state analysis, for opened files.
    PresetPanel(ParameterStore &store, QWidget *panel, QLabel *title, const TFimage_form &form, DialogService &dialogs,
                LinkUi &ui, AnalysisUi &analysis);
    ~PresetPanel() override;

    // System_Preset_Button_Image_Change: the whole panel for the current
    // page and selection.
    void System_Preset_Button_Image_Change(bool bPC_Mode);
    bool PcMode() const { return m_pcMode; }

    // Writes the setup sheet of the state the editor holds to a PDF (or with
    // ".png" the curves page) the user chooses; a failure is told.
    void WriteSetupSheet();

    // A load asked by a remote client: LOAD's road without its question.
    QString LoadAsked(int no) { return m_operations.LoadAsked(no); }

    // What "OPEN from File" does with the chosen file while OFF-LINE
    // (unset: what it does ON-LINE).
    void SetOpenOffLine(std::function<void(const QString &)> open) { m_openOffLine = std::move(open); }

    // Tests answer the file dialogs here (the chosen file, or empty).
    void SetFileDialogHook(std::function<QString(const FileDialogRequest &)> hook) { m_fileDialog = std::move(hook); }

    std::array<TMultiImageButton *, kPresetPlates> plates {}; // BT_PRS_01 .. BT_PRS_12
    // The number on each plate while it is an empty user plate (the caption
    // stays the name, empty); hidden otherwise.
    std::array<QLabel *, kPresetPlates> plateNumbers {};
    std::array<TMultiImageButton *, kPresetPages> dots {}; // PN_MIC_PRS_BAL_01 .. _05
    TMultiImageButton *systemPlate = nullptr; // BT_PRS_SYS, hidden
    TMultiImageButton *userPlate = nullptr; // BT_PRS_USR, hidden
    TMultiImageButton *save = nullptr; // BT_PRS_SAV
    TMultiImageButton *load = nullptr; // BT_PRS_LOD
    TMultiImageButton *edit = nullptr; // BT_PRS_EDT
    TMultiImageButton *remove = nullptr; // BT_PRS_DEL
    TMultiImageButton *store = nullptr; // BT_PRS_PC_STORE
    TMultiImageButton *pcSave = nullptr; // BT_PRS_PC_SAVE
    TMultiImageButton *pcOpen = nullptr; // BT_PRS_PC_OPEN
    TMultiImageButton *pcBack = nullptr; // BT_PRS_PC_BACK
    TMultiImageButton *pcReport = nullptr; // BT_PRS_PC_REPORT (and the window's Ctrl+P)
    QLabel *title = nullptr;

private:
    void Build(const TFimage_form &form);
    void Connect();
    bool Accepted(TMultiImageButton *key) const;
    void BT_PRS_02Click(TMultiImageButton *plate);
    void PN_MIC_PRS_BAL_01Click(TMultiImageButton *dot);

    // PresetOperationsUi
    bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size) override;
    bool X_Edit_Msg(const QString &sMsg, const QString &sTit, const QString &start, QString *name) override;
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Form_Enabled_Process(bool bEnabled) override;
    void LED_Preset_Line(const QString &text, int tag) override;
    void X_Sleep(unsigned iMs) override;
    void Redraw() override;
    // PresetFileUi
    QString File_Dialog(const FileDialogRequest &request) override;
    void Memo_Add(const QString &sT) override;
    bool Log_Detail_On() const override;
    void Process_Messages() override;
    void Mode_Change(MainMode mode) override;

    ParameterStore &m_store;
    QWidget *m_panel;
    DialogService &m_dialogs;
    LinkUi &m_ui;
    AnalysisUi &m_analysis;
    PressTracker *m_presses = nullptr;
    PresetOperations m_operations;
    PresetFiles m_files;
    bool m_pcMode = false;
    int m_observer = 0;
    std::function<QString(const FileDialogRequest &)> m_fileDialog;
    std::function<void(const QString &)> m_openOffLine;
};

} // namespace zel
