#pragma once

// Starts the updater program from the program folder as a process of its
// own, without arguments; it ends and restarts this program itself.

#include <QString>

namespace zel {

// The updater's executable in the program folder (sPath with its trailing
// separator), else beside the running program; empty when there is none.
QString FindUpdater(const QString &sPath);

// Starts the program detached, in its own folder. False when it could not
// be started.
bool StartProgramDetached(const QString &program);

} // namespace zel
