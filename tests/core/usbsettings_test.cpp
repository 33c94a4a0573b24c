/*
 * Checks how the USB settings are resolved: hexadecimal id parsing, values read from the [USB]
 * section of Setup_ZEL100.INI, environment variables overriding single keys, the choice of folder,
 * and the list of problems reported when values are missing or bad. ResolveUsbSettings is called
 * with an explicit QProcessEnvironment, so the process environment does not affect these cases,
 * except for DefaultSimSocketPath, which reads XDG_RUNTIME_DIR directly.
 */
#include "core/usb/simsocketpath.h"
#include "core/usb/usbsettings.h"
#include "testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using zel::usb::BackendKind;

TEST(UsbSettings, IdsAreHexadecimalWithOptionalPrefix)
{
    const struct
    {
        const char *text;
        int id;
    } cases[] = {{"0x1234", 0x1234}, {"ABCD", 0xABCD}, {" 0Xabcd ", 0xABCD}, {"0", 0},     {"ffff", 0xFFFF},
                 {"10000", -1},      {"", -1},         {"0x", -1},           {"12g4", -1}, {"-1", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(zel::usb::ParseUsbId(QString::fromLatin1(c.text)), c.id) << c.text;
}

class UsbSettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile f(m_dir.file(QStringLiteral("Setup_ZEL100.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The [SETUP] section has to be ignored. The value after BACKEND carries a ";" comment
        // that must be stripped, and PID is lowercase without a prefix. The file is closed when f
        // leaves scope at the end of SetUp.
        f.write("[SETUP]\r\nVERSION=0012\r\n[USB]\r\nBACKEND=libusb ; real device\r\nVID=0x1A2B\r\nPID=3c4d\r\n"
                "SIM_SOCKET=/run/x/sim.sock\r\n");
    }
    zel::test::TempDir m_dir;
};

TEST_F(UsbSettingsFile, FileValuesAreUsed)
{
    // An empty environment leaves only the file's values, which must all be valid.
    const auto s = zel::usb::ResolveUsbSettings(m_dir.path(), QProcessEnvironment());
    EXPECT_EQ(s.backend, BackendKind::Libusb);
    EXPECT_EQ(s.vid, 0x1A2B);
    EXPECT_EQ(s.pid, 0x3C4D);
    EXPECT_EQ(s.simSocket, QStringLiteral("/run/x/sim.sock"));
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join(u'\n').toStdString();
}

TEST_F(UsbSettingsFile, EnvironmentOverridesKeyByKey)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("ZEL100_USB_PID"), QStringLiteral("0x0001"));
    env.insert(QStringLiteral("ZEL100_SIM_SOCKET"), QStringLiteral("/elsewhere.sock"));
    const auto s = zel::usb::ResolveUsbSettings(m_dir.path(), env);
    // VID was not overridden, so it still comes from the file.
    EXPECT_EQ(s.vid, 0x1A2B);
    EXPECT_EQ(s.pid, 0x0001);
    EXPECT_EQ(s.simSocket, QStringLiteral("/elsewhere.sock"));

    env.insert(QStringLiteral("ZEL100_USB_BACKEND"), QStringLiteral("SIM"));
    // Backend names match regardless of case: "SIM" selects the sim backend.
    EXPECT_EQ(zel::usb::ResolveUsbSettings(m_dir.path(), env).backend, BackendKind::Sim);
}

TEST_F(UsbSettingsFile, FolderComesFromCallerThenZel100Home)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("ZEL100_HOME"), m_dir.path());
    // An empty folder falls back to ZEL100_HOME, whose file gives VID 0x1A2B.
    EXPECT_EQ(zel::usb::ResolveUsbSettings(QString(), env).vid, 0x1A2B);
    zel::test::TempDir other;
    const auto s = zel::usb::ResolveUsbSettings(other.path(), env);
    EXPECT_EQ(s.vid, -1) << "an explicit program folder wins over ZEL100_HOME";
    // iniFile names the file in the chosen folder even though none exists there.
    EXPECT_EQ(s.iniFile, other.file(QStringLiteral("Setup_ZEL100.INI")));
}

TEST(UsbSettings, DefaultsAndBadValuesAreReported)
{
    zel::test::TempDir dir;
    QProcessEnvironment env;
    auto s = zel::usb::ResolveUsbSettings(dir.path(), env);
    EXPECT_EQ(s.backend, BackendKind::Libusb);
    EXPECT_EQ(s.simSocket, zel::usb::DefaultSimSocketPath());
    // The backend defaults to libusb, which needs both ids, so the missing VID and PID make two
    // problems.
    EXPECT_EQ(s.problems.size(), 2) << "VID and PID are required for the real device";

    env.insert(QStringLiteral("ZEL100_USB_BACKEND"), QStringLiteral("winusb"));
    s = zel::usb::ResolveUsbSettings(dir.path(), env);
    // With an invalid backend only that one problem is listed; the missing ids are not reported as
    // well.
    EXPECT_EQ(s.backend, BackendKind::Invalid);
    ASSERT_EQ(s.problems.size(), 1);
    EXPECT_TRUE(s.problems.front().contains(QStringLiteral("winusb")));
}

TEST(UsbSettings, DefaultSocketFollowsRuntimeDir)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1234");
    EXPECT_EQ(zel::usb::DefaultSimSocketPath(), QStringLiteral("/run/user/1234/zel100-sim.sock"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(zel::usb::DefaultSimSocketPath(), QStringLiteral("/tmp/zel100-sim.sock"));
    // The variable is restored only if it held a value before, so one that was set but empty stays
    // unset afterwards.
    if (!saved.isEmpty())
        qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
