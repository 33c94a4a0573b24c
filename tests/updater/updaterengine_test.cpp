// Whole update runs against a loopback server: what is downloaded, what is
// put in place, what is logged, and what happens to the editor.

#include "updatertestsupport.h"

#include "updater/updaterrules.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <ostream>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using zel::test::ReleaseFile;
using zel::upd::UpdateOutcome;

namespace {

// A file that cannot be opened reads as "<missing>", so it differs from any content a test
// expects.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates or truncates the file and writes the whole content.
void WriteFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// An installed 0012 with a library and a data file, and a published 0013
// that replaces both, adds a preset and brings a new updater.
class UpdateRunTest : public ::testing::Test, public zel::test::UpdaterFixture
{
protected:
    // A port of 0 would mean the loopback server did not start. The install records 0012 and only
    // the version file names 0013; each test publishes the release list itself.
    void SetUp() override
    {
        ASSERT_FALSE(server.Origin().endsWith(QStringLiteral(":0")));
        WriteSetup(QStringLiteral("0012"));
        QDir().mkpath(ProgramFile(QStringLiteral("System")));
        WriteFile(ProgramFile(QStringLiteral("libzel.so")), "old library");
        WriteFile(ProgramFile(QStringLiteral("System/ZEL100.BIN")), "old firmware");
        PublishVersion(QStringLiteral("0013"));
    }

    // Folders use the list's backslash form: "..\\" puts a file in the program folder and
    // "..\\System\\" in its System folder. At 70000 bytes the library's shown size needs a
    // thousands separator, and ZEL100_UPG is the updater's own file.
    QList<ReleaseFile> Release() const
    {
        return {
            {QStringLiteral("libzel.so"), QStringLiteral("..\\"), QByteArray(70000, 'L')},
            {QStringLiteral("ZEL100.BIN"), QStringLiteral("..\\System\\"), "new firmware"},
            {QStringLiteral("ZEL100_UPG"), QStringLiteral("..\\"), "new updater"},
        };
    }

    // The installed program is exactly as before the run.
    void ExpectUntouched()
    {
        EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("libzel.so"))), "old library");
        EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("System/ZEL100.BIN"))), "old firmware");
        EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Down/ZEL100_UPG"))));
        EXPECT_EQ(InstalledVersion(), QStringLiteral("0012"));
        EXPECT_FALSE(log.contains(QStringLiteral("UPGRADE OK!")));
        // Staging temporaries, named with ".zelupd-", must not remain in either folder the release
        // writes to.
        const QStringList leftovers = QDir(programPath).entryList({QStringLiteral("*.zelupd-*")}, QDir::Files)
            + QDir(programPath + QStringLiteral("System")).entryList({QStringLiteral("*.zelupd-*")}, QDir::Files);
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u' ').toStdString();
    }
};

TEST_F(UpdateRunTest, NewerVersionInstallsEveryFileStopsTheEditorAndRecordsTheVersion)
{
    PublishRelease(QStringLiteral("0013"), Release());
    InstallEditor();
    ASSERT_TRUE(StartEditor());

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Upgraded);

    EXPECT_FALSE(EditorRunning());
    EXPECT_EQ(EditorExit(), QProcess::NormalExit); // it ended on its quit request
    EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("libzel.so"))), QByteArray(70000, 'L'));
    EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("System/ZEL100.BIN"))), "new firmware");
    // The running updater is not replaced; the editor moves it into place.
    EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("Down/ZEL100_UPG"))), "new updater");
    // The updater's own file lands only in Down/; the program folder gets no copy of it.
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("ZEL100_UPG"))));
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0013"));
    // The version's download folder and the downloaded version file are both removed after
    // success.
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Down/0013"))));
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Down/ZEL100.INI"))));
    // Entries are numbered with two digits in list order, with empty lines between the sections.
    const QStringList expected = {
        QStringLiteral("START"),           QString(),
        QStringLiteral("VERSION : 0013"),  QString(),
        QStringLiteral("01 : libzel.so"),  QStringLiteral("02 : ZEL100.BIN"),
        QStringLiteral("03 : ZEL100_UPG"), QString(),
        QStringLiteral("UPGRADE OK!"),
    };
    EXPECT_EQ(log, expected) << log.join(u'\n').toStdString();
    // The shown progress text writes 70000 as "70,000".
    EXPECT_TRUE(shown.contains(QStringLiteral("1 - File : libzel.so[Size:70,000byte]")))
        << shown.join(u'\n').toStdString();
    // A successful run asks for exactly one wait, of 770 ms.
    EXPECT_EQ(waits, (std::vector {770ms}));
    // The list lives in the version's folder on the server, below the base.
    EXPECT_EQ(server.Count("GET", "/ZEL/ZEL100//0013/0013.INI"), 1);
}

