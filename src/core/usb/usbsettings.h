#pragma once

// The driver's settings: the [USB] section of Setup_ZEL100.INI, overridden
// key by key by the environment.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zel::usb {

enum class BackendKind { Libusb, Sim, Invalid };

struct UsbSettings
{
    QString iniFile; // the file the values came from (may not exist)
    BackendKind backend = BackendKind::Libusb;
    int vid = -1; // -1: not set or not a valid id
    int pid = -1;
    QString simSocket;
    QStringList problems; // one line per value that could not be used
};

inline constexpr const char *kIniFileName = "Setup_ZEL100.INI";

// The folder of Setup_ZEL100.INI: programFolder if given, else $ZEL100_HOME,
// else the folder of the running executable.
QString SettingsFolder(const QString &programFolder, const QProcessEnvironment &env);

UsbSettings ResolveUsbSettings(const QString &programFolder, const QProcessEnvironment &env);

// A USB id written in hexadecimal with or without "0x"; -1 when not one.
int ParseUsbId(const QString &text);

QString BackendName(BackendKind kind);

} // namespace zel::usb
