#include "updaterlauncher.h"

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
    for (const char *name : kUpdaterNames) {
        const QFileInfo info(sPath + QString::fromLatin1(name));
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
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
