#pragma once

// Reading and writing single values of the program's INI files
// (Setup_ZEL100.INI and the updater's lists). Our own small reader rather
// than QSettings: values stay exactly as written (commas, backslashes,
// quotes), and only the first ";" starts a comment.

#include <QString>

namespace zel {

// The value of key in [section] of file, cut at its first ";" and trimmed.
// Section and key names match without regard to case, as Windows profile
// files do; the first matching key wins. A missing or unreadable file, section
// or key gives defaultValue. Never throws.
QString X_Ini_Read(const QString &sFileName, const QString &sSection, const QString &sKey,
                   const QString &defaultValue = QString());

// Sets key in [section] to value, keeping every other line as it was; adds
// the section and key when missing and creates the file when there is none.
// The file is replaced whole or not at all. Returns false (file untouched)
// when it cannot be written or when a name or the value holds a line break
// (which would plant extra keys), or a name holds "=", "[" or "]".
bool X_Ini_Write(const QString &sFileName, const QString &sSection, const QString &sKey, const QString &value);

} // namespace zel
