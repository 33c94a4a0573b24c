/*
 * Checks the single-instance guard: IsQuitRequest matching, a SingleInstance holder refusing a
 * second owner, and request routing to the quit handler or the ignored handler. Probe starts
 * separate copies of a test program and reads their standard output lines such as "RUNNING",
 * "IGNORED <text>" and "MSG title|message". These show how real processes behave: a second copy is
 * refused with exit code 0, only the full quit text ends the program, a killed copy does not block
 * the next one, copies in different runtime folders do not collide, and lock and socket files are
 * removed on exit. Each test uses its own random name so runs do not share a lock.
 */
#include "core/app/singleinstance.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace zel {
namespace {

QString UniqueName()
{
    // Twelve characters from a fresh UUID's compact form give each test its own lock and socket
    // name.
    return QStringLiteral("QK-ZEL100-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// One copy of the stand-in program, with its printed lines.
class Probe
{
public:
    // runtimeDir: the user's runtime folder the copy sees (empty: this
    // process's own).
    explicit Probe(const QString &name, const QString &runtimeDir = {})
    {
        // An empty runtimeDir leaves the inherited environment; otherwise only XDG_RUNTIME_DIR is
        // replaced.
        if (!runtimeDir.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
            m_process.setProcessEnvironment(env);
        }
        // ZEL_INSTANCE_PROBE is a string macro that names the probe program to run.
        m_process.setProgram(QStringLiteral(ZEL_INSTANCE_PROBE));
        m_process.setArguments({name});
        // Keeping stderr separate keeps it out of the stdout lines that WaitForLine searches.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
    }
    ~Probe()
    {
        // A copy still running when the test ends, for example after a failed assertion, is killed
        // and waited on for up to 10 s.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Waits until a printed line equals the text.
    bool WaitForLine(const QString &line)
    {
        // Each poll waits up to 20 ms for output, appends everything read so far, and compares
        // whole lines, so a line only matches when it equals the text, not when it merely contains
        // it.
        return test::WaitUntil([&] {
            m_process.waitForReadyRead(20);
            m_out += QString::fromUtf8(m_process.readAllStandardOutput());
            return m_out.split(u'\n').contains(line);
        });
    }
    bool WaitForExit() { return m_process.waitForFinished(30000); }
    bool Running() const { return m_process.state() == QProcess::Running; }
    int ExitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus ExitStatus() const { return m_process.exitStatus(); }
    QString Output()
    {
        // Reads any output not yet taken before returning everything collected.
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_out;
    }
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QString m_out;
};

TEST(IsQuitRequest, TextMustBeginWithTheWholeWord)
{
    // The text must start with the exact, case-sensitive word; trailing text is allowed. Reading
    // stops at the first zero byte, so "ZEL100\0_KILL_PRG" is read as "ZEL100" and fails.
    const struct
    {
        QByteArray data;
        bool quit;
    } cases[] = {
        {QByteArrayLiteral("ZEL100_KILL_PRG"), true},
        {QByteArrayLiteral("ZEL100_KILL_PRG now"), true},
        {QByteArray("ZEL100_KILL_PRG\0junk", 20), true},
        {QByteArrayLiteral("ZEL100_KILL_PR"), false},
        {QByteArrayLiteral("zel100_kill_prg"), false},
        {QByteArrayLiteral(" ZEL100_KILL_PRG"), false},
        {QByteArray("ZEL100\0_KILL_PRG", 16), false}, // read only up to the first zero
        {QByteArray(), false},
    };
    // Printed in hex because some cases contain zero bytes.
    for (const auto &c : cases)
        EXPECT_EQ(IsQuitRequest(c.data), c.quit) << c.data.toHex().constData();
}

TEST(SingleInstance, HolderRefusesASecondOwnerUntilReleased)
{
    const QString name = UniqueName();
    // Held through a unique_ptr so that reset can release the lock partway through the test.
    auto first = std::make_unique<SingleInstance>(name);
    ASSERT_TRUE(first->Acquire());
    EXPECT_TRUE(first->Listening());

    SingleInstance second(name);
    QString told;
    QString title;
    // While another holder exists, RefuseSecondCopy passes the message and title to the callback
    // and returns exit code 0.
    const auto code = RefuseSecondCopy(second, [&](const QString &m, const QString &t) {
        told = m;
        title = t;
    });
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(told, QStringLiteral("The program is already running."));
    EXPECT_EQ(title, QStringLiteral("Error"));
    EXPECT_FALSE(second.Held());

    first.reset();
    // Once the first holder is gone, an empty result means the second one now holds the lock; no
    // message is expected, so an empty callback is passed.
    EXPECT_FALSE(RefuseSecondCopy(second, {}).has_value());
    EXPECT_TRUE(second.Held());
}

TEST(SingleInstance, QuitHandlerRunsOnlyForTheQuitText)
{
    const QString name = UniqueName();
    SingleInstance instance(name);
    ASSERT_TRUE(instance.Acquire());
    int quits = 0;
    QList<QByteArray> ignored;
    instance.SetQuitHandler([&] { ++quits; });
    instance.SetIgnoredHandler([&](const QByteArray &text) { ignored.append(text); });

    // The client blocks on its own socket, so it runs on another thread
    // while this one serves the request.
    const auto send = [&](const QByteArray &text) {
        // Set from the client thread, so it must be atomic; the pump stops once either handler's
        // count rises above its value from before the send.
        std::atomic<bool> delivered {false};
        const qsizetype before = quits + ignored.size();
        std::thread client([&] { delivered = SendInstanceRequest(name, text); });
        test::PumpUntil([&] { return quits + ignored.size() > before; }, std::chrono::seconds(5));
        client.join();
        return delivered.load();
    };
    // "ZEL100_KILL" is short of the quit word, so it goes to the ignored handler.
    ASSERT_TRUE(send("ZEL100_KILL"));
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(ignored.size(), 1);
    EXPECT_EQ(ignored.front(), QByteArrayLiteral("ZEL100_KILL"));
    ASSERT_TRUE(send("ZEL100_KILL_PRG"));
    EXPECT_EQ(quits, 1);
}

TEST(SingleInstanceProcess, SecondCopyIsToldAndEndsWithExitCodeZero)
{
    const QString name = UniqueName();
    Probe first(name);
    ASSERT_TRUE(first.WaitForLine(QStringLiteral("RUNNING"))) << first.Output().toStdString();

    // The second copy prints the refusal, never reaches "RUNNING", and ends normally with code 0.
    Probe second(name);
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.ExitCode(), 0);
    const QString said = second.Output();
    EXPECT_TRUE(said.contains(QStringLiteral("MSG Error|The program is already running."))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("RUNNING")));

    // The first copy is unaffected and still answers.
    EXPECT_TRUE(first.Running());
    // A request sent from this test process reaches the first copy, which reports it as ignored.
    ASSERT_TRUE(SendInstanceRequest(name, "ping"));
    EXPECT_TRUE(first.WaitForLine(QStringLiteral("IGNORED ping")));
}

TEST(SingleInstanceProcess, OnlyTheWholeQuitTextEndsTheProgram)
{
    const QString name = UniqueName();
    Probe probe(name);
    ASSERT_TRUE(probe.WaitForLine(QStringLiteral("RUNNING")));

    // Each prefix of the quit word is reported as ignored, and the process keeps running.
    for (const char *prefix : {"Z", "ZEL100_KILL", "ZEL100_KILL_PR"}) {
        ASSERT_TRUE(SendInstanceRequest(name, prefix));
        ASSERT_TRUE(probe.WaitForLine(QStringLiteral("IGNORED ") + QLatin1String(prefix)));
        EXPECT_TRUE(probe.Running()) << prefix;
    }
    ASSERT_TRUE(SendInstanceRequest(name, "ZEL100_KILL_PRG"));
    ASSERT_TRUE(probe.WaitForExit());
    EXPECT_EQ(probe.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.ExitCode(), 0);
}

TEST(SingleInstanceProcess, ACopyThatDiedDoesNotBlockTheNext)
{
    const QString name = UniqueName();
    {
        // The inner scope destroys the killed probe before the next copy starts.
        Probe crashed(name);
        ASSERT_TRUE(crashed.WaitForLine(QStringLiteral("RUNNING")));
        crashed.Kill();
    }
    Probe next(name);
    ASSERT_TRUE(next.WaitForLine(QStringLiteral("RUNNING"))) << next.Output().toStdString();
    // Its request channel works despite the dead copy's leftover socket.
    ASSERT_TRUE(SendInstanceRequest(name, "ZEL100_KILL_PRG"));
    ASSERT_TRUE(next.WaitForExit());
    EXPECT_EQ(next.ExitCode(), 0);
}

// A runtime folder of its own, as the platform gives each user's session.
QString RuntimeFolder(const test::TempDir &dir, const QString &user)
{
    const QString path = dir.file(user);
    QDir().mkpath(path);
    // Owner-only access, as a session's runtime folder has.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

TEST(SingleInstanceProcess, EachUserSessionHasItsOwnCopy)
{
    const QString name = UniqueName();
    test::TempDir dir;
    // Alice and Bob use different runtime folders, so each starts without seeing the other.
    Probe alice(name, RuntimeFolder(dir, QStringLiteral("alice")));
    ASSERT_TRUE(alice.WaitForLine(QStringLiteral("RUNNING"))) << alice.Output().toStdString();
    Probe bob(name, RuntimeFolder(dir, QStringLiteral("bob")));
    ASSERT_TRUE(bob.WaitForLine(QStringLiteral("RUNNING"))) << bob.Output().toStdString();
    EXPECT_FALSE(bob.Output().contains(QStringLiteral("already running")));
    // Within one session the rule still holds.
    Probe aliceAgain(name, RuntimeFolder(dir, QStringLiteral("alice")));
    // The same runtime folder as Alice's is refused, and that copy exits.
    ASSERT_TRUE(aliceAgain.WaitForExit());
    EXPECT_TRUE(aliceAgain.Output().contains(QStringLiteral("MSG Error|The program is already running.")));
    // Nothing of theirs lies in the machine's shared temporary folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock"))));
    // Neither the lock nor the socket is placed in the shared temporary folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(name)));
}

TEST(SingleInstanceProcess, EndingLeavesNoLockOrSocketBehind)
{
    const QString name = UniqueName();
    test::TempDir dir;
    const QString runtime = RuntimeFolder(dir, QStringLiteral("user"));
    Probe probe(name, runtime);
    ASSERT_TRUE(probe.WaitForLine(QStringLiteral("RUNNING")));
    // The lock is the name plus ".lock", and the socket is the bare name, both inside the runtime
    // folder.
    const QString lock = QDir(runtime).filePath(name + QStringLiteral(".lock"));
    const QString socket = QDir(runtime).filePath(name);
    EXPECT_TRUE(QFileInfo::exists(lock));
    EXPECT_TRUE(QFileInfo::exists(socket));

    // The quit request ends the process at once, running no destructors.
    ASSERT_TRUE(SendInstanceRequest(socket, "ZEL100_KILL_PRG"));
    // The socket's full path works as the target here, as well as the plain name.
    ASSERT_TRUE(probe.WaitForExit());
    EXPECT_EQ(probe.ExitCode(), 0);
    // Both files are gone even though no destructors ran.
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_FALSE(QFileInfo::exists(socket));
}

} // namespace
} // namespace zel
