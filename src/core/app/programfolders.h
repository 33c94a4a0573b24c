#pragma once

// The program folder (P_sPath) and the work folders under it.

#include <QString>
#include <QStringList>

namespace zel {

// Names the program folder instead of the folder of the program file, for
// tests and for installs whose program folder is read-only.
inline constexpr const char *kHomeEnvironmentVariable = "ZEL100_HOME";

// The folders created under the program folder, in creation order.
inline const QStringList kProgramFolders = {QStringLiteral("Data"), QStringLiteral("Down"), QStringLiteral("System")};

// The folder of an installed program's read-only data, relative to the
// program file so that any install prefix works.
inline constexpr const char *kInstalledDataRelative = "../share/zel100";
// Present in the data folder only when a system package owns the files.
inline constexpr const char *kPackagedMarker = "packaged";

// The installed data folder (with a trailing separator) when the program
// runs from an install, i.e. the data folder holds the default
// Setup_ZEL100.INI; empty when it runs from the build tree.
QString InstalledDataPath(const QString &applicationDir);

// True when a system package owns the program's files: the program is
// installed and the data folder carries the package's marker.
bool IsPackageManaged(const QString &applicationDir);

// The program folder with a trailing separator: ZEL100_HOME when it is set
// and not empty; else, for an installed program, the user's folder
// zel100 under the XDG data home; else the folder of the program file.
QString ProgramPath(const QString &applicationDir);

// For an installed program: creates the user's program folder and gives it
// a copy of the default Setup_ZEL100.INI when it has none. Nothing to do
// when the program folder is the program file's own. Returns an error text,
// empty on success.
QString PrepareProgramPath(const QString &applicationDir, const QString &sPath);

struct FolderResult
{
    QStringList created; // names, in the order they were created
    QString error; // empty when every folder is present
};

// For Data, Down, System in this order: create the folder when it is not an
// existing folder. The first failure stops the run; the folders after it are
// not created.
FolderResult EnsureProgramFolders(const QString &sPath);

} // namespace zel
