#pragma once

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

namespace zel::test {

// A fresh folder under the build tree's test-tmp (never /tmp), removed at
// the end of the test.
class TempDir
{
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Polls the condition until it holds or the deadline passes; returns
// whether it held. Used to wait for another thread or process, never as a
// timing assertion.
bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline = std::chrono::seconds(10));

// The same, processing this thread's Qt events between the checks: for
// waits on work that lands on the window thread through queued calls.
bool PumpUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline = std::chrono::seconds(10));

} // namespace zel::test
