/*
 * Temporary folders and polling waits for tests. TempDir creates its QTemporaryDir under
 * ZEL_TEST_TMP, or under the system temp path when that variable is unset, making the root first.
 * WaitUntil rechecks the condition every 2 ms until it holds or the deadline passes; PumpUntil
 * also processes this thread's Qt events before each check.
 */
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>

#include <thread>

namespace zel::test {

namespace {
QString TempRoot()
{
    // The root is created here because QTemporaryDir does not create missing parent folders.
    const QString root = qEnvironmentVariable("ZEL_TEST_TMP", QDir::tempPath());
    QDir().mkpath(root);
    return root;
}
} // namespace

TempDir::TempDir()
    : m_dir(TempRoot() + QStringLiteral("/zel-XXXXXX"))
{ }

bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool PumpUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline)
{
    return WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        deadline);
}

} // namespace zel::test
