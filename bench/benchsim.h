#pragma once

// The device simulator for a benchmark: started in a folder of its own
// under the build tree, with the driver library (and any child program,
// through the environment) pointed at its socket. Check Started() and skip
// the benchmark when it is false.

#include "simdevice.h"

#include <QTemporaryDir>

namespace zel::bench {

class BenchSim
{
public:
    // `tag` names the folder: <build>/bench-tmp/<tag>-XXXXXX. Without
    // `trace` the simulator writes no line per message (long runs).
    explicit BenchSim(const char *tag, bool trace = true);

    bool Started() const { return m_started; }
    QString Folder() const { return m_dir.path(); }
    QString File(const QString &name) const { return m_dir.filePath(name); }
    void Stop() { m_sim.Stop(); }
    // A settings file in the folder that lets the port thread skip the
    // acknowledgement wait, for runs that measure our side alone.
    bool WriteNoAckWaitSettings() const;
    test::SimDevice &Sim() { return m_sim; }

private:
    QTemporaryDir m_dir;
    test::SimDevice m_sim;
    bool m_started = false;
};

} // namespace zel::bench
