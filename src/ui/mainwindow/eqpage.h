#pragma once

// The EQ area of the microphone/music page: the graph IM_MIC_GRF with its
// fifteen balls, the band faders with their labels, the input filter
// faders, the PEQ/GEQ keys and FLAT, and the two side panels that edit a
// band (PN_MIC_PQS) and the input filters (PN_MIC_PQH). Handlers move the
// controls and queue graph moves; the 7 ms drain (TM_GRPTimer) turns them
// into store changes, LED lines and commands through sections/eqedit, and the
// page redraws from the store whenever the EQ records change.

#include "eq/curves.h"
#include "sections/eqedit.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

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
class SideColumn;
class TFimage_button;
class TFimage_form;
class TMultiImageButton;
struct ParameterStore;

class EqPage : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const QString &, const QString &)> led; // LED_Display
        std::function<void(QWidget *)> panelFront; // a side panel to the front
        std::function<bool(const QString &)> ask; // a YES/NO question
        std::function<void()> pageHeader; // ALL/EACH or BGM/AUX keys of the page
        std::function<void(const TGRAPH_MSG &)> outMove; // output graph moves
    };

    // The band knobs and the big faders are handled by the knob and fader
    // desks, like every other knob and big fader.
    EqPage(ParameterStore &store, LinkClock &clock, Pages &pages, SideColumn &side, const TFimage_form &form,
           const TFimage_button &knobs, KnobDesk &knobDesk, FaderDesk &faderDesk, Hooks hooks);
    ~EqPage() override;

    // One tick of the graph-move timer: drains the queue. The timer runs
    // only while moves wait.
    void TM_GRPTimer();
    bool DrainTimerActive() const { return m_grpTimer.isActive(); }
    // A wheel notch on the control last pressed, when it is one of this
    // page's faders; false otherwise (the band knobs are the knob desk's).
    bool Wheel(bool up);

    // Selection marks. Faders of other pages join the fader list with
    // AddMarkedFader so that one mark is shown at a time.
    void Fader_Display_Select_Line(const QString &sName);
    void AddMarkedFader(FaderControl *fader);
    void Ball_Display_Select_Line(int band);
    void Ball_UnSelect_Process();
    // Neither a fader nor a ball of the page marked; the control the wheel
    // steps stays.
    void Clear_Marks();

    // Everything from the store: curve, balls, faders, labels, filters and
    // the band-edit panel.
    void ShowAll();

    CurveGraph *Graph() const { return m_graph; }
    // The curve of the band being dragged, highlighted (empty when none).
    bool HighlightShown() const;
    // Frequency and gain under the pointer, shown while hovering the graph.
    QString HoverText() const;

private:
    struct BandFader
    {
        FaderControl *fader = nullptr;
        std::array<QLabel *, 3> labels {}; // frequency, Q, gain
    };
    enum class FilterSlot { None, Hpf, Lpf };

    void Build(const TFimage_form &form, const TFimage_button &knobs);
    void BuildBandRow(const TFimage_form &form);
    void BuildBandPanel(const TFimage_form &form, const TFimage_button &knobs);
    void BuildFilterPanel(const TFimage_form &form);
    void Connect(KnobDesk &knobDesk, FaderDesk &faderDesk);

    // Mouse handlers.
    void BallDown(int band, QPoint inPanel);
    void BallMove(int band, QPoint inPanel);
    void BallUp();
    void FaderDown(FaderControl *f, Qt::MouseButton button, QPoint at);
    void FaderMove(FaderControl *f, QPoint at);
    void FaderUp(FaderControl *f);
    void ModeKey(TMultiImageButton *key);
    void FlatKey();
    void CloseKey(TMultiImageButton *key);
    void GraphHover(QPoint at);

    // The drain's outcome drawn.
    void HandleMove(const TGRAPH_MSG &msg);
    void Filter(InputFilter which, int smallKnob);

    // Display routines, from the store.
    void DrawCurve();
    void DrawHighlight();
    void Mic_Music_Ball_Display();
    void Mic_Music_Fader_Display();
    void ShowBandFader(int band);
    void MIC_MUSIC_Label_Display();
    void HPF_LPF_Change_Display();
    void Mic_Music_ETC_Display(int band);
    void ShowBandName(int band); // the "BAND nn f Hz" caption of PN_MIC_PQS
    void Mic_Music_Big_Fader_Move(int band);
    void ShowBandPanel();
    void ShowFilterPanel();
    void ShowCover();
    void Led(const EqLed &led);
    bool SendClockOpen(); // the shared 27 ms parameter-send clock
    int SelectedBand() const;
    FilterSlot FilterOf(const FaderControl *f) const;
    void Redraw(int item, const void *origin);

    ParameterStore &m_store;
    LinkClock &m_clock;
    Pages &m_pages;
    SideColumn &m_side;
    Hooks m_hooks;
    int m_observer = 0;
    QTimer m_grpTimer;
    PressTracker *m_presses = nullptr;

    CurveGraph *m_graph = nullptr;
    QLabel *m_hover = nullptr;
    std::array<TMultiImageButton *, kEqBandCount> m_balls {};
    std::array<BandFader, kEqBandCount> m_bands {};
    FaderControl *m_hpf = nullptr;
    FaderControl *m_lpf = nullptr;
    QLabel *m_hpfLabel = nullptr;
    QLabel *m_lpfLabel = nullptr;
    TMultiImageButton *m_flat = nullptr;
    QList<FaderControl *> m_marked; // every fader that takes the selection mark

    // PN_MIC_PQS
    QLabel *m_bandTitle = nullptr;
    KnobControl *m_freqKnob = nullptr;
    KnobControl *m_qKnob = nullptr;
    QLabel *m_freqLabel = nullptr;
    QLabel *m_qLabel = nullptr;
    QLabel *m_bandName = nullptr;
    FaderControl *m_big = nullptr;
    QLabel *m_bigLabel = nullptr;
    TMultiImageButton *m_bandClose = nullptr;
    // PN_MIC_PQH
    QLabel *m_filterTitle = nullptr;
    FaderControl *m_bigHpf = nullptr;
    FaderControl *m_bigLpf = nullptr;
    QLabel *m_bigHpfLabel = nullptr;
    QLabel *m_bigLpfLabel = nullptr;
    TMultiImageButton *m_filterClose = nullptr;

    // What the curve and the highlight reuse from one redraw to the next.
    EqCurveColumns m_curveColumns;
    EqCurveColumns m_highlightColumns;

    int m_dragBand = -1; // band whose ball or fader is being dragged
    QPoint m_pressAt; // where the dragged ball was pressed, in the page
    int m_pressLeft = 0; // and its left edge then
    QPoint m_hoverAt {-1, -1};
};

} // namespace zel
