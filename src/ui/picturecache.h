#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace zel {

// Skin pictures kept between runs, so that a start after the first reads
// them instead of drawing them again. One file per picture: a small header
// and the premultiplied pixels as they lie in memory, named by the picture,
// its size and its pixel ratio, in a folder named by a fingerprint of the
// drawing code, so a changed skin starts afresh. A file that does not match
// what is asked for is a miss, never a wrong picture of another size.
class PictureCache
{
public:
    // The user's cache folder of this program (QStandardPaths), empty when
    // there is none.
    static QString UserFolder();

public:
    // folder: where the fingerprinted folders live (one per skin build).
    explicit PictureCache(QString folder);

    // The folder of this skin build inside the given folder.
    QString Folder() const { return m_folder; }

    // A kept picture, or an empty one on a miss.
    QPixmap Load(const QString &name, QSize size, qreal devicePixelRatio) const;
    // Queues a drawn picture; Flush() writes it.
    void Keep(const QString &name, const QPixmap &picture);
    int Pending() const { return int(m_pending.size()); }
    // A queued picture not written yet, or an empty one.
    QPixmap Queued(const QString &name, QSize size, qreal devicePixelRatio) const;
    // Whether the picture is written, so that Load reads it back.
    bool Written(const QString &name, QSize size, qreal devicePixelRatio) const;
    // Writes the queued pictures, each whole or not at all, and removes the
    // folders of other skin builds. False when any could not be written.
    bool Flush();

private:
    QString FileName(const QString &name, QSize size, qreal devicePixelRatio) const;

    QString m_root;
    QString m_folder;
    QHash<QString, QPixmap> m_pending; // by file name
};

} // namespace zel
