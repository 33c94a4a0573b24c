// Feeds arbitrary bytes to the reading of an update list and a version
// file: nothing may crash, and no entry may ever name a place outside the
// program folder (nor a download outside the version's work folder).

#include "core/ini.h"
#include "updater/updaterrules.h"

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace zel;
using namespace zel::upd;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const QString kProgram = QStringLiteral("/opt/zel100/prog/");

bool Inside(const QString &folder, const QString &path)
{
    const QString base = QDir::cleanPath(folder);
    return path == QDir::cleanPath(path) && path.startsWith(base + u'/') && path.size() > base.size() + 1;
}

// A list may name more entries than it has; the run stops at the first
// missing one, so a few past the end are enough.
constexpr int kMostEntries = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniFile file = IniFile::Parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    // As the version file.
    const QString version = file.Read(QStringLiteral("SETUP"), QStringLiteral("VERSION"), QStringLiteral("0000"));
    const bool safe = IsSafeVersionText(version);
    if (safe)
        Check(!version.contains(u'/') && !version.contains(u'\\') && !version.startsWith(u'.'));
    (void)IsNewerVersion(QStringLiteral("0012"), version);

    // As the version's list.
    const int count = X_Str_To_Int(file.Read(QStringLiteral("LIST"), QStringLiteral("FILE"), QStringLiteral("0")));
    for (int k = 1; k <= std::min(count, kMostEntries); ++k) {
        QString name;
        QString folder;
        if (!Get_FileName(file.Read(QStringLiteral("LIST"), ListKey(k)), name, folder))
            continue;
        Check(name == name.trimmed() && folder == folder.trimmed());
        if (const auto target = CopyTarget(kProgram, name, folder)) {
            Check(Inside(kProgram, *target));
            if (IsUpdaterFile(name))
                Check(QDir::cleanPath(*target + QStringLiteral("/..")) == kProgram + QStringLiteral("Down"));
        }
        const QString work = safe ? version : QStringLiteral("0013");
        if (const auto downloaded = DownloadTarget(kProgram, work, name))
            Check(Inside(kProgram + QStringLiteral("Down/") + work, *downloaded));
        (void)EscapedServerPath(u'/' + work + u'/' + name);
        (void)ShownName(name);
    }
    return 0;
}
