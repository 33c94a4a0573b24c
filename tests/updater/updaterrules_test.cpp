// List entries, version comparison, where files go, and the settings.

#include "core/ini.h"
#include "testsupport.h"
#include "updater/updaterrules.h"
#include "updater/updatersettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace zel::upd;

// One Get_FileName case: the list text, whether it must be accepted, and the name and folder it
// must give.
struct EntryCase
{
    const char *entry;
    bool ok;
    const char *file;
    const char *folder;
};

// Both outputs start as "unchanged" but are only checked on success, so a refused entry may leave
// them in any state. An entry needs exactly one '#': none or two is refused, while a lone "#"
// gives two empty parts.
TEST(GetFileName, SplitsAtTheOneHashAndTrims)
{
    const EntryCase cases[] = {
        {"ZEL100 # ..\\", true, "ZEL100", "..\\"},
        {"  a b.dll#System\\  ", true, "a b.dll", "System\\"},
        {"ZEL100.BIN#", true, "ZEL100.BIN", ""},
        {"#", true, "", ""},
        {"ZEL100", false, "", ""},
        {"", false, "", ""},
        {"a#b#c", false, "", ""},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.entry);
        QString file = QStringLiteral("unchanged");
        QString folder = QStringLiteral("unchanged");
        EXPECT_EQ(Get_FileName(QString::fromLatin1(c.entry), file, folder), c.ok);
        if (c.ok) {
            EXPECT_EQ(file, QString::fromLatin1(c.file));
            EXPECT_EQ(folder, QString::fromLatin1(c.folder));
        }
    }
}

// The cases show that an empty installed version counts as older than any published one.
TEST(Versions, ArePlainTextComparisons)
{
    EXPECT_TRUE(IsNewerVersion(QStringLiteral("0012"), QStringLiteral("0013")));
    EXPECT_FALSE(IsNewerVersion(QStringLiteral("0013"), QStringLiteral("0013")));
    EXPECT_FALSE(IsNewerVersion(QStringLiteral("0013"), QStringLiteral("0012")));
    EXPECT_TRUE(IsNewerVersion(QString(), QStringLiteral("0001")));
    EXPECT_TRUE(IsNewerVersion(QStringLiteral("0000"), QStringLiteral("0001")));
    // Not numbers: "999" sorts after "1000".
    EXPECT_FALSE(IsNewerVersion(QStringLiteral("999"), QStringLiteral("1000")));
}

