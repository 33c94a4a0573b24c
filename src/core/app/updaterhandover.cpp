/*
 * Puts each updater that arrived in the Down subfolder in place, one name at a time, and reports
 * the names that made it.
 */
#include "updaterhandover.h"

#include "copyfile.h"

#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {
constexpr QFileDevice::Permissions kRunnable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
} // namespace

QStringList InstallDownloadedUpdater(const QString &sPath)
{
    QStringList placed;
    for (const QString &name : kUpdaterProgramNames) {
        const QString downloaded = sPath + QStringLiteral("Down/") + name;
        if (!QFileInfo(downloaded).isFile())
            continue;
        const QString target = sPath + name;
        const QFileInfo old(target);
        // The old file's permissions are kept and the runnable set is added on top, so the
        // replaced updater stays startable; a new one gets only the runnable set.
        const QFileDevice::Permissions mode = old.exists() ? old.permissions() | kRunnable : kRunnable;
        if (X_CopyFile(downloaded, target) && QFile::setPermissions(target, mode))
            placed.append(name);
        QFile::remove(downloaded);
    }
    return placed;
}

} // namespace zel
