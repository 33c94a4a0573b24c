/*
 * Reads and checks the first line of a preset file, and drives the two file buttons. Opening reads
 * at most one frame's worth of bytes (ReadPresetFile), cuts off the first line (PresetLineOf) and
 * checks it (CheckPresetLine). Only a line that passes is turned into an upload frame and decoded
 * onto the panel, and, when the USB link is open, sent with "A5" and read back. Saving only asks:
 * it hands the chosen file name to the link state and queues "B5", so the file is written later,
 * when the device answers.
 */
#include "state/presetfile.h"

#include "core/frame.h"
#include "state/readback.h"
#include "state/store.h"

#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// The frame's four length digits count the line, "A5" and the tail.
constexpr qsizetype kFrameOverhead = 5;
// Four hexadecimal length digits reach 0xFFFF at most, so a line may have 65535 - 5 = 65530
// characters.
constexpr qsizetype kMaxLine = 0xFFFF - kFrameOverhead;

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

QString Refused(const QString &fileName, const QString &why)
{
    return QStringLiteral("The file \"%1\" can not be opened:\n%2").arg(QFileInfo(fileName).fileName(), why);
}

} // namespace

PresetFileLine CheckPresetLine(const QString &fileName, QByteArray line)
{
    PresetFileLine result;
    // Only the first kImageHexSize characters must be digits; anything after them is not checked
    // here. A short line is scanned to its end before its length is looked at, so "12G4" is
    // refused for character 3, not for being short.
    const qsizetype digits = std::min<qsizetype>(line.size(), kImageHexSize);
    for (qsizetype i = 0; i < digits; ++i) {
        if (!IsHexDigit(line.at(i))) {
            result.error = Refused(
                fileName, QStringLiteral("character %1 of the first line is not a hexadecimal digit.").arg(i + 1));
            return result;
        }
    }
    if (line.size() < kImageHexSize) {
        result.error = Refused(fileName,
                               QStringLiteral("the first line has %1 hexadecimal digits; a state needs %2.")
                                   .arg(line.size())
                                   .arg(kImageHexSize));
        return result;
    }
    if (line.size() > kMaxLine) {
        // Only so much of a line is read: its real length is not known.
        result.error = Refused(fileName, QStringLiteral("the first line is longer than %1 characters.").arg(kMaxLine));
        return result;
    }
    result.line = std::move(line);
    return result;
}

PresetFileLine ReadPresetFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        PresetFileLine result;
        result.error = Refused(fileName, file.errorString());
        return result;
    }
    // Only the first line matters; one byte more than the longest usable
    // line is enough to tell it is too long.
    return PresetLineOf(fileName, file.read(kMaxLine + 1));
}

PresetFileLine PresetLineOf(const QString &fileName, QByteArrayView head)
{
    qsizetype end = 0;
    while (end < head.size() && head[end] != '\r' && head[end] != '\n')
        ++end;
    // An empty file, or one starting with a line end, gives an empty line, which is refused as
    // having 0 hexadecimal digits.
    return CheckPresetLine(fileName, head.first(end).toByteArray());
}

PresetFiles::PresetFiles(ParameterStore &store, PresetFileUi &ui)
    : m_store(store)
    , m_ui(ui)
{ }

void PresetFiles::Message(const QString &text)
{
    m_ui.X_Msg(text, QStringLiteral("Message"), 1, 2, 0);
}

void PresetFiles::BT_PRS_PC_SAVEClick()
{
    LinkState &link = m_store.Link;
    if (!link.P_bUSB_OpenYn.load()) {
        Message(QStringLiteral("The USB device is not connected."));
        return;
    }
    // The folder is built from the store's path only while it is still empty, that is on the first
    // save.
    if (m_saveDir.isEmpty())
        m_saveDir = m_store.P_sPath + QString::fromUtf16(kPresetFolder);
    const int preset = link.P_iPreset_Sel_No.load();
    // Every number at or below 24, including 0, is refused here.
    if (preset <= kLastSystemPreset) {
        Message(QStringLiteral("System preset can not be stored."));
        return;
    }
    FileDialogRequest request;
    request.save = true;
    request.title = QString::fromUtf16(kPresetSaveTitle);
    request.filter = QString::fromUtf16(kPresetFileFilter);
    request.defaultExt = QString::fromUtf16(kPresetFileExt);
    request.initialDir = m_saveDir;
    // Above kPresetCount there is no name to offer, and the dialog starts with an empty name.
    if (preset <= kPresetCount)
        request.fileName = link.Status().Preset_Names[std::size_t(preset)].trimmed();
    const QString fileName = m_ui.File_Dialog(request);
    if (fileName.isEmpty())
        return;

    // This method does not enable the form again; the request is finished by the port thread's
    // answer to "B5", which writes the file named here.
    m_ui.Form_Enabled_Process(false);
    link.SetPresetPcFileName(fileName);
    link.P_bLast_Status_Get = true;
    m_ui.Delay_Message_Display(QStringLiteral("Save Preset\r\n\r\n") + QFileInfo(fileName).fileName(), true);
    m_ui.Memo_Add(QString());
    m_ui.Memo_Add(QStringLiteral("LAST STATUS GET"));
    m_ui.Memo_Add(QString());
    m_store.P_tCmd_Queue.Cmd_Push(QStringLiteral("B5"), QString(), kImageToPcFile);
}

void PresetFiles::BT_PRS_PC_OPENClick()
{
    const QString fileName = Open_Dialog();
    if (!fileName.isEmpty())
        Open_File(fileName);
}

QString PresetFiles::Open_Dialog()
{
    if (m_openDir.isEmpty())
        m_openDir = m_store.P_sPath + QString::fromUtf16(kPresetFolder);
    FileDialogRequest request;
    request.title = QString::fromUtf16(kPresetOpenTitle);
    request.filter = QString::fromUtf16(kPresetFileFilter);
    request.defaultExt = QString::fromUtf16(kPresetFileExt);
    request.initialDir = m_openDir;
    return m_ui.File_Dialog(request);
}

bool PresetFiles::Open_File(const QString &fileName)
{
    // The preset plates leave the PC view.
    m_store.Observers.Notify(StoreItem::Presets);
    // Checked before anything is shown or sent: a damaged file changes
    // nothing on the panel or the device.
    const PresetFileLine file = ReadPresetFile(fileName);
    if (!file.ok()) {
        // simplified() folds the multi-line text from Refused into one log line.
        m_ui.Memo_Add(QStringLiteral("PC FILE OPEN ERR : ") + file.error.simplified());
        Message(file.error);
        return false;
    }
    m_ui.Delay_Message_Display(QStringLiteral("Sending the data..."), true);
    // The frame is built and handed to the link state whether or not the USB link is open; it goes
    // out only when "A5" is queued below.
    const FrameResult upload = BuildUploadFrame(file.line);
    m_store.Link.SetUploadFrame(upload.frame);

    const ImageDecodeResult decoded = ImageFromHex(file.line);
    // OFF-LINE only this analysis runs, and nothing is queued.
    B5_Analyze(m_store, m_ui, decoded.image, false);
    if (m_store.Link.P_bUSB_OpenYn.load()) {
        m_store.P_tCmd_Queue.Cmd_Push(QStringLiteral("A5"), QString());
        // Whether the device took every field as sent.
        RequestReadback(m_store, decoded.image, QStringLiteral("A5 ") + QFileInfo(fileName).fileName());
    }
    return true;
}

} // namespace zel
