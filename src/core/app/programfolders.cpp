/*
 * Chooses the program folder and prepares it. InstalledDataPath recognises an install by the
 * default settings file in the data folder next to the program. ProgramPath picks, in order, the
 * environment variable, the user's data folder when installed, or the program's own folder.
 * PrepareProgramPath seeds a user folder with a copy of the default settings. EnsureProgramFolders
 * creates the work folders. PrepareProgramPath compares its sPath against the trailing-separator
 * form WithSeparator produces, so it expects a path as ProgramPath returns it.
 */
#include "programfolders.h"

#include "core/app/copyfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zel {

namespace {
const QString kSettingsFileName = QStringLiteral("Setup_ZEL100.INI");
const QString kUserFolderName = QStringLiteral("zel100");

QString WithSeparator(const QString &folder)
{
    // cleanPath removes "..", so "/usr/bin/../share/zel100" becomes "/usr/share/zel100/". The
    // trailing separator lets callers append a file name directly.
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
} // namespace

QString InstalledDataPath(const QString &applicationDir)
{
    const QString data = WithSeparator(QDir(applicationDir).filePath(QString::fromLatin1(kInstalledDataRelative)));
    return QFileInfo(data + kSettingsFileName).isFile() ? data : QString();
}

bool IsPackageManaged(const QString &applicationDir)
{
    const QString data = InstalledDataPath(applicationDir);
    return !data.isEmpty() && QFileInfo::exists(data + QString::fromLatin1(kPackagedMarker));
}

QString ProgramPath(const QString &applicationDir)
{
    QString path = qEnvironmentVariable(kHomeEnvironmentVariable);
    // Used only when the variable is unset or empty.
    if (path.isEmpty() && !InstalledDataPath(applicationDir).isEmpty()) {
        // An installed program's folder is not the user's to write in.
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + kUserFolderName;
    }
    if (path.isEmpty())
        path = applicationDir;
    return WithSeparator(path);
}

QString PrepareProgramPath(const QString &applicationDir, const QString &sPath)
{
    const QString data = InstalledDataPath(applicationDir);
    // A textual comparison: sPath must have the cleaned form with the trailing separator to match.
    if (data.isEmpty() || WithSeparator(applicationDir) == sPath)
        return {};
    if (!QDir().mkpath(sPath))
        return QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(sPath));
    const QString settings = sPath + kSettingsFileName;
    // Existing settings are never overwritten.
    if (QFileInfo::exists(settings))
        return {};
    // Written beside and renamed, so a half copy never becomes the settings.
    if (!X_CopyFile(data + kSettingsFileName, settings))
        return QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(settings));
    return {};
}

FolderResult EnsureProgramFolders(const QString &sPath)
{
    FolderResult result;
    for (const QString &name : kProgramFolders) {
        const QString folder = QDir(sPath).filePath(name);
        // A plain file with the same name is not a folder; mkdir then fails on it and reports an
        // error.
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder)) {
            result.error = QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(folder));
            break;
        }
        result.created.append(name);
    }
    return result;
}

} // namespace zel
