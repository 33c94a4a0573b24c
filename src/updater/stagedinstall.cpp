#include "stagedinstall.h"

#include "core/app/copyfile.h"

#include <QFile>
#include <QFileInfo>

namespace zel::upd {

namespace {
const QString kStagedSuffix = QStringLiteral(".zelupd-new");
const QString kBackupSuffix = QStringLiteral(".zelupd-old");

constexpr QFileDevice::Permissions kDataMode
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kProgramMode
    = kDataMode | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// The mode of a file new to the program folder: programs and libraries
// (a compiled program or library, a script, or a library's name) must be
// runnable; anything else is data.
QFileDevice::Permissions NewFileMode(const QString &source, const QString &target)
{
    QFile file(source);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    const QString name = QFileInfo(target).fileName();
    const bool library = name.endsWith(QStringLiteral(".so")) || name.contains(QStringLiteral(".so."));
    const bool program = head.startsWith("\177ELF") || head.startsWith("#!");
    return program || library ? kProgramMode : kDataMode;
}
} // namespace

StagedInstall::~StagedInstall()
{
    if (m_committed)
        return;
    for (const Entry &e : m_entries)
        QFile::remove(e.staged);
}

bool StagedInstall::Stage(const QString &source, const QString &target)
{
    const QFileInfo old(target);
    if (old.isDir())
        return false;
    const QString staged = target + kStagedSuffix;
    if (!X_CopyFile(source, staged)) {
        QFile::remove(staged);
        return false;
    }
    // Program files must stay runnable: the new file gets the old one's
    // permissions, or those its kind needs when there is no old one.
    if (!QFile::setPermissions(staged, old.exists() ? old.permissions() : NewFileMode(source, target))) {
        QFile::remove(staged);
        return false;
    }
    for (Entry &e : m_entries) {
        if (e.target == target)
            return true; // same staged name: the new copy replaced the earlier one
    }
    m_entries.push_back({target, staged, {}, false, false});
    return true;
}

bool StagedInstall::Commit(QString *error)
{
    for (Entry &e : m_entries) {
        const QFileInfo old(e.target);
        if (old.exists() || old.isSymLink()) {
            e.backup = e.target + kBackupSuffix;
            QFile::remove(e.backup);
            if (!QFile::rename(e.target, e.backup)) {
                e.backup.clear();
                if (error)
                    *error = e.target;
                RollBack();
                return false;
            }
            e.hadOld = true;
        }
        if (!QFile::rename(e.staged, e.target)) {
            if (error)
                *error = e.target;
            RollBack();
            return false;
        }
        e.placed = true;
    }
    for (const Entry &e : m_entries) {
        if (e.hadOld)
            QFile::remove(e.backup);
    }
    m_committed = true;
    return true;
}

void StagedInstall::RollBack()
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->placed)
            QFile::remove(it->target);
        if (it->hadOld)
            QFile::rename(it->backup, it->target);
        QFile::remove(it->staged);
        it->placed = false;
        it->hadOld = false;
    }
}

QStringList StagedInstall::Targets() const
{
    QStringList targets;
    for (const Entry &e : m_entries)
        targets.append(e.target);
    return targets;
}

} // namespace zel::upd
