#include "state/storeobservers.h"

#include <algorithm>

namespace zel {

int StoreObservers::Add(Observer observer)
{
    m_entries.push_back({m_next, std::move(observer)});
    return m_next++;
}

void StoreObservers::Remove(int handle)
{
    std::erase_if(m_entries, [handle](const Entry &e) { return e.handle == handle; });
}

void StoreObservers::Notify(int item, int channel, const void *origin) const
{
    // A copy: an observer may add or remove observers while being told.
    const std::vector<Entry> entries = m_entries;
    for (const Entry &e : entries)
        e.observer(item, channel, origin);
}

} // namespace zel