TEST_F(UpdateRunTest, AnEditorThatIgnoresItsQuitRequestIsEndedByName)
{
    PublishRelease(QStringLiteral("0013"), Release());
    InstallEditor(true);
    ASSERT_TRUE(StartEditor());
    // The copy ignores quit requests, so a short deadline lets the run end it by name without a
    // long wait.
    quitDeadline = 300ms;

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Upgraded);
    EXPECT_FALSE(EditorRunning());
    // CrashExit: the copy was killed rather than quitting.
    EXPECT_EQ(EditorExit(), QProcess::CrashExit);
}

struct VersionCase
{
    const char *installed;
    const char *published;
};

void PrintTo(const VersionCase &c, std::ostream *os)
{
    *os << c.installed << " over " << c.published;
}

class LastVersionTest : public UpdateRunTest, public ::testing::WithParamInterface<VersionCase>
{ };

TEST_P(LastVersionTest, NothingNewerLeavesTheProgramAndNeverLowersTheRecordedVersion)
{
    // Overrides the 0012 install and the 0013 version that SetUp put in place.
    WriteSetup(QString::fromLatin1(GetParam().installed));
    PublishVersion(QString::fromLatin1(GetParam().published));
    InstallEditor();
    ASSERT_TRUE(StartEditor());

    EXPECT_EQ(RunUpdate(), UpdateOutcome::LastVersion);

    EXPECT_TRUE(log.contains(QStringLiteral("LAST VERSION."))) << log.join(u'\n').toStdString();
    // The same version is recorded; an older one is not.
    EXPECT_EQ(InstalledVersion(), QString::fromLatin1(GetParam().installed));
    // With nothing newer the editor is left running.
    EXPECT_TRUE(EditorRunning());
    EXPECT_EQ(server.Requests().size(), 4); // HEAD and GET of ZEL100.INI and its signature only
}

// With "999" installed and "1000" published, '1' sorts before '9', so the published version is not
// newer and the run reports LastVersion.
INSTANTIATE_TEST_SUITE_P(Versions, LastVersionTest,
                         ::testing::Values(VersionCase {"0012", "0012"}, VersionCase {"0013", "0012"},
                                           // Compared character by character, not as numbers.
                                           VersionCase {"999", "1000"}),
                         [](const auto &info) {
                             return std::string(info.param.installed) + "_over_" + info.param.published;
                         });

TEST_F(UpdateRunTest, AHeadWithoutSizeIsAskedThreeTimesWithTheWaitsBetween)
{
    // The HEAD reply loses its Content-Length while the file itself is still served.
    server.Route(RequestPath(QStringLiteral("ZEL100.INI"))).headLength = false;

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    // Three HEADs and no GET: a HEAD without a size counts as a failed lookup.
    EXPECT_EQ(server.Count("HEAD", "/ZEL/ZEL100/ZEL100.INI"), 3);
    EXPECT_EQ(server.Count("GET", "/ZEL/ZEL100/ZEL100.INI"), 0);
    EXPECT_EQ(log.count(QStringLiteral("FILE FIND ERROR : ZEL100.INI")), 3);
    // Two 3000 ms waits fall between the three tries, none after the last.
    EXPECT_EQ(waits, (std::vector {3000ms, 3000ms}));
    EXPECT_EQ(log.last(), QStringLiteral("RECEIVED ERROR.[File:ZEL100.INI]"));
    ExpectUntouched();
}

