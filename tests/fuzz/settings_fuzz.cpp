// Feeds arbitrary bytes to the settings file reader: nothing may crash, a
// read value never holds a line break or a comment, and a value written
// into the file reads back as written.

#include "core/ini.h"
#include "core/link/portthread.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace zel;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const char *const kSections[] = {"SETUP", "USB", "LINK", "UPDATER", "setup", ""};
const char *const kKeys[] = {"VERSION", "URL", "BACKEND", "VID", "PID", "IMAGE_SILENCE_MS", "PUBLIC_KEY", ""};

QString WorkFile()
{
    // The tests' folder, or the fuzzing run's working folder.
    static const QString file = [] {
        const QString dir
            = qEnvironmentVariable("ZEL_TEST_TMP", QDir::currentPath()) + QStringLiteral("/zel_settings_fuzz");
        QDir().mkpath(dir);
        return dir + QStringLiteral("/Setup_ZEL100.INI");
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile ini = IniFile::Parse(bytes);
    for (const char *section : kSections) {
        for (const char *key : kKeys) {
            const QString value = ini.Read(QString::fromLatin1(section), QString::fromLatin1(key));
            Check(!value.contains(u'\n') && !value.contains(u';') && value == value.trimmed());
        }
    }

    // Through a file: every few inputs, as writing is slow.
    if (size == 0 || qint64(size) > kMaxIniFileBytes || data[0] % 8 != 0)
        return 0;
    const QString file = WorkFile();
    {
        QFile f(file);
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(f.write(bytes.data(), bytes.size()) == bytes.size());
    }
    (void)LoadPortTimings(file);
    const IniFile loaded = IniFile::Load(file);
    Check(loaded.Loaded() && loaded.Problem().isEmpty());
    Check(loaded.Read(QStringLiteral("SETUP"), QStringLiteral("VERSION"))
          == ini.Read(QStringLiteral("SETUP"), QStringLiteral("VERSION")));
    if (X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"), QStringLiteral("0013")))
        Check(X_Ini_Read(file, QStringLiteral("SETUP"), QStringLiteral("VERSION")) == QStringLiteral("0013"));
    return 0;
}
