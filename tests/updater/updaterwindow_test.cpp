// The updater's window: it runs the update on its own, shows what happens,
// ends the program afterwards and starts the editor again after an upgrade.

#include "updatertestsupport.h"

#include "updater/updatersettings.h"
#include "updater/window/tfmain_upg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using zel::test::PumpUntil;
using zel::test::ReleaseFile;

namespace {

class UpdaterWindowTest : public ::testing::Test, public zel::test::UpdaterFixture
{
protected:
    void SetUp() override
    {
        WriteSetup(QStringLiteral("0012"));
        PublishVersion(QStringLiteral("0013"));
        // 3 << 20 is 3,145,728 bytes, which the progress bar shows as 3072 kilobytes.
        PublishRelease(QStringLiteral("0013"),
                       {{QStringLiteral("libzel.so"), QStringLiteral("..\\"), QByteArray(3 << 20, 'L')},
                        {QStringLiteral("ZEL100.BIN"), QStringLiteral("..\\System\\"), "new firmware"}});
        InstallEditor();
    }

    void Open()
    {
        const zel::upd::UpdaterSettings settings = zel::upd::ReadUpdaterSettings(programPath);
        // The end callback records the exit code instead of quitting, so a test learns that the
        // window chose to end without leaving the process.
        m_window = std::make_unique<zel::upd::TFmain>(settings, Config(), zel::upd::WindowTiming {10ms, 50ms},
                                                      [this](int code) { m_endCode = code; });
        m_window->show();
    }
    QString Log() const { return m_window->C_MEMO->toPlainText(); }
    std::string Requests() const
    {
        std::string text;
        for (const zel::test::HttpRequest &r : server.Requests())
            text += "\n" + r.method.toStdString() + " " + r.path.toStdString();
        return text;
    }
    // True once the window asked to end, whatever the code.
    bool Ended() const { return m_endCode.has_value(); }

    std::unique_ptr<zel::upd::TFmain> m_window;
    std::optional<int> m_endCode;
};

// Holding the version file keeps the run waiting, so the labels are checked before any result
// changes them; releasing it lets the run end.
TEST_F(UpdaterWindowTest, ShowsItsSettingsUnderTheirNames)
{
    server.Route(RequestPath(QStringLiteral("ZEL100.INI"))).hold = true;
    Open();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("ZEL100 UPGRADE   [2013.12.02]"));
    EXPECT_EQ(m_window->size(), QSize(694, 472));
    EXPECT_EQ(m_window->C_LB_VER->text(), QStringLiteral("Software Version : 0012"));
    EXPECT_EQ(m_window->C_LB_SVR->text(), QStringLiteral("TEST Server"));
    for (const char *name : {"C_LB_VER", "C_LB_SVR", "C_LB_FILE", "C_PROG", "C_MEMO", "C_STRT", "C_END"})
        EXPECT_NE(m_window->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    ASSERT_TRUE(PumpUntil([this] { return server.Holding(); }));
    server.Release();
    ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
}

// Needs a running editor: the run asks it to quit, upgrades, then starts it again.
TEST_F(UpdaterWindowTest, AnUpgradeEndsTheProgramAndStartsTheEditorAgain)
{
    ASSERT_TRUE(StartEditor());
    Open();

    ASSERT_TRUE(PumpUntil([this] { return Ended(); }, 30s)) << Log().toStdString();

    EXPECT_EQ(m_endCode, 0);
    EXPECT_TRUE(Log().endsWith(QStringLiteral("UPGRADE OK!"))) << Log().toStdString();
    EXPECT_EQ(EditorExit(), QProcess::NormalExit);
    // Started once by the test and once by the updater.
    EXPECT_TRUE(zel::test::WaitUntil([this] { return EditorStarts() == 2; })) << EditorStarts();
    EXPECT_TRUE(EditorRunning());
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0013"));
}

// Publishing 0012 over 0013 makes the installed version the latest, so no release is fetched.
TEST_F(UpdaterWindowTest, NothingNewerEndsTheProgramWithoutStartingTheEditor)
{
    PublishVersion(QStringLiteral("0012"));
    Open();

    ASSERT_TRUE(PumpUntil([this] { return Ended(); })) << Log().toStdString();

    EXPECT_EQ(m_endCode, 0);
    EXPECT_TRUE(Log().contains(QStringLiteral("LAST VERSION.")));
    EXPECT_EQ(EditorStarts(), 0);
}

// Without the firmware's signature the run fails, so nothing is installed and the window stays
// open with its end timer stopped.
TEST_F(UpdaterWindowTest, AFailedRunKeepsTheWindowOpen)
{
    server.Remove(RequestPath(QStringLiteral("/0013/ZEL100.BIN.sig")));
    Open();

    ASSERT_TRUE(PumpUntil([this] { return !m_window->Running() && Log().contains(QStringLiteral("Failed")); }))
        << Log().toStdString();
    // Give a wrongly started end timer time to fire.
    PumpUntil([] { return false; }, 300ms);

    EXPECT_FALSE(Ended());
    EXPECT_FALSE(m_window->C_END->isActive());
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0012"));
    EXPECT_EQ(EditorStarts(), 0);
}

TEST_F(UpdaterWindowTest, ShowsTheDownloadInProgress)
{
    // Holding the library makes the server stop after half of it, so progress stays at about 1536
    // of 3072 kilobytes.
    server.Route(RequestPath(QStringLiteral("/0013/libzel.so"))).hold = true;
    Open();

    ASSERT_TRUE(PumpUntil([this] { return server.Holding() && m_window->C_PROG->value() > 0; }))
        << Log().toStdString() << Requests();
    // Let the window catch up with the half that was sent.
    PumpUntil([this] { return m_window->C_PROG->value() * 2 >= m_window->C_PROG->maximum() - 1; }, 2s);

    EXPECT_EQ(m_window->C_LB_FILE->text(), QStringLiteral("1 - File : libzel.so[Size:3,145,728byte]"));
    EXPECT_EQ(m_window->C_PROG->maximum(), 3072); // kilobytes
    EXPECT_NEAR(m_window->C_PROG->value(), 1536, 2);
    QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    EXPECT_TRUE(m_window->grab().save(QStringLiteral(ZEL_SCREENSHOT_DIR "/updater_download.png")));

    server.Release();
    ASSERT_TRUE(PumpUntil([this] { return Ended(); }, 30s)) << Log().toStdString();
    // Progress returns to 0 once the run has finished.
    EXPECT_EQ(m_window->C_PROG->value(), 0);
}

// Closing the window must stop the held download at once: no file in the program folder, version
// unchanged, and no end code reported.
TEST_F(UpdaterWindowTest, ClosingTheWindowDuringADownloadStopsTheRunAndInstallsNothing)
{
    server.Route(RequestPath(QStringLiteral("/0013/libzel.so"))).hold = true;
    Open();
    ASSERT_TRUE(PumpUntil([this] { return server.Holding(); }));

    m_window->close();

    EXPECT_FALSE(m_window->Running());
    EXPECT_FALSE(Ended());
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("libzel.so"))));
    EXPECT_EQ(InstalledVersion(), QStringLiteral("0012"));
}

} // namespace
