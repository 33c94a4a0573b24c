/*
 * Turns the [USB] settings into one UsbSettings value. ResolveUsbSettings first finds the settings
 * folder, then loads the INI file, then reads each key with the environment taking precedence.
 * Each unusable value adds a line to problems instead of stopping, so one call reports every
 * fault. VID and PID are parsed only for the libusb backend.
 */
#include "core/usb/usbsettings.h"

#include "core/ini.h"
#include "core/usb/simsocketpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zel::usb {

namespace {

const QString kSection = QStringLiteral("USB");

// The environment wins over the file; an empty variable counts as unset.
QString Setting(const QProcessEnvironment &env, const char *envName, const IniFile &ini, const char *key)
{
    // Trimming means a variable holding only spaces also falls through to the file.
    const QString fromEnv = env.value(QString::fromLatin1(envName)).trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    return ini.Read(kSection, QString::fromLatin1(key));
}

QString ExecutableFolder()
{
    // The library may run without a QCoreApplication, so ask the kernel.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    // symLinkTarget is empty when /proc/self/exe cannot be read, and the current directory is used
    // then.
    const QString target = exe.symLinkTarget();
    return target.isEmpty() ? QDir::currentPath() : QFileInfo(target).absolutePath();
}

int ParseIdSetting(const QString &text, const char *key, QStringList *problems)
{
    // An empty value and a malformed value both give -1, but with different problem lines.
    if (text.isEmpty()) {
        problems->append(QStringLiteral("%1 is not set").arg(QLatin1String(key)));
        return -1;
    }
    const int id = ParseUsbId(text);
    if (id < 0)
        problems->append(QStringLiteral("%1 \"%2\" is not a hexadecimal USB id").arg(QLatin1String(key), text));
    return id;
}

} // namespace

QString SettingsFolder(const QString &programFolder, const QProcessEnvironment &env)
{
    if (!programFolder.isEmpty())
        return programFolder;
    // Unlike Setting, this value is not trimmed, so a variable holding only spaces is used as the
    // folder.
    const QString home = env.value(QStringLiteral("ZEL100_HOME"));
    if (!home.isEmpty())
        return home;
    return ExecutableFolder();
}

int ParseUsbId(const QString &text)
{
    QString t = text.trimmed();
    // Example: "0x04D8" becomes "04D8" and parses to 1240. A bare "0x" leaves nothing and gives
    // -1.
    if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        t = t.mid(2);
    // At most four hex digits, so the largest id is 0xFFFF (65535).
    if (t.isEmpty() || t.size() > 4)
        return -1;
    bool ok = false;
    const int id = t.toInt(&ok, 16);
    // The id >= 0 test rejects a signed value such as "-1", which toInt would otherwise accept.
    return ok && id >= 0 ? id : -1;
}

QString BackendName(BackendKind kind)
{
    switch (kind) {
    case BackendKind::Libusb:
        return QStringLiteral("libusb");
    case BackendKind::Sim:
        return QStringLiteral("sim");
    case BackendKind::Invalid:
        break;
    }
    return QStringLiteral("invalid");
}

UsbSettings ResolveUsbSettings(const QString &programFolder, const QProcessEnvironment &env)
{
    UsbSettings s;
    s.iniFile = QDir(SettingsFolder(programFolder, env)).filePath(QString::fromLatin1(kIniFileName));
    const IniFile ini = IniFile::Load(s.iniFile);
    if (!ini.Problem().isEmpty())
        s.problems.append(ini.Problem());

    const QString backend = Setting(env, "ZEL100_USB_BACKEND", ini, "BACKEND");
    // A missing BACKEND defaults to libusb, and matching ignores case, so "LibUSB" also selects
    // it.
    if (backend.isEmpty() || backend.compare(QStringLiteral("libusb"), Qt::CaseInsensitive) == 0) {
        s.backend = BackendKind::Libusb;
    } else if (backend.compare(QStringLiteral("sim"), Qt::CaseInsensitive) == 0) {
        s.backend = BackendKind::Sim;
    } else {
        s.backend = BackendKind::Invalid;
        s.problems.append(QStringLiteral("BACKEND \"%1\" is neither libusb nor sim").arg(backend));
    }

    // For the sim and invalid backends vid and pid stay -1 and add no problem lines.
    if (s.backend == BackendKind::Libusb) {
        s.vid = ParseIdSetting(Setting(env, "ZEL100_USB_VID", ini, "VID"), "VID", &s.problems);
        s.pid = ParseIdSetting(Setting(env, "ZEL100_USB_PID", ini, "PID"), "PID", &s.problems);
    }

    // The socket path is resolved for every backend.
    s.simSocket = Setting(env, "ZEL100_SIM_SOCKET", ini, "SIM_SOCKET");
    if (s.simSocket.isEmpty())
        s.simSocket = DefaultSimSocketPath();
    return s;
}

} // namespace zel::usb
