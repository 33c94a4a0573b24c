#include "ui/fontwarmup.h"

#include <QFontDatabase>
#include <QStringList>

namespace zel {

FontDatabaseWarmUp::FontDatabaseWarmUp()
    : m_worker([] {
        // Listing the families fills the database under Qt's font lock, so
        // that a caption measured meanwhile waits for it instead of loading
        // fontconfig's configuration a second time on the window thread.
        // (Asking for a family by name first would load it outside the lock.)
        (void)QFontDatabase::families();
    })
{ }

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    m_worker.join();
}

} // namespace zel
