#include "remote/remotesettings.h"

#include "core/ini.h"

#include <QtGlobal>

namespace zel {

namespace {

const QString kSection = QStringLiteral("REMOTE");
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

RemoteSettings ReadRemoteSettings(const IniFile &ini, const EnvLookup &env)
{
    RemoteSettings s;
    const QString port = Setting(ini, env, "ZEL100_OSC_PORT", QStringLiteral("OSC_PORT"), {});
    if (!port.isEmpty()) {
        bool ok = false;
        const uint value = port.toUInt(&ok);
        if (ok && value <= 65535)
            s.oscPort = quint16(value);
        else
            s.problems.append(QStringLiteral("OSC_PORT \"%1\" is no port number; OSC stays off").arg(port));
    }
    const QString bind = Setting(ini, env, "ZEL100_REMOTE_BIND", QStringLiteral("BIND"), {});
    if (!bind.isEmpty()) {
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
    if (s.allow.empty()) {
        for (const QString &item : kLoopback.split(u','))
            s.allow.push_back(*ParseAllowedNet(item));
    }
    return s;
}

} // namespace zel
