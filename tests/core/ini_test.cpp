/*
 * Tests X_Ini_Read, X_Ini_Write and IniFile against settings files written into a fresh temporary
 * folder for each test. Reads match section and key without regard to case, cut the value at the
 * first semicolon and trim it. They fall back to the given default for a missing file, section or
 * key. IniFile::Load parses a file once and must answer every look-up as single reads do. Writes
 * change or add one key and keep every other byte, including CRLF line ends and comments. They
 * refuse names or values that would add lines, and files past the size limit.
 */
#include "core/ini.h"
#include "testsupport.h"

#include <QFile>
#include <QFileDevice>

#include <gtest/gtest.h>

namespace {

void WriteFile(const QString &name, const QByteArray &bytes)
{
    // A fatal failure here returns only from this helper, and the calling test carries on.
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString &name)
{
    QFile f(name);
    // A missing or unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// CRLF line ends, a comment line, a value followed by its own comment, a backslash path, an empty
// value, a value holding "=", and a second section in lower case that repeats VERSION.
const QByteArray kSetup = "; settings of the editor\r\n"
                          "[SETUP]\r\n"
                          "URL = http://example.invalid/zel,v2 ; test server\r\n"
                          "VERSION=0012\r\n"
                          "PATH=C:\\Program Files\\ZEL100\\\r\n"
                          "EMPTY=\r\n"
                          "EQUALS=a=b\r\n"
                          "\r\n"
                          "[usb]\r\n"
                          "Backend=sim;comment\r\n"
                          "VERSION=9999\r\n";

struct ReadCase
{
    const char *section;
    const char *key;
    const char *expected;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.section << '/' << c.key;
}

class IniReadTest : public ::testing::TestWithParam<ReadCase>
{ };

TEST_P(IniReadTest, ValueIsCutAtFirstSemicolonAndTrimmed)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("Setup_ZEL100.INI"));
    WriteFile(file, kSetup);
    const ReadCase c = GetParam();
    // Read with the default "DEF", so a missing key and a present key with an empty value give
    // different results.
    EXPECT_EQ(zel::X_Ini_Read(file, QString::fromLatin1(c.section), QString::fromLatin1(c.key), QStringLiteral("DEF")),
              QString::fromLatin1(c.expected));
}

// "URL = ... ; test server" loses its comment and the blanks around the value but keeps its comma.
// "EQUALS=a=b" splits at the first "=" only.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest,
                         ::testing::Values(ReadCase {"SETUP", "URL", "http://example.invalid/zel,v2"},
                                           ReadCase {"SETUP", "VERSION", "0012"},
                                           ReadCase {"SETUP", "PATH", "C:\\Program Files\\ZEL100\\"},
                                           ReadCase {"SETUP", "EMPTY", ""}, // present but empty is not missing
                                           ReadCase {"SETUP", "EQUALS", "a=b"}, ReadCase {"setup", "version", "0012"},
                                           ReadCase {"USB", "BACKEND", "sim"},
                                           ReadCase {"USB", "VERSION", "9999"}, // same key, other section
                                           ReadCase {"SETUP", "MISSING", "DEF"},
                                           ReadCase {"NOSECTION", "VERSION", "DEF"}));

TEST(IniRead, MissingFileGivesDefault)
{
    zel::test::TempDir dir;
    EXPECT_EQ(zel::X_Ini_Read(dir.file(QStringLiteral("none.ini")), QStringLiteral("SETUP"), QStringLiteral("VERSION"),
                              QStringLiteral("0000")),
              QStringLiteral("0000"));
    // Without a default argument the result is empty.
    EXPECT_TRUE(zel::X_Ini_Read(dir.file(QStringLiteral("none.ini")), QStringLiteral("SETUP"), QStringLiteral("URL"))
                    .isEmpty());
}

TEST(IniRead, EightBitFileIsReadAsLatin1)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("a.ini"));
    // É is written as the single byte E9, with a bare LF line end.
    WriteFile(file, "[SETUP]\nNAME=Caf\xe9\n");
    EXPECT_EQ(zel::X_Ini_Read(file, QStringLiteral("SETUP"), QStringLiteral("NAME")), QStringLiteral("Caf\u00e9"));
}

TEST(IniRead, OneLoadAnswersEveryKeyAsSingleReadsDo)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("Setup_ZEL100.INI"));
    WriteFile(file, kSetup);
    const zel::IniFile ini = zel::IniFile::Load(file);
    EXPECT_TRUE(ini.Loaded());
    EXPECT_TRUE(ini.Problem().isEmpty());
    // Each key, MISSING included, must give the same answer from the loaded copy as from a fresh
    // single read.
    for (const char *key : {"URL", "VERSION", "PATH", "EMPTY", "EQUALS", "MISSING"})
        EXPECT_EQ(ini.Read(QStringLiteral("setup"), QString::fromLatin1(key), QStringLiteral("DEF")),
                  zel::X_Ini_Read(file, QStringLiteral("setup"), QString::fromLatin1(key), QStringLiteral("DEF")))
            << key;
    EXPECT_EQ(ini.Read(QStringLiteral("USB"), QStringLiteral("BACKEND")), QStringLiteral("sim"));
}

