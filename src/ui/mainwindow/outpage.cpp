// The OUT page: channel keys, the output EQ graph and its balls, and how the
// page follows the store. The edit panels are in outpage_panels.cpp.
#include "outpage.h"

#include "clickcheck.h"
#include "pages.h"
#include "skinwidgets.h"

#include "core/link/linkclock.h"
#include "eq/curves.h"
#include "eq/graphaxes.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"
#include "state/store.h"
#include "ui/controls/curvegraph.h"
#include "ui/controls/fadercontrol.h"
#include "ui/controls/knobcontrol.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

constexpr QPoint kGraphAt {145, 319}; // IM_OUT_GRF in PN_OUT
constexpr QPoint kCoverAt {14, 273}; // IM_OUT_EM1
constexpr QPoint kFlatAt {70, 180}; // BT_OUT_FLT, above BYPASS
constexpr int kBallHalf = 12;

const char *const kBallNames[]
    = {"BT_OUT_BAL_01", "BT_OUT_BAL_02", "BT_OUT_BAL_03", "BT_OUT_BAL_HPF", "BT_OUT_BAL_LPF"};

bool IsFilterBall(int element)
{
    return element == kOutBallHpf || element == kOutBallLpf;
}

} // namespace

// The build steps run before the key and control hookups: ConnectEditControls reads the panel
// knobs, the fader and the close keys that BuildPeqPanel and BuildFilterPanel create, and it
// watches them with m_presses. The store observer is added last, so DrawFromStore can never run
// before the balls exist.
OutPage::OutPage(ParameterStore &store, LinkClock &clock, Pages &pages, SideColumn &side, const TFimage_form &form,
                 const TFimage_button &knobs, KnobDesk &knobDesk, FaderDesk &faderDesk, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_pages(pages)
    , m_side(side)
    , m_form(form)
    , m_hooks(std::move(hooks))
{
    // The tracker is parented to the page, so it is deleted with it; the click handlers ask it for
    // the last global press position.
    m_presses = new PressTracker(this);
    BuildGraph(pages.out, form);
    BuildPeqPanel(side.Panel(SidePanel::OutPeqEdit), form, knobs);
    BuildFilterPanel(side.Panel(SidePanel::OutFilterEdit), form, knobs);
    BuildSettingsPanel(side.Panel(SidePanel::OutSettings));

    // Each channel key carries its channel number, 1 to 5, in B_iVal01, and BT_OUT_01Click reads
    // it back as iMode; for example the third key, SUBWOOFER, gives 3.
    for (int i = 0; i < int(pages.outKeys.size()); ++i) {
        TMultiImageButton *key = pages.outKeys[std::size_t(i)];
        key->setB_iVal01(i + 1);
        m_presses->Watch(key);
        connect(key, &TMultiImageButton::OnClick, this, [this, key] { BT_OUT_01Click(key); });
    }
    m_flat = MakeKey(pages.out, form, {"BT_OUT_FLT", KeyFamily::Page, kFlatAt, "FLAT", false});
    m_presses->Watch(m_flat);
    connect(m_flat, &TMultiImageButton::OnClick, this, [this] { BT_OUT_FLTClick(); });
    ConnectBalls();
    ConnectEditControls(knobDesk, faderDesk);
    // The channel argument is ignored: any Outputs notification redraws the selected channel.
    m_observer = m_store.Observers.Add([this](int item, int, const void *origin) { DrawFromStore(item, origin); });
}

OutPage::~OutPage()
{
    // Without this the store would call DrawFromStore on a destroyed page.
    m_store.Observers.Remove(m_observer);
}

void OutPage::ShowStart()
{
    // P_iOUT_SEL is clamped before it indexes outKeys, so a stored 0 reads key 0 rather than key
    // -1; OUT_Display gets the raw value and does nothing if the store lacks that channel.
    Out_Ball_Init(m_store, kOutputCount + 1, true);
    const int iMode = std::clamp(m_store.P_iOUT_SEL, 1, kOutputCount);
    ShowChannelTitles(OutChannelViewOf(iMode, m_pages.outKeys[std::size_t(iMode - 1)]->Caption()));
    OUT_Display(m_store.P_iOUT_SEL, true);
}

void OutPage::BuildGraph(QWidget *page, const TFimage_form &form)
{
    // The graph draws on the OUT page at kGraphAt, over the page's base picture.
    m_graph = new CurveGraph(page, QStringLiteral("IM_OUT_GRF"), kGraphAt, form.EqGraph());
    const QPixmap normal = form.Picture(QStringLiteral("IM_BAL_NOR"));
    for (int i = 0; i < int(m_balls.size()); ++i) {
        auto *ball = new TMultiImageButton(page);
        ball->setObjectName(QString::fromLatin1(kBallNames[i]));
        // Every ball starts off the page, at x -100, until OUT_Display moves it to its stored
        // spot.
        ball->setGeometry(QRect(QPoint(-100, 0), QSize(2 * kBallHalf, 2 * kBallHalf)));
        ball->setObject_Type(QStringLiteral("BALL"));
        // B_iVal01 holds the element index plus one, counted the same way as the channel keys.
        ball->setB_iVal01(i + 1);
        ball->setA_Picture01(normal);
        ball->setA_Picture01_Yn(true);
        m_balls[std::size_t(i)] = ball;
    }
}

void OutPage::ConnectBalls()
{
    for (int i = 0; i < int(m_balls.size()); ++i) {
        TMultiImageButton *ball = m_balls[std::size_t(i)];
        // Only a left press starts a drag; move and release are forwarded for any button.
        connect(ball, &TMultiImageButton::OnMouseDown, this,
                [this, i](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                    if (b == Qt::LeftButton)
                        BallDown(i, QPoint(x, y));
                });
        connect(ball, &TMultiImageButton::OnMouseMove, this,
                [this, i](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { BallMove(i, QPoint(x, y)); });
        connect(ball, &TMultiImageButton::OnMouseUp, this, [this] { BallUp(); });
    }
}

void OutPage::BT_OUT_01Click(TMultiImageButton *sender)
{
    // A key that asks for the click-rect check ignores a release made outside it.
    if (sender->C_Click_RectYn() && !Mouse_Position_Check(sender, m_presses->LastGlobalPos()))
        return;
    // A new channel starts with no ball selected.
    SelectBall(-1);
    // The five keys act as one group: all are turned off, then only the pressed key is turned on.
    for (TMultiImageButton *key : m_pages.outKeys)
        key->setA_Button_Flip_Yn(false);
    sender->setA_Button_Flip_Yn(true);
    const int iMode = sender->B_iVal01();
    m_store.P_iOUT_SEL = iMode;
    // The level knobs, their pairs and labels follow the selected output.
    m_store.Observers.Notify(StoreItem::Outputs);
    // The empty panel goes down; ApplyChannelView then brings the settings panel or the empty
    // panel to the front.
    m_side.Panel(SidePanel::OutNone)->lower();
    const OutChannelView view = OutChannelViewOf(iMode, sender->Caption());
    ApplyChannelView(view);
    if (m_hooks.led)
        m_hooks.led(view.led1, view.led2);
    OUT_Display(m_store.P_iOUT_SEL, true);
}

void OutPage::BT_OUT_FLTClick()
{
    if (m_flat->C_Click_RectYn() && !Mouse_Position_Check(m_flat, m_presses->LastGlobalPos()))
        return;
    // Without an ask hook, or on NO, FLAT does nothing at all.
    if (!m_hooks.ask || !m_hooks.ask(QStringLiteral("Flat processing will reset the EQ. Are you sure?")))
        return;
    const int iMode = m_store.P_iOUT_SEL;
    if (!m_store.OutChannel.Contains(iMode))
        return;
    // The store is reset first, so that OUT_Display, the side panel and the element texts below
    // all show the flat values.
    Out_Flat(m_store);
    OUT_Display(iMode, true);
    // RECORD has no limiter: its cover stays over the panel.
    if (m_hooks.sidePanelFront)
        m_hooks.sidePanelFront(OutChannelViewOf(iMode, QString()).hasLimiter ? SidePanel::OutSettings
                                                                             : SidePanel::OutNone);
    // Element 0, the first band ball, gives the texts for the panels and the LED.
    Out_PEQ_Display(iMode, 0);
    // Whatever else shows the output (undo, the edit panels) follows.
    m_store.Observers.Notify(StoreItem::Outputs, this);
}

void OutPage::ApplyChannelView(const OutChannelView &view)
{
    Pages &p = m_pages;
    p.outDelay->Button()->setVisible(view.delayShown);
    p.outDelayLabel->setVisible(view.delayShown);
    p.outPhase->Button()->setVisible(view.phaseShown);
    p.outPhaseLabel->setVisible(view.phaseShown);
    // The filter balls are shown only on channels whose view allows them, and they are raised so
    // that a band ball cannot cover them.
    for (int element : {kOutBallHpf, kOutBallLpf}) {
        TMultiImageButton *ball = m_balls[std::size_t(element)];
        ball->setVisible(view.filterBallsShown);
        if (view.filterBallsShown)
            ball->raise();
    }
    ShowChannelTitles(view);
    // A channel with a limiter hides the cover and returns early, so the RECORD steps below never
    // run for it.
    if (view.hasLimiter) {
        p.outCover->hide();
        if (m_hooks.sidePanelFront)
            m_hooks.sidePanelFront(SidePanel::OutSettings);
        return;
    }
    // RECORD has no limiter: its cover comes over the delay column and the
    // empty panel over the limiter.
    p.outCover->move(kCoverAt);
    p.outCover->show();
    p.outCover->raise();
    if (m_hooks.sidePanelFront)
        m_hooks.sidePanelFront(SidePanel::OutNone);
}

void OutPage::ShowChannelTitles(const OutChannelView &view)
{
    // Both edit panels get the same title, the channel's PEQ edit title.
    m_peqTitle->setText(view.peqEditTitle);
    m_filterTitle->setText(view.peqEditTitle);
    m_pages.outMode->setText(view.modeTitle);
    // The limiter title is left as it was on a channel without a limiter, because the settings
    // panel is not shown then.
    if (view.hasLimiter)
        m_limiterTitle->setText(view.limiterTitle);
}

void OutPage::OUT_Display(int iMode, bool bHpfLpf)
{
    if (!m_store.OutChannel.Contains(iMode))
        return;
    const TOUT_CHANNEL &ch = m_store.OutChannel[iMode];
    m_pages.outDelay->ShowRow(ch.DelayL);
    m_pages.outPhase->ShowRow(ch.Phase);
    // The stored selection goes back to 0 while SelectBall(-1) shows no ball in the selected look.
    m_store.P_iOUT_SEL_BALL = 0;
    SelectBall(-1);
    // Redraws the curve; iA 1 with an empty flag takes PlaceOutBall's band path.
    Graph_Draw_OUT_Process(iMode, 1, QString());
    const bool filters = OutChannelHasFilters(iMode);
    // The filter balls go to their stored left at the fixed top only when asked; their visibility
    // is set below in every case.
    if (bHpfLpf) {
        m_balls[kOutBallHpf]->move(ch.Hpf.BallLeft, kOutFilterBallTop);
        m_balls[kOutBallLpf]->move(ch.Lpf.BallLeft, kOutFilterBallTop);
    }
    for (int b = 0; b < kOutBandCount; ++b) {
        const TEQ_BAND &band = ch.Band[std::size_t(b)];
        m_balls[std::size_t(b)]->move(band.BallLeft, band.BallTop);
        m_balls[std::size_t(b)]->raise();
    }
    // The filter balls come last, in front: a band ball near a filter's
    // frequency would otherwise hide it.
    for (int element : {kOutBallHpf, kOutBallLpf}) {
        m_balls[std::size_t(element)]->setVisible(filters);
        m_balls[std::size_t(element)]->raise();
    }
}

void OutPage::Graph_Draw_OUT_Process(int iMode, int iA, const QString &sFlag)
{
    // Only the channel on show is drawn: a move of another channel would
    // otherwise put its curve under the selected channel's balls.
    if (iMode != m_store.P_iOUT_SEL)
        return;
    std::array<int, kEqGraphWidth> rows {};
    // When no rows come back, nothing is drawn and no ball moves.
    if (!OutCurveRows(m_store, iMode, kAxisColumnOffset, rows))
        return;
    m_graph->ShowCurve(rows);
    // PlaceOutBall works out where the element's ball belongs and whether a control has to move.
    const OutBallFlag flag = PlaceOutBall(m_store, iMode, iA, sFlag);
    if (!flag.moveControl)
        return;
    const TOUT_CHANNEL &ch = m_store.OutChannel[iMode];
    // The filter balls move only along x; their top stays at the fixed filter row.
    if (flag.target == OutBallTarget::Hpf) {
        m_balls[kOutBallHpf]->move(ch.Hpf.BallLeft, m_balls[kOutBallHpf]->y());
    } else if (flag.target == OutBallTarget::Lpf) {
        m_balls[kOutBallLpf]->move(ch.Lpf.BallLeft, m_balls[kOutBallLpf]->y());
    } else if (iA >= 0 && iA < kOutBandCount) {
        const TEQ_BAND &band = ch.Band[std::size_t(iA)];
        TMultiImageButton *ball = m_balls[std::size_t(iA)];
        // A band ball takes its stored top only when computeTop is set; otherwise it keeps its
        // height and moves only in frequency.
        ball->move(band.BallLeft, flag.computeTop ? band.BallTop : ball->y());
    }
}

void OutPage::SelectBall(int element)
{
    // Both pictures are fetched on every call, and every ball is redrawn as either selected or
    // normal.
    const QPixmap normal = m_form.Picture(QStringLiteral("IM_BAL_NOR"));
    const QPixmap selected = m_form.Picture(QStringLiteral("IM_BAL_SEL"));
    for (int i = 0; i < int(m_balls.size()); ++i) {
        TMultiImageButton *ball = m_balls[std::size_t(i)];
        const bool on = i == element;
        ball->setB_iVal02(on ? 1 : 0); // selected look
        ball->setA_Picture01(on ? selected : normal);
    }
}

// The order matters: the selection and the press spot are stored before the panel and its texts
// are shown, and P_bGrf_Move is set last to start the drag.
void OutPage::BallDown(int element, QPoint at)
{
    SelectBall(element);
    TMultiImageButton *ball = m_balls[std::size_t(element)];
    m_store.P_iOUT_SEL_BALL = element;
    ball->raise();
    ball->setCursor(Qt::PointingHandCursor);
    // The pointer in page coordinates, less half a ball, is the ball's top-left if the ball were
    // centred on the pointer; for example, a press at (5, 12) on a ball at (100, 50) gives (105,
    // 62) minus (12, 12), which is (93, 50).
    m_store.P_tGrp_Mouse_Position = ball->mapTo(m_pages.out, at) - QPoint(kBallHalf, kBallHalf);
    // m_pressX and m_pressLeft let BallMove tell a press that has not yet moved sideways.
    m_pressX = ball->mapTo(m_pages.out, at).x();
    m_pressLeft = ball->x();
    const int iMode = m_store.P_iOUT_SEL;
    if (IsFilterBall(element)) {
        if (m_hooks.sidePanelFront)
            m_hooks.sidePanelFront(SidePanel::OutFilterEdit);
        ShowFilterControls(iMode, element);
    } else {
        if (m_hooks.sidePanelFront)
            m_hooks.sidePanelFront(SidePanel::OutPeqEdit);
        ShowBandControls(iMode, element);
    }
    Out_PEQ_Display(iMode, element);
    m_store.P_bGrf_Move = true;
}

void OutPage::BallMove(int element, QPoint at)
{
    TMultiImageButton *ball = m_balls[std::size_t(element)];
    // The drag works in the client's coordinates; the page's y is passed along so that
    // Out_Ball_Drag can convert them.
    QWidget *client = m_pages.out->parentWidget();
    QPoint pointer = ball->mapTo(client, at);
    // The ball keeps its column, and so its frequency, while the pointer
    // keeps the column it pressed in (the page's left is the client's).
    if (ball->mapTo(m_pages.out, at).x() == m_pressX)
        pointer.setX(m_pressLeft + kBallHalf);
    // The clock time goes in for pacing; any outcome other than Moved leaves the ball and the
    // graph as they are.
    const OutBallDrag drag = Out_Ball_Drag(m_store, pointer, m_pages.out->y(), m_clock.NowMs());
    if (drag.outcome != OutBallDrag::Moved)
        return;
    ball->move(drag.ball);
    Out_Graph_Move(drag.move);
}

void OutPage::BallUp()
{
    // Clearing P_bGrf_Move ends the drag; the cursors go back on every ball, whichever one was
    // dragged.
    m_store.P_bGrf_Move = false;
    for (TMultiImageButton *ball : m_balls)
        ball->unsetCursor();
}

void OutPage::Out_Graph_Move(const OutGraphMove &m)
{
    const int iMode = m.iMode;
    if (!m_store.OutChannel.Contains(iMode))
        return;
    // Another channel's store data is still updated, but its controls and texts are left alone.
    const bool shown = iMode == m_store.P_iOUT_SEL;
    // An x or y of -1 means there is no ball move, only a control or graph refresh.
    if (m.iX != -1 && m.iY != -1) {
        Out_Ball_Move(m_store, iMode, m.iAry, m.iX, m.iY, m.sFlg);
        // An empty flag is a band element; HPF and LPF name the filter balls.
        if (shown && m.sFlg.isEmpty()) {
            ShowBandControls(iMode, m.iAry);
            Out_PEQ_Display(iMode, m.iAry);
        } else if (shown && (m.sFlg == u"HPF" || m.sFlg == u"LPF")) {
            ShowFilterControls(iMode, m.sFlg == u"LPF" ? kOutBallLpf : kOutBallHpf);
            Out_PEQ_Display(iMode, m.sFlg == u"LPF" ? kOutBallLpf : kOutBallHpf);
        }
    }
    // The FADER_ flags come from the filter controls, so only their panel is refreshed, and only
    // on channels with filters.
    if (shown && OutChannelHasFilters(iMode) && (m.sFlg == u"FADER_HPF" || m.sFlg == u"FADER_LPF"))
        ShowFilterControls(iMode, m.sFlg == u"FADER_LPF" ? kOutBallLpf : kOutBallHpf);
    // Graph_Draw_OUT_Process itself returns when iMode is not the channel on show.
    Graph_Draw_OUT_Process(iMode, m.iAry, m.sFlg);
}

void OutPage::DrawFromStore(int item, const void *origin)
{
    // Other store items, and notifications this page sent itself, are ignored.
    if (item != int(StoreItem::Outputs) || origin == this)
        return;
    // A loaded state places the filter balls at fixed start spots; put the
    // CENTER and SUBWOOFER balls where their frequencies are, so a ball
    // never shows a value the device does not have.
    for (int channel : {kOutCenter, kOutSubwoofer}) {
        // The FADER_HPF and FADER_LPF flags make PlaceOutBall place the filter ball from its
        // stored frequency.
        PlaceOutBall(m_store, channel, kOutBallHpf, u"FADER_HPF");
        PlaceOutBall(m_store, channel, kOutBallLpf, u"FADER_LPF");
    }
    // OUT_Display then moves the balls of the channel on show to those spots.
    OUT_Display(m_store.P_iOUT_SEL, true);
}

} // namespace zel
