#pragma once

// A preset file opened for editing without the device: the file's bytes,
// the image they hold and the rows the store held right after the file was
// analysed. Edits live in the store; saving writes back exactly the fields
// whose rows changed since then, so a file saved without a change keeps
// every byte (its letter case, its line end, bytes no field names) and a
// saved edit changes only the digits of its own fields.

#include "state/dsp3716.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zel {

struct ParameterStore;

class PresetDocument
{
public:
    // Reads and checks the file (the first line must hold a state, as for
    // "OPEN from File"); the error names the file. Nothing changes on a
    // failure. The store is not touched: the caller analyses Image() and
    // then calls Baseline.
    QString Load(const QString &fileName);
    // The store's rows once the file's image has been analysed into it.
    void Baseline(const ParameterStore &store);
    void Close();

    bool IsOpen() const { return !m_fileName.isEmpty(); }
    const QString &FileName() const { return m_fileName; }
    // The image the file holds (as last loaded or saved).
    const stDSP3716 &Image() const { return m_image; }

    // A field's row in the store differs from the file's.
    bool Modified(const ParameterStore &store) const;
    // The file's image with the store's edits written over it.
    stDSP3716 EditedImage(const ParameterStore &store) const;
    // The file's bytes with the edited fields' digits replaced.
    QByteArray EditedBytes(const ParameterStore &store) const;
    // The first line of EditedBytes, as "A5" uploads it.
    QByteArray EditedLine(const ParameterStore &store) const;

    // Writes the edited file whole (or not at all) to fileName, which then
    // becomes the document's file and the store's rows its baseline. Returns
    // the error, empty on success.
    QString Save(const ParameterStore &store, const QString &fileName);

private:
    std::vector<int> RowsOf(const ParameterStore &store) const;

    QString m_fileName;
    QByteArray m_bytes; // the whole file
    qsizetype m_lineLength = 0; // its first line, without the line end
    stDSP3716 m_image {};
    std::vector<int> m_rows; // per image field; -1 where the store holds none
};

} // namespace zel
