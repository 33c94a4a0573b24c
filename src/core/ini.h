#pragma once

// Reading and writing single values of the program's INI files
// (Setup_ZEL100.INI and the updater's lists). Our own small reader rather
// than QSettings: values stay exactly as written (commas, backslashes,
// quotes), and only the first ";" starts a comment.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zel {

// No settings file is near this; a larger one is not read at all (it would
// hold up every start for its whole size).
inline constexpr qint64 kMaxIniFileBytes = 1024 * 1024;

// One INI file read and decoded once, for any number of look-ups.
class IniFile
{
public:
    // A missing, unreadable or oversized file gives an empty one; Problem()
    // says why when the file is there but not used.
    static IniFile Load(const QString &sFileName);
    // A file's bytes, already read (whatever their size).
    static IniFile Parse(QByteArrayView bytes);

    // As X_Ini_Read on this file.
    QString Read(const QString &sSection, const QString &sKey, const QString &defaultValue = QString()) const;

    bool Loaded() const { return m_loaded; }
    // Empty, or a sentence for the user naming the file and why it was not
    // read ("... is larger than ... bytes ...").
    const QString &Problem() const { return m_problem; }

private:
    QStringList m_lines;
    bool m_loaded = false;
    QString m_problem;
};

// The value of key in [section] of file, cut at its first ";" and trimmed.
// Section and key names match without regard to case, as Windows profile
// files do; the first matching key wins. A missing or unreadable file, section
// or key gives defaultValue, and so does a file past kMaxIniFileBytes.
// Reads the whole file on every call: for several keys, use IniFile.
// Never throws.
QString X_Ini_Read(const QString &sFileName, const QString &sSection, const QString &sKey,
                   const QString &defaultValue = QString());

// Sets key in [section] to value, keeping every other line as it was; adds
// the section and key when missing and creates the file when there is none.
// The file is replaced whole or not at all. Returns false (file untouched)
// when it cannot be written or when a name or the value holds a line break
// (which would plant extra keys), or a name holds "=", "[" or "]", or when
// the file is past kMaxIniFileBytes.
bool X_Ini_Write(const QString &sFileName, const QString &sSection, const QString &sKey, const QString &value);

} // namespace zel
