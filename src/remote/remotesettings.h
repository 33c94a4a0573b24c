#pragma once

// The [REMOTE] section of Setup_ZEL100.INI: whether the OSC surface and the
// phone page listen, on which address, who may talk to OSC, and the phone
// page's token. Each key may be overridden by
// its environment variable (an installer's service file sets them). With no
// port nothing listens at all.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zel {

class IniFile;

// An IPv4 network ("192.168.1.0/24", a single address) or an IPv6 address.
struct AllowedNet
{
    std::uint32_t v4 = 0;
    int prefix = 32; // -1: the IPv6 text in `v6`
    QString v6;
};

struct RemoteSettings
{
    quint16 oscPort = 0; // 0: off
    quint16 httpPort = 0; // 0: off; its WebSocket shares the port
    QString token; // hex, 32 digits; empty until the phone page is first on
    QString bind = QStringLiteral("127.0.0.1");
    std::vector<AllowedNet> allow; // empty never happens: loopback by default
    QStringList problems; // values that were not taken, in words for the log
};

// A variable of the environment, or nothing; injected so tests need not
// change the process's environment.
using EnvLookup = std::function<std::optional<QString>(const char *name)>;
std::optional<QString> ProcessEnv(const char *name);

RemoteSettings ReadRemoteSettings(const IniFile &ini, const EnvLookup &env = ProcessEnv);

// A fresh token: 128 random bits in hex.
QString NewRemoteToken();
// Keeps the token the settings read, or makes one and stores it in the INI
// file (written whole or not at all). Empty when it had to be made and could
// not be stored: the phone page then stays off rather than change its token
// at every start.
QString EnsureRemoteToken(const RemoteSettings &settings, const QString &iniFile);

// "127.0.0.1", "10.0.0.0/8", "::1"; nothing when malformed.
std::optional<AllowedNet> ParseAllowedNet(const QString &text);
// Whether a sender's numeric address is in one of the nets.
bool Allowed(const std::vector<AllowedNet> &nets, const QString &address);

} // namespace zel