TEST_F(UpdateRunTest, AHeadThatFailsIsRetriedAtOnceAndReportedAfterTheThirdTry)
{
    // With the route gone the server answers 404.
    server.Remove(RequestPath(QStringLiteral("ZEL100.INI")));

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    EXPECT_EQ(server.Count("HEAD", "/ZEL/ZEL100/ZEL100.INI"), 3);
    // A HEAD that fails outright is retried with no wait.
    EXPECT_TRUE(waits.empty());
    ASSERT_GE(log.size(), 2);
    // The line before the last starts with this fixed text and goes on with the error's own
    // wording.
    EXPECT_TRUE(log.at(log.size() - 2).startsWith(QStringLiteral("FILE HEAD CONFIRM ERROR : ")))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("RECEIVED ERROR.[File:ZEL100.INI]"));
}

TEST_F(UpdateRunTest, SpacesInFileNamesAreRequestedAsPercentTwenty)
{
    // This folder has no trailing backslash and still puts the file in Data.
    PublishRelease(QStringLiteral("0013"), {{QStringLiteral("My Presets.zpr"), QStringLiteral("..\\Data"), "preset"}});

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Upgraded) << log.join(u'\n').toStdString();

    // The file and its signature are both requested with the space escaped; the file is saved
    // under its plain name.
    EXPECT_EQ(server.Count("GET", "/ZEL/ZEL100//0013/My%20Presets.zpr"), 1);
    EXPECT_EQ(server.Count("GET", "/ZEL/ZEL100//0013/My%20Presets.zpr.sig"), 1);
    EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("Data/My Presets.zpr"))), "preset");
}

TEST_F(UpdateRunTest, TheRequestsCarryTheClientHeadersAndNoCookies)
{
    // A cookie offered with the version file must not come back on any later request.
    server.Route(RequestPath(QStringLiteral("ZEL100.INI"))).extraHeaders = "Set-Cookie: session=abc\r\n";
    PublishRelease(QStringLiteral("0013"), Release());

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Upgraded);

    ASSERT_FALSE(server.Requests().isEmpty());
    for (const zel::test::HttpRequest &r : server.Requests()) {
        SCOPED_TRACE(r.method.toStdString() + " " + r.path.toStdString());
        EXPECT_EQ(r.headers.value("cache-control"), "no-cache");
        EXPECT_EQ(r.headers.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
        // Connection is compared ignoring case.
        EXPECT_EQ(r.headers.value("connection").toLower(), "keep-alive");
        EXPECT_EQ(r.headers.value("accept"), "text/html, */*");
        EXPECT_FALSE(r.headers.contains("cookie"));
    }
}

TEST_F(UpdateRunTest, ASizeThatDiffersFromTheAnnouncedOneFailsAndInstallsNothing)
{
    PublishRelease(QStringLiteral("0013"), Release());
    // The firmware's HEAD names 1234 bytes while its GET delivers the 12 bytes of "new firmware".
    server.Route(RequestPath(QStringLiteral("/0013/ZEL100.BIN"))).headSize = 1234;

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    // Both sizes carry thousands separators, and spaces pad the server part from the local one.
    EXPECT_TRUE(log.contains(QStringLiteral("FILE SIZE CHECK ERROR : Server(1,234Byte)       Local(12Byte)")))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("   ZEL100.BIN : Failed to receive files."));
    ExpectUntouched();
}

TEST_F(UpdateRunTest, AnInterruptedDownloadFailsAndInstallsNothing)
{
    PublishRelease(QStringLiteral("0013"), Release());
    // The library's connection closes after 30000 of its 70000 announced bytes.
    server.Route(RequestPath(QStringLiteral("/0013/libzel.so"))).cutAfter = 30000;

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    const qsizetype failed = log.indexOf(QStringLiteral("FAILED TO RECEIVE FILE!(libzel.so)"));
    ASSERT_GE(failed, 0) << log.join(u'\n').toStdString();
    EXPECT_FALSE(log.value(failed + 1).isEmpty()); // the error text
    EXPECT_EQ(log.last(), QStringLiteral("   libzel.so : Failed to receive files."));
    // The partial download is not kept.
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Down/0013/libzel.so"))));
    ExpectUntouched();
}

// Entries replace the release list's lines while the release files themselves stay published.
struct BadListCase
{
    const char *name;
    QStringList entries;
};

