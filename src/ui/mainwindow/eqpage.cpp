// The EQ page's handlers: balls, band and filter faders, the big faders,
// the band knobs, the PEQ/GEQ keys, FLAT and CLOSE, and the graph-move
// drain.
#include "eqpage.h"

#include "clickcheck.h"
#include "pages.h"
#include "sidecolumn.h"

#include "faderdesk.h"
#include "knobdesk.h"

#include "core/link/linkclock.h"
#include "sections/editknobjobs.h"
#include "state/eqgraph.h"
#include "state/store.h"
#include "ui/controls/curvegraph.h"
#include "ui/controls/fadercontrol.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {
// The drain tick: TM_GRPTimer runs this often while moves wait in the queue.
constexpr int kDrainMs = 7;
// SendClockOpen refuses any send within 27 ms of the last send stamp in the store.
constexpr qint64 kSendGapMs = 27;
// A dragged ball's top-left stays inside these bounds (exclusive); a
// pointer past them holds the ball at the edge, the graph's end values.
constexpr int kBallLeftMin = 147;
constexpr int kBallLeftMax = 847;
constexpr int kBallTopMin = 35;
constexpr int kBallTopMax = 235;
// Half the ball's size: a pointer point less kBallHalf on each axis gives the ball's top-left.
constexpr int kBallHalf = 12;
// Presses on a band fader count from 27 pixels above the top of travel; a
// press beside the knob holds it that far above the pointer.
constexpr int kBandGrip = 27;
// Names stored in P_sSel_Big_Fader to say which edit panel the big fader serves: the band panel or
// the filter panel.
const QString kBandEditPanel = QStringLiteral("IM_MIC_PQS");
const QString kFilterEditPanel = QStringLiteral("PN_MIC_PQH");
} // namespace

// The press tracker exists before Connect watches keys. The queue hook starts the drain timer only
// when it is idle, so pushes during a run do not restart it.
EqPage::EqPage(ParameterStore &store, LinkClock &clock, Pages &pages, SideColumn &side, const TFimage_form &form,
               const TFimage_button &knobs, KnobDesk &knobDesk, FaderDesk &faderDesk, Hooks hooks)
    : m_store(store)
    , m_clock(clock)
    , m_pages(pages)
    , m_side(side)
    , m_hooks(std::move(hooks))
{
    m_presses = new PressTracker(this);
    Build(form, knobs);
    Connect(knobDesk, faderDesk);
    m_observer = m_store.Observers.Add([this](int item, int, const void *origin) { Redraw(item, origin); });
    // TM_GRP: the drain runs every 7 ms while moves wait, and sleeps while
    // the queue is empty; the first move pushed wakes it.
    m_grpTimer.setInterval(kDrainMs);
    connect(&m_grpTimer, &QTimer::timeout, this, &EqPage::TM_GRPTimer);
    m_store.P_tGrp_Queue.SetOnPush([this] {
        if (!m_grpTimer.isActive())
            m_grpTimer.start();
    });
}

// The push hook is cleared first, so the queue cannot start the timer of a destroyed page; then
// the observer is removed.
EqPage::~EqPage()
{
    m_store.P_tGrp_Queue.SetOnPush(nullptr);
    m_store.Observers.Remove(m_observer);
}

