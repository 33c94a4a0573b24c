#pragma once

// A preset file opened on the window without the device: open (command
// line, a file dropped on the window, "OPEN from File" while OFF-LINE),
// edit (the store only: nothing is queued while OFF-LINE), save (Ctrl+S,
// Ctrl+Shift+S), the unsaved-changes question, the title, the question
// when ON-LINE is pressed with a file open, the comparison with the device
// and the last files opened.

#include "state/presetdocument.h"
#include "state/presetfile.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace zel {

class AnalysisUi;
class DialogService;
struct ParameterStore;

class DocumentController : public QObject
{
public:
    // window: the main window (its title, its drops).
    DocumentController(QWidget *window, ParameterStore &store, DialogService &dialogs, AnalysisUi &analysis);
    ~DocumentController() override;

    bool IsOpen() const { return m_document.IsOpen(); }
    bool Modified() const;
    const PresetDocument &Document() const { return m_document; }

    // Opens a file, after the unsaved-changes question; false when it was
    // refused (told in a message) or a question was answered no. ON-LINE
    // the file is sent to the device ("A5", then the read-back check)
    // after a question, as "OPEN from File" sends it.
    bool Open(const QString &fileName);
    // The open dialog, then Open.
    bool OpenWithDialog();
    // Ctrl+S and Ctrl+Shift+S; false when nothing was written.
    bool Save();
    bool SaveAs();

    enum class CloseAnswer { NothingToAsk, Go, Cancel };
    // Before the window closes: asks save / discard / cancel when the file
    // has unsaved changes.
    CloseAnswer CloseQuery();

    // The ON-LINE key was pressed while OFF-LINE: with a file open, asks
    // whether to send it to the device or to leave it and read the device.
    // False: stay OFF-LINE.
    bool BeforeOnLine();
    // The device's state has been loaded after ON-LINE: a file the user
    // chose to send is shown and sent now ("A5", then the read-back check).
    void DeviceLoaded();
    // ON-LINE with a file open: reads the device and lists, by name, the
    // fields where the file and the device differ (the read-back check).
    bool CompareWithDevice();

    // The last files opened or saved, newest first (kept in
    // Recent_ZEL100.INI in the program folder).
    QStringList RecentFiles() const;
    static constexpr int kRecentCount = 5;

    // Tests answer the file dialogs here (the chosen file, or empty).
    void SetFileDialogHook(std::function<QString(const FileDialogRequest &)> hook) { m_fileDialog = std::move(hook); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Save / discard / cancel when there are unsaved changes; true: go on.
    bool AskUnsaved();
    bool SaveTo(const QString &fileName);
    void CloseDocument();
    void UpdateTitle();
    void Remember(const QString &fileName);
    QString FileDialog(const FileDialogRequest &request);
    void Message(const QString &text);
    bool Online() const;

    QWidget *m_window;
    ParameterStore &m_store;
    DialogService &m_dialogs;
    AnalysisUi &m_analysis;
    PresetDocument m_document;
    QString m_baseTitle;
    int m_observer = 0;
    bool m_sendPending = false;
    stDSP3716 m_sendImage {};
    QByteArray m_sendLine;
    QString m_lastTitle;
    std::function<QString(const FileDialogRequest &)> m_fileDialog;
};

} // namespace zel
