#pragma once

// The remote surfaces on the editor's window: OSC and the phone page, their
// settings from Setup_ZEL100.INI and the environment, edits recorded in the
// window's undo history, their lines in the log window, and a mute taking
// the mute key's road. Each is off unless [REMOTE] OSC_PORT or HTTP_PORT (or
// its environment variable) names a port.

#include "remote/oscserver.h"
#include "remote/phoneserver.h"
#include "remote/remotesettings.h"

#include <memory>

namespace zel {

class LinkClock;
class TFmain;

QString RemoteSettingsFile(const QString &sPath);
RemoteSettings LoadRemoteSettings(const QString &sPath, const EnvLookup &env = ProcessEnv);

class RemoteSurface
{
public:
    // iniFile: where the phone page's token is stored when it has none yet.
    RemoteSurface(TFmain &window, LinkClock &clock, const RemoteSettings &settings, const QString &iniFile);
    ~RemoteSurface();

    OscServer &Osc() { return *m_osc; }
    PhoneServer &Phone() { return *m_phone; }

private:
    std::unique_ptr<OscServer> m_osc;
    std::unique_ptr<PhoneServer> m_phone;
};

} // namespace zel
