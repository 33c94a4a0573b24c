#pragma once

// Every knob of the placement tables on its page: the front panel's four,
// the input knob of the microphone and music pages, the effect knobs and
// the output page's delay and phase knobs (placed by their strips and
// pages), and the knobs placed here: the noise gates of the dynamics panels
// and the output page's levels. Each goes to the knob desk with the job of
// the field its row names. The output page's right-hand knobs show only for
// the outputs that have them.

#include <QList>
#include <QPoint>
#include <QString>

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

    // The output page: right-hand knobs and the send labels for the
    // selected output.
    void Show_Out_Knobs();

private:
    ParameterStore &m_store;
    struct SendLabel
    {
        QLabel *label; // "MIC\r\nTO MAIN", ...
        QPoint under; // the group's left knob
        QString text; // before the output name
    };
    QList<QWidget *> m_rightHand; // the right-hand knobs and their "L"/"R" marks
    QList<SendLabel> m_sendLabels;
    int m_observer = 0;
};

} // namespace zel