void EqPage::Connect(KnobDesk &knobDesk, FaderDesk &faderDesk)
{
    for (int b = 0; b < kEqBandCount; ++b) {
        TMultiImageButton *ball = m_balls[std::size_t(b)];
        connect(ball, &TMultiImageButton::OnMouseDown, this,
                [this, b, ball](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                    // Ball positions are mapped into the microphone page's coordinates, where the
                    // ball bounds are measured. Only the left button starts a drag.
                    if (button == Qt::LeftButton)
                        BallDown(b, ball->mapTo(m_pages.mic, QPoint(x, y)));
                });
        connect(ball, &TMultiImageButton::OnMouseMove, this,
                [this, b, ball](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                    BallMove(b, ball->mapTo(m_pages.mic, QPoint(x, y)));
                });
        connect(ball, &TMultiImageButton::OnMouseUp, this, [this] { BallUp(); });
    }
    // m_marked holds every fader with a selection mark; the handlers tell band faders from filter
    // faders by FilterOf and by name.
    for (FaderControl *f : std::as_const(m_marked)) {
        connect(f, &FaderControl::Pressed, this,
                [this](FaderControl *fader, Qt::MouseButton b, QPoint at) { FaderDown(fader, b, at); });
        connect(f, &FaderControl::Moved, this, [this](FaderControl *fader, QPoint at) { FaderMove(fader, at); });
        connect(f, &FaderControl::Released, this, [this](FaderControl *fader) { FaderUp(fader); });
    }
    // The big band fader queues its position for the selected band; the
    // filter faders hand theirs on as the small fader's.
    faderDesk.AddBig(m_big, [this](FaderControl &, int p) {
        // Queued like a band fader move, tagged BIG_FADER, for the band named by P_sSel_Fader.
        m_store.P_tGrp_Queue.Mov_Push(ModeWord(m_store.P_eMain_Mode), EqWord(m_store.P_ePEQ_GEQ),
                                      QStringLiteral("BIG_FADER"), SelectedBand(), 0, p);
    });
    // The band's rows land through the graph-move drain, later than the
    // send; the filters store at once and give the handle the store means.
    for (const InputFilter which : {InputFilter::Hpf, InputFilter::Lpf}) {
        // Each filter's big fader converts its position to a small-fader position and applies it
        // at once. The second lambda returns where its knob belongs, from the shown channel's
        // stored index.
        faderDesk.AddBig(
            which == InputFilter::Hpf ? m_bigHpf : m_bigLpf,
            [this, which](FaderControl &, int p) { Filter(which, FilterSmallOfBig(p)); },
            [this, which] {
                const TINPUT_CHANNEL &ch = m_store.InChannel[ShownInputChannel(m_store)];
                return FilterBigKnob(which, which == InputFilter::Hpf ? ch.HpfIdx : ch.LpfIdx);
            });
    }
    knobDesk.Add(m_freqKnob, EqBandKnobJob(EqBandKnob::Freq));
    knobDesk.Add(m_qKnob, EqBandKnobJob(EqBandKnob::Q));
    for (TMultiImageButton *key : {m_pages.micPeq, m_pages.micGeq}) {
        m_presses->Watch(key);
        connect(key, &TMultiImageButton::OnClick, this, [this, key] { ModeKey(key); });
    }
    m_presses->Watch(m_flat);
    connect(m_flat, &TMultiImageButton::OnClick, this, [this] { FlatKey(); });
    for (TMultiImageButton *key : {m_bandClose, m_filterClose}) {
        m_presses->Watch(key);
        connect(key, &TMultiImageButton::OnClick, this, [this, key] { CloseKey(key); });
    }
    connect(m_graph, &CurveGraph::Hovered, this, &EqPage::GraphHover);
    connect(m_graph, &CurveGraph::Left, this, [this] { GraphHover({-1, -1}); });
}

// Opens at most once every 27 ms and stamps the store when it does: with the last send at 500, a
// call at 520 returns false and one at 527 returns true.
bool EqPage::SendClockOpen()
{
    const qint64 now = m_clock.NowMs();
    if (now - m_store.P_tGrp_Last_Time < kSendGapMs)
        return false;
    m_store.P_tGrp_Last_Time = now;
    return true;
}

// Falls back to band 0 when the selected fader's name names no band.
int EqPage::SelectedBand() const
{
    return BandOfFaderName(m_store.P_sSel_Fader, 0);
}

EqPage::FilterSlot EqPage::FilterOf(const FaderControl *f) const
{
    if (f == m_hpf)
        return FilterSlot::Hpf;
    if (f == m_lpf)
        return FilterSlot::Lpf;
    return FilterSlot::None;
}

// An LED result with an empty first line is not shown.
void EqPage::Led(const EqLed &led)
{
    if (m_hooks.led && !led.line1.isEmpty())
        m_hooks.led(led.line1, led.line2);
}

// ---- Balls ----------------------------------------------------------------

void EqPage::BallDown(int band, QPoint inPanel)
{
    // The ball is marked and raised, then the press is recorded. Next the band becomes the
    // selected fader, its panel, labels and big fader follow, and P_bGrf_Move opens the drag.
    Ball_Display_Select_Line(band);
    TMultiImageButton *ball = m_balls[std::size_t(band)];
    ball->raise();
    // The stored mouse position is the ball top-left the pointer implies.
    m_store.P_tGrp_Mouse_Position = inPanel - QPoint(kBallHalf, kBallHalf);
    // The press point and the ball's left edge at the press let BallMove keep the column during a
    // vertical drag.
    m_pressAt = inPanel;
    m_pressLeft = ball->x();
    m_store.P_sSel_Big_Fader = kBandEditPanel;
    m_store.P_sSel_Fader = BandFaderName(band);
    m_store.P_Select_Component_Name = m_store.P_sSel_Fader;
    ShowBandPanel();
    Mic_Music_ETC_Display(band);
    Mic_Music_Big_Fader_Move(band);
    Fader_Display_Select_Line(m_store.P_sSel_Fader);
    // A selected microphone outside 1..kMicCount is clamped before the serial line is built.
    const int mic = std::clamp(m_store.P_iMIC_Sel_No, 1, kMicCount);
    Led(Mic_Music_Serial(m_store, m_store.P_eMain_Mode, m_store.P_ePEQ_GEQ, mic, band, false).led);
    m_store.P_bGrf_Move = true;
    m_dragBand = band;
    DrawHighlight();
}

