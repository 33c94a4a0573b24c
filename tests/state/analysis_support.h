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
    void Mode_Change(MainMode mode) override { Call(QStringLiteral("Mode_Change %1").arg(int(mode))); }
    QString File_Dialog(const FileDialogRequest &request) override;
    bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size) override;

    // Records the store's notifications among the calls: "Notify <item>" for
    // the store items, "Param <parameter> <channel>" for parameters.
    void Observe(ParameterStore &store);
    // "Notify ..." was recorded.
    bool Notified(StoreItem item) const;

    // Called with every recorded call before it is recorded; may throw.
    std::function<void(const QString &)> onCall;

    bool detail = false;
    QString dialogAnswer; // what File_Dialog returns
    QList<FileDialogRequest> dialogs;
    QStringList messages; // "title|text"
    QStringList log;
    QStringList calls;
    bool delayVisible = false;
    int delayShows = 0;
    QString delayText;
    bool enabled = true;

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