void PrintTo(const BadListCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadListTest : public UpdateRunTest, public ::testing::WithParamInterface<BadListCase>
{ };

TEST_P(BadListTest, StopsWithAConfigurationErrorLeavingTheEditorStoppedAndNothingInstalled)
{
    PublishRelease(QStringLiteral("0013"), Release(), GetParam().entries);
    InstallEditor();
    ASSERT_TRUE(StartEditor());

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    // The last log line is the configuration error, whichever entry was bad.
    EXPECT_EQ(log.last(), QStringLiteral("   Configuration file error. --- ")) << log.join(u'\n').toStdString();
    // The editor ends up stopped and is not started again: the one recorded start is the fixture's
    // own.
    EXPECT_FALSE(EditorRunning());
    ExpectUntouched();
    EXPECT_EQ(EditorStarts(), 1);
}

// In turn: an entry with no "#" between name and folder, an entry with two, an empty second entry,
// a folder above the program folder, a name that climbs out with "..\\", and a name that is only
// "..".
INSTANTIATE_TEST_SUITE_P(
    Entries, BadListTest,
    ::testing::Values(
        BadListCase {"NoHash", {QStringLiteral("libzel.so # ..\\"), QStringLiteral("ZEL100.BIN ..\\System\\")}},
        BadListCase {"TwoHashes", {QStringLiteral("libzel.so # ..\\ # x")}},
        BadListCase {"MissingEntry", {QStringLiteral("libzel.so # ..\\"), QString()}},
        BadListCase {"FolderAboveTheProgram",
                     {QStringLiteral("libzel.so # ..\\"), QStringLiteral("ZEL100.BIN # ..\\..\\")}},
        BadListCase {"NameClimbsOut",
                     {QStringLiteral("libzel.so # ..\\"), QStringLiteral("..\\..\\..\\ZEL100.BIN # ..\\")}},
        BadListCase {"NameIsAFolder", {QStringLiteral(".. # ..\\")}}),
    [](const auto &info) { return std::string(info.param.name); });

struct SignatureCase
{
    const char *name;
    enum { Missing, OtherKey, OtherFile, OtherVersion, Garbage } fault;
};

void PrintTo(const SignatureCase &c, std::ostream *os)
{
    *os << c.name;
}

class SignatureTest : public UpdateRunTest, public ::testing::WithParamInterface<SignatureCase>
{ };

TEST_P(SignatureTest, AFileWithoutAValidSignatureIsNotInstalled)
{
    PublishRelease(QStringLiteral("0013"), Release());
    // Each case spoils only the firmware's signature; the other files stay correctly signed.
    const QByteArray sigPath = RequestPath(QStringLiteral("/0013/ZEL100.BIN.sig"));
    switch (GetParam().fault) {
    case SignatureCase::Missing:
        server.Remove(sigPath);
        break;
    case SignatureCase::OtherKey:
        // Right content, name and version, but a fresh key.
        server.Serve(sigPath,
                     Signature(zel::upd::GenerateKeyPair().secretKey, QStringLiteral("0013"),
                               QStringLiteral("ZEL100.BIN"), "new firmware"));
        break;
    case SignatureCase::OtherFile:
        // Right key and content, signed under another file's name.
        server.Serve(sigPath,
                     Signature(keys.secretKey, QStringLiteral("0013"), QStringLiteral("libzel.so"), "new firmware"));
        break;
    case SignatureCase::OtherVersion:
        // Right key, name and content, signed for version 0011.
        server.Serve(sigPath,
                     Signature(keys.secretKey, QStringLiteral("0011"), QStringLiteral("ZEL100.BIN"), "new firmware"));
        break;
    case SignatureCase::Garbage:
        server.Serve(sigPath, "not a signature\n");
        break;
    }

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    EXPECT_EQ(log.last(), QStringLiteral("   ZEL100.BIN : Failed to receive files.")) << log.join(u'\n').toStdString();
    ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Faults, SignatureTest,
                         ::testing::Values(SignatureCase {"Missing", SignatureCase::Missing},
                                           SignatureCase {"OtherKey", SignatureCase::OtherKey},
                                           SignatureCase {"OtherFile", SignatureCase::OtherFile},
                                           SignatureCase {"OtherVersion", SignatureCase::OtherVersion},
                                           SignatureCase {"Garbage", SignatureCase::Garbage}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UpdateRunTest, AFileChangedAfterSigningIsNotInstalled)
{
    PublishRelease(QStringLiteral("0013"), Release());
    // The firmware is replaced after PublishRelease signed the original "new firmware".
    server.Serve(RequestPath(QStringLiteral("/0013/ZEL100.BIN")), "evil firmware");

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);
    EXPECT_TRUE(
        log.contains(QStringLiteral("SIGNATURE ERROR : ZEL100.BIN (signature does not match the publisher's key)")))
        << log.join(u'\n').toStdString();
    ExpectUntouched();
}

TEST_F(UpdateRunTest, AnUnsignedListStopsTheRunBeforeTheEditorIsStopped)
{
    PublishRelease(QStringLiteral("0013"), Release());
    // An unsigned list with one entry takes the place of the signed one.
    server.Serve(RequestPath(QStringLiteral("/0013/0013.INI")), "[LIST]\r\nFILE=1\r\n0001=evil # ..\\\r\n");
    InstallEditor();
    ASSERT_TRUE(StartEditor());

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    EXPECT_EQ(log.last(), QStringLiteral("RECEIVED ERROR.[File:0013.INI]"));
    // The list is refused before the editor is stopped, so it keeps running.
    EXPECT_TRUE(EditorRunning());
    ExpectUntouched();
}

TEST_F(UpdateRunTest, WithoutAPublisherKeyNothingIsInstalled)
{
    PublishRelease(QStringLiteral("0013"), Release());
    // With no public key, the first signed file, the version file, is already refused.
    keys.publicKey.clear();

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);
    EXPECT_TRUE(log.contains(QStringLiteral("SIGNATURE ERROR : ZEL100.INI (no publisher key is set)")))
        << log.join(u'\n').toStdString();
    ExpectUntouched();
}

