// Arrival and removal of the simulator: the socket path appearing and
// disappearing, seen through inotify on its folder (no polling).

#include "core/usb/backend.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace zel::usb {

namespace {

class SimWatch : public DeviceWatch
{
public:
    // m_present takes its value before the thread starts and is the baseline for reporting, so a
    // simulator already present gives no event.
    SimWatch(int inotifyFd, int stopFd, const QString &socketPath, PresenceFn notify)
        : m_inotifyFd(inotifyFd)
        , m_stopFd(stopFd)
        , m_path(socketPath)
        , m_notify(std::move(notify))
        , m_present(SimDevicePresent(socketPath))
    {
        m_thread = std::thread([this] { Run(); });
    }

    ~SimWatch() override
    {
        const uint64_t one = 1;
        // The eventfd write makes fds[1] readable, which lets the blocked poll return and Run exit
        // before the join.
        [[maybe_unused]] const ssize_t ignored = ::write(m_stopFd, &one, sizeof(one));
        m_thread.join();
        ::close(m_inotifyFd);
        ::close(m_stopFd);
    }

private:
    void Run()
    {
        for (;;) {
            pollfd fds[2] = {{m_inotifyFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
            // A timeout of -1 blocks until either a folder event or the stop signal arrives.
            const int ready = ::poll(fds, 2, -1);
            if (ready < 0 && errno == EINTR)
                continue;
            // A poll failure other than EINTR ends the thread with no log. The destructor still
            // writes and joins as usual.
            if (ready < 0 || (fds[1].revents & POLLIN))
                return;
            // Drain the events; which one it was does not matter, only
            // whether the path exists afterwards.
            alignas(inotify_event) char buf[4096];
            // The inotify fd is non-blocking, so this loop stops on EAGAIN once the queue is empty
            // instead of waiting.
            while (::read(m_inotifyFd, buf, sizeof(buf)) > 0) { }
            const bool present = SimDevicePresent(m_path);
            // Several events for one change, such as create followed by attrib, produce at most
            // one notification.
            if (present != m_present) {
                m_present = present;
                m_notify(present);
            }
        }
    }

    int m_inotifyFd;
    int m_stopFd;
    QString m_path;
    PresenceFn m_notify;
    bool m_present;
    std::thread m_thread;
};

} // namespace

std::unique_ptr<DeviceWatch> StartSimWatch(const QString &socketPath, PresenceFn notify, LogFn log)
{
    // The folder is watched rather than the path itself, because the socket may not exist yet.
    const QString folder = QFileInfo(socketPath).absolutePath();
    const int inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd < 0) {
        log(QStringLiteral("USB DRV : cannot watch for the simulator: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    // The move flags cover a socket renamed into or out of the folder, and IN_ATTRIB covers
    // attribute changes such as permissions.
    const uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
    if (::inotify_add_watch(inotifyFd, QFile::encodeName(folder).constData(), mask) < 0) {
        log(QStringLiteral("USB DRV : cannot watch folder %1 for the simulator: %2")
                .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
        ::close(inotifyFd);
        return nullptr;
    }
    // This eventfd is only the stop signal that the destructor writes.
    const int stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (stopFd < 0) {
        log(QStringLiteral("USB DRV : cannot watch for the simulator: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
        ::close(inotifyFd);
        return nullptr;
    }
    return std::make_unique<SimWatch>(inotifyFd, stopFd, socketPath, std::move(notify));
}

} // namespace zel::usb