void EqPage::BallMove(int band, QPoint inPanel)
{
    // Moves count only while a ball is held and the send clock is open, so at most one move is
    // queued every 27 ms.
    if (!m_store.P_bGrf_Move || !SendClockOpen())
        return;
    QPoint &at = m_store.P_tGrp_Mouse_Position;
    // The ball keeps its column, and so its frequency, while the pointer
    // keeps the column it pressed in.
    const int x = inPanel.x() == m_pressAt.x() ? m_pressLeft : inPanel.x() - kBallHalf;
    // Clamped to 148..846 across and 36..234 down, so a pointer at (900, 20) gives (888, 8) and
    // puts the ball at (846, 36).
    at = {std::clamp(x, kBallLeftMin + 1, kBallLeftMax - 1),
          std::clamp(inPanel.y() - kBallHalf, kBallTopMin + 1, kBallTopMax - 1)};
    EqBandTable *table = ShownEqTable(m_store);
    // With no EQ table shown, the clamped position is kept in P_tGrp_Mouse_Position but the ball
    // and rows stay as they are.
    if (table == nullptr)
        return;
    TEQ_BAND &rec = (*table)[band];
    TMultiImageButton *ball = m_balls[std::size_t(band)];
    // A graphic band's frequency is fixed: its ball only moves up and down.
    if (m_store.P_ePEQ_GEQ == EqMode::Parametric) {
        ball->move(at);
        rec.BallLeft = at.x();
    } else {
        ball->move(ball->x(), at.y());
    }
    rec.BallTop = at.y();
    // The queued values are the ball's centre column and its top less 4; the curve and rows follow
    // when the drain handles the move.
    m_store.P_tGrp_Queue.Mov_Push(ModeWord(m_store.P_eMain_Mode), EqWord(m_store.P_ePEQ_GEQ), QStringLiteral("BALL"),
                                  band, at.x() + kBallHalf, at.y() - 4);
}

// Release ends the ball drag and clears the highlight.
void EqPage::BallUp()
{
    m_store.P_bGrf_Move = false;
    m_dragBand = -1;
    m_graph->ShowHighlight({});
}

// ---- Band and filter faders -------------------------------------------------

void EqPage::FaderDown(FaderControl *f, Qt::MouseButton button, QPoint at)
{
    TMultiImageButton *b = f->Button();
    m_store.P_Select_Component_Name = b->objectName();
    // Presses count from 27 pixels above the top of travel to 54 below its end. Others only record
    // the component name.
    if (button != Qt::LeftButton || at.y() < f->First() - kBandGrip || at.y() > f->Last() + 54)
        return;
    f->Grab(at, kBandGrip);
    f->ShowHeld(true);
    Fader_Display_Select_Line(b->objectName());
    m_store.P_bSel_Fader = true;
    // Filter faders switch to the filter edit panel and stop there; the band handling below does
    // not apply to them.
    if (FilterOf(f) != FilterSlot::None) {
        m_store.P_sSel_Big_Fader = kFilterEditPanel;
        ShowFilterPanel();
        return;
    }
    const int band = BandOfFaderName(b->objectName(), -1);
    if (band < 0) // another page's fader in the mark list
        return;
    m_store.P_sSel_Fader = b->objectName();
    Ball_Display_Select_Line(band);
    m_store.P_sSel_Big_Fader = kBandEditPanel;
    Mic_Music_ETC_Display(band);
    Mic_Music_Big_Fader_Move(band);
    const int mic = std::clamp(m_store.P_iMIC_Sel_No, 1, kMicCount);
    Led(Mic_Music_Serial(m_store, m_store.P_eMain_Mode, m_store.P_ePEQ_GEQ, mic, band, false).led);
    ShowBandPanel();
    m_dragBand = band;
    DrawHighlight();
}

