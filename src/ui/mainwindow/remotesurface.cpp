/*
 * Loads remote settings from the program path's INI file and starts the OSC and phone servers
 * against the main window. The OSC server gets roads to the window's mute switches and preset
 * loader; the phone server wraps it and listens only when an HTTP port is set.
 */
#include "ui/mainwindow/remotesurface.h"

#include "core/ini.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/mainwindow/switchkeys.h"
#include "ui/mainwindow/tfmain.h"

namespace zel {

QString RemoteSettingsFile(const QString &sPath)
{
    return sPath + QStringLiteral("Setup_ZEL100.INI");
}

RemoteSettings LoadRemoteSettings(const QString &sPath, const EnvLookup &env)
{
    return ReadRemoteSettings(IniFile::Load(RemoteSettingsFile(sPath)), env);
}

RemoteSurface::RemoteSurface(TFmain &window, LinkClock &clock, const RemoteSettings &settings, const QString &iniFile)
{
    RemoteWindowRoads roads;
    roads.setMute = [&window](MuteChannel channel, bool on) {
        window.Switches().SetMute(channel, on);
        return QString();
    };
    roads.loadPreset = [&window](int preset) { return window.Presets().LoadAsked(preset); };
    m_osc = std::make_unique<OscServer>(window.Store(), window.History(), clock, window.Log(), std::move(roads));
    m_osc->Listen(settings);
    // Needs *m_osc, so it comes second; members are destroyed in reverse order, phone first.
    m_phone = std::make_unique<PhoneServer>(*m_osc, window.Store(), clock, window.Log());
    // The token is made only once the page is wanted.
    if (settings.httpPort != 0)
        m_phone->Listen(settings, EnsureRemoteToken(settings, iniFile));
}

RemoteSurface::~RemoteSurface() = default;

} // namespace zel
