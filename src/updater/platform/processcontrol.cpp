#include "processcontrol.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace zel::upd {

namespace {
// The executable of a process, as the kernel names it; empty when it cannot
// be read (another user's process, a zombie, a process that just ended).
QString ExecutableOf(const QString &procEntry)
{
    QString path = QFile::symLinkTarget(procEntry + QStringLiteral("/exe"));
    // A program whose file was replaced while it runs still counts as it.
    static const QString kDeleted = QStringLiteral(" (deleted)");
    if (path.endsWith(kDeleted))
        path.chop(kDeleted.size());
    return path;
}
} // namespace

std::vector<pid_t> FindProcesses(const QString &exeFileName)
{
    std::vector<pid_t> found;
    if (exeFileName.isEmpty())
        return found;
    const pid_t self = getpid();
    const uid_t me = getuid();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&isPid));
        if (!isPid || pid == self)
            continue;
        struct stat info
        { };
        const QByteArray procPath = proc.filePath(entry).toLocal8Bit();
        if (stat(procPath.constData(), &info) != 0 || info.st_uid != me)
            continue;
        const QString exe = ExecutableOf(proc.filePath(entry));
        if (exe.isEmpty())
            continue;
        if (exe.compare(exeFileName, Qt::CaseInsensitive) == 0
            || QFileInfo(exe).fileName().compare(exeFileName, Qt::CaseInsensitive) == 0)
            found.push_back(pid);
    }
    return found;
}

int X_KillTask(const QString &exeFileName)
{
    int result = 0;
    for (const pid_t pid : FindProcesses(exeFileName))
        result = ::kill(pid, SIGKILL) == 0 ? 1 : 0;
    return result;
}

bool StartProgram(const QString &programFile)
{
    return QProcess::startDetached(programFile, {}, QFileInfo(programFile).absolutePath());
}

} // namespace zel::upd
