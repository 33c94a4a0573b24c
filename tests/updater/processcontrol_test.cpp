// Ending programs by their executable, and the platform steps.

#include "testsupport.h"
#include "updater/platform/platformsetup.h"
#include "updater/platform/processcontrol.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace zel::upd;

// Copies of the stand-in editor under a name unique to this test process.
class KillTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pid keeps the executable name unique, so test processes running at the same time do
        // not match each other's copies.
        m_name = QStringLiteral("zelkill%1").arg(QCoreApplication::applicationPid());
        m_exe = m_tmp.file(m_name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_FAKE_EDITOR), m_exe));
        QFile cfg(m_tmp.file(QStringLiteral("fake_editor.cfg")));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        // Only the instance name is written, with no second line, so the copy obeys quit requests.
        cfg.write(m_name.toUtf8() + "-instance\n");
    }
    void TearDown() override
    {
        // Ends any copy a test left running, then gives it time to exit before the temporary
        // folder is removed.
        X_KillTask(m_name);
        if (m_process)
            m_process->waitForFinished(5000);
    }
    void Start()
    {
        m_process = std::make_unique<QProcess>();
        m_process->start(m_exe, {});
        ASSERT_TRUE(m_process->waitForStarted(10000));
        // Waiting until the process is listed under its name keeps the kill tests from racing its
        // start.
        ASSERT_TRUE(zel::test::WaitUntil([this] { return !FindProcesses(m_name).empty(); }));
    }

    zel::test::TempDir m_tmp;
    QString m_name;
    QString m_exe;
    std::unique_ptr<QProcess> m_process;
};

TEST_F(KillTaskTest, EndsTheProgramByFileNameIgnoringCase)
{
    Start();
    // The upper-case name still finds the one copy, so the lookup ignores case.
    EXPECT_EQ(FindProcesses(m_name.toUpper()).size(), 1u);
    EXPECT_NE(X_KillTask(m_name.toUpper()), 0);
    ASSERT_TRUE(m_process->waitForFinished(10000));
    // CrashExit: the copy was ended from outside, not by its own exit.
    EXPECT_EQ(m_process->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(FindProcesses(m_name).empty());
}

TEST_F(KillTaskTest, EndsTheProgramByFullPath)
{
    Start();
    EXPECT_NE(X_KillTask(m_exe), 0);
    ASSERT_TRUE(m_process->waitForFinished(10000));
}

TEST_F(KillTaskTest, ANameThatRunsNowhereEndsNothing)
{
    Start();
    // A name with one extra character and an empty name both end nothing and return 0.
    EXPECT_EQ(X_KillTask(m_name + QStringLiteral("x")), 0);
    EXPECT_EQ(X_KillTask(QString()), 0);
    EXPECT_EQ(m_process->state(), QProcess::Running);
}

TEST_F(KillTaskTest, StartProgramRunsItInItsOwnFolder)
{
    // StartProgram launches without QProcess; the start record beside the copy and the listed
    // process show that it ran.
    ASSERT_TRUE(StartProgram(m_exe));
    EXPECT_TRUE(
        zel::test::WaitUntil([this] { return QFile::exists(m_tmp.file(QStringLiteral("editor_starts.txt"))); }));
    EXPECT_TRUE(zel::test::WaitUntil([this] { return !FindProcesses(m_name).empty(); }));
}

TEST(PlatformSetup, DoesNothingOnLinux)
{
    // On this platform there is no version string to report.
    EXPECT_TRUE(X_Windows_Version().isEmpty());
    AllowThroughFirewall(QCoreApplication::applicationFilePath()); // must simply return
}

} // namespace
