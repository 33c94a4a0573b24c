#pragma once

// What the updater reads from Setup_ZEL100.INI in the program folder.

#include <QByteArray>
#include <QString>

namespace zel::upd {

inline const QString kSetupFileName = QStringLiteral("Setup_ZEL100.INI");
inline const QString kSetupSection = QStringLiteral("SETUP");
// The update servers and the publisher's key are settings of this section;
// compiled-in values apply when a key is missing.
inline const QString kUpdaterSection = QStringLiteral("UPDATER");
// Appended to a server to give the base URL every server path is added to.
inline const QString kServerPath = QStringLiteral("/ZEL/ZEL100/");

struct UpdaterSettings
{
    QString programPath; // with a trailing "/"
    bool testServer = false;
    QString baseUrl; // the chosen server + "/ZEL/ZEL100/"
    QByteArray publicKey; // 32 bytes; empty when none is set or it is malformed
    QString installedVersion; // VERSION as written, may be empty
};

QString SetupFile(const QString &programPath);

// The chosen server: "TEST" as URL selects the test server, anything else
// (or nothing) the production server.
UpdaterSettings ReadUpdaterSettings(const QString &programPath);

// The base URL of a server given as "scheme://host[:port]" (a trailing "/"
// is dropped).
QString BaseUrlOf(const QString &server);

// "Software Version : " + version, or "Software Version : ----".
QString VersionLabelText(const QString &installedVersion);
// "TEST Server" or "REAL Server".
QString ServerLabelText(bool testServer);

} // namespace zel::upd