TEST_F(UpdateRunTest, APublishedVersionThatIsNoPlainNameIsRefused)
{
    PublishVersion(QStringLiteral("../../x"));

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);
    EXPECT_EQ(log.last(), QStringLiteral("RECEIVED ERROR.[File:ZEL100.INI]"));
    // Only HEAD and GET of the version file and its signature: no list for "../../x" is ever
    // requested.
    EXPECT_EQ(server.Requests().size(), 4);
    ExpectUntouched();
}

TEST_F(UpdateRunTest, APackageManagedInstallIsLeftToThePackageManager)
{
    PublishRelease(QStringLiteral("0013"), Release());
    InstallEditor();
    ASSERT_TRUE(StartEditor());
    zel::upd::UpdaterConfig config = Config();
    // packageManaged stops the run at once: no requests, two log lines, and the editor left
    // running.
    config.packageManaged = true;

    EXPECT_EQ(RunUpdate(config), UpdateOutcome::Stopped);
    EXPECT_EQ(
        log, (QStringList {QStringLiteral("START"), QStringLiteral("The package manager updates this installation.")}));
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_TRUE(EditorRunning());
    ExpectUntouched();
}

TEST_F(UpdateRunTest, AnEmptyListStillRecordsTheNewVersion)
{
    // An empty entry list still counts as an upgrade.
    PublishRelease(QStringLiteral("0013"), {});

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Upgraded);
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0013"));
}

// ---- What a server must not be able to do --------------------------------------

// A server that names a small size and then streams on without a length is
// cut off as soon as it passes that size; nothing of it stays on disk.
TEST_F(UpdateRunTest, ADownloadIsCutOffOnceItPassesTheAnnouncedSize)
{
    PublishRelease(QStringLiteral("0013"), Release());
    zel::test::HttpRoute &route = server.Route(RequestPath(QStringLiteral("/0013/libzel.so")));
    // The HEAD names 5000 bytes while the GET streams 64 MiB with no length.
    route.headSize = 5000;
    constexpr qint64 kStream = 64LL * 1024 * 1024;
    route.streamBytes = kStream;

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    // The highest progress reported stays within the announced 5000 bytes.
    EXPECT_LE(mostProgress, 5000);
    // What the kernel and the client buffered before the cut, not the stream.
    EXPECT_LT(server.Streamed(), kStream / 2);
    EXPECT_TRUE(log.contains(QStringLiteral("FAILED TO RECEIVE FILE!(libzel.so)"))) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("   libzel.so : Failed to receive files."));
    // No partial or temporary file named after the library remains in the download folder.
    const QStringList left = QDir(ProgramFile(QStringLiteral("Down/0013"))).entryList({QStringLiteral("libzel.so*")});
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    ExpectUntouched();
}