void EqPage::FaderMove(FaderControl *f, QPoint at)
{
    // The drag check uses the same limits as FaderDown.
    if (!m_store.P_bSel_Fader || at.y() < f->First() - kBandGrip || at.y() > f->Last() + 54)
        return;
    const int p = f->HeldPosition(at);
    // Filters apply their change at once, while band faders queue a FADER move for the drain.
    if (!SendClockOpen())
        return;
    f->ShowPosition(p);
    switch (FilterOf(f)) {
    case FilterSlot::Hpf:
        Filter(InputFilter::Hpf, p);
        return;
    case FilterSlot::Lpf:
        Filter(InputFilter::Lpf, p);
        return;
    case FilterSlot::None:
        break;
    }
    const int band = BandOfFaderName(f->Button()->objectName(), -1);
    if (band >= 0)
        m_store.P_tGrp_Queue.Mov_Push(ModeWord(m_store.P_eMain_Mode), EqWord(m_store.P_ePEQ_GEQ),
                                      QStringLiteral("FADER"), band, 0, p);
}

void EqPage::FaderUp(FaderControl *f)
{
    // On release a held fader sends its final position once more, so the last value lands even
    // when the last move fell inside the send gap.
    if (m_store.P_bSel_Fader) {
        switch (FilterOf(f)) {
        case FilterSlot::Hpf:
            Filter(InputFilter::Hpf, f->Position());
            break;
        case FilterSlot::Lpf:
            Filter(InputFilter::Lpf, f->Position());
            break;
        case FilterSlot::None:
            if (const int band = BandOfFaderName(f->Button()->objectName(), -1); band >= 0)
                m_store.P_tGrp_Queue.Mov_Push(ModeWord(m_store.P_eMain_Mode), EqWord(m_store.P_ePEQ_GEQ),
                                              QStringLiteral("FADER"), band, 0, f->Position());
            break;
        }
    }
    m_store.P_bSel_Fader = false;
    m_dragBand = -1;
    m_graph->ShowHighlight({});
    // The resting knob; the selection mark (layer 3) stays.
    f->Button()->setA_Picture01_Yn(true);
    f->Button()->setA_Picture02_Yn(false);
}

// HPF_LPF_Process takes the small-fader position, and the LED and the filter display update only
// when it reports a change.
void EqPage::Filter(InputFilter which, int smallKnob)
{
    const FilterEdit r = HPF_LPF_Process(m_store, which, smallKnob, this);
    if (!r.changed)
        return;
    Led(r.led);
    HPF_LPF_Change_Display();
}

// Steps the component named in P_Select_Component_Name on a mouse wheel turn. Returns true when
// that name is one of this page's filter or band faders, even when the step goes nowhere; false
// lets others try.
bool EqPage::Wheel(bool up)
{
    const QString &name = m_store.P_Select_Component_Name;
    if (name.isEmpty())
        return false;
    for (FaderControl *f : {m_hpf, m_lpf}) {
        if (name != f->Button()->objectName())
            continue;
        const InputFilter which = f == m_hpf ? InputFilter::Hpf : InputFilter::Lpf;
        const TINPUT_CHANNEL &ch = m_store.InChannel[ShownInputChannel(m_store)];
        const int row = (which == InputFilter::Hpf ? ch.HpfIdx : ch.LpfIdx) + (up ? 1 : -1);
        // Filter rows stay within 0..117 for the high-pass and 0..127 for the low-pass, so a step
        // up from high-pass row 117 is dropped.
        if (row >= 0 && row <= (which == InputFilter::Hpf ? 117 : 127))
            Filter(which, FilterSmallKnob(which, row));
        return true;
    }
    for (int b = 0; b < kEqBandCount; ++b) {
        const FaderControl *f = m_bands[std::size_t(b)].fader;
        if (name != f->Button()->objectName())
            continue;
        // A band step is queued as a FADER move carrying +1 or -1 together with the fader's
        // current position.
        m_store.P_tGrp_Queue.Mov_Push(ModeWord(m_store.P_eMain_Mode), EqWord(m_store.P_ePEQ_GEQ),
                                      QStringLiteral("FADER"), b, up ? 1 : -1, f->Position());
        return true;
    }
    return false;
}

// ---- Keys -------------------------------------------------------------------

