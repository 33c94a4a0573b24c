#pragma once

// Shared by the state analysis tests: a window side that records what it is
// told, and the table of every image field the analysis maps, with a way to
// write a chosen row's code into an image and to read back what the store
// holds for it.

#include "controls/scales.h"
#include "state/presetfile.h"
#include "state/store.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zel::test {

class RecordingAnalysisUi : public PresetFileUi
{
public:
    void Memo_Add(const QString &sT) override { log.append(sT); }
    bool Log_Detail_On() const override { return detail; }
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Form_Enabled_Process(bool bEnabled) override;
    void X_Sleep(quint32 iMs) override { Call(QStringLiteral("Sleep %1").arg(iMs)); }
    void Process_Messages() override { Call(QStringLiteral("Process")); }
    void Knob_Show(const QString &sKnob, int iValue, int iPictureValue) override;
    void Mic_Music_Fader_Move(int iA, int iPos, const QString &sMode, const QString &sSub, int iMic,
                              bool bMove) override;
    void Effect_Type_List_Select(const QString &sList, int iItem) override;
    void Effect_Type_Select(bool bCmd) override { Call(QStringLiteral("EffectTypeSelect %1").arg(bCmd)); }
    void Button_Switch(const QString &sButton, bool bOn) override;
    void Label_Text(const QString &sLabel, const QString &sText) override { labels[sLabel] = sText; }
    void Volume_Limit_Display() override { Call(QStringLiteral("Volume_Limit_Display")); }
    void Graph_Draw_OUT_Process(int iMode, int iA, const QString &sFlag) override;
    void Mode_Change(const QString &sMode) override { Call(QStringLiteral("Mode_Change ") + sMode); }
    int LED_Preset_Tag() const override { return ledPresetTag; }
    void System_Preset_Button_Image_Change(bool bPcView) override;
    QString File_Dialog(const FileDialogRequest &request) override;
    bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size) override;

    // Called with every recorded call before it is recorded; may throw.
    std::function<void(const QString &)> onCall;

    bool detail = false;
    int ledPresetTag = 1;
    QString dialogAnswer; // what File_Dialog returns
    QList<FileDialogRequest> dialogs;
    QStringList messages; // "title|text"
    QStringList log;
    QStringList calls;
    QMap<QString, bool> buttons;
    QMap<QString, QString> labels;
    QMap<QString, int> knobs; // value
    QMap<QString, int> lists; // selected item
    bool delayVisible = false;
    int delayShows = 0;
    QString delayText;
    bool enabled = true;

private:
    void Call(const QString &call);
};

// One stored item the analysis fills from one image field.
struct FieldCase
{
    std::string name;
    // Writes the code of `row` (or, without a scale, the byte `row`) into the
    // image; row -1 writes a code that is in no table.
    std::function<void(stDSP3716 &, int row)> put;
    std::function<int(const ParameterStore &)> get;
    const Scale *scale = nullptr;
    int def = 0; // row stored when the code is missing
    std::function<int(int row)> stored; // the stored value for a row; identity when empty
    // Without a scale: the bytes to try and what each stores.
    std::vector<std::pair<int, int>> raw;
    bool twoByte = false;

    int Stored(int row) const { return stored ? stored(row) : row; }
};

// Every mapped field: front controls, microphones 1 to 3 and music with all
// their EQ bands, reverb, echo with taps, all five outputs with filters and
// limiters.
const std::vector<FieldCase> &AllFieldCases();

// A row of the case's scale picked from `seed`, never the default and
// always the first row with its code (so a lookup finds exactly it).
int PickRow(const FieldCase &c, int seed);

// An image with every field of AllFieldCases() set from PickRow(c, index),
// or for raw cases the (index mod n)-th byte, plus the system modes given.
stDSP3716 DistinctImage(quint8 micEachOrAll = 1);

// What the store must hold for DistinctImage(), case by case: "" when it
// does, otherwise a line per field that does not.
std::string CompareToDistinct(const ParameterStore &store);

} // namespace zel::test
