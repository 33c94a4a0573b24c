/*
 * Reads the device's status reply: how many packets it spans, the current preset, each preset name
 * and the system fields. Also masks the password in the trace. Each field is found by its key
 * anywhere in the text, so a missing key leaves its default.
 */
#include "statusreader.h"

#include "core/systemcommand.h"

#include "core/frame.h"

namespace zel {

namespace {

constexpr QLatin1StringView kCurPresetKey {"CURPRESET:"};
constexpr QLatin1StringView kSystemKey {"SYSTEM("};
constexpr qsizetype kPasswordLength = 4;
constexpr qsizetype kPresetKeyLength = 5; // "PRSnn"
constexpr qsizetype kPresetGapLength = 3; // characters between the key and the name
constexpr qsizetype kPresetNameLength = 12;
constexpr qsizetype kSystemFieldMax = 100;
constexpr QChar kMask = u'*';

// Splits off the first blank-separated word of an already trimmed text.
QString FirstWord(const QString &text, QString *rest)
{
    // Only a single space splits the words, and the rest is trimmed again so that extra blanks are
    // skipped.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0) {
        *rest = QString();
        return text;
    }
    *rest = text.mid(blank + 1).trimmed();
    return text.left(blank);
}

} // namespace

int StatusPacketCount(QByteArrayView firstPacketText)
{
    int total = kPacketSize;
    if (firstPacketText.size() >= 5) {
        int parsed = 0;
        // Skips the leading '#' to read the four hex length digits; a short or unreadable field
        // leaves one packet.
        if (ParseHexField(firstPacketText.sliced(1, 4), &parsed))
            total = parsed;
    }
    // Rounded up: a length one past kPacketSize needs two packets, while a length of 0 gives 0 and
    // the reader takes only the first.
    return (total + kPacketSize - 1) / kPacketSize;
}

ParsedStatus ParseStatusText(const QString &text)
{
    ParsedStatus status;
    // '#', four length digits, "F3", then the table's first marker.
    status.remoteTable = text.mid(5, 4) == u"F3HD";

    const qsizetype cur = text.indexOf(kCurPresetKey);
    if (cur >= 0) {
        bool ok = false;
        // Reads the two characters after the key, trimmed, so " 7" reads as 7; anything unreadable
        // becomes 0, which the reader's 1..kPresetCount check rejects.
        const int number = text.mid(cur + kCurPresetKey.size(), 2).trimmed().toInt(&ok, 10);
        status.currentPreset = ok ? number : 0;
    }

    for (int i = 1; i <= kPresetCount; ++i) {
        const QString key = QStringLiteral("PRS%1").arg(i, 2, 10, QLatin1Char('0'));
        const qsizetype at = text.indexOf(key);
        status.presetFound[i] = at >= 0;
        // The name starts eight characters after the key (a five-character key plus a
        // three-character gap) and is cut to twelve characters and trimmed.
        if (at >= 0)
            status.presetNames[i] = text.mid(at + kPresetKeyLength + kPresetGapLength, kPresetNameLength).trimmed();
    }

    const qsizetype sys = text.indexOf(kSystemKey);
    if (sys >= 0) {
        status.hasSystem = true;
        // Takes at most 100 characters, ending early at ')': the first four are the password,
        // followed by a lock word and a power-mode word.
        QString field = text.mid(sys + kSystemKey.size(), kSystemFieldMax);
        const qsizetype close = field.indexOf(u')');
        if (close >= 0)
            field.truncate(close);
        status.password = field.left(kPasswordLength);
        QString rest;
        status.lock = FirstWord(field.mid(kPasswordLength).trimmed(), &rest);
        QString unused;
        status.powerMode = FirstWord(rest, &unused);
        if (status.powerMode == u"INIT")
            status.powerMode = QStringLiteral("INITIAL");
    }
    return status;
}

QString LedPresetLineText(int preset, const QString &name)
{
    return QStringLiteral("[ PRESET %1 : %2 ]").arg(preset, 2, 10, QLatin1Char('0')).arg(name);
}

QString MaskCommandValue(const QString &cls, const QString &value)
{
    if (cls != systemcommand::kClass || !value.startsWith(systemcommand::kPasswordPrefix))
        return value;
    // A fixed-width mask hides the length of what was typed as well.
    return systemcommand::kPasswordPrefix + QString(kPasswordLength, kMask);
}

QString MaskStatusText(const QString &text)
{
    QString masked = text;
    for (qsizetype at = masked.indexOf(kSystemKey); at >= 0; at = masked.indexOf(kSystemKey, at + 1)) {
        const qsizetype from = at + kSystemKey.size();
        // Clamped at the end of the text, so a key near the end masks only what follows it; the
        // search resumes one past each key to cover every occurrence.
        const qsizetype count = qMin(kPasswordLength, masked.size() - from);
        for (qsizetype i = 0; i < count; ++i)
            masked[from + i] = kMask;
    }
    return masked;
}

} // namespace zel
