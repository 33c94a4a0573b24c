/*
 * Checks how the program finds and prepares its working folder. EnsureProgramFolders creates only
 * the missing Data, Down and System folders under a home path, reports them in that order, and
 * stops at the first failure. ProgramPath picks the folder from the home environment variable if
 * it is set, otherwise from the user data home when the install tree carries default settings,
 * otherwise from the binary's own folder. PrepareProgramPath then copies those defaults without
 * overwriting. Tests that change environment variables save them first and put them back
 * afterwards, because those variables are shared by the whole process.
 */
#include "core/app/copyfile.h"
#include "core/app/programfolders.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zel {
namespace {

// A failed open stops only this helper, not the calling test, so the test goes on and reports its
// own mismatches.
void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// An unreadable or missing file yields an empty array, so a content check fails by comparison
// rather than by error.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProgramFolders, CreatesExactlyTheMissingOnesInOrder)
{
    // Each case lists the folders that exist beforehand and the names expected in result.created,
    // in order; for example, with only Down present, Data and System are expected and Down is
    // skipped.
    const struct
    {
        QStringList present;
        QStringList created;
    } cases[] = {
        {{}, {"Data", "Down", "System"}},
        {{"Data", "Down", "System"}, {}},
        {{"Down"}, {"Data", "System"}},
        {{"Data", "System"}, {"Down"}},
    };
    for (const auto &c : cases) {
        // A fresh temporary home for each case keeps folders from one case out of the next.
        test::TempDir home;
        for (const QString &name : c.present)
            ASSERT_TRUE(QDir(home.path()).mkdir(name));
        // A file inside an existing Down shows that an existing folder is left as it was, contents
        // included.
        const bool hadDown = c.present.contains(QStringLiteral("Down"));
        if (hadDown)
            WriteFile(home.file(QStringLiteral("Down/keep.txt")), "kept");
        // The home is passed with a trailing slash, as ProgramPath returns it.
        const FolderResult result = EnsureProgramFolders(home.path() + u'/');
        EXPECT_EQ(result.created, c.created) << c.present.join(u',').toStdString();
        EXPECT_TRUE(result.error.isEmpty());
        for (const QString &name : kProgramFolders)
            EXPECT_TRUE(QFileInfo(home.file(name)).isDir()) << name.toStdString();
        if (hadDown) {
            EXPECT_EQ(ReadFile(home.file(QStringLiteral("Down/keep.txt"))), "kept");
        }
    }
}

TEST(ProgramFolders, FailureStopsBeforeTheLaterFolders)
{
    test::TempDir home;
    // A plain file where Down belongs cannot become a folder.
    WriteFile(home.file(QStringLiteral("Down")), "not a folder");
    // Data comes before Down, so it is created; Down then fails on the plain file, and System is
    // never attempted.
    const FolderResult result = EnsureProgramFolders(home.path() + u'/');
    EXPECT_EQ(result.created, QStringList {QStringLiteral("Data")});
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("System"))));
    EXPECT_EQ(ReadFile(home.file(QStringLiteral("Down"))), "not a folder");
}

TEST(ProgramFolders, HomeVariableOverridesTheProgramFolder)
{
    test::TempDir home;
    // The restore at the end always runs, because EXPECT checks record a failure without leaving
    // the test.
    const QByteArray saved = qgetenv(kHomeEnvironmentVariable);
    qputenv(kHomeEnvironmentVariable, home.path().toLocal8Bit());
    EXPECT_EQ(ProgramPath(QStringLiteral("/opt/zel100/bin")), QDir(home.path()).absolutePath() + u'/');
    // An empty value counts as unset, so the given folder is returned unchanged, trailing slash
    // included.
    qputenv(kHomeEnvironmentVariable, QByteArray());
    EXPECT_EQ(ProgramPath(QStringLiteral("/opt/zel100/bin/")), QStringLiteral("/opt/zel100/bin/"));
    qputenv(kHomeEnvironmentVariable, saved);
}

// An install tree (bin/ and share/zel100/ under one prefix) and a user data
// home, with ZEL100_HOME and XDG_DATA_HOME set for the test's length.
class InstalledLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(prefix.file(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(prefix.file(QStringLiteral("share/zel100"))));
        WriteFile(prefix.file(QStringLiteral("share/zel100/Setup_ZEL100.INI")), "[USB]\nVID=1234\n");
        // The home variable is cleared so that ProgramPath takes the install-tree route, and
        // XDG_DATA_HOME points to a temporary user data home.
        qputenv(kHomeEnvironmentVariable, QByteArray());
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv(kHomeEnvironmentVariable, savedHome);
        qputenv("XDG_DATA_HOME", savedXdg);
    }

    QString Bin() const { return prefix.file(QStringLiteral("bin")); }
    // The folder ProgramPath is expected to choose: the absolute data home plus "/zel100/".
    QString UserFolder() const { return QDir(dataHome.path()).absolutePath() + QStringLiteral("/zel100/"); }

    test::TempDir prefix;
    test::TempDir dataHome;
    // These members are set when the fixture is constructed, which happens before SetUp changes
    // the variables, so they hold the caller's values for TearDown.
    const QByteArray savedHome = qgetenv(kHomeEnvironmentVariable);
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
};

