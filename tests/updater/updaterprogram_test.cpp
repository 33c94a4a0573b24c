// The program ZEL100_UPG itself: one copy at a time, and a run that ends
// the program by itself when there is nothing newer.

#include "updatertestsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using zel::test::PumpUntil;

namespace {

class UpdaterProgramTest : public ::testing::Test, public zel::test::UpdaterFixture
{
protected:
    void SetUp() override
    {
        WriteSetup(QStringLiteral("0012"));
        // Each test has its own lock folder, so tests running side by side
        // do not see each other's copies.
        m_lockDir = programPath + QStringLiteral("locks");
        QDir().mkpath(m_lockDir);
    }
    void TearDown() override
    {
        for (auto &p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QProcess &Start()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZEL100_HOME"), programPath);
        env.insert(QStringLiteral("TMPDIR"), m_lockDir);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->setProgram(QStringLiteral(ZEL_UPDATER_PROGRAM));
        process->start();
        EXPECT_TRUE(process->waitForStarted(10000));
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }
    bool Ends(QProcess &p, std::chrono::milliseconds deadline)
    {
        return PumpUntil([&] { return p.state() == QProcess::NotRunning; }, deadline);
    }

    QString m_lockDir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(UpdaterProgramTest, ASecondCopyEndsAtOnceWithoutTouchingTheServer)
{
    PublishVersion(QStringLiteral("0013"));
    server.Route(RequestPath(QStringLiteral("ZEL100.INI"))).hold = true;
    QProcess &first = Start();
    // The first copy holds the name once it is downloading.
    ASSERT_TRUE(PumpUntil([this] { return server.Holding(); }, 20s));

    QProcess &second = Start();
    ASSERT_TRUE(Ends(second, 10s));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(server.Count("HEAD", "/ZEL/ZEL100/ZEL100.INI"), 1);
    EXPECT_EQ(server.Count("GET", "/ZEL/ZEL100/ZEL100.INI"), 1);
}

// An older published version is neither installed nor recorded.
TEST_F(UpdaterProgramTest, NothingNewerKeepsTheInstalledVersionAndEndsTheProgram)
{
    PublishVersion(QStringLiteral("0011"));
    QProcess &updater = Start();

    // One second to start, three to end.
    ASSERT_TRUE(Ends(updater, 30s)) << updater.readAllStandardError().toStdString();
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater.exitCode(), 0) << updater.readAllStandardError().toStdString();
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0012"));
}

} // namespace
