#include "updaterlauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace zel {

namespace {
// The Linux build names it without an extension; a copy carried over from a
// Windows installation may still have one.
const char *const kUpdaterNames[] = {"ZEL100_UPG", "ZEL100_UPG.exe", "ZEL100_UPG.EXE"};
} // namespace

QString FindUpdater(const QString &sPath)
{
    // An installed program keeps the user's program folder apart from the
    // programs, which stay beside the running one.
    const QString folders[] = {sPath, QCoreApplication::applicationDirPath() + u'/'};
    for (const QString &folder : folders) {
        for (const char *name : kUpdaterNames) {
            const QFileInfo info(folder + QString::fromLatin1(name));
            if (info.isFile() && info.isExecutable())
                return info.absoluteFilePath();
        }
    }
    return {};
}

bool StartProgramDetached(const QString &program)
{
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    return process.startDetached();
}

} // namespace zel
