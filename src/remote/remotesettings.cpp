/*
 * Reads the remote settings from the REMOTE section of the INI file, where environment variables
 * override ports, bind address and allow list, and records a problem text for each value it
 * rejects. It also parses and matches allow lists: IPv4 entries as address plus prefix, IPv6
 * entries as single lowercase addresses. A missing token is made with libsodium and written back
 * to the INI file.
 */
#include "remote/remotesettings.h"

#include "core/ini.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <sodium.h>

namespace zel {

namespace {

const QString kSection = QStringLiteral("REMOTE");
// The allow list used when none is set and when every given entry is rejected.
const QString kLoopback = QStringLiteral("127.0.0.0/8, ::1");

std::optional<std::uint32_t> ParseV4(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const uint octet = part.toUInt(&ok);
        if (!ok || octet > 255 || part.isEmpty() || part.size() > 3)
            return std::nullopt;
        value = (value << 8) | octet;
    }
    return value;
}

QString Setting(const IniFile &ini, const EnvLookup &env, const char *variable, const QString &key,
                const QString &defaultValue)
{
    // A set environment variable wins even when empty; both sources are trimmed.
    if (const std::optional<QString> fromEnv = env(variable))
        return fromEnv->trimmed();
    return ini.Read(kSection, key, defaultValue).trimmed();
}

} // namespace

std::optional<QString> ProcessEnv(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name);
}

std::optional<AllowedNet> ParseAllowedNet(const QString &text)
{
    const QString t = text.trimmed();
    // Any colon marks IPv6, kept as lowercase text of at most 45 characters, with prefix -1
    // marking it.
    if (t.contains(u':')) {
        // IPv6: single addresses only, compared as liblo prints them.
        if (t.size() > 45 || t.contains(u'/'))
            return std::nullopt;
        return AllowedNet {0, -1, t.toLower()};
    }
    const qsizetype slash = t.indexOf(u'/');
    const std::optional<std::uint32_t> address = ParseV4(slash < 0 ? t : t.left(slash));
    if (!address)
        return std::nullopt;
    int prefix = 32;
    if (slash >= 0) {
        bool ok = false;
        prefix = t.mid(slash + 1).toInt(&ok);
        // A prefix that is not a number or lies outside 0 to 32 rejects the entry; without a slash
        // the entry is a single host, /32.
        if (!ok || prefix < 0 || prefix > 32)
            return std::nullopt;
    }
    return AllowedNet {*address, prefix, {}};
}

bool Allowed(const std::vector<AllowedNet> &nets, const QString &address)
{
    const std::optional<std::uint32_t> v4 = ParseV4(address);
    for (const AllowedNet &net : nets) {
        if (net.prefix < 0) {
            if (!v4 && address.toLower() == net.v6)
                return true;
            continue;
        }
        if (!v4)
            continue;
        const std::uint32_t mask = net.prefix == 0 ? 0 : ~std::uint32_t(0) << (32 - net.prefix);
        if ((*v4 & mask) == (net.v4 & mask))
            return true;
    }
    return false;
}

QString NewRemoteToken()
{
    static const bool ready = sodium_init() >= 0;
    Q_UNUSED(ready);
    unsigned char bits[16];
    randombytes_buf(bits, sizeof bits);
    // 16 random bytes become 32 lowercase hex digits, the form ReadRemoteSettings accepts; the raw
    // bytes are wiped afterwards.
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bits), sizeof bits).toHex());
    sodium_memzero(bits, sizeof bits);
    return hex;
}

QString EnsureRemoteToken(const RemoteSettings &settings, const QString &iniFile)
{
    if (!settings.token.isEmpty())
        return settings.token;
    const QString token = NewRemoteToken();
    // A failed write gives an empty token, which keeps the phone page off in PhoneServer::Listen.
    return X_Ini_Write(iniFile, kSection, QStringLiteral("TOKEN"), token) ? token : QString();
}

RemoteSettings ReadRemoteSettings(const IniFile &ini, const EnvLookup &env)
{
    RemoteSettings s;
    // Both ports share one loop through a member pointer; an empty value leaves the field as
    // RemoteSettings starts it.
    const struct
    {
        const char *variable, *key;
        quint16 RemoteSettings::*port;
    } ports[] = {{"ZEL100_OSC_PORT", "OSC_PORT", &RemoteSettings::oscPort},
                 {"ZEL100_HTTP_PORT", "HTTP_PORT", &RemoteSettings::httpPort}};
    for (const auto &p : ports) {
        const QString port = Setting(ini, env, p.variable, QLatin1StringView(p.key), {});
        if (port.isEmpty())
            continue;
        bool ok = false;
        const uint value = port.toUInt(&ok);
        if (ok && value <= 65535)
            s.*p.port = quint16(value);
        else
            s.problems.append(QStringLiteral("%1 \"%2\" is no port number; it stays off").arg(p.key, port));
    }
    // Only a token of the form made here is taken: a short or odd one would
    // be a weak key that looks strong.
    const QString token = ini.Read(kSection, QStringLiteral("TOKEN")).trimmed();
    static const QRegularExpression kHex32(QStringLiteral("^[0-9a-f]{32}$"));
    if (kHex32.match(token).hasMatch())
        s.token = token;
    else if (!token.isEmpty())
        s.problems.append(QStringLiteral("TOKEN is not 32 hex digits; a new one is made"));
    const QString bind = Setting(ini, env, "ZEL100_REMOTE_BIND", QStringLiteral("BIND"), {});
    if (!bind.isEmpty()) {
        // Bind must be a single address, so any text with a slash is refused.
        if (ParseAllowedNet(bind) && !bind.contains(u'/'))
            s.bind = bind;
        else
            s.problems.append(QStringLiteral("BIND \"%1\" is no address; 127.0.0.1 is used").arg(bind));
    }
    const QString allow = Setting(ini, env, "ZEL100_OSC_ALLOW", QStringLiteral("OSC_ALLOW"), kLoopback);
    for (const QString &item : allow.split(u',', Qt::SkipEmptyParts)) {
        if (const std::optional<AllowedNet> net = ParseAllowedNet(item))
            s.allow.push_back(*net);
        else
            s.problems.append(
                QStringLiteral("OSC_ALLOW \"%1\" is no address or network; left out").arg(item.trimmed()));
    }
    // If no entry survived, the loopback default is used again.
    if (s.allow.empty()) {
        for (const QString &item : kLoopback.split(u','))
            s.allow.push_back(*ParseAllowedNet(item));
    }
    return s;
}

} // namespace zel