void EqPage::ModeKey(TMultiImageButton *key)
{
    // A press released outside the key's click rectangle is not a click.
    if (key->C_Click_RectYn() && !Mouse_Position_Check(key, m_presses->LastGlobalPos()))
        return;
    const EqMode mode = key == m_pages.micGeq ? EqMode::Graphic : EqMode::Parametric;
    // The marks on faders and balls are cleared before the mode changes.
    Fader_Display_Select_Line(QString());
    Ball_UnSelect_Process();
    m_pages.micPeq->setA_Button_Flip_Yn(mode == EqMode::Parametric);
    m_pages.micGeq->setA_Button_Flip_Yn(mode == EqMode::Graphic);
    // The store's observers redraw the page (Mic_Music_PEQ_GEQ_Mode_Change).
    const ModeChange r = PEQ_GEQ_Mode_Change(m_store, mode, true);
    Led(r.led);
    if (m_hooks.panelFront)
        m_hooks.panelFront(
            m_side.Panel(m_store.P_eMain_Mode == MainMode::Music ? SidePanel::MusicDynamics : SidePanel::MicDynamics));
    ShowCover();
}

// FLAT asks first; with no ask hook, or a refusal, nothing is reset. After the flat, band 0
// becomes the selection with its ball, fader, big fader and labels.
void EqPage::FlatKey()
{
    if (m_flat->C_Click_RectYn() && !Mouse_Position_Check(m_flat, m_presses->LastGlobalPos()))
        return;
    if (!m_hooks.ask || !m_hooks.ask(QStringLiteral("Flat processing will reset the EQ. Are you sure?")))
        return;
    EqFlat(m_store); // observers redraw everything
    Ball_Display_Select_Line(0);
    Fader_Display_Select_Line(BandFaderName(0));
    Mic_Music_Big_Fader_Move(0);
    Mic_Music_ETC_Display(0);
}

// Either CLOSE key ends big-fader editing and brings the dynamics panel for the current main mode
// to the front.
void EqPage::CloseKey(TMultiImageButton *key)
{
    if (key->C_Click_RectYn() && !Mouse_Position_Check(key, m_presses->LastGlobalPos()))
        return;
    m_store.P_sSel_Big_Fader.clear();
    if (m_hooks.panelFront)
        m_hooks.panelFront(
            m_side.Panel(m_store.P_eMain_Mode == MainMode::Music ? SidePanel::MusicDynamics : SidePanel::MicDynamics));
}

// ---- The drain --------------------------------------------------------------

void EqPage::TM_GRPTimer()
{
    // Stopped first, so a push made during the drain finds the timer idle and restarts it through
    // the push hook.
    m_grpTimer.stop();
    m_store.P_tGrp_Queue.Drain([this](const TGRAPH_MSG &msg) {
        // The store routes each queued move: microphone and music moves are handled here, output
        // moves go to the outMove hook, and dropped moves are discarded.
        switch (RouteOf(m_store, msg)) {
        case GraphMoveRoute::MicMusic:
            HandleMove(msg);
            break;
        case GraphMoveRoute::Out:
            if (m_hooks.outMove)
                m_hooks.outMove(msg);
            break;
        case GraphMoveRoute::Drop:
            break;
        }
    });
    // Moves pushed while drawing wait for the next tick; with none left the
    // timer stays off until the next push.
    if (!m_store.P_tGrp_Queue.Empty())
        m_grpTimer.start();
}

// Applies one microphone or music move and redraws what it touched. With no redraw nothing
// changes, and a redraw without a change draws only the curve.
void EqPage::HandleMove(const TGRAPH_MSG &msg)
{
    const MicMoveOutcome r = HandleMicMusicMove(m_store, msg, this);
    if (!r.redraw)
        return;
    DrawCurve();
    if (!r.changed)
        return;
    // A move that places the ball sets both coordinates from the stored rows; during a ball drag
    // BallMove has already moved the ball itself.
    if (r.placeBall > 0) {
        const TEQ_BAND &band = (*ShownEqTable(m_store))[r.band];
        m_balls[std::size_t(r.band)]->move(band.BallLeft, band.BallTop);
    } else if (msg.sFlg != u"BALL") {
        // Fader moves put the ball at the new gain's height.
        const TEQ_BAND &band = (*ShownEqTable(m_store))[r.band];
        m_balls[std::size_t(r.band)]->move(m_balls[std::size_t(r.band)]->x(), band.BallTop);
    }
    ShowBandFader(r.band);
    MIC_MUSIC_Label_Display();
    // Knob moves refresh the frequency and Q labels and the band name, and other moves redraw the
    // band's side display.
    if (r.knobEntry) {
        const TEQ_BAND &band = (*ShownEqTable(m_store))[r.band];
        m_freqLabel->setText(Freq_Text(band.Freq));
        m_qLabel->setText(OneDecimal(band.Q));
        ShowBandName(r.band);
    } else {
        Mic_Music_ETC_Display(r.band);
    }
    Mic_Music_Big_Fader_Move(r.band);
    Led(r.serial.led);
}

} // namespace zel
