#pragma once

// The graph-move queue `P_tGrp_Queue`: mouse moves on the EQ graphs, band
// faders and edit knobs are appended here by their handlers and drained in
// order by a timer that runs only while entries wait, which turns each into a store change, a redraw and at
// most one device command. Producers and the consumer all run on the
// window thread, so the queue needs no lock; what it must guarantee is the
// order of the entries and that one drain runs at a time even when drawing
// processes events in the middle of a drain.

#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace zel {

// One queued graph move. sMod: "MIC", "MSC" or "OUT"; sSub: "PEQ"/"GEQ"
// for the input pages, the output channel number as text for "OUT"; sFlg:
// the kind of move; iAry the band (output: element); iX and iY depend on
// the kind.
struct TGRAPH_MSG
{
    QString sMod;
    QString sSub;
    QString sFlg;
    int iAry = 0;
    int iX = 0;
    int iY = 0;

    bool operator==(const TGRAPH_MSG &) const = default;
};

class GraphMoveQueue
{
public:
    void Mov_Push(const QString &sMod, const QString &sSub, const QString &sFlg, int iAry, int iX, int iY);
    void Push(TGRAPH_MSG msg);
    // Called after every push: the drain's owner starts its timer here, so
    // nothing ticks while the queue is empty.
    void SetOnPush(std::function<void()> onPush) { m_onPush = std::move(onPush); }

    std::optional<TGRAPH_MSG> Take();
    bool Empty() const { return m_entries.empty(); }
    int Count() const { return int(m_entries.size()); }
    void Clear() { m_entries.clear(); }

    // Hands every waiting entry, oldest first, to `handle`. A drain started
    // while another runs (from inside `handle`) returns at once and leaves
    // the entries to the running one. An exception from `handle` ends this
    // pass: the entry that raised it is gone, the rest wait for the next
    // drain. Returns how many entries were handled.
    int Drain(const std::function<void(const TGRAPH_MSG &)> &handle);
    bool Draining() const { return m_draining; }

private:
    std::deque<TGRAPH_MSG> m_entries;
    bool m_draining = false;
    std::function<void()> m_onPush;
};

} // namespace zel
