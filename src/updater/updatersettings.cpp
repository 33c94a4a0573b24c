/*
 * Reads the updater's settings from the setup INI in the program folder and builds the label texts
 * shown from them. The URL key of SETUP picks the test or the production server. The server
 * address and the public key come from the UPDATER section, with compiled-in fallbacks. The server
 * address is then turned into the base URL that every server path is appended to.
 */
#include "updatersettings.h"

#include "core/ini.h"
#include "updater/signature.h"

namespace zel::upd {

QString SetupFile(const QString &programPath)
{
    return programPath + kSetupFileName;
}

QString BaseUrlOf(const QString &server)
{
    QString s = server.trimmed();
    while (s.endsWith(u'/'))
        s.chop(1);
    return s + kServerPath;
}

namespace {
// A key that is present but empty counts as missing.
QString ReadOr(const IniFile &file, const QString &key, const QString &fallback)
{
    const QString value = file.Read(kUpdaterSection, key);
    return value.isEmpty() ? fallback : value;
}
} // namespace

UpdaterSettings ReadUpdaterSettings(const QString &programPath)
{
    const IniFile file = IniFile::Load(SetupFile(programPath));
    UpdaterSettings settings;
    settings.programPath = programPath;
    // Only the exact, case-sensitive text TEST selects the test server.
    settings.testServer = file.Read(kSetupSection, QStringLiteral("URL")) == QStringLiteral("TEST");
    const QString server = settings.testServer
        ? ReadOr(file, QStringLiteral("TEST_SERVER"), QStringLiteral(ZEL_UPDATE_TEST_SERVER))
        : ReadOr(file, QStringLiteral("REAL_SERVER"), QStringLiteral(ZEL_UPDATE_REAL_SERVER));
    settings.baseUrl = BaseUrlOf(server);
    settings.publicKey
        = DecodePublicKey(ReadOr(file, QStringLiteral("PUBLIC_KEY"), QStringLiteral(ZEL_UPDATE_PUBLIC_KEY)));
    settings.installedVersion = file.Read(kSetupSection, QStringLiteral("VERSION"));
    return settings;
}

QString VersionLabelText(const QString &installedVersion)
{
    return QStringLiteral("Software Version : ")
        + (installedVersion.isEmpty() ? QStringLiteral("----") : installedVersion);
}

QString ServerLabelText(bool testServer)
{
    return testServer ? QStringLiteral("TEST Server") : QStringLiteral("REAL Server");
}

} // namespace zel::upd
