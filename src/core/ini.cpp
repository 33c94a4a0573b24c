/*
 * Reads and rewrites INI-style settings files held as lists of text lines, matching section and
 * key names without regard to case. Loading decodes the bytes once and splits them into lines;
 * Read walks them, tracking whether the current section is the wanted one. X_Ini_Write rereads the
 * file, replaces the key's line or inserts one, and saves the whole file through QSaveFile with
 * the line break and encoding it found.
 */
#include "core/ini.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace zel {

namespace {

// Settings files may come from a Windows machine in its 8-bit code page;
// take UTF-8 when the bytes are valid UTF-8, else Latin-1, so nothing is lost.
QString DecodeText(const QByteArray &bytes, bool *latin1)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    *latin1 = utf8.hasError();
    if (*latin1)
        return QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// "[name]" gives name; anything else a null string.
QString SectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return QString();
    // Brackets and inner blanks are both trimmed: "  [ Main ]  " gives Main.
    return t.mid(1, t.size() - 2).trimmed();
}

bool IsComment(const QString &trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The key of a "key=value" line, or a null string.
QString KeyOf(const QString &line, qsizetype *eq = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || IsComment(t))
        return QString();
    // A line whose '=' is its first character has no key, and a line without '=' is not an entry.
    const qsizetype pos = line.indexOf(u'=');
    if (pos <= 0)
        return QString();
    if (eq)
        *eq = pos;
    return line.left(pos).trimmed();
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct FileForm
{
    QString lineBreak = QStringLiteral("\r\n"); // the form Windows tools write
    bool latin1 = false;
};

QString TooLargeText(const QString &fileName)
{
    return QStringLiteral(
               "The settings file %1 is larger than %2 bytes and is not read: the default settings are used.")
        .arg(fileName)
        .arg(kMaxIniFileBytes);
}

void DecodeLines(QByteArrayView bytes, QStringList *lines, FileForm *form)
{
    FileForm found;
    // One CRLF anywhere makes the whole file count as Windows-style, and a write then uses CRLF
    // for every line.
    found.lineBreak = bytes.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text = DecodeText(bytes.toByteArray(), &found.latin1);
    if (form)
        *form = found;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    *lines = text.split(u'\n');
}

// problem: set when the file exists but is not used.
bool ReadLines(const QString &fileName, QStringList *lines, FileForm *form, QString *problem = nullptr)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Never more than the limit is read, whatever the file claims.
    const QByteArray bytes = file.read(kMaxIniFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return false;
    if (bytes.size() > kMaxIniFileBytes) {
        if (problem)
            *problem = TooLargeText(fileName);
        return false;
    }
    DecodeLines(bytes, lines, form);
    return true;
}

bool ValidName(const QString &name)
{
    static const QString forbidden = QStringLiteral("=[]\r\n");
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

} // namespace

IniFile IniFile::Parse(QByteArrayView bytes)
{
    IniFile ini;
    ini.m_loaded = true;
    DecodeLines(bytes, &ini.m_lines, nullptr);
    return ini;
}

IniFile IniFile::Load(const QString &sFileName)
{
    IniFile ini;
    ini.m_loaded = ReadLines(sFileName, &ini.m_lines, nullptr, &ini.m_problem);
    return ini;
}

QString IniFile::Read(const QString &sSection, const QString &sKey, const QString &defaultValue) const
{
    bool inSection = false;
    for (const QString &line : m_lines) {
        const QString section = SectionName(line);
        if (!section.isNull()) {
            // Each header switches the state, so a section that appears twice is searched in both
            // places and the first matching key wins.
            inSection = SameName(section, sSection.trimmed());
            continue;
        }
        if (!inSection)
            continue;
        qsizetype eq = -1;
        if (!SameName(KeyOf(line, &eq), sKey.trimmed()))
            continue;
        QString value = line.mid(eq + 1);
        // Everything from the first ';' is dropped, so Read never returns a value containing ';'.
        const qsizetype comment = value.indexOf(u';');
        if (comment >= 0)
            value.truncate(comment);
        return value.trimmed();
    }
    return defaultValue;
}

QString X_Ini_Read(const QString &sFileName, const QString &sSection, const QString &sKey, const QString &defaultValue)
{
    return IniFile::Load(sFileName).Read(sSection, sKey, defaultValue);
}

bool X_Ini_Write(const QString &sFileName, const QString &sSection, const QString &sKey, const QString &value)
{
    // A name with '=', a bracket or a line break, or a value spanning lines, would read back as
    // different lines.
    if (!ValidName(sSection) || !ValidName(sKey) || value.contains(u'\n') || value.contains(u'\r'))
        return false;

    QStringList lines;
    FileForm form;
    // A missing file starts empty; one that exists but cannot be read or is over the limit fails
    // the write and stays untouched.
    if (QFile::exists(sFileName) && !ReadLines(sFileName, &lines, &form))
        return false;
    // A final line break leaves an empty last element; keep it at the end.
    const bool endsWithBreak = !lines.isEmpty() && lines.last().isEmpty();
    if (endsWithBreak)
        lines.removeLast();

    const QString entry = sKey.trimmed() + u'=' + value;
    qsizetype sectionEnd = -1; // index after the last line of the wanted section
    bool inSection = false;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString section = SectionName(lines[i]);
        if (!section.isNull()) {
            inSection = SameName(section, sSection.trimmed());
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (SameName(KeyOf(lines[i]), sKey.trimmed())) {
            lines[i] = entry;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            // Blank lines do not extend the section, so a new key lands right after its last
            // non-blank line, before blank lines separating the next section.
            sectionEnd = i + 1;
        }
    }
    if (!done) {
        if (sectionEnd >= 0) {
            lines.insert(sectionEnd, entry);
        } else {
            // A new section is set off by one blank line unless the text already ends with one.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(u'[' + sSection.trimmed() + u']');
            lines.append(entry);
        }
    }

    // Keep the file's own encoding so the lines we do not touch stay byte for byte.
    const QString text = lines.join(form.lineBreak) + form.lineBreak;
    QByteArray bytes;
    if (form.latin1) {
        // In a Latin-1 file, a value beyond Latin-1 fails the write before anything reaches the
        // file.
        for (const QChar c : value) {
            if (c.unicode() > 0xFF)
                return false;
        }
        bytes = text.toLatin1();
    } else {
        bytes = text.toUtf8();
    }
    QSaveFile file(sFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    // The file is replaced only at commit, so any earlier failure leaves the old file as it was.
    return file.commit();
}

} // namespace zel
