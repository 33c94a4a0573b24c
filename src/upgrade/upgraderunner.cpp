#include "upgraderunner.h"

#include <QMetaObject>

namespace zel {

UpgradeRunner::UpgradeRunner(UsbTransport &usb, LinkState &state, LinkClock &clock, UpgradeVersions versions,
                             QString sPath, UpgradeTimings timings, QObject *parent)
    : QObject(parent)
    , m_upgrader(usb, state, clock, *this, timings)
    , m_versions(std::move(versions))
    , m_sPath(std::move(sPath))
{ }

UpgradeRunner::~UpgradeRunner()
{
    m_upgrader.RequestStop();
    if (m_thread.joinable())
        m_thread.join();
}

void UpgradeRunner::Start()
{
    if (m_running.exchange(true) || m_thread.joinable())
        return;
    m_thread = std::thread([this] {
        const UpgradeOutcome outcome = RunUpgradeSequence(m_upgrader, *this, m_versions, m_sPath);
        // Queued behind the last log line, so the window sees the whole
        // trace before it learns the run is over.
        QMetaObject::invokeMethod(
            this,
            [this, outcome] {
                m_outcome = outcome;
                m_running = false;
                emit Finished();
            },
            Qt::QueuedConnection);
    });
}

} // namespace zel
