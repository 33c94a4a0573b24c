#pragma once

// The OUT page's controller: the five channel keys, the output EQ graph
// with its three band balls and the CENTER/SUBWOOFER filter balls, the two
// edit panels (band: frequency and Q knobs and the big gain fader; filter:
// frequency and slope knobs) with their CLOSE keys, and the titles of the
// output settings panel. It forwards the mouse to the output section logic
// (sections/outsection.h) and draws from the store.

#include "sections/outsection.h"
#include "ui/mainwindow/sidecolumn.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace zel {

class CurveGraph;
class FaderControl;
class FaderDesk;
class KnobControl;
class KnobDesk;
class LinkClock;
class Pages;
class PressTracker;
class TFimage_button;
class TFimage_form;
class TMultiImageButton;
struct ParameterStore;

class OutPage : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const QString &, const QString &)> led; // LED_Display
        std::function<void(SidePanel)> sidePanelFront; // keeps the wait panel on top
        std::function<bool(const QString &)> ask; // a YES/NO question
    };

    // The edit knobs and the big fader are handled by the knob and fader
    // desks, like every other knob and big fader.
    OutPage(ParameterStore &store, LinkClock &clock, Pages &pages, SideColumn &side, const TFimage_form &form,
            const TFimage_button &knobs, KnobDesk &knobDesk, FaderDesk &faderDesk, Hooks hooks,
            QObject *parent = nullptr);
    ~OutPage() override;

    // The first show: every channel's balls placed, channel 1 shown.
    void ShowStart();
    // BT_OUT_01Click, for any of the five keys.
    void BT_OUT_01Click(TMultiImageButton *sender);
    // Shows channel iMode (1..5) from the store.
    void OUT_Display(int iMode, bool bHpfLpf);
    // Texts of one element on the edit panels and the LED.
    void Out_PEQ_Display(int iMode, int iBall);
    // Redraws the curve of iMode and places the ball of element iA.
    void Graph_Draw_OUT_Process(int iMode, int iA, const QString &sFlag);
    // An output graph move. Moves are paced at their source (47 ms for a
    // ball, 27 ms for the knobs and fader), so they are drained at once; this
    // is the one entry point a shared graph-move queue would call.
    void Out_Graph_Move(const OutGraphMove &move);
    // BT_PEQ_CLOSClick for the two output edit panels.
    void BT_PEQ_CLOSClick(TMultiImageButton *sender);
    // FLAT: the selected output's EQ and filters reset, after a question.
    void BT_OUT_FLTClick();

    CurveGraph *Graph() const { return m_graph; }
    TMultiImageButton *Ball(int element) const { return m_balls[std::size_t(element)]; }

private:
    void BuildGraph(QWidget *page, const TFimage_form &form);
    void BuildPeqPanel(QWidget *panel, const TFimage_form &form, const TFimage_button &knobs);
    void BuildFilterPanel(QWidget *panel, const TFimage_form &form, const TFimage_button &knobs);
    void BuildSettingsPanel(QWidget *panel);
    void ConnectBalls();
    void ConnectEditControls(KnobDesk &knobDesk, FaderDesk &faderDesk);
    void ApplyChannelView(const OutChannelView &view);
    void ShowChannelTitles(const OutChannelView &view);
    void SelectBall(int element);
    void ShowBandControls(int iMode, int iBall);
    void ShowFilterControls(int iMode, int iBall);
    void DrawFromStore(int item, const void *origin);

    // Ball mouse handlers (BT_OUT_BAL_01MouseDown/Move/Up).
    void BallDown(int element, QPoint at);
    void BallMove(int element, QPoint at);
    void BallUp();
    // What an edit knob's or the big fader's edit leaves on the panel and
    // the graph; a refused knob goes back to the stored row.
    void EditKnobDone(KnobControl *knob, const OutEdit &edit);
    void BigFaderMove(FaderControl &fader, int p);
    // The element texts on the edit panels, without the LED.
    void ShowElementTexts(const OutElementTexts &t, int iBall);

    ParameterStore &m_store;
    LinkClock &m_clock;
    Pages &m_pages;
    SideColumn &m_side;
    const TFimage_form &m_form;
    Hooks m_hooks;
    int m_observer = 0;
    PressTracker *m_presses = nullptr;

    CurveGraph *m_graph = nullptr; // IM_OUT_GRF
    std::array<TMultiImageButton *, 5> m_balls {}; // BT_OUT_BAL_01..03, _HPF, _LPF
    TMultiImageButton *m_flat = nullptr; // BT_OUT_FLT
    int m_pressX = 0; // where the dragged ball was pressed, in the page
    int m_pressLeft = 0; // and its left edge then

    // PN_OUT_PQS
    QLabel *m_peqTitle = nullptr; // LB_OUT_PQS
    KnobControl *m_peqFreq = nullptr; // NB_OUT_PQS_FRQ
    KnobControl *m_peqQ = nullptr; // NB_OUT_PQS_QQQ
    QLabel *m_peqFreqText = nullptr; // NB_OUT_PQS_FRQ_LB_01
    QLabel *m_peqQText = nullptr; // NB_OUT_PQS_QQQ_LB_01
    FaderControl *m_bigFader = nullptr; // BT_ETC_OUT_FAD
    QLabel *m_gainText = nullptr; // BT_ETC_OUT_FAD_LB_01
    TMultiImageButton *m_peqClose = nullptr; // PN_OUT_PQS_CLS

    // PN_OUT_HPF
    QLabel *m_filterTitle = nullptr; // LB_OUT_HPF
    KnobControl *m_filterFreq = nullptr; // NB_OUT_HPF_LPF
    KnobControl *m_filterType = nullptr; // NB_OUT_HPF_TYP
    QLabel *m_filterFreqText = nullptr; // NB_OUT_HPF_FRQ_LB_01
    QLabel *m_filterTypeText = nullptr; // NB_OUT_HPF_TYP_LB_01
    TMultiImageButton *m_filterClose = nullptr; // PN_OUT_HPF_CLS

    // PN_ETC_OUT
    QLabel *m_limiterTitle = nullptr; // LB_ETC_OUT
};

} // namespace zel
