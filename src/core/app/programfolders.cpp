#include "programfolders.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

QString ProgramPath(const QString &applicationDir)
{
    QString path = qEnvironmentVariable(kHomeEnvironmentVariable);
    if (path.isEmpty())
        path = applicationDir;
    path = QDir::cleanPath(QDir(path).absolutePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

FolderResult EnsureProgramFolders(const QString &sPath)
{
    FolderResult result;
    for (const QString &name : kProgramFolders) {
        const QString folder = QDir(sPath).filePath(name);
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
