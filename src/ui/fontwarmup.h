#pragma once

#include <thread>

namespace zel {

// Fills the font database on a worker while the window is being built.
// The first caption measured would otherwise wait on the window thread for
// fontconfig to read its configuration and list the installed fonts, which
// is most of what text costs before the first paint. Qt guards its font
// database with one lock (text may be drawn into images on any thread), so
// whichever thread comes first fills it and the other finds it filled: the
// fonts found are the same either way.
//
// Construct it right after the application object, before anything
// measures text; it joins its worker when destroyed.
class FontDatabaseWarmUp
{
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp &) = delete;
    FontDatabaseWarmUp &operator=(const FontDatabaseWarmUp &) = delete;

private:
    std::thread m_worker;
};

} // namespace zel
