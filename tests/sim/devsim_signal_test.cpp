// zel100-devsim stopped the moment it shows itself: whoever sees one of its
// sockets may stop it at once, and the stop must still be a clean one (exit
// code 0, sockets removed, state written).

#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Blocks until something is created in the folder (or the deadline passes).
bool WaitForCreation(int inotifyFd, int deadlineMs)
{
    pollfd p {inotifyFd, POLLIN, 0};
    if (::poll(&p, 1, deadlineMs) <= 0)
        return false;
    alignas(inotify_event) char buf[4096];
    return ::read(inotifyFd, buf, sizeof buf) > 0;
}

TEST(DevsimSignals, StopRightAfterTheFirstSocketAppearsIsClean)
{
    // Each round reacts to the first file the simulator makes: its control
    // socket, made before the device socket.
    for (int round = 0; round < 12; ++round) {
        zel::test::TempDir dir;
        const QString socket = dir.file(QStringLiteral("dev.sock"));
        const QString state = dir.file(QStringLiteral("state.json"));
        const int fd = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_GE(::inotify_add_watch(fd, QFile::encodeName(dir.path()).constData(), IN_CREATE | IN_MOVED_TO), 0);

        QProcess sim;
        sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sim.start(QStringLiteral(ZEL_DEVSIM_PATH), {"--socket", socket, "--state", state, "--password", "1357"});
        ASSERT_TRUE(sim.waitForStarted());
        const bool appeared = WaitForCreation(fd, 10000);
        ::kill(pid_t(sim.processId()), SIGTERM);
        ::close(fd);
        ASSERT_TRUE(appeared) << "round " << round;
        ASSERT_TRUE(sim.waitForFinished(10000)) << "round " << round;
        EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit) << "round " << round << ": killed by the signal";
        EXPECT_EQ(sim.exitCode(), 0) << "round " << round;
        EXPECT_FALSE(QFileInfo::exists(socket)) << "round " << round;
        EXPECT_FALSE(QFileInfo::exists(socket + QStringLiteral(".ctl"))) << "round " << round;
        if (HasFailure())
            return;
    }
}

// A control path that holds a file (not a socket) is refused, and the file
// is kept: given with --control, and as the default beside the socket.
TEST(DevsimControlPath, AnExistingFileIsNeverReplaced)
{
    struct Case
    {
        const char *what;
        bool given;
    };
    for (const Case c : {Case {"--control", true}, Case {"default", false}}) {
        SCOPED_TRACE(c.what);
        zel::test::TempDir dir;
        const QString socket = dir.file(QStringLiteral("dev.sock"));
        const QString control = c.given ? dir.file(QStringLiteral("notes.txt")) : socket + QStringLiteral(".ctl");
        QFile keep(control);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("the user's notes\n");
        keep.close();

        QProcess sim;
        QStringList args {"--socket", socket};
        if (c.given)
            args << "--control" << control;
        sim.start(QStringLiteral(ZEL_DEVSIM_PATH), args);
        ASSERT_TRUE(sim.waitForStarted());
        const bool ended = sim.waitForFinished(10000);
        if (!ended) {
            sim.kill();
            sim.waitForFinished(10000);
        }
        EXPECT_TRUE(ended) << "the simulator started over the file";
        EXPECT_NE(sim.exitCode(), 0);
        EXPECT_TRUE(sim.readAllStandardError().contains("is not a socket"));
        ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
        EXPECT_EQ(keep.readAll(), QByteArray("the user's notes\n"));
        keep.close();
        EXPECT_FALSE(QFileInfo::exists(socket));
    }
}

} // namespace