TEST_F(InstalledLayout, TheProgramFolderMovesToTheUserDataHome)
{
    const QString sPath = ProgramPath(Bin());
    EXPECT_EQ(sPath, UserFolder());
    // An empty return means success; the default settings file is then copied into the user
    // folder.
    ASSERT_TRUE(PrepareProgramPath(Bin(), sPath).isEmpty());
    EXPECT_EQ(ReadFile(sPath + QStringLiteral("Setup_ZEL100.INI")), "[USB]\nVID=1234\n");
    EXPECT_TRUE(EnsureProgramFolders(sPath).error.isEmpty());
    EXPECT_TRUE(QFileInfo(sPath + QStringLiteral("Data")).isDir());
}

TEST_F(InstalledLayout, TheUsersOwnSettingsAreNeverReplaced)
{
    const QString sPath = ProgramPath(Bin());
    ASSERT_TRUE(QDir().mkpath(sPath));
    WriteFile(sPath + QStringLiteral("Setup_ZEL100.INI"), "[USB]\nVID=abcd\n");
    // An existing user settings file counts as success and keeps its own content.
    EXPECT_TRUE(PrepareProgramPath(Bin(), sPath).isEmpty());
    EXPECT_EQ(ReadFile(sPath + QStringLiteral("Setup_ZEL100.INI")), "[USB]\nVID=abcd\n");
}

TEST_F(InstalledLayout, HomeVariableStillWins)
{
    test::TempDir home;
    // Set after SetUp cleared it, the variable outranks the user data home; TearDown restores it.
    qputenv(kHomeEnvironmentVariable, home.path().toLocal8Bit());
    EXPECT_EQ(ProgramPath(Bin()), QDir(home.path()).absolutePath() + u'/');
}

TEST_F(InstalledLayout, OnlyThePackageMarkerMakesItPackageManaged)
{
    EXPECT_FALSE(IsPackageManaged(Bin()));
    // Even an empty marker file is enough.
    WriteFile(prefix.file(QStringLiteral("share/zel100/packaged")), "");
    EXPECT_TRUE(IsPackageManaged(Bin()));
}

TEST_F(InstalledLayout, WithoutTheDefaultSettingsTheProgramRunsFromItsOwnFolder)
{
    ASSERT_TRUE(QFile::remove(prefix.file(QStringLiteral("share/zel100/Setup_ZEL100.INI"))));
    // Without the default settings file in share/zel100, the folder is the absolute binary folder
    // plus '/'. Preparing it does not create the user folder.
    EXPECT_EQ(ProgramPath(Bin()), QDir(Bin()).absolutePath() + u'/');
    EXPECT_TRUE(PrepareProgramPath(Bin(), ProgramPath(Bin())).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(UserFolder()));
    EXPECT_FALSE(IsPackageManaged(Bin()));
}

TEST(CopyFile, CopiesWholeIntoANewFolder)
{
    test::TempDir dir;
    // 200 KiB filled with i*7 truncated to char, so the data varies byte by byte; the target's
    // folders new/sub do not exist yet.
    QByteArray content(200 * 1024, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    WriteFile(dir.file(QStringLiteral("source.bin")), content);
    ASSERT_TRUE(X_CopyFile(dir.file(QStringLiteral("source.bin")), dir.file(QStringLiteral("new/sub/target.bin"))));
    EXPECT_EQ(ReadFile(dir.file(QStringLiteral("new/sub/target.bin"))), content);
}

TEST(CopyFile, MissingSourceLeavesTheTargetAsItWas)
{
    test::TempDir dir;
    WriteFile(dir.file(QStringLiteral("target.bin")), "old program");
    EXPECT_FALSE(X_CopyFile(dir.file(QStringLiteral("missing.bin")), dir.file(QStringLiteral("target.bin"))));
    EXPECT_EQ(ReadFile(dir.file(QStringLiteral("target.bin"))), "old program");
    // Apart from the untouched target, no file is left in the folder after the failed copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("target.bin")});
}

} // namespace
} // namespace zel
