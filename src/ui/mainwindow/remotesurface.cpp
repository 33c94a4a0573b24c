#include "ui/mainwindow/remotesurface.h"

#include "core/ini.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/mainwindow/switchkeys.h"
#include "ui/mainwindow/tfmain.h"

namespace zel {

RemoteSettings LoadRemoteSettings(const QString &sPath, const EnvLookup &env)
{
    return ReadRemoteSettings(IniFile::Load(sPath + QStringLiteral("Setup_ZEL100.INI")), env);
}

RemoteSurface::RemoteSurface(TFmain &window, LinkClock &clock, const RemoteSettings &settings)
{
    RemoteWindowRoads roads;
    roads.setMute = [&window](MuteChannel channel, bool on) {
        window.Switches().SetMute(channel, on);
        return QString();
    };
    roads.loadPreset = [&window](int preset) { return window.Presets().LoadAsked(preset); };
    m_osc = std::make_unique<OscServer>(window.Store(), window.History(), clock, window.Log(), std::move(roads));
    m_osc->Listen(settings);
}

RemoteSurface::~RemoteSurface() = default;

} // namespace zel
