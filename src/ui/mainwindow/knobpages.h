#pragma once

// Every knob of the knob table on its page: the front panel's four, the
// input and noise-gate knobs of the microphone and music pages, the effect
// knobs, and the output page's level, delay and phase knobs. Places the
// knobs the pages do not have yet, gives each its ring set and its job, and
// hands them all to the knob desk. The output page's right-hand knobs show
// only for the outputs that have them.

#include "sections/knobjobs.h"

#include <QList>

#include <array>

class QLabel;
class QWidget;

namespace zel {

class FrontStrip;
class KnobControl;
class KnobDesk;
class Pages;
class SideColumn;
class TFimage_button;
struct ParameterStore;

class KnobPages
{
public:
    KnobPages(ParameterStore &store, KnobDesk &desk, FrontStrip &front, Pages &pages, SideColumn &side,
              const TFimage_button &pictures);
    ~KnobPages();

    KnobControl *Knob(KnobId id) const { return m_knobs[std::size_t(id)]; }
    QList<KnobControl *> Knobs() const;

    // The output page: right-hand knobs and the send labels for the
    // selected output.
    void Show_Out_Knobs();

private:
    ParameterStore &m_store;
    std::array<KnobControl *, std::size_t(KnobId::Count)> m_knobs {};
    QList<QWidget *> m_rightHand; // the right-hand knobs and their "L"/"R" marks
    QList<QLabel *> m_sendLabels; // "MIC\r\nTO MAIN", ...
    int m_observer = 0;
};

} // namespace zel
