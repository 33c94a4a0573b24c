// The whole road of a new updater: a release that lists it, the update run
// that leaves it in Down (it never replaces its own running program), and
// the editor's next start, which puts it in place, runnable.

#include "updatertestsupport.h"
#include "windowfixture.h"

#include "updater/updaterengine.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace zel::test {
namespace {

class UpdaterHandoverTest : public WindowTest, public UpdaterFixture
{
protected:
    // The editor starts only after the run, on the run's program folder.
    void SetUp() override
    {
        programPath = home.path() + u'/';
        ASSERT_TRUE(QDir().mkpath(programPath + QStringLiteral("Down")));
    }

    static QByteArray Run(const QString &program)
    {
        QProcess p;
        p.start(program, {});
        if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return "<did not run>";
        return p.readAllStandardOutput();
    }
};

TEST_F(UpdaterHandoverTest, ANewUpdaterIsInPlaceAndRunsAfterTheEditorsNextStart)
{
    QFile old(ProgramFile(QStringLiteral("ZEL100_UPG")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("#!/bin/sh\necho old updater\n");
    old.close();
    ASSERT_TRUE(old.setPermissions(old.permissions() | QFileDevice::ExeOwner));
    WriteSetup(QStringLiteral("0012"));
    PublishVersion(QStringLiteral("0013"));
    PublishRelease(QStringLiteral("0013"),
                   {{QStringLiteral("ZEL100_UPG"), QStringLiteral("..\\"), "#!/bin/sh\necho new updater 0013\n"}});

    ASSERT_EQ(RunUpdate(), upd::UpdateOutcome::Upgraded) << log.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(ProgramFile(QStringLiteral("Down/ZEL100_UPG"))));
    EXPECT_EQ(Run(ProgramFile(QStringLiteral("ZEL100_UPG"))), "old updater\n");

    Create();

    EXPECT_EQ(Run(ProgramFile(QStringLiteral("ZEL100_UPG"))), "new updater 0013\n");
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Down/ZEL100_UPG"))));
    EXPECT_EQ(Text("LB_VER_SW"), QStringLiteral("SW : 0013"));
}

// A first updater: nothing to take the mode from, still runnable.
TEST_F(UpdaterHandoverTest, AFirstUpdaterIsRunnableToo)
{
    QFile downloaded(ProgramFile(QStringLiteral("Down/ZEL100_UPG")));
    ASSERT_TRUE(downloaded.open(QIODevice::WriteOnly));
    downloaded.write("#!/bin/sh\necho first updater\n");
    downloaded.close();

    Create();

    EXPECT_EQ(Run(ProgramFile(QStringLiteral("ZEL100_UPG"))), "first updater\n");
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Down/ZEL100_UPG"))));
}

} // namespace
} // namespace zel::test
