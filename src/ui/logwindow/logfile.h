#pragma once

// The log window's files: saving its text (Ctrl+F5), the optional daily
// file every line also goes to, and their settings.

#include <QDateTime>
#include <QFile>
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

// Section [LOG] of the settings file: MAX_LINES, how many of the newest
// lines the window keeps (1000 to 10,000,000; 100,000 when missing or
// unusable), and DAILY_FILE, 1 to copy every line to the day's file in Down
// (off unless set).
struct LogSettings
{
    qsizetype maxLines = 100'000;
    bool dailyFile = false;
};
LogSettings LoadLogSettings(const QString &iniFile);

// sPath + "Down/ZEL100_LOG_" + the date as "YYYYMMDD" + ".Txt".
QString DailyLogFileName(const QString &sPath, const QDate &date);

// Appends lines to the day's file, opening the next day's at midnight. A
// file is only ever appended to, each line in one write with its CR LF and
// flushed at once, so a crash loses at most the line being written and
// never what the file held before.
class DailyLogFile
{
public:
    explicit DailyLogFile(QString sPath);
    // False with the reason in *error when the line could not be written.
    bool Append(const QString &line, const QDate &date, QString *error);

private:
    QString m_sPath;
    QDate m_date;
    QFile m_file;
};

} // namespace zel