// A program or library new to the program folder has no old file to take
// its mode from: it must still be runnable; a data file is not.
TEST_F(UpdateRunTest, NewProgramsAndLibrariesAreInstalledRunnable)
{
    // Starts with the ELF magic plus padding; the script has a "#!" line, the library has no
    // header but a .so.1 name, and the notes are plain data.
    const QByteArray elf = QByteArray("\177ELF\2\1\1", 7) + QByteArray(100, '\0');
    PublishRelease(QStringLiteral("0013"),
                   {{QStringLiteral("zel100-newtool"), QStringLiteral("..\\"), elf},
                    {QStringLiteral("zel100-report"), QStringLiteral("..\\"), "#!/bin/sh\necho report\n"},
                    {QStringLiteral("libzelnew.so.1"), QStringLiteral("..\\"), "library without a header"},
                    {QStringLiteral("NOTES.TXT"), QStringLiteral("..\\Data\\"), "notes"}});

    ASSERT_EQ(RunUpdate(), UpdateOutcome::Upgraded) << log.join(u'\n').toStdString();

    // Owner, group and other must each get the execute bit.
    const auto runnable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    for (const char *name : {"zel100-newtool", "zel100-report", "libzelnew.so.1"}) {
        const QFileDevice::Permissions mode = QFile::permissions(ProgramFile(QString::fromLatin1(name)));
        EXPECT_EQ(mode & runnable, runnable) << name << " mode " << std::hex << int(mode);
    }
    // The data file gets no execute bit at all.
    EXPECT_FALSE(QFile::permissions(ProgramFile(QStringLiteral("Data/NOTES.TXT"))) & runnable);
    QProcess script;
    // Running the script shows it was installed whole and runnable.
    script.start(ProgramFile(QStringLiteral("zel100-report")), {});
    ASSERT_TRUE(script.waitForFinished(10000));
    EXPECT_EQ(script.readAllStandardOutput(), "report\n");
}

struct VersionFileCase
{
    const char *name;
    enum { Unsigned, OtherKey, SignedAsReleaseFile, Changed } fault;
};

void PrintTo(const VersionFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class VersionFileTest : public UpdateRunTest, public ::testing::WithParamInterface<VersionFileCase>
{ };

// Only the publisher says which version is published: a version file
// without its valid signature stops the run and records nothing.
TEST_P(VersionFileTest, AVersionFileWithoutAValidSignatureStopsTheRun)
{
    PublishRelease(QStringLiteral("0013"), Release());
    // Each case spoils the version file or its signature; the 0013 release stays published and
    // validly signed.
    const QByteArray sigPath = RequestPath(QStringLiteral("ZEL100.INI.sig"));
    const QByteArray text = "[SETUP]\r\nVERSION=0013\r\n";
    switch (GetParam().fault) {
    case VersionFileCase::Unsigned:
        server.Remove(sigPath);
        break;
    case VersionFileCase::OtherKey:
        server.Serve(RequestPath(QStringLiteral("ZEL100.INI")), text);
        // Signed with a fresh key and an empty version.
        server.Serve(sigPath,
                     Signature(zel::upd::GenerateKeyPair().secretKey, QString(), QStringLiteral("ZEL100.INI"), text));
        break;
    case VersionFileCase::SignedAsReleaseFile:
        server.Serve(RequestPath(QStringLiteral("ZEL100.INI")), text);
        // Right key, but signed with version "0013" as a release file would be; such a signature
        // is refused for the version file.
        server.Serve(sigPath, Signature(keys.secretKey, QStringLiteral("0013"), QStringLiteral("ZEL100.INI"), text));
        break;
    case VersionFileCase::Changed:
        // The content changes to 0099 while the signature made for the original stays.
        server.Serve(RequestPath(QStringLiteral("ZEL100.INI")), "[SETUP]\r\nVERSION=0099\r\n");
        break;
    }

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Stopped);

    EXPECT_EQ(log.last(), QStringLiteral("RECEIVED ERROR.[File:ZEL100.INI]")) << log.join(u'\n').toStdString();
    // The run stops before the release list is requested.
    EXPECT_EQ(server.Count("GET", "/ZEL/ZEL100//0013/0013.INI"), 0);
    ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Faults, VersionFileTest,
                         ::testing::Values(VersionFileCase {"Unsigned", VersionFileCase::Unsigned},
                                           VersionFileCase {"OtherKey", VersionFileCase::OtherKey},
                                           VersionFileCase {"SignedAsReleaseFile",
                                                            VersionFileCase::SignedAsReleaseFile},
                                           VersionFileCase {"Changed", VersionFileCase::Changed}),
                         [](const auto &info) { return std::string(info.param.name); });

