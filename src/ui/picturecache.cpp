/*
 * Keeps rendered pictures on disk between runs and maps them back in as pixmaps. Keep queues a
 * pixmap under a file name that FileName builds from the picture name, its device-independent size
 * and its pixel ratio in percent. Flush writes each queued picture as a 24-byte Header followed by
 * the raw premultiplied pixels, then empties the queue. Load rebuilds the same name, maps the file
 * and accepts it only when every header field and the file length agree with the request. Queued
 * and Written let a caller tell a picture still waiting in memory from one already on disk.
 */
#include "ui/picturecache.h"

#include "skinfingerprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

// Load rejects any file whose first four bytes differ from these.
constexpr char kMagic[4] = {'Z', 'S', 'K', '1'};
// The only pixel layout written and accepted; its enum value is stored in the header and compared
// on load.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// Fields after the magic, each 32-bit in the machine's order (the files
// never leave the machine that wrote them).
struct Header
{
    char magic[4];
    qint32 width; // device pixels
    qint32 height;
    qint32 ratioPercent;
    qint32 bytesPerLine;
    qint32 format;
};
static_assert(sizeof(Header) == 24);

// Stores the ratio as a whole percent so it fits in the header and the file name: 1.5 becomes 150,
// 1.25 becomes 125.
qint32 RatioPercent(qreal devicePixelRatio)
{
    return qint32(qRound(devicePixelRatio * 100));
}

} // namespace

QString PictureCache::UserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// m_folder is built from m_root, so m_root must stay declared first; Flush scans m_root for
// sibling skin- folders.
PictureCache::PictureCache(QString folder)
    : m_root(std::move(folder))
    , m_folder(m_root + QStringLiteral("/skin-") + QLatin1String(kSkinFingerprint))
{ }

QString PictureCache::FileName(const QString &name, QSize size, qreal devicePixelRatio) const
{
    return QStringLiteral("%1/%2-%3x%4@%5.zsk")
        .arg(m_folder, name)
        .arg(size.width())
        .arg(size.height())
        .arg(RatioPercent(devicePixelRatio));
}

namespace {

// A file mapped read-only for the life of the picture that shows it.
struct Mapping
{
    void *address = MAP_FAILED;
    std::size_t length = 0;
};

// Cleanup handed to QImage: Qt calls it when the last image sharing the buffer goes away, and it
// both unmaps and frees the Mapping.
void Unmap(void *info)
{
    auto *m = static_cast<Mapping *>(info);
    munmap(m->address, m->length);
    delete m;
}

} // namespace

QPixmap PictureCache::Load(const QString &name, QSize size, qreal devicePixelRatio) const
{
    // Mapped rather than read: the pixels are painted straight from the
    // page cache, with no copy and no fresh memory to clear on the way to
    // the first paint. Files are replaced by a rename, never rewritten in
    // place, so a mapped file keeps its contents.
    const int fd = ::open(QFile::encodeName(FileName(name, size, devicePixelRatio)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st
    { };
    // A file shorter than the header is treated like a failed map: m keeps MAP_FAILED and is
    // deleted below.
    const bool sized = ::fstat(fd, &st) == 0 && st.st_size >= qint64(sizeof(Header));
    auto *m = new Mapping;
    if (sized) {
        m->length = std::size_t(st.st_size);
        m->address = ::mmap(nullptr, m->length, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    // The descriptor is already closed here; a POSIX mapping stays valid without it, so only the
    // Mapping needs freeing.
    if (m->address == MAP_FAILED) {
        delete m;
        return {};
    }
    Header h {};
    std::memcpy(&h, m->address, sizeof h);
    // QSize times a ratio rounds each side: 100x40 at 1.5 asks for 150x60 device pixels.
    const QSize pixels = size * devicePixelRatio;
    // The stride QImage itself uses for this width and format; Flush wrote the stride of a QImage
    // of the same format, so they must match. For 150 pixels of 4 bytes it is 600.
    const qsizetype bytesPerLine = QImage(QSize(pixels.width(), 1), kFormat).bytesPerLine();
    // Every field must agree and the length must be exact: 24 + 600 * 60 = 36024 bytes in the
    // example, so a truncated or padded file is a miss.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width != pixels.width() || h.height != pixels.height()
        || h.ratioPercent != RatioPercent(devicePixelRatio) || h.format != qint32(kFormat) || pixels.isEmpty()
        || h.bytesPerLine != qint32(bytesPerLine)
        || m->length != sizeof h + std::size_t(bytesPerLine) * std::size_t(pixels.height())) {
        Unmap(m);
        return {};
    }
    // The image points straight into the mapping; Unmap runs with m once the image data is
    // released.
    QImage image(static_cast<const uchar *>(m->address) + sizeof h, pixels.width(), pixels.height(), bytesPerLine,
                 kFormat, Unmap, m);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

void PictureCache::Keep(const QString &name, const QPixmap &picture)
{
    if (picture.isNull())
        return;
    // Keyed by file name, so keeping the same name, size and ratio twice replaces the earlier
    // pixmap.
    m_pending.insert(FileName(name, picture.deviceIndependentSize().toSize(), picture.devicePixelRatio()), picture);
}

QPixmap PictureCache::Queued(const QString &name, QSize size, qreal devicePixelRatio) const
{
    return m_pending.value(FileName(name, size, devicePixelRatio));
}

bool PictureCache::Written(const QString &name, QSize size, qreal devicePixelRatio) const
{
    const QString file = FileName(name, size, devicePixelRatio);
    // Only checks that the file exists; a file Load would reject still counts as written.
    return !m_pending.contains(file) && QFileInfo::exists(file);
}

bool PictureCache::Flush()
{
    if (m_pending.isEmpty())
        return true;
    // If the folder cannot be made, ok stops the loop below before any file is written.
    bool ok = QDir().mkpath(m_folder);
    // Pictures of other skin builds are never read again.
    const QString own = QFileInfo(m_folder).fileName();
    for (const QFileInfo &other : QDir(m_root).entryInfoList({QStringLiteral("skin-*")}, QDir::Dirs))
        if (other.fileName() != own)
            QDir(other.absoluteFilePath()).removeRecursively();
    // Stops at the first failed write; QSaveFile discards an uncommitted file, so a failed write
    // never replaces an old picture.
    for (auto it = m_pending.cbegin(); ok && it != m_pending.cend(); ++it) {
        QImage image = it.value().toImage().convertToFormat(kFormat);
        const Header h {{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                        image.width(),
                        image.height(),
                        RatioPercent(it.value().devicePixelRatio()),
                        qint32(image.bytesPerLine()),
                        qint32(kFormat)};
        QSaveFile file(it.key());
        ok = file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char *>(&h), sizeof h) == sizeof h
            && file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) == image.sizeInBytes()
            && file.commit();
    }
    // The queue is emptied whether or not the writes succeeded, so a later Flush does not retry
    // failed pictures.
    m_pending.clear();
    return ok;
}

} // namespace zel
