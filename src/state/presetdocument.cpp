/*
 * Loads a preset file whose first line is the hex of a device image, and writes edits back by
 * comparing the store's rows against a baseline taken after analysis. Load clears that baseline;
 * the caller analyses Image() into the store and then calls Baseline. Save writes through
 * QSaveFile, which replaces the target only on commit.
 */
#include "state/presetdocument.h"

#include "state/imagefields.h"
#include "state/presetfile.h"
#include "state/store.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zel {

namespace {

// A preset is 1428 bytes; anything far larger is not one.
constexpr qint64 kMaxFileSize = 1 << 20;
// Placeholder for fields the store holds no row for, so the vector from RowsOf stays index-aligned
// with ImageFields.
constexpr int kNoRow = -1;

QString Refused(const QString &fileName, const QString &why)
{
    return QStringLiteral("The file \"%1\" can not be opened:\n%2").arg(QFileInfo(fileName).fileName(), why);
}

} // namespace

QString PresetDocument::Load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(fileName, file.errorString());
    // Checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxFileSize)
        return Refused(fileName, QStringLiteral("it is too large for a preset (%1 bytes).").arg(file.size()));
    QByteArray bytes = file.readAll();
    const PresetFileLine line = PresetLineOf(fileName, bytes);
    if (!line.ok())
        return line.error;
    const ImageDecodeResult decoded = ImageFromHex(line.line);
    if (!decoded.ok())
        return Refused(fileName, QStringLiteral("its state can not be decoded."));
    m_fileName = fileName;
    m_bytes = std::move(bytes);
    m_lineLength = line.line.size();
    m_image = decoded.image;
    // With the rows cleared, EditedImage returns the file's image unchanged until Baseline runs.
    m_rows.clear();
    return {};
}

void PresetDocument::Baseline(const ParameterStore &store)
{
    m_rows = RowsOf(store);
}

void PresetDocument::Close()
{
    *this = PresetDocument();
}

std::vector<int> PresetDocument::RowsOf(const ParameterStore &store) const
{
    std::vector<int> rows;
    rows.reserve(ImageFields().size());
    for (const ImageField &field : ImageFields())
        rows.push_back(field.storeRow ? field.storeRow(store) : kNoRow);
    return rows;
}

bool PresetDocument::Modified(const ParameterStore &store) const
{
    return IsOpen() && RowsOf(store) != m_rows;
}

stDSP3716 PresetDocument::EditedImage(const ParameterStore &store) const
{
    stDSP3716 image = m_image;
    // Without a baseline of matching size, edits can't be told apart, so the file's image is
    // returned as is.
    if (m_rows.size() != ImageFields().size())
        return image;
    const std::vector<int> now = RowsOf(store);
    const ImageField *first = ImageFields().data();
    for (std::size_t i = 0; i < now.size(); ++i) {
        const ImageField &field = ImageFields()[i];
        if (field.storeRow) {
            if (now[i] != m_rows[i])
                WriteFieldRow(field, image, now[i]);
            continue;
        }
        // The right side of a stereo output follows an edit of its left.
        if (const ImageField *left = StereoLeftTwin(field)) {
            // The twin's index is taken as its pointer distance from the first element of
            // ImageFields.
            const auto l = std::size_t(left - first);
            if (now[l] != m_rows[l])
                WriteFieldRow(field, image, now[l]);
        }
    }
    return image;
}

QByteArray PresetDocument::EditedBytes(const ParameterStore &store) const
{
    QByteArray bytes = m_bytes;
    const QByteArray edited = ImageBytes(EditedImage(store));
    const QByteArray held = ImageBytes(m_image);
    for (qsizetype i = 0; i < edited.size(); ++i) {
        if (edited[i] == held[i])
            continue;
        // Only a changed byte's two digits are rewritten (upper case, as
        // the device writes them).
        const QByteArray pair = QByteArray(1, edited[i]).toHex().toUpper();
        // Image byte i is the digit pair at file positions 2i and 2i+1: a change at byte 3 to 0x7f
        // rewrites positions 6 and 7 with '7' and 'F'.
        bytes[2 * i] = pair[0];
        bytes[2 * i + 1] = pair[1];
    }
    return bytes;
}

QByteArray PresetDocument::EditedLine(const ParameterStore &store) const
{
    return EditedBytes(store).left(m_lineLength);
}

QString PresetDocument::Save(const ParameterStore &store, const QString &fileName)
{
    const QByteArray bytes = EditedBytes(store);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("The file \"%1\" could not be written:\n%2")
            .arg(QFileInfo(fileName).fileName(), file.errorString());
    // m_image is recomputed before m_rows is replaced, because EditedImage compares against the
    // old baseline; afterwards Modified is false until the store changes.
    m_image = EditedImage(store);
    m_bytes = bytes;
    m_fileName = fileName;
    m_rows = RowsOf(store);
    return {};
}

} // namespace zel
