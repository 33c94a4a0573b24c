#include "singleinstance.h"

#include "localrequest.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace zel {

namespace {
// A peer that connects and never finishes its text is dropped after this.
constexpr int kRequestTimeoutMs = 5000;

// The user's runtime folder: a copy of another user, or of another session
// with its own runtime folder, neither refuses this one nor can ask it to
// end: the lock is per user and session.
QString InstanceFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString LockFilePath(const QString &name)
{
    return QDir(InstanceFolder()).filePath(name + QStringLiteral(".lock"));
}

// The copies this process holds, released on the way out even when the
// process ends without running destructors.
std::mutex g_heldMutex;
std::vector<SingleInstance *> g_held;
} // namespace

QString InstanceServerPath(const QString &name)
{
    return QDir::isAbsolutePath(name) ? name : QDir(InstanceFolder()).filePath(name);
}

bool IsQuitRequest(const QByteArray &data)
{
    const qsizetype end = data.indexOf('\0');
    const QByteArray text = end < 0 ? data : data.left(end);
    return text.startsWith(kQuitRequestText);
}

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_onQuit([] { EndProcessNow(0); })
{ }

SingleInstance::~SingleInstance()
{
    Release();
}

void SingleInstance::Release()
{
    {
        std::lock_guard lock(g_heldMutex);
        std::erase(g_held, this);
    }
    // Closing removes the socket file; unlocking removes the lock file.
    if (m_server)
        m_server->Close();
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

void SingleInstance::ReleaseAll()
{
    std::vector<SingleInstance *> held;
    {
        std::lock_guard lock(g_heldMutex);
        held = g_held;
    }
    for (SingleInstance *instance : held)
        instance->Release();
}

bool SingleInstance::Acquire()
{
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(LockFilePath(m_name));
    // Only a dead holder makes the lock stale; a copy may run for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);

    if (!m_server)
        m_server = new LocalRequestServer(
            kMaxRequestBytes, kRequestTimeoutMs, [this](const QByteArray &text) { OnRequest(text); }, this);
    // Only this user's processes may ask the program to end. We hold the
    // lock, so a socket of this name is a dead copy's leftover: replaced.
    m_server->Listen(InstanceServerPath(m_name));
    std::lock_guard held(g_heldMutex);
    g_held.push_back(this);
    return true;
}

bool SingleInstance::Listening() const
{
    return m_server && m_server->Listening();
}

void SingleInstance::OnRequest(const QByteArray &text)
{
    if (IsQuitRequest(text)) {
        if (m_onQuit)
            m_onQuit();
    } else if (m_onIgnored) {
        m_onIgnored(text); // the request socket delivers the text without its zero
    }
}

bool SendInstanceRequest(const QString &name, const QByteArray &text, int timeoutMs)
{
    return SendLocalRequest(InstanceServerPath(name), text, timeoutMs);
}

std::optional<int> RefuseSecondCopy(SingleInstance &instance,
                                    const std::function<void(const QString &, const QString &)> &tell)
{
    if (instance.Acquire())
        return std::nullopt;
    if (tell)
        tell(kAlreadyRunningText, QStringLiteral("Error"));
    return 0;
}

void EndProcessNow(int code)
{
    // No destructor runs from here: the lock and the socket go first, or the
    // files would stay behind.
    SingleInstance::ReleaseAll();
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace zel
