// The [REMOTE] settings: off unless a port is given, loopback unless told
// otherwise, the environment winning over the file, and a bad value left
// out with a word for the log rather than taken half.

#include "core/ini.h"
#include "remote/remotesettings.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <map>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

// Builds an environment lookup from a fixed map, so the tests never touch the process environment.
// A name missing from the map gives nullopt. A name mapped to an empty QString is present and
// empty, and the "environment set empty turns it off" case depends on that difference.
EnvLookup EnvOf(std::map<std::string, QString> vars)
{
    return [vars = std::move(vars)](const char *name) -> std::optional<QString> {
        const auto it = vars.find(name);
        if (it == vars.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(RemoteSettings, FileAndEnvironment)
{
    const struct
    {
        const char *what;
        QByteArray ini;
        std::map<std::string, QString> env;
        quint16 port;
        QString bind;
        // Hosts the resulting allow list must admit and must refuse; an empty list checks nothing
        // for that case.
        QStringList allowed, refused;
        int problems;
    } cases[] = {
        {"nothing: off, loopback",
         "",
         {},
         0,
         u"127.0.0.1"_s,
         {u"127.0.0.1"_s, u"127.8.9.1"_s, u"::1"_s},
         {u"192.168.1.5"_s, u"::2"_s, u"0.0.0.0"_s},
         0},
        {"port zero is off", "[REMOTE]\nOSC_PORT=0\n", {}, 0, u"127.0.0.1"_s, {}, {}, 0},
        {"from the file",
         "[remote]\nosc_port = 9000 ; show control\nBIND=0.0.0.0\nOSC_ALLOW=10.0.0.0/8, 192.168.1.7\n",
         {},
         9000,
         u"0.0.0.0"_s,
         {u"10.200.3.4"_s, u"192.168.1.7"_s},
         {u"192.168.1.8"_s, u"127.0.0.1"_s, u"11.0.0.1"_s},
         0},
        {"environment wins",
         "[REMOTE]\nOSC_PORT=9000\nBIND=0.0.0.0\n",
         {{"ZEL100_OSC_PORT", u"9100"_s}, {"ZEL100_REMOTE_BIND", u"127.0.0.1"_s}},
         9100,
         u"127.0.0.1"_s,
         {},
         {},
         0},
        {"environment set empty turns it off",
         "[REMOTE]\nOSC_PORT=9000\n",
         {{"ZEL100_OSC_PORT", QString()}},
         0,
         u"127.0.0.1"_s,
         {},
         {},
         0},
        {"bad port stays off", "[REMOTE]\nOSC_PORT=70000\n", {}, 0, u"127.0.0.1"_s, {}, {}, 1},
        {"bad bind stays loopback", "[REMOTE]\nOSC_PORT=9000\nBIND=example.org\n", {}, 9000, u"127.0.0.1"_s, {}, {}, 1},
        {"a bad entry is left out",
         "[REMOTE]\nOSC_ALLOW=10.0.0.300, 10.1.0.0/33, 10.2.0.1\n",
         {},
         0,
         u"127.0.0.1"_s,
         {u"10.2.0.1"_s},
         {u"10.0.0.44"_s, u"10.1.0.1"_s, u"127.0.0.1"_s},
         2},
        {"nothing usable falls back to loopback",
         "[REMOTE]\nOSC_ALLOW=nobody\n",
         {},
         0,
         u"127.0.0.1"_s,
         {u"127.0.0.1"_s},
         {u"10.0.0.1"_s},
         1},
        {"everyone only when asked",
         "[REMOTE]\nOSC_ALLOW=0.0.0.0/0\n",
         {},
         0,
         u"127.0.0.1"_s,
         {u"8.8.4.4"_s, u"10.0.0.1"_s},
         {u"::1"_s},
         0},
    };
    for (const auto &c : cases) {
        const RemoteSettings s = ReadRemoteSettings(IniFile::Parse(c.ini), EnvOf(c.env));
        EXPECT_EQ(s.oscPort, c.port) << c.what;
        EXPECT_EQ(s.bind, c.bind) << c.what;
        // The problems are joined with '|' so a count mismatch shows every message.
        EXPECT_EQ(s.problems.size(), c.problems) << c.what << ": " << s.problems.join(u'|').toStdString();
        for (const QString &host : c.allowed)
            EXPECT_TRUE(Allowed(s.allow, host)) << c.what << ": " << host.toStdString();
        for (const QString &host : c.refused)
            EXPECT_FALSE(Allowed(s.allow, host)) << c.what << ": " << host.toStdString();
    }
}

TEST(RemoteSettings, NetworksMatchOnTheirPrefix)
{
    const struct
    {
        QString net, host;
        bool in;
    } cases[] = {
        {u"192.168.1.0/24"_s, u"192.168.1.255"_s, true},
        {u"192.168.1.0/24"_s, u"192.168.2.0"_s, false},
        {u"192.168.1.128/25"_s, u"192.168.1.127"_s, false},
        {u"192.168.1.128/25"_s, u"192.168.1.200"_s, true},
        {u"10.0.0.1"_s, u"10.0.0.1"_s, true},
        {u"10.0.0.1"_s, u"10.0.0.10"_s, false},
        {u"10.0.0.1"_s, u"not an address"_s, false},
        {u"::1"_s, u"::1"_s, true},
        {u"::1"_s, u"127.0.0.1"_s, false},
    };
    for (const auto &c : cases) {
        const std::optional<AllowedNet> net = ParseAllowedNet(c.net);
        // Each network must parse before it is used, since *net is dereferenced next.
        ASSERT_TRUE(net) << c.net.toStdString();
        EXPECT_EQ(Allowed({*net}, c.host), c.in) << c.net.toStdString() << " " << c.host.toStdString();
    }
    // Refused forms: three or five parts, an empty or non-numeric prefix, a part of 256, and the
    // empty string.
    for (const QString &bad : {u"1.2.3"_s, u"1.2.3.4.5"_s, u"1.2.3.4/"_s, u"1.2.3.4/x"_s, u"256.1.1.1"_s, u""_s})
        EXPECT_FALSE(ParseAllowedNet(bad)) << bad.toStdString();
}

} // namespace
} // namespace zel

namespace zel {
namespace {

// The HTTP port follows the same rules as the OSC port: an environment value of "0" turns off the
// file's 8080, and text that is no number counts one problem. A token of 32 hexadecimal digits is
// taken as it is. Four digits, or 32 letters outside 0-9a-f, count one problem and leave the token
// empty.
TEST(RemoteSettings, HttpPortAndToken)
{
    const QString good = u"0123456789abcdef0123456789abcdef"_s;
    const struct
    {
        const char *what;
        QByteArray ini;
        std::map<std::string, QString> env;
        quint16 port;
        QString token;
        int problems;
    } cases[] = {
        {"nothing: off, no token", "", {}, 0, {}, 0},
        {"from the file", "[REMOTE]\nHTTP_PORT=8080\nTOKEN=" + good.toLatin1() + "\n", {}, 8080, good, 0},
        {"environment wins", "[REMOTE]\nHTTP_PORT=8080\n", {{"ZEL100_HTTP_PORT", u"0"_s}}, 0, {}, 0},
        {"bad port stays off", "[REMOTE]\nHTTP_PORT=http\n", {}, 0, {}, 1},
        {"a short token is not taken", "[REMOTE]\nTOKEN=0123\n", {}, 0, {}, 1},
        {"a token with other letters is not taken", "[REMOTE]\nTOKEN=" + QByteArray(32, 'g') + "\n", {}, 0, {}, 1},
    };
    for (const auto &c : cases) {
        const RemoteSettings s = ReadRemoteSettings(IniFile::Parse(c.ini), EnvOf(c.env));
        EXPECT_EQ(s.httpPort, c.port) << c.what;
        EXPECT_EQ(s.token, c.token) << c.what;
        EXPECT_EQ(s.problems.size(), c.problems) << c.what << ": " << s.problems.join(u'|').toStdString();
    }
}

TEST(RemoteSettings, ATokenIsMadeOnceAndKept)
{
    test::TempDir dir;
    const QString ini = dir.file(u"Setup_ZEL100.INI"_s);
    // The file is given an unrelated key first, so the test can check that storing the token keeps
    // it.
    ASSERT_TRUE(X_Ini_Write(ini, u"LINK"_s, u"PORT"_s, u"1"_s));

    // With no token in the file, EnsureRemoteToken makes a 32-character one and writes it into the
    // INI at the given path.
    const QString made = EnsureRemoteToken(ReadRemoteSettings(IniFile::Load(ini), EnvOf({})), ini);
    EXPECT_EQ(made.size(), 32);
    const RemoteSettings again = ReadRemoteSettings(IniFile::Load(ini), EnvOf({}));
    EXPECT_EQ(again.token, made) << "stored where the next start reads it";
    // Settings that already hold the token get that same token back, with no new one made.
    EXPECT_EQ(EnsureRemoteToken(again, ini), made);
    EXPECT_EQ(X_Ini_Read(ini, u"LINK"_s, u"PORT"_s), u"1"_s) << "the rest of the file is kept";
    // A fresh token differs from the stored one, so tokens are not one fixed value.
    EXPECT_NE(NewRemoteToken(), made);

    // Where nothing can be stored there is no token, rather than a new one at
    // every start.
    EXPECT_TRUE(EnsureRemoteToken(RemoteSettings {}, dir.file(u"missing/Setup_ZEL100.INI"_s)).isEmpty());
}

} // namespace
} // namespace zel
