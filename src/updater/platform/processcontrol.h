#pragma once

// Finding, ending and starting programs by their executable.

#include <QString>

#include <sys/types.h>

#include <vector>

namespace zel::upd {

// This user's running processes whose executable's file name, or full path,
// equals exeFileName ignoring case (the calling process never counts).
std::vector<pid_t> FindProcesses(const QString &exeFileName);

// Ends every process FindProcesses names, at once. Returns the result of the
// last termination: non-zero when it was ended, 0 when it failed or there
// was none.
int X_KillTask(const QString &exeFileName);

// Starts the program detached, in its own folder, without arguments.
bool StartProgram(const QString &programFile);

} // namespace zel::upd
