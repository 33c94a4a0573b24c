// Feeds arbitrary text to the preset JSON import: nothing may crash, an
// imported preset must open like a saved one, and exporting it and
// importing that again must give the same file byte for byte.

#include "presets/jsonkeys.h"
#include "presets/presetjson.h"
#include "state/presetfile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zel;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The key scan meets text the parser refused too.
    (void)FirstDuplicateJsonKey(bytes);

    const PresetBytes imported = ImportPresetJson(bytes);
    if (imported.ok()) {
        Check(PresetLineOf(QStringLiteral("fuzz.zpr"), imported.data).ok());
        const PresetBytes exported = ExportPresetJson(QStringLiteral("fuzz.zpr"), imported.data);
        Check(exported.ok());
        const PresetBytes again = ImportPresetJson(exported.data);
        Check(again.ok() && again.data == imported.data);
    } else {
        Check(imported.data.isEmpty());
    }

    const PresetImage a = ReadPresetImage(QStringLiteral("a"), bytes);
    if (a.ok())
        Check(DiffPresetImages(a.image, a.image).isEmpty());
    return 0;
}
