/*
 * Writes the log window's text to files. A one-off save goes through QSaveFile, and a DailyLogFile
 * keeps the day's file open between lines, switching when the date passed in changes.
 * LoadLogSettings reads how many lines are kept and whether the daily file is used.
 */
#include "logfile.h"

#include "core/ini.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zel {

QString LogFileName(const QString &sPath, const QDateTime &now)
{
    return sPath + QStringLiteral("Down/") + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".Txt");
}

bool WriteLogFile(const QString &fileName, const QStringList &lines, QString *error)
{
    // Checked before opening, because QSaveFile would replace an existing file on commit.
    if (QFileInfo::exists(fileName)) {
        *error = QStringLiteral("%1 already exists").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    // QSaveFile writes to a temporary file and only commit puts it in place, so a failed write
    // leaves no partial log behind.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QByteArray text;
    for (const QString &line : lines) {
        text += line.toUtf8();
        text += "\r\n";
    }
    // A short write and a failed commit are handled alike; cancelWriting drops what was written.
    if (file.write(text) != text.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

LogSettings LoadLogSettings(const QString &iniFile)
{
    LogSettings settings;
    const QString section = QStringLiteral("LOG");
    bool ok = false;
    const qlonglong lines = X_Ini_Read(iniFile, section, QStringLiteral("MAX_LINES")).toLongLong(&ok);
    // A value that does not parse, or lies outside 1000 to 10,000,000, keeps the default: "999"
    // and "abc" both leave 100,000.
    if (ok && lines >= 1000 && lines <= 10'000'000)
        settings.maxLines = qsizetype(lines);
    // Only the exact text "1" turns the daily file on.
    settings.dailyFile = X_Ini_Read(iniFile, section, QStringLiteral("DAILY_FILE")) == u"1";
    return settings;
}

QString DailyLogFileName(const QString &sPath, const QDate &date)
{
    return sPath + QStringLiteral("Down/ZEL100_LOG_") + date.toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral(".Txt");
}

DailyLogFile::DailyLogFile(QString sPath)
    : m_sPath(std::move(sPath))
{ }

bool DailyLogFile::Append(const QString &line, const QDate &date, QString *error)
{
    // Reopens on the first line, after a failure closed the file, or when the date differs from
    // the open file's.
    if (date != m_date || !m_file.isOpen()) {
        m_file.close();
        m_file.setFileName(DailyLogFileName(m_sPath, date));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            *error = m_file.fileName() + QStringLiteral(" : ") + m_file.errorString();
            return false;
        }
        // m_date changes only once the open has succeeded, so a failed open is tried again with
        // the next line.
        m_date = date;
    }
    const QByteArray bytes = line.toUtf8() + QByteArrayLiteral("\r\n");
    if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
        *error = m_file.fileName() + QStringLiteral(" : ") + m_file.errorString();
        // Closed on failure so that the next Append reopens the file.
        m_file.close();
        return false;
    }
    return true;
}

} // namespace zel
