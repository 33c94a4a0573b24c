#include "logfile.h"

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
    if (QFileInfo::exists(fileName)) {
        *error = QStringLiteral("%1 already exists").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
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
    if (file.write(text) != text.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace zel
