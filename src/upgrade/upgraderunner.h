#pragma once

// Runs the upgrade sequence on a thread of its own so the progress window
// keeps painting and answering while blocks go out; every log line and
// progress step reaches the window as a queued signal, in order.

#include "firmwareupgrade.h"
#include "upgradesequence.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

namespace zel {

class UpgradeRunner : public QObject, private UpgradeReport
{
    Q_OBJECT
public:
    UpgradeRunner(UsbTransport &usb, LinkState &state, LinkClock &clock, UpgradeVersions versions, QString sPath,
                  UpgradeTimings timings = {}, QObject *parent = nullptr);
    // Stops a run in progress at its next block and waits for it.
    ~UpgradeRunner() override;

    FirmwareUpgrader &Upgrader() { return m_upgrader; }
    void Start();
    bool Running() const { return m_running.load(); }
    // Valid once Finished has been delivered.
    UpgradeOutcome Outcome() const { return m_outcome; }

signals:
    void LogLine(const QString &line);
    void ProgressChanged(int kind, qint64 position, qint64 maximum);
    void Finished();

private:
    void Log(const QString &line) override { emit LogLine(line); }
    void Progress(FirmwareKind kind, qint64 position, qint64 maximum) override
    {
        emit ProgressChanged(int(kind), position, maximum);
    }

    FirmwareUpgrader m_upgrader;
    const UpgradeVersions m_versions;
    const QString m_sPath;
    UpgradeOutcome m_outcome;
    std::atomic<bool> m_running {false};
    std::thread m_thread;
};

} // namespace zel
