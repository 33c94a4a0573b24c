#include "ui/fontwarmup.h"

#include "ui/skinfonts.h"

#include <QFontDatabase>

namespace zel {

FontDatabaseWarmUp::FontDatabaseWarmUp()
    : m_worker([] {
        // Asking whether the pinned faces exist fills the whole database.
        for (const QString &family : SkinFonts::PinnedFamilies())
            (void)QFontDatabase::hasFamily(family);
    })
{ }

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    m_worker.join();
}

} // namespace zel
