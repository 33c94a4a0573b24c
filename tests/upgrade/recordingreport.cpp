/*
 * Builds the test images that the upgrade tests write to disk, and writes byte arrays to files,
 * creating any missing parent directories.
 */
#include "recordingreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel::test {

QByteArray MakeImage(const QByteArray &version, qsizetype dataBytes)
{
    // leftJustified with truncation cuts or pads the version to exactly 8 bytes, so the header is
    // always 16 bytes.
    QByteArray image = QByteArray("ZELTEST\0", 8) + version.leftJustified(8, ' ', true);
    image.reserve(image.size() + dataBytes);
    for (qsizetype i = 0; i < dataBytes; ++i)
        image += char((i * 31 + 7) & 0xFF);
    return image;
}

bool WriteFile(const QString &fileName, const QByteArray &bytes)
{
    // Parent directories such as System/ are created first so the open can succeed.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace zel::test
