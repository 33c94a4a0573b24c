#pragma once

// The OSC surface on the editor's window: its settings from
// Setup_ZEL100.INI and the environment, edits recorded in the window's undo
// history, its lines in the log window, and a mute taking the mute key's
// road. Off unless [REMOTE] OSC_PORT (or ZEL100_OSC_PORT) names a port.

#include "remote/oscserver.h"
#include "remote/remotesettings.h"

#include <memory>

namespace zel {

class LinkClock;
class TFmain;

RemoteSettings LoadRemoteSettings(const QString &sPath, const EnvLookup &env = ProcessEnv);

class RemoteSurface
{
public:
    RemoteSurface(TFmain &window, LinkClock &clock, const RemoteSettings &settings);
    ~RemoteSurface();

    OscServer &Osc() { return *m_osc; }

private:
    std::unique_ptr<OscServer> m_osc;
};

} // namespace zel
