/*
 * Implements the small rules of an update run: splitting list entries, comparing and checking
 * version texts, formatting sizes and list keys, and turning a listed file name into a path kept
 * inside the program folder. CopyTarget and DownloadTarget first reject names whose last part is
 * empty, "." or "..", then build a relative path and pass it to PathInside. PathInside cleans that
 * path and refuses anything that does not end up strictly below the folder. The file helpers at
 * the end report a missing file as -1 and ignore an empty folder name.
 */
#include "updaterrules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zel::upd {

namespace {
// The last part of a name must name a file: not empty, "." or "..", which
// would make the target a folder.
bool NamesAFile(const QString &fileName)
{
    // Backslashes become slashes first, so "a\.." yields ".." as its last part just as "a/.."
    // does; section with -1 takes the text after the last slash, which is empty for "dir/".
    const QString last = QString(fileName).replace(u'\\', u'/').section(u'/', -1);
    return !last.isEmpty() && last != QStringLiteral(".") && last != QStringLiteral("..");
}
} // namespace

bool Get_FileName(const QString &sT, QString &sFile, QString &sPath)
{
    // KeepEmptyParts means "a##b" gives three parts and is rejected, and an entry with no "#"
    // gives a single part.
    const QStringList parts = X_Split(u'#', sT);
    if (parts.size() != 2)
        return false;
    sFile = parts.at(0).trimmed();
    sPath = parts.at(1).trimmed();
    return true;
}

bool IsNewerVersion(const QString &installed, const QString &published)
{
    // Ordinal comparison: "0012" against "0013" is less, so the published one is newer; equal
    // texts give false.
    return QString::compare(installed, published, Qt::CaseSensitive) < 0;
}

bool IsSafeVersionText(const QString &version)
{
    // The first character may not be ".", which rules out "." and ".."; the quantifier caps the
    // text at 32 characters.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,31}$"));
    return pattern.match(version).hasMatch();
}

int X_Str_To_Int(const QString &text)
{
    bool ok = false;
    // toInt fails on empty text, on non-numeric text and on a value outside int, and 0 is returned
    // in each case.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QStringList X_Split(QChar c, const QString &text)
{
    return text.split(c, Qt::KeepEmptyParts);
}

QString X_Replace_All(const QString &text, const QString &sOld, const QString &sNew)
{
    QString result = text;
    return sOld.isEmpty() ? result : result.replace(sOld, sNew);
}

QString SizeText(qint64 bytes)
{
    const bool negative = bytes < 0;
    // Example 1234567: the digits are 7 characters long, so commas go in at 4 and then at 1,
    // giving "1,234,567"; inserting from the right keeps the earlier positions valid.
    QString digits = QString::number(negative ? -bytes : bytes);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? u'-' + digits : digits;
}

QString ListKey(int k)
{
    // Field width 4, base 10, padded with '0': 7 becomes "0007"; a value with five or more digits
    // comes back unpadded.
    return QStringLiteral("%1").arg(k, 4, 10, QChar(u'0'));
}

QString EscapedServerPath(const QString &sHttpFile)
{
    return X_Replace_All(sHttpFile, QStringLiteral(" "), QStringLiteral("%20"));
}

QString ShownName(const QString &sLocalFile)
{
    // With no "/", lastIndexOf returns -1 and mid(0) keeps the whole name.
    return sLocalFile.mid(sLocalFile.lastIndexOf(u'/') + 1);
}

bool IsUpdaterFile(const QString &fileName)
{
    const QString upper = fileName.toUpper();
    // Case is ignored by upper-casing both sides, and the name with an ".EXE" ending matches as
    // well.
    return upper == QStringLiteral("ZEL100_UPG.EXE") || upper == kUpdaterFileName.toUpper();
}

std::optional<QString> PathInside(const QString &folder, const QString &relative)
{
    const QString base = QDir::cleanPath(folder);
    // Example: folder "/opt/z" with "Down/../../etc" cleans to "/etc" and fails the prefix test;
    // the size test rejects a relative part that cleans away to the folder itself.
    const QString path = QDir::cleanPath(base + u'/' + QString(relative).replace(u'\\', u'/'));
    if (!path.startsWith(base + u'/') || path.size() <= base.size() + 1)
        return std::nullopt;
    return path;
}

std::optional<QString> CopyTarget(const QString &programPath, const QString &fileName, const QString &targetFolder)
{
    if (!NamesAFile(fileName))
        return std::nullopt;
    // The updater's own file goes straight into Down and its target folder is ignored; every other
    // file goes under Down/<target folder>/.
    const QString relative = IsUpdaterFile(fileName) ? QStringLiteral("Down/") + fileName
                                                     : QStringLiteral("Down/") + targetFolder + u'/' + fileName;
    return PathInside(programPath, relative);
}

std::optional<QString> DownloadTarget(const QString &programPath, const QString &version, const QString &fileName)
{
    if (!IsSafeVersionText(version) || !NamesAFile(fileName))
        return std::nullopt;
    // The version has already been checked, so only fileName could climb out, and PathInside
    // bounds it to the version's folder rather than the whole program folder.
    return PathInside(programPath + QStringLiteral("/Down/") + version, fileName);
}

} // namespace zel::upd

namespace zel::upd {

qint64 X_File_Size(const QString &file)
{
    const QFileInfo info(file);
    // A folder with that name also counts as missing.
    return info.exists() && info.isFile() ? info.size() : -1;
}

void X_Delete_Folder(const QString &folder)
{
    // An empty name is skipped, because a QDir built from an empty path refers to the current
    // directory.
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

} // namespace zel::upd