// Refused texts include empty text, dot names, path separators, spaces and the '?' and '#'
// characters, since a version becomes a folder and a request path.
TEST(Versions, OnlyPlainNamesAreSafe)
{
    for (const char *good : {"0013", "1.2.3", "v2_beta-1"})
        EXPECT_TRUE(IsSafeVersionText(QString::fromLatin1(good))) << good;
    for (const char *bad : {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", "a b", "0013?x", "0013#x"})
        EXPECT_FALSE(IsSafeVersionText(QString::fromLatin1(bad))) << bad;
}

// One CopyTarget case: list name and folder, and the expected place below the program folder.
struct TargetCase
{
    const char *file;
    const char *folder;
    const char *expected; // relative to the program folder; nullptr: refused
};

// Folders are read from prog + "Down/", with backslashes as separators: "..\\" lands in the
// program folder, an empty folder stays in Down, and "\\etc\\" is still inside Down. "..\\..\\"
// reaches "/opt/", outside, so it is refused, yet "..\\..\\zel\\" comes back to "/opt/zel/". The
// ZEL100_UPG file, in any case, is kept in Down even when its folder names the program folder.
TEST(CopyTarget, StaysInsideTheProgramFolder)
{
    const QString prog = QStringLiteral("/opt/zel/");
    const TargetCase cases[] = {
        {"ZEL100", "..\\", "ZEL100"},
        {"ZEL100", "../", "ZEL100"},
        {"ZEL100.BIN", "..\\System\\", "System/ZEL100.BIN"},
        {"a.zpr", "", "Down/a.zpr"},
        {"a.zpr", "..\\Data", "Data/a.zpr"},
        {"ZEL100_UPG", "..\\", "Down/ZEL100_UPG"},
        {"zel100_upg.exe", "..\\", "Down/zel100_upg.exe"},
        {"x", "\\etc\\", "Down/etc/x"},
        {"x", "..\\..\\", nullptr},
        {"x", "..\\..\\zel\\", "x"}, // out and back in by name ends inside
        {"..\\..\\x", "", nullptr},
        {"..", "..\\", nullptr},
        {".", "", nullptr},
        {"", "..\\", nullptr},
    };
    for (const TargetCase &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " # " + c.folder);
        const auto target = CopyTarget(prog, QString::fromLatin1(c.file), QString::fromLatin1(c.folder));
        if (c.expected)
            EXPECT_EQ(target.value_or(QStringLiteral("<refused>")), prog + QString::fromLatin1(c.expected));
        else
            EXPECT_FALSE(target.has_value()) << target->toStdString();
    }
}

// Files go to prog + "Down/" + version + "/" + name; a name or version that climbs out of that
// folder gives no target.
TEST(DownloadTarget, StaysInsideTheVersionFolder)
{
    const QString prog = QStringLiteral("/opt/zel/");
    EXPECT_EQ(DownloadTarget(prog, QStringLiteral("0013"), QStringLiteral("a b.dll")),
              QStringLiteral("/opt/zel/Down/0013/a b.dll"));
    EXPECT_EQ(DownloadTarget(prog, QStringLiteral("0013"), QStringLiteral("sub\\x")),
              QStringLiteral("/opt/zel/Down/0013/sub/x"));
    EXPECT_FALSE(DownloadTarget(prog, QStringLiteral("0013"), QStringLiteral("..\\0014\\x")));
    EXPECT_FALSE(DownloadTarget(prog, QStringLiteral(".."), QStringLiteral("x")));
}

TEST(Texts, SizesPathsAndNames)
{
    // Sizes are grouped in threes with commas, and a negative size keeps its sign.
    EXPECT_EQ(SizeText(0), QStringLiteral("0"));
    EXPECT_EQ(SizeText(999), QStringLiteral("999"));
    EXPECT_EQ(SizeText(1000), QStringLiteral("1,000"));
    EXPECT_EQ(SizeText(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(SizeText(-1), QStringLiteral("-1"));
    EXPECT_EQ(EscapedServerPath(QStringLiteral("/0013/My  File.zpr")), QStringLiteral("/0013/My%20%20File.zpr"));
    EXPECT_EQ(ShownName(QStringLiteral("/0013/a.dll")), QStringLiteral("a.dll"));
    EXPECT_EQ(ShownName(QStringLiteral("a.dll")), QStringLiteral("a.dll"));
    EXPECT_EQ(ListKey(1), QStringLiteral("0001"));
    EXPECT_EQ(ListKey(123), QStringLiteral("0123"));
    // Surrounding spaces are ignored, but any other non-digit makes the whole text 0.
    EXPECT_EQ(X_Str_To_Int(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(X_Str_To_Int(QString()), 0);
    EXPECT_EQ(X_Str_To_Int(QStringLiteral("12a")), 0);
    // Splitting keeps empty pieces between adjacent separators.
    EXPECT_EQ(X_Split(u'#', QStringLiteral("a##b")), (QStringList {"a", "", "b"}));
    EXPECT_EQ(X_Replace_All(QStringLiteral("a a"), QStringLiteral(" "), QStringLiteral("%20")),
              QStringLiteral("a%20a"));
}

// A folder also reports -1, so only regular files have a size.
TEST(Files, SizeIsMinusOneWhenMissing)
{
    zel::test::TempDir tmp;
    EXPECT_EQ(X_File_Size(tmp.file(QStringLiteral("none"))), -1);
    EXPECT_EQ(X_File_Size(tmp.path()), -1);
    QFile f(tmp.file(QStringLiteral("five")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
    f.close();
    EXPECT_EQ(X_File_Size(f.fileName()), 5);

    // Deleting a folder removes its nested subfolders and files too.
    QDir().mkpath(tmp.file(QStringLiteral("tree/a/b")));
    QFile(tmp.file(QStringLiteral("tree/a/b/f"))).open(QIODevice::WriteOnly);
    X_Delete_Folder(tmp.file(QStringLiteral("tree")));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("tree"))));
}

// Each test gets a fresh temporary program folder, so settings written by Set never leak between
// tests.
class SettingsTest : public ::testing::Test
{
protected:
    QString Prog() const { return m_tmp.path() + u'/'; }
    void Set(const char *section, const char *key, const char *value)
    {
        zel::X_Ini_Write(SetupFile(Prog()), QString::fromLatin1(section), QString::fromLatin1(key),
                         QString::fromLatin1(value));
    }
    zel::test::TempDir m_tmp;
};

// With no setup file the real server is used and the version label shows dashes.
TEST_F(SettingsTest, WithoutAFileTheProductionServerIsUsedAndNoVersionIsShown)
{
    const UpdaterSettings s = ReadUpdaterSettings(Prog());
    EXPECT_FALSE(s.testServer);
    EXPECT_TRUE(s.baseUrl.endsWith(QStringLiteral("/ZEL/ZEL100/")));
    EXPECT_EQ(ServerLabelText(s.testServer), QStringLiteral("REAL Server"));
    EXPECT_EQ(VersionLabelText(s.installedVersion), QStringLiteral("Software Version : ----"));
}

// Text after ";" is a comment, so "TEST ; ..." still chooses the test server. The comparison is
// case-sensitive: "test" falls back to REAL_SERVER. The base URL gets "/ZEL/ZEL100/" whether or
// not the server setting ends in "/".
TEST_F(SettingsTest, UrlTestChoosesTheTestServerAndTheServersAreSettings)
{
    Set("SETUP", "URL", "TEST ; the test server");
    Set("SETUP", "VERSION", "0012");
    Set("UPDATER", "TEST_SERVER", "http://127.0.0.1:8080/");
    Set("UPDATER", "REAL_SERVER", "https://real.example");
    UpdaterSettings s = ReadUpdaterSettings(Prog());
    EXPECT_TRUE(s.testServer);
    EXPECT_EQ(s.baseUrl, QStringLiteral("http://127.0.0.1:8080/ZEL/ZEL100/"));
    EXPECT_EQ(ServerLabelText(s.testServer), QStringLiteral("TEST Server"));
    EXPECT_EQ(VersionLabelText(s.installedVersion), QStringLiteral("Software Version : 0012"));

    Set("SETUP", "URL", "test");
    s = ReadUpdaterSettings(Prog());
    EXPECT_FALSE(s.testServer);
    EXPECT_EQ(s.baseUrl, QStringLiteral("https://real.example/ZEL/ZEL100/"));
}

// The first key is accepted as 32 bytes; the second differs only in its last character, which is
// not base64, and the short third key is too few bytes; both give an empty key.
TEST_F(SettingsTest, APublicKeyMustBeThirtyTwoBytesOfBase64)
{
    Set("UPDATER", "PUBLIC_KEY", "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");
    EXPECT_EQ(ReadUpdaterSettings(Prog()).publicKey.size(), 32);
    Set("UPDATER", "PUBLIC_KEY", "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8!");
    EXPECT_TRUE(ReadUpdaterSettings(Prog()).publicKey.isEmpty());
    Set("UPDATER", "PUBLIC_KEY", "AAEC");
    EXPECT_TRUE(ReadUpdaterSettings(Prog()).publicKey.isEmpty());
}

} // namespace
