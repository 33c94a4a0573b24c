/*
 * Copies a file in 64 KiB chunks through QSaveFile, so the target only takes its new content when
 * commit succeeds. A failure to open, make the folder, write or read cancels the write and returns
 * false.
 */
#include "copyfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zel {

bool X_CopyFile(const QString &sSource, const QString &sTarget)
{
    QFile source(sSource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (!QDir().mkpath(QFileInfo(sTarget).absolutePath()))
        return false;
    QSaveFile target(sTarget);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = source.read(64 * 1024)).isEmpty()) {
        if (target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    // read() returns an empty array both at the end and on an error, so the loop alone cannot tell
    // them apart.
    if (source.error() != QFileDevice::NoError) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

} // namespace zel
