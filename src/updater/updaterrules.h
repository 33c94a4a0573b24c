#pragma once

// The small decisions of an update run: list entries, versions, where a file
// goes and whether that place is allowed, and the texts built from them.

#include <QString>
#include <QStringList>

#include <optional>

namespace zel::upd {

// The editor's and the updater's program files in the program folder.
inline const QString kEditorFileName = QStringLiteral("ZEL100");
inline const QString kUpdaterFileName = QStringLiteral("ZEL100_UPG");
inline const QString kUpdaterInstanceName = QStringLiteral("ZEL100_UPG");

// Splits a list entry "file name # target folder" at "#". True only for
// exactly two parts, which come back trimmed.
bool Get_FileName(const QString &sT, QString &sFile, QString &sPath);

// Whether the published version is newer than the installed one: a plain
// character-by-character comparison, as the server's version texts are
// fixed-width digits ("0012" < "0013").
bool IsNewerVersion(const QString &installed, const QString &published);

// A published version is used as a folder name and in the server path, so
// only letters, digits, "-", "_" and "." are accepted, not starting with ".".
bool IsSafeVersionText(const QString &version);

// Trimmed text to integer; 0 when empty or not a number.
int X_Str_To_Int(const QString &text);

// Splits text at every occurrence of the character.
QStringList X_Split(QChar c, const QString &text);

// Every occurrence of sOld replaced by sNew.
QString X_Replace_All(const QString &text, const QString &sOld, const QString &sNew);

// Bytes with thousands separators: 1234567 -> "1,234,567".
QString SizeText(qint64 bytes);

// The list key of entry k: four digits.
QString ListKey(int k);

// The server path as requested: spaces become "%20", nothing else changes.
QString EscapedServerPath(const QString &sHttpFile);

// What is shown for a file: the text after its last "/".
QString ShownName(const QString &sLocalFile);

// Whether the name is the updater's own program file (it is never replaced
// while running; it goes to Down for the editor to move into place).
bool IsUpdaterFile(const QString &fileName);

// path, cleaned, when it lies strictly inside folder (both absolute);
// nothing when it would leave it. Backslashes count as separators, as the
// lists are written with them.
std::optional<QString> PathInside(const QString &folder, const QString &relative);

// Where a listed file is copied to: program folder + "Down/" + target
// folder + file name, or program folder + "Down/" + file name for the
// updater itself. Nothing when that lies outside the program folder.
std::optional<QString> CopyTarget(const QString &programPath, const QString &fileName, const QString &targetFolder);

// Where a listed file is downloaded to: program folder + "Down/" + version +
// "/" + file name. Nothing when that leaves the version's work folder.
std::optional<QString> DownloadTarget(const QString &programPath, const QString &version, const QString &fileName);

} // namespace zel::upd

namespace zel::upd {

// Size of the file in bytes; -1 when it is missing.
qint64 X_File_Size(const QString &file);

// Deletes the folder with all its files and subfolders; errors are ignored.
void X_Delete_Folder(const QString &folder);

} // namespace zel::upd
