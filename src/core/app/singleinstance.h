#pragma once

// One copy of the program at a time, and the quit request another program
// (the updater) sends to end the running copy.
//
// The lock is a lock file beside the local socket rather than the socket
// alone: listening on a socket name is not an atomic "create if absent" on
// every platform, and a copy that crashed leaves its socket file behind. The
// lock file notices a dead holder, and the holder then clears the stale
// socket before listening under the same name.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace zel {

class LocalRequestServer;

inline const QString kInstanceName = QStringLiteral("QK-ZEL100");
inline const QByteArray kQuitRequestText = QByteArrayLiteral("ZEL100_KILL_PRG");
inline const QString kAlreadyRunningText = QStringLiteral("The program is already running.");

// Whether a request text asks the program to end: the text is read up to its
// first zero byte as 8-bit characters and must begin with "ZEL100_KILL_PRG".
bool IsQuitRequest(const QByteArray &data);

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // Largest request text accepted; a peer sending more is dropped.
    static constexpr qsizetype kMaxRequestBytes = 1024;

    explicit SingleInstance(QString name = kInstanceName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process now is the one copy (also when it already was);
    // false when a live copy holds the name.
    bool Acquire();
    bool Held() const { return m_lock != nullptr; }
    // Gives up the lock and the request socket (their files are removed).
    void Release();
    // Releases every copy held in this process; EndProcessNow calls it.
    static void ReleaseAll();
    // Whether quit requests can reach this copy (the socket listens).
    bool Listening() const;
    const QString &Name() const { return m_name; }

    // Called on this object's thread for every quit request; defaults to
    // ending the process at once with exit code 0 (nothing is saved on the
    // way out, as on a confirmed close).
    void SetQuitHandler(std::function<void()> handler) { m_onQuit = std::move(handler); }
    // Called for every request text that is not a quit request (tests use
    // it to know the text arrived).
    void SetIgnoredHandler(std::function<void(const QByteArray &)> handler) { m_onIgnored = std::move(handler); }

private:
    void OnRequest(const QByteArray &text);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    LocalRequestServer *m_server = nullptr;
    std::function<void()> m_onQuit;
    std::function<void(const QByteArray &)> m_onIgnored;
};

// Where the copy holding `name` listens: the user's runtime folder, where
// its lock file lives too (an absolute name is taken as it is).
QString InstanceServerPath(const QString &name);

// Sends a request text to the copy listening under the name, zero-terminated.
// Returns whether it was delivered; waits at most timeoutMs.
bool SendInstanceRequest(const QString &name, const QByteArray &text, int timeoutMs = 3000);

// The start-up decision: when another copy holds the name, tell the user
// "The program is already running." (title "Error") and return the exit
// code 0 to end with; otherwise nothing.
std::optional<int> RefuseSecondCopy(SingleInstance &instance,
                                    const std::function<void(const QString &sMsg, const QString &sTit)> &tell);

// Ends the process at once with the exit code, running no destructors.
[[noreturn]] void EndProcessNow(int code);

} // namespace zel
