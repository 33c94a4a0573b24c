// Putting files in place together or not at all.

#include "testsupport.h"
#include "updater/stagedinstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using zel::upd::StagedInstall;

class StagedInstallTest : public ::testing::Test
{
protected:
    // Maps a relative name into the temporary folder.
    QString P(const char *name) const { return m_tmp.file(QString::fromLatin1(name)); }
    static void Write(const QString &path, const QByteArray &content)
    {
        // Creates any missing parent folders first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>", so an absent file fails the
        // comparison visibly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList Leftovers() const
    {
        QStringList found;
        // Temporary files left by staging match "*.zelupd-*"; these are the three folders the
        // tests write to.
        for (const QString &dir :
             {m_tmp.path(), m_tmp.file(QStringLiteral("prog")), m_tmp.file(QStringLiteral("prog/sub"))})
            found += QDir(dir).entryList({QStringLiteral("*.zelupd-*")}, QDir::Files);
        return found;
    }

    zel::test::TempDir m_tmp;
};

TEST_F(StagedInstallTest, CommitPutsEveryFileInPlaceKeepingProgramPermissions)
{
    Write(P("new/a"), "new a");
    Write(P("new/b"), "new b");
    Write(P("prog/a"), "old a");
    // The old file is made executable so the test can see that its replacement takes over the
    // mode.
    QFile::setPermissions(P("prog/a"), QFile::permissions(P("prog/a")) | QFileDevice::ExeOwner);
    {
        StagedInstall install;
        ASSERT_TRUE(install.Stage(P("new/a"), P("prog/a")));
        // prog/sub does not exist yet; the file shows up there only after Commit.
        ASSERT_TRUE(install.Stage(P("new/b"), P("prog/sub/b")));
        // Nothing is in place before the commit.
        EXPECT_EQ(Read(P("prog/a")), "old a");
        EXPECT_FALSE(QFile::exists(P("prog/sub/b")));
        ASSERT_TRUE(install.Commit());
    }
    // The install has left scope by now, so its destructor ran after the commit without undoing
    // it.
    EXPECT_EQ(Read(P("prog/a")), "new a");
    EXPECT_EQ(Read(P("prog/sub/b")), "new b");
    EXPECT_TRUE(QFile::permissions(P("prog/a")) & QFileDevice::ExeOwner);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
}

TEST_F(StagedInstallTest, AFailurePartWayPutsEveryOldFileBack)
{
    Write(P("new/a"), "new a");
    Write(P("new/b"), "new b");
    Write(P("new/c"), "new c");
    Write(P("prog/a"), "old a");
    Write(P("prog/b"), "old b");
    Write(P("prog/c"), "old c");
    QString failed;
    {
        StagedInstall install;
        ASSERT_TRUE(install.Stage(P("new/a"), P("prog/a")));
        ASSERT_TRUE(install.Stage(P("new/b"), P("prog/b")));
        ASSERT_TRUE(install.Stage(P("new/c"), P("prog/c")));
        // The second file's staged copy vanishes before it can be renamed.
        ASSERT_TRUE(QFile::remove(P("prog/b") + QStringLiteral(".zelupd-new")));
        EXPECT_FALSE(install.Commit(&failed));
    }
    // Commit reports the target that failed through its out parameter.
    EXPECT_EQ(failed, P("prog/b"));
    // a, already replaced, has been put back; c was never touched.
    EXPECT_EQ(Read(P("prog/a")), "old a");
    EXPECT_EQ(Read(P("prog/b")), "old b");
    EXPECT_EQ(Read(P("prog/c")), "old c");
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
}

TEST_F(StagedInstallTest, AnUncommittedInstallLeavesNothingBehind)
{
    Write(P("new/a"), "new a");
    {
        StagedInstall install;
        ASSERT_TRUE(install.Stage(P("new/a"), P("prog/a")));
        // A missing source makes Stage fail; leaving scope uncommitted removes a's staged copy,
        // and prog/a is never created.
        EXPECT_FALSE(install.Stage(P("new/missing"), P("prog/b")));
    }
    EXPECT_FALSE(QFile::exists(P("prog/a")));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
}

TEST_F(StagedInstallTest, AFolderIsNeverReplacedByAFile)
{
    Write(P("new/a"), "new a");
    QDir().mkpath(P("prog/a"));
    StagedInstall install;
    // A folder at the target makes Stage fail, and the folder stays.
    EXPECT_FALSE(install.Stage(P("new/a"), P("prog/a")));
    EXPECT_TRUE(QFileInfo(P("prog/a")).isDir());
}

} // namespace
