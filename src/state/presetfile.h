#pragma once

// Device states kept as files on the PC ("zpr"): one line of 1426
// hexadecimal digits (the state image as the device sends it) and CR LF.
// Saving asks the device for its state ("B5"), which the port thread writes
// to the chosen file; opening shows the file's state on the panel and, when
// ON-LINE, uploads the line with "A5".

#include "state/analysis.h"

#include <QByteArray>
#include <QString>

namespace zel {

inline constexpr char16_t kPresetFileFilter[] = u"*.zpr|*.zpr";
inline constexpr char16_t kPresetFileExt[] = u"zpr";
inline constexpr char16_t kPresetSaveTitle[] = u"ZEL-100 - FILE SAVE";
inline constexpr char16_t kPresetOpenTitle[] = u"ZEL-100 - FILE OPEN";
inline constexpr char16_t kPresetFolder[] = u"Data";
// Presets 1 to 24 are the device's own and cannot be stored.
inline constexpr int kLastSystemPreset = 24;

struct PresetFileLine
{
    QByteArray line; // the first line, without its line end
    QString error; // empty when the line can be used
    bool ok() const { return error.isEmpty(); }
};

// Checks a first line: at least 1426 characters, the first 1426 of them
// hexadecimal digits, and short enough for one upload frame. The error
// names the file and the 1-based character position.
PresetFileLine CheckPresetLine(const QString &fileName, QByteArray line);

// The first line of a file's beginning (it ends at CR, LF or the end of
// the text), checked.
PresetFileLine PresetLineOf(const QString &fileName, QByteArrayView head);

// Reads the first line of the file as 8-bit text (it ends at CR, LF or the
// end of the file) and checks it.
PresetFileLine ReadPresetFile(const QString &fileName);

struct FileDialogRequest
{
    bool save = false;
    QString title;
    QString filter; // "*.zpr|*.zpr": description and pattern
    QString defaultExt; // added when the chosen name has none
    QString initialDir;
    QString fileName; // offered name (save)
};

// What the preset file operations ask of the window, besides the analysis.
class PresetFileUi : public AnalysisUi
{
public:
    // The chosen file, or an empty text when the dialog was cancelled.
    virtual QString File_Dialog(const FileDialogRequest &request) = 0;
    virtual bool X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size)
        = 0;
};

class PresetFiles
{
public:
    PresetFiles(ParameterStore &store, PresetFileUi &ui);

    // "SAVE to File": asks the device for its state into the chosen file.
    void BT_PRS_PC_SAVEClick();
    // "OPEN from File".
    void BT_PRS_PC_OPENClick();
    // Its open dialog: the chosen file, or empty when cancelled.
    QString Open_Dialog();
    // The part of opening after the dialog; false when the file was refused.
    bool Open_File(const QString &fileName);

    const QString &SaveInitialDir() const { return m_saveDir; }
    const QString &OpenInitialDir() const { return m_openDir; }

private:
    void Message(const QString &text);

    ParameterStore &m_store;
    PresetFileUi &m_ui;
    QString m_saveDir;
    QString m_openDir;
};

} // namespace zel
