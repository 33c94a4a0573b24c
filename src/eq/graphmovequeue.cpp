/*
 * A FIFO of graph moves. Push appends and then calls the push callback, Take pops the oldest
 * entry, and Drain repeats Take under a flag that blocks nested drains.
 */
#include "eq/graphmovequeue.h"

namespace zel {

void GraphMoveQueue::Mov_Push(const QString &sMod, const QString &sSub, const QString &sFlg, int iAry, int iX, int iY)
{
    Push(TGRAPH_MSG {sMod, sSub, sFlg, iAry, iX, iY});
}

void GraphMoveQueue::Push(TGRAPH_MSG msg)
{
    m_entries.push_back(std::move(msg));
    // Runs after the append, so the callback already sees a non-empty queue.
    if (m_onPush)
        m_onPush();
}

std::optional<TGRAPH_MSG> GraphMoveQueue::Take()
{
    if (m_entries.empty())
        return std::nullopt;
    TGRAPH_MSG msg = std::move(m_entries.front());
    m_entries.pop_front();
    return msg;
}

int GraphMoveQueue::Drain(const std::function<void(const TGRAPH_MSG &)> &handle)
{
    if (m_draining)
        return 0;
    m_draining = true;
    int handled = 0;
    try {
        while (auto msg = Take()) {
            ++handled;
            handle(*msg);
        }
    } catch (...) {
        // The entry that failed is dropped; the others wait for the next tick.
    }
    // Reached after an exception too, since the catch swallows it.
    m_draining = false;
    return handled;
}

} // namespace zel
