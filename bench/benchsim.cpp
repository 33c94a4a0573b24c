/*
 * Starts a device simulator in a new temporary folder for a benchmark and points the driver
 * library at that folder, only when the start succeeds. The same folder can receive a settings
 * file that sets the acknowledgement wait to zero.
 */
#include "benchsim.h"

#include "core/usb/zel100_winusb.h"

#include <QDir>
#include <QFile>

namespace zel::bench {

namespace {
QString Template(const char *tag)
{
    QDir().mkpath(QStringLiteral(ZEL_BENCH_TMP));
    return QStringLiteral(ZEL_BENCH_TMP "/") + QString::fromLatin1(tag) + QStringLiteral("-XXXXXX");
}
} // namespace

BenchSim::BenchSim(const char *tag, bool trace)
    : m_dir(Template(tag))
    , m_sim(m_dir.path())
{
    m_sim.SetTrace(trace);
    m_started = m_sim.Start();
    if (!m_started)
        return;
    m_sim.UseForDriver();
    USB_Configure(m_dir.path().toUtf8().constData());
}

bool BenchSim::WriteNoAckWaitSettings() const
{
    QFile ini(File(QStringLiteral("Setup_ZEL100.INI")));
    return ini.open(QIODevice::WriteOnly) && ini.write("[LINK]\r\nACK_WAIT_MS=0\r\n") >= 0;
}

} // namespace zel::bench
