#pragma once

// Puts a set of files in place together or not at all. Every new file is
// first written beside its target; only when all are written do they replace
// their targets, one rename each, keeping the old files until the end so
// that a failure part-way can put every one of them back.

#include <QString>
#include <QStringList>

#include <vector>

namespace zel::upd {

class StagedInstall
{
public:
    StagedInstall() = default;
    StagedInstall(const StagedInstall &) = delete;
    StagedInstall &operator=(const StagedInstall &) = delete;
    // Removes whatever a run that did not commit left beside the targets.
    ~StagedInstall();

    // Copies source to a new file beside target (creating target's folder).
    // A later entry for the same target replaces an earlier one. False when
    // the copy cannot be written; nothing of it is left then.
    bool Stage(const QString &source, const QString &target);

    // Replaces every target by its staged file. On failure every target is
    // as it was before and error names the file that failed.
    bool Commit(QString *error = nullptr);

    QStringList Targets() const;

private:
    struct Entry
    {
        QString target;
        QString staged;
        QString backup; // set while the old file is moved aside
        bool hadOld = false;
        bool placed = false;
    };
    void RollBack();

    std::vector<Entry> m_entries;
    bool m_committed = false;
};

} // namespace zel::upd
