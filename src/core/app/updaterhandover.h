#pragma once

// The updater never replaces its own running program: a new copy arrives
// in the program folder's Down folder, and the editor puts it in place at
// its next start, when no updater runs.

#include <QString>
#include <QStringList>

namespace zel {

// The names a new updater may arrive under: the Linux program's own, and
// the one a release written for Windows uses.
inline const QStringList kUpdaterProgramNames = {QStringLiteral("ZEL100_UPG"), QStringLiteral("ZEL100_UPG.EXE")};

// Moves every new updater found in sPath + "Down/" to sPath, replacing the
// old one whole and leaving it runnable. A failed copy keeps the old
// updater; the download goes either way. Returns the names put in place.
QStringList InstallDownloadedUpdater(const QString &sPath);

} // namespace zel
