#pragma once

// Saving the log window's text (Ctrl+F5).

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zel {

// sPath + "Down/" + the time as "YYYYMMDD_HHNNSS" + ".Txt".
QString LogFileName(const QString &sPath, const QDateTime &now);

// Writes the lines (each ended by CR LF, UTF-8) whole or not at all. An
// existing file is never replaced: a second save within the same second
// would otherwise overwrite the first, already cleared, log. On failure
// returns false and the reason in *error.
bool WriteLogFile(const QString &fileName, const QStringList &lines, QString *error);

} // namespace zel
