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

// The program folder with a trailing separator: ZEL100_HOME when it is set
// and not empty, else the folder of the program file.
QString ProgramPath(const QString &applicationDir);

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