// A server that first publishes a lower version, and then an older but
// genuinely signed release as if it were new, installs nothing.
TEST_F(UpdateRunTest, AServerCannotLowerTheVersionAndThenServeAnOlderRelease)
{
    // First run: 0010, published below the installed 0013, leaves the record at 0013.
    WriteSetup(QStringLiteral("0013"));
    PublishVersion(QStringLiteral("0010"));
    EXPECT_EQ(RunUpdate(), UpdateOutcome::LastVersion);
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0013"));

    // Second run: 0012 comes with a genuinely signed release but is still below the record.
    PublishVersion(QStringLiteral("0012"));
    PublishRelease(QStringLiteral("0012"), {{QStringLiteral("libzel.so"), QStringLiteral("..\\"), "older library"}});
    log.clear();
    EXPECT_EQ(RunUpdate(), UpdateOutcome::LastVersion);

    EXPECT_EQ(log.last(), QStringLiteral("LAST VERSION."));
    EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("libzel.so"))), "old library");
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0013"));
    // The older library is not installed and the 0012 list is never requested.
    EXPECT_EQ(server.Count("GET", "/ZEL/ZEL100//0012/0012.INI"), 0);
}

// Going back is the user's choice, given to the updater explicitly.
TEST_F(UpdateRunTest, AnOlderReleaseIsInstalledOnlyWhenTheUserAsksForIt)
{
    WriteSetup(QStringLiteral("0013"));
    PublishVersion(QStringLiteral("0012"));
    PublishRelease(QStringLiteral("0012"), {{QStringLiteral("libzel.so"), QStringLiteral("..\\"), "older library"}});
    zel::upd::UpdaterConfig config = Config();
    // allowOlder lets the run install 0012 over 0013 and record the lower version.
    config.allowOlder = true;

    EXPECT_EQ(RunUpdate(config), UpdateOutcome::Upgraded) << log.join(u'\n').toStdString();

    EXPECT_TRUE(log.contains(QStringLiteral("OLDER VERSION : installed on request.")));
    EXPECT_EQ(ReadAll(ProgramFile(QStringLiteral("libzel.so"))), "older library");
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0012"));
}

// An editor of the same name started from another program folder (another
// installation, another session) is not this run's to end.
TEST_F(UpdateRunTest, OnlyTheEditorOfThisProgramFolderIsEnded)
{
    PublishRelease(QStringLiteral("0013"), Release());
    InstallEditor();
    ASSERT_TRUE(StartEditor());
    zel::test::TempDir elsewhere;
    const QString otherExe = elsewhere.file(editorName);
    // A second copy of the editor in another folder, under its own instance name so both copies
    // can run at once.
    ASSERT_TRUE(QFile::copy(programPath + editorName, otherExe));
    QFile cfg(elsewhere.file(QStringLiteral("fake_editor.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(editorName.toUtf8() + "-elsewhere\n");
    cfg.close();
    QProcess other;
    other.start(otherExe, {});
    ASSERT_TRUE(other.waitForStarted(10000));
    ASSERT_TRUE(
        zel::test::WaitUntil([&] { return QFile::exists(elsewhere.file(QStringLiteral("editor_starts.txt"))); }));
    // With this short deadline, a run that ended editors by bare name would end the other copy
    // too.
    quitDeadline = 300ms;

    EXPECT_EQ(RunUpdate(), UpdateOutcome::Upgraded) << log.join(u'\n').toStdString();

    EXPECT_EQ(EditorExit(), QProcess::NormalExit); // this folder's editor, on its quit request
    // The other folder's copy is still running, and the test ends it itself.
    EXPECT_EQ(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished(10000);
}

} // namespace
