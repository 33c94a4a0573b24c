/*
 * Ties one preset file to the main window: opening it (dialog, drop, direct call), saving it, the
 * unsaved-changes question, the window title and a recent-files list kept in its own INI. Open
 * loads into a local PresetDocument first. It then either sends the file to the device (upload
 * frame, B5_Analyze, "A5", read-back) or analyses it into the store without touching the status
 * switches, and baselines the document so Modified compares against what was loaded. BeforeOnLine
 * and DeviceLoaded work as a pair: the first snapshots the edited image and line and sets
 * m_sendPending, and the second sends that snapshot once the device's state has loaded. The
 * command-queue gate is set by Open and cleared by CloseDocument and the destructor.
 */
#include "documentcontroller.h"

#include "core/frame.h"
#include "core/ini.h"
#include "state/analysis.h"
#include "state/readback.h"
#include "state/store.h"
#include "ui/dialogs/dialoglook.h"
#include "ui/dialogs/dialogservice.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <array>

namespace zel {

namespace {

const QString kRecentSection = QStringLiteral("RECENT");

// Kept apart from Setup_ZEL100.INI, which an update may replace.
QString RecentIni(const QString &sPath)
{
    // sPath is joined without a separator, so it must already end in one for the file to land
    // inside that folder.
    return sPath + QStringLiteral("Recent_ZEL100.INI");
}

QString RecentKey(int i)
{
    // Index 0 gives "FILE1" and index 4 gives "FILE5", one key per slot of kRecentCount.
    return QStringLiteral("FILE%1").arg(i + 1);
}

QString ShortName(const QString &fileName)
{
    // Only the name part, without folders, appears in titles, messages and memo lines.
    return QFileInfo(fileName).fileName();
}

// The first local preset file among dragged items.
QString DroppedPreset(const QMimeData *mime)
{
    // A drag without MIME data yields an empty name, so the drag is not accepted.
    if (mime == nullptr)
        return {};
    for (const QUrl &url : mime->urls()) {
        const QString file = url.toLocalFile();
        // URLs that are not local files give an empty path and are skipped. The suffix test
        // ignores case, and the first matching file wins.
        if (!file.isEmpty()
            && QFileInfo(file).suffix().compare(QString::fromUtf16(kPresetFileExt), Qt::CaseInsensitive) == 0)
            return file;
    }
    return {};
}

} // namespace

// The window's title at construction becomes the base; every later title is built on it.
DocumentController::DocumentController(QWidget *window, ParameterStore &store, DialogService &dialogs,
                                       AnalysisUi &analysis)
    : QObject(window)
    , m_window(window)
    , m_store(store)
    , m_dialogs(dialogs)
    , m_analysis(analysis)
    , m_baseTitle(window->windowTitle())
{
    m_observer = m_store.Observers.Add([this](int, int, const void *) {
        // The analysis tells every item; the title is set once it is done.
        if (!m_store.StateLoading)
            UpdateTitle();
    });
    // Drops are enabled on the window, and the filter routes its drag and drop events to
    // eventFilter below.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

DocumentController::~DocumentController()
{
    // Both the observer added in the constructor and the gate set by Open are removed, so the
    // store holds nothing that refers back to this object.
    m_store.Observers.Remove(m_observer);
    m_store.P_tCmd_Queue.SetGate({});
}

bool DocumentController::Online() const
{
    // The link's open flag is atomic and is read fresh on each call, because ON-LINE can change
    // between a question and the step after it.
    return m_store.Link.P_bUSB_OpenYn.load();
}

bool DocumentController::Modified() const
{
    // The document judges against the store's current values. Open calls Baseline after its
    // analysis, so a freshly opened file reads as unmodified.
    return m_document.Modified(m_store);
}

void DocumentController::Message(const QString &text)
{
    m_dialogs.X_Msg(text, QStringLiteral("Message"), 1, DialogRed, 0);
}

QString DocumentController::FileDialog(const FileDialogRequest &request)
{
    // When a hook is set, it replaces the dialog entirely; its empty answer means nothing was
    // chosen.
    if (m_fileDialog)
        return m_fileDialog(request);
    // The filter is "description|pattern", and Qt receives it as "description (pattern)". value()
    // turns a missing half into an empty string instead of failing.
    const QStringList parts = request.filter.split(u'|');
    QFileDialog dialog(m_window, request.title, request.initialDir,
                       parts.value(0) + QStringLiteral(" (") + parts.value(1) + u')');
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExt);
    dialog.setHistory(RecentFiles());
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancel or an empty selection returns an empty string, which every caller treats as nothing
    // chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool DocumentController::OpenWithDialog()
{
    FileDialogRequest request;
    request.title = QString::fromUtf16(kPresetOpenTitle);
    request.filter = QString::fromUtf16(kPresetFileFilter);
    request.defaultExt = QString::fromUtf16(kPresetFileExt);
    const QStringList recent = RecentFiles();
    // The dialog starts in the folder of the newest recent file, or in the preset folder under the
    // program path when there is none.
    request.initialDir = recent.isEmpty() ? m_store.P_sPath + QString::fromUtf16(kPresetFolder)
                                          : QFileInfo(recent.constFirst()).absolutePath();
    const QString fileName = FileDialog(request);
    // Open runs only when a name came back.
    return !fileName.isEmpty() && Open(fileName);
}

bool DocumentController::Open(const QString &fileName)
{
    // AskUnsaved returns true at once for an unmodified file, so the question appears only when
    // there is something to lose.
    if (IsOpen() && !AskUnsaved())
        return false;
    // ON-LINE a file opened goes to the device: a drop or a double-click
    // must not overwrite it unasked.
    if (Online()
        && !m_dialogs.X_Msg(
            QStringLiteral("Do you want to send the preset file \"%1\" to the device?").arg(ShortName(fileName)),
            QStringLiteral("Notification"), 2, DialogBlue, 0))
        return false;
    // The file is loaded into a local document, so a failed load leaves the open document, the
    // store and the title untouched.
    PresetDocument document;
    const QString error = document.Load(fileName);
    if (!error.isEmpty()) {
        m_analysis.Memo_Add(QStringLiteral("PC FILE OPEN ERR : ") + error.simplified());
        Message(error);
        return false;
    }
    // The preset plates leave the PC view.
    m_store.Observers.Notify(StoreItem::Presets);
    // Replacing the document drops the earlier file. Clearing the flag cancels any send that
    // BeforeOnLine left waiting.
    m_document = std::move(document);
    m_sendPending = false;
    // OFF-LINE the edits stay in the store; ON-LINE they reach the device
    // as every edit does.
    m_store.P_tCmd_Queue.SetGate([link = &m_store.Link] { return link->P_bUSB_OpenYn.load(); });
    m_analysis.Memo_Add(QStringLiteral("PC FILE OPEN : ") + fileName);
    const QByteArray line = m_document.EditedLine(m_store);
    if (Online()) {
        // ON-LINE a file goes to the device, as "OPEN from File" sends it.
        m_analysis.Delay_Message_Display(QStringLiteral("Sending the data..."), true);
        // The upload frame is set in both branches, so the frame always matches the file just
        // opened.
        m_store.Link.SetUploadFrame(BuildUploadFrame(line).frame);
        // The analysis writes the file's image into the store. "A5" is queued next, and the
        // read-back then checks the device against the same image.
        B5_Analyze(m_store, m_analysis, m_document.Image(), false);
        m_store.P_tCmd_Queue.Cmd_Push(QStringLiteral("A5"), QString());
        RequestReadback(m_store, m_document.Image(), QStringLiteral("A5 ") + ShortName(fileName));
    } else {
        // The setup sheet and the next ON-LINE take the file's bytes from here.
        m_store.Link.SetUploadFrame(BuildUploadFrame(line).frame);
        // The mutes and the music source are the device's status, not the
        // file's: without a device the analysis would light every mute
        // (and lock the master knobs), so they stay as they were.
        const std::array<bool, 4> status {m_store.MusicSourceBgm, m_store.MuteEffect, m_store.MuteMic,
                                          m_store.MuteMusic};
        // This analysis also overwrites the four status flags. They are written back from the copy
        // taken just above, and the notify makes their views redraw the restored values.
        B5_Analyze(m_store, m_analysis, m_document.Image(), false);
        m_store.MusicSourceBgm = status[0];
        m_store.MuteEffect = status[1];
        m_store.MuteMic = status[2];
        m_store.MuteMusic = status[3];
        m_store.Observers.Notify(StoreItem::StatusSwitches);
    }
    // The baseline is taken after the analysis, so the values the analysis wrote do not count as
    // edits.
    m_document.Baseline(m_store);
    Remember(fileName);
    UpdateTitle();
    return true;
}

bool DocumentController::Save()
{
    return IsOpen() && SaveTo(m_document.FileName());
}

bool DocumentController::SaveAs()
{
    if (!IsOpen())
        return false;
    FileDialogRequest request;
    request.save = true;
    request.title = QString::fromUtf16(kPresetSaveTitle);
    request.filter = QString::fromUtf16(kPresetFileFilter);
    request.defaultExt = QString::fromUtf16(kPresetFileExt);
    request.initialDir = QFileInfo(m_document.FileName()).absolutePath();
    // completeBaseName drops only the last suffix: "song.v2.zel" is offered as "song.v2", and the
    // dialog's default suffix adds the extension back.
    request.fileName = QFileInfo(m_document.FileName()).completeBaseName();
    const QString fileName = FileDialog(request);
    return !fileName.isEmpty() && SaveTo(fileName);
}

bool DocumentController::SaveTo(const QString &fileName)
{
    // An empty error string means the write succeeded.
    const QString error = m_document.Save(m_store, fileName);
    if (!error.isEmpty()) {
        m_analysis.Memo_Add(QStringLiteral("PC FILE SAVE ERR : ") + error.simplified());
        Message(error);
        return false;
    }
    m_analysis.Memo_Add(QStringLiteral("PC FILE SAVE : ") + fileName);
    // A file that was saved also becomes the newest recent file.
    Remember(fileName);
    UpdateTitle();
    return true;
}

bool DocumentController::AskUnsaved()
{
    if (!Modified())
        return true;
    const int choice = m_dialogs.X_Choice_Msg(
        QStringLiteral("The preset file \"%1\" has changes that are not saved.\r\n\r\nSave them?")
            .arg(ShortName(m_document.FileName())),
        QStringLiteral("Notification"), {QStringLiteral("SAVE"), QStringLiteral("DISCARD"), QStringLiteral("CANCEL")},
        DialogBlue);
    // SAVE lets the caller go on only when the save really wrote the file.
    if (choice == 0)
        return Save();
    // DISCARD (1) goes on. CANCEL (2), or any other answer such as a closed dialog, stops the
    // caller.
    return choice == 1;
}

DocumentController::CloseAnswer DocumentController::CloseQuery()
{
    // NothingToAsk leaves CloseQuestion to ask its own question. Go means the user already saved
    // or discarded, so that question is skipped.
    if (!Modified())
        return CloseAnswer::NothingToAsk;
    return AskUnsaved() ? CloseAnswer::Go : CloseAnswer::Cancel;
}

void DocumentController::CloseDocument()
{
    m_document.Close();
    m_sendPending = false;
    m_store.P_tCmd_Queue.SetGate({});
    UpdateTitle();
}

bool DocumentController::BeforeOnLine()
{
    // The flag is cleared first, so a send from an earlier BeforeOnLine does not survive a CANCEL
    // here.
    m_sendPending = false;
    if (!IsOpen())
        return true;
    const int choice = m_dialogs.X_Choice_Msg(
        QStringLiteral("The preset file \"%1\" is open.\r\n\r\nSEND it to the device, or leave it and READ the "
                       "device?")
            .arg(ShortName(m_document.FileName())),
        QStringLiteral("ON-LINE"), {QStringLiteral("SEND"), QStringLiteral("READ"), QStringLiteral("CANCEL")},
        DialogBlue);
    if (choice == 0) {
        // What the editor holds now: the device's state load comes first
        // and overwrites the store.
        m_sendImage = m_document.EditedImage(m_store);
        // The line and the image are captured together, so DeviceLoaded sends exactly what was
        // being edited when SEND was chosen.
        m_sendLine = m_document.EditedLine(m_store);
        m_sendPending = true;
        return true;
    }
    // READ with unsaved changes still passes through save, discard or cancel. CANCEL at either
    // question keeps the program OFF-LINE.
    if (choice != 1 || !AskUnsaved())
        return false;
    m_analysis.Memo_Add(QStringLiteral("PC FILE CLOSE : ") + m_document.FileName());
    // After READ the file is closed, so the store shows only the device's state.
    CloseDocument();
    return true;
}

void DocumentController::DeviceLoaded()
{
    // This runs at most once per SEND. The flag is cleared before the checks, so a send that is
    // skipped never carries over to a later load.
    if (!m_sendPending)
        return;
    m_sendPending = false;
    // When the file was closed or the link dropped in the meantime, nothing is sent.
    if (!IsOpen() || !Online())
        return;
    m_analysis.Delay_Message_Display(QStringLiteral("Sending the data..."), true);
    // This is the same sequence as the ON-LINE branch of Open, but it uses the snapshot taken
    // before the device's load overwrote the store.
    m_store.Link.SetUploadFrame(BuildUploadFrame(m_sendLine).frame);
    B5_Analyze(m_store, m_analysis, m_sendImage, false);
    m_store.P_tCmd_Queue.Cmd_Push(QStringLiteral("A5"), QString());
    RequestReadback(m_store, m_sendImage, QStringLiteral("A5 ") + ShortName(m_document.FileName()));
    // UpdateTitle skipped its work while the send was pending, so the title is refreshed now.
    UpdateTitle();
}

bool DocumentController::CompareWithDevice()
{
    if (!IsOpen() || !Online()) {
        Message(QStringLiteral("Open a preset file and go ON-LINE to compare it with the device."));
        return false;
    }
    // The open file's image is the reference for the read-back, and the memo label marks the run
    // as a comparison.
    RequestReadback(m_store, m_document.Image(), QStringLiteral("COMPARE ") + ShortName(m_document.FileName()));
    return true;
}

void DocumentController::UpdateTitle()
{
    // Between ON-LINE and the file's upload the store holds the device's
    // state; the mark would only flicker.
    if (m_sendPending && Online())
        return;
    // With "song.zel" open and modified, the title reads "song.zel *  -  " followed by the base
    // title.
    QString title = m_baseTitle;
    if (IsOpen())
        title = ShortName(m_document.FileName()) + (Modified() ? QStringLiteral(" *") : QString())
            + QStringLiteral("  -  ") + m_baseTitle;
    // Every store notification calls this, so the title is only set when its text actually
    // changes.
    if (title != m_window->windowTitle())
        m_window->setWindowTitle(title);
}

QStringList DocumentController::RecentFiles() const
{
    QStringList files;
    const QString ini = RecentIni(m_store.P_sPath);
    // Empty slots are skipped, so the list can be shorter than kRecentCount with its gaps closed
    // up.
    for (int i = 0; i < kRecentCount; ++i) {
        const QString file = X_Ini_Read(ini, kRecentSection, RecentKey(i));
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

void DocumentController::Remember(const QString &fileName)
{
    // Without a program path there is no folder for the INI, so nothing is stored.
    if (m_store.P_sPath.isEmpty())
        return;
    // The path is made absolute, so the same file reached through different relative paths takes
    // only one slot.
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    // The INI reader ends a value at ";": such a name is not kept.
    if (absolute.contains(u';'))
        return;
    QStringList files = RecentFiles();
    // An existing entry moves to the front: with [B, A, C], remembering A gives [A, B, C]. All
    // kRecentCount slots are rewritten, so value() clears unused ones and drops any sixth name.
    files.removeAll(absolute);
    files.prepend(absolute);
    const QString ini = RecentIni(m_store.P_sPath);
    for (int i = 0; i < kRecentCount; ++i)
        X_Ini_Write(ini, kRecentSection, RecentKey(i), files.value(i));
}

bool DocumentController::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and move are accepted only when a preset is among the items; anything else falls
    // through, and the window refuses the drag.
    if (watched == m_window && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto *drag = static_cast<QDropEvent *>(event);
        if (!DroppedPreset(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (watched == m_window && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = DroppedPreset(drop->mimeData());
        if (!file.isEmpty()) {
            // The drop is accepted at once, but Open is deferred to a zero-delay timer so its
            // dialogs do not run inside the drop.
            drop->acceptProposedAction();
            // The questions and the analysis run after the drop has ended.
            QTimer::singleShot(0, this, [this, file] { Open(file); });
            return true;
        }
    }
    // Every other event, and any drop without a preset, goes on to the base filter.
    return QObject::eventFilter(watched, event);
}

} // namespace zel