// A settings file past the limit is not read at all (each look-up would
// read and decode all of it): the defaults apply, and the reason names it.
TEST(IniRead, AFilePastTheLimitGivesTheDefaultsAndSaysWhy)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("Setup_ZEL100.INI"));
    // kSetup plus 1048576 bytes of ';' is past the 1048576-byte limit, although every added byte
    // is comment text.
    const QByteArray big = kSetup + QByteArray(1024 * 1024, ';');
    WriteFile(file, big);
    EXPECT_EQ(zel::X_Ini_Read(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"), QStringLiteral("DEF")),
              QStringLiteral("DEF"));
    const zel::IniFile ini = zel::IniFile::Load(file);
    EXPECT_FALSE(ini.Loaded());
    // The reason names both the file path and the limit.
    EXPECT_TRUE(ini.Problem().contains(file)) << ini.Problem().toStdString();
    EXPECT_TRUE(ini.Problem().contains(QStringLiteral("larger than 1048576 bytes"))) << ini.Problem().toStdString();
    // Nor is it rewritten.
    EXPECT_FALSE(zel::X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"), QStringLiteral("0013")));
    // The size is unchanged, so the file was not rewritten.
    EXPECT_EQ(ReadFile(file).size(), big.size());
    // A missing file is no problem to report.
    EXPECT_TRUE(zel::IniFile::Load(dir.file(QStringLiteral("none.ini"))).Problem().isEmpty());
}

TEST(IniWrite, ReplacesOnlyTheKeyAndKeepsEveryOtherLine)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("Setup_ZEL100.INI"));
    WriteFile(file, kSetup);
    ASSERT_TRUE(zel::X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"), QStringLiteral("0013")));
    QByteArray expected = kSetup;
    // Only the value changes. CRLF ends, the comments and the spacing around other keys stay as
    // they were.
    expected.replace("VERSION=0012", "VERSION=0013");
    EXPECT_EQ(ReadFile(file), expected);
}

TEST(IniWrite, AddsKeyToItsSectionAndNewSectionsAtTheEnd)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("s.ini"));
    WriteFile(file, "[A]\nX=1\n\n[B]\nY=2\n");
    ASSERT_TRUE(zel::X_Ini_Write(file, QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("3")));
    ASSERT_TRUE(zel::X_Ini_Write(file, QStringLiteral("C"), QStringLiteral("W"), QStringLiteral("4")));
    // Z goes after X, the last key of A, ahead of the blank line. The new section C is appended
    // after a blank line.
    EXPECT_EQ(ReadFile(file), QByteArray("[A]\nX=1\nZ=3\n\n[B]\nY=2\n\n[C]\nW=4\n"));
    EXPECT_EQ(zel::X_Ini_Read(file, QStringLiteral("A"), QStringLiteral("Z")), QStringLiteral("3"));
}

TEST(IniWrite, CreatesMissingFile)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("new.ini"));
    // The first write creates the file.
    ASSERT_TRUE(zel::X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"), QStringLiteral("0001")));
    EXPECT_EQ(zel::X_Ini_Read(file, QStringLiteral("SETUP"), QStringLiteral("VERSION")), QStringLiteral("0001"));
}

// A line break in a value or name would plant keys of its own choosing.
TEST(IniWrite, RefusesLineBreaksAndLeavesFileUntouched)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("s.ini"));
    WriteFile(file, kSetup);
    // The three refusals cover a CRLF in the value, a "]" in the section name and an "=" in the
    // key name.
    EXPECT_FALSE(zel::X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"),
                                  QStringLiteral("0013\r\nURL=http://evil.invalid")));
    EXPECT_FALSE(zel::X_Ini_Write(file, QStringLiteral("SE]TUP"), QStringLiteral("VERSION"), QStringLiteral("1")));
    EXPECT_FALSE(zel::X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("A=B"), QStringLiteral("1")));
    // After all three refusals the file still holds its original bytes.
    EXPECT_EQ(ReadFile(file), kSetup);
}

TEST(IniWrite, UnwritableFolderFailsWithoutDamage)
{
    zel::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("s.ini"));
    WriteFile(file, kSetup);
    // The folder loses its write permission while the file itself stays writable.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written
        = zel::X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"), QStringLiteral("1"));
    // Restored before the checks so the temporary folder can still be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (written)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(ReadFile(file), kSetup);
}

} // namespace
