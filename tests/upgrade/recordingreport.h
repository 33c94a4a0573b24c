#pragma once

// Records what a firmware transfer reports, from any thread.

#include "upgrade/upgradereport.h"

#include <QList>
#include <QStringList>

#include <mutex>

namespace zel::test {

class RecordingReport : public UpgradeReport
{
public:
    struct Step
    {
        FirmwareKind kind;
        qint64 position;
        qint64 maximum;
    };

    void Log(const QString &line) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.append(line);
    }
    void Progress(FirmwareKind kind, qint64 position, qint64 maximum) override
    {
        std::lock_guard lock(m_mutex);
        m_steps.append({kind, position, maximum});
    }
    QStringList Lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    QList<Step> Steps() const
    {
        std::lock_guard lock(m_mutex);
        return m_steps;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
    QList<Step> m_steps;
};

// An image file: 8 marker bytes, the version padded to 8, then `dataBytes`
// bytes of a counting pattern.
QByteArray MakeImage(const QByteArray &version, qsizetype dataBytes);
bool WriteFile(const QString &fileName, const QByteArray &bytes);

} // namespace zel::test
