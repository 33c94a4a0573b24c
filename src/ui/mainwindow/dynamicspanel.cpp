// The dynamics panels: faders, compressor curve and balls.
#include "dynamicspanel.h"

#include "faderdesk.h"
#include "skinwidgets.h"

#include "core/link/linkclock.h"
#include "eq/compballs.h"
#include "state/store.h"
#include "ui/controls/curvegraph.h"
#include "ui/controls/fadercontrol.h"
#include "ui/imagestore.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

// Colour of the captions above and beside the faders.
const QColor kLegend(0xe9, 0xec, 0xf0);
// Colour of the value labels that the fader desk fills in.
const QColor kValue(0xff, 0xb0, 0x40);
constexpr QPoint kGraphAt {139, 44};
// A ball's dot sits at the centre of its 56-pixel box, so subtracting the 28-pixel grip turns a
// press point into the box's top-left corner.
constexpr int kBallSize = 56;
constexpr int kBallGrip = kBallSize / 2;
// BallMove accepts at most one step per 27 ms, which spaces out the commands sent while dragging.
constexpr qint64 kSendGapMs = 27;
// Where a ball may be dragged, in ball coordinates: from just inside the
// curve's left and top to its right and bottom.
constexpr int kBallLeftMin = kGraphAt.x() - kBallGrip; // exclusive
constexpr int kBallLeftMax = kGraphAt.x() + kCompGraphWidth - kBallGrip; // exclusive
// With the graph at (139, 44) and a grip of 28, a ball's left must be greater than 111 and its top
// greater than 16.
constexpr int kBallTopMin = kGraphAt.y() - kBallGrip; // exclusive
constexpr int kBallTopMax = kGraphAt.y() + kCompGraphHeight - kBallGrip; // inclusive
// The ratio ball stays at the curve's right edge.
constexpr int kRatioBallLeft = kCompGraphWidth - 1 + kCompBallToColumn;

// One fader row of a panel: the fader and its caption text.
struct PanelFader
{
    FaderId id;
    const char *caption;
};

// Mic and music each get five rows. The limiter gets three, with no ratio and no gain.
const PanelFader kMicRows[] = {{FaderId::MicThreshold, "THRESHOLD"},
                               {FaderId::MicRatio, "RATIO"},
                               {FaderId::MicAttack, "ATTACK"},
                               {FaderId::MicRelease, "RELEASE"},
                               {FaderId::MicGain, "COMP GAIN"}};
const PanelFader kMusicRows[] = {{FaderId::MusicThreshold, "THRESHOLD"},
                                 {FaderId::MusicRatio, "RATIO"},
                                 {FaderId::MusicAttack, "ATTACK"},
                                 {FaderId::MusicRelease, "RELEASE"},
                                 {FaderId::MusicGain, "COMP GAIN"}};
const PanelFader kOutRows[]
    = {{FaderId::OutThreshold, "THRESHOLD"}, {FaderId::OutAttack, "ATTACK"}, {FaderId::OutRelease, "RELEASE"}};

// Each row's top is 202 plus 46 per row: the third row (index 2) sits at 294. Labels start at x
// 238.
constexpr int kFaderLeft = 12;
constexpr int kFaderTop = 202;
constexpr int kFaderStep = 46;
constexpr int kLabelLeft = 238;

// The fallback after the switch only catches a value outside the enum.
std::span<const PanelFader> RowsOf(DynamicsPanel::Kind kind)
{
    switch (kind) {
    case DynamicsPanel::Kind::Mic:
        return kMicRows;
    case DynamicsPanel::Kind::Music:
        return kMusicRows;
    case DynamicsPanel::Kind::Out:
        return kOutRows;
    }
    return kMicRows;
}

// The prefix goes into object names, for example "IM_MSC_CMP" for the music graph.
const char *PrefixOf(DynamicsPanel::Kind kind)
{
    switch (kind) {
    case DynamicsPanel::Kind::Mic:
        return "MIC";
    case DynamicsPanel::Kind::Music:
        return "MSC";
    case DynamicsPanel::Kind::Out:
        return "OUT";
    }
    return "MIC";
}

// The button is named, parented to the page and placed there, and the FaderControl then drives it
// with the given picture family.
FaderControl *MakeFader(QWidget *parent, const TFimage_form &pictures, const QString &name, QPoint at,
                        FaderControl::Family family)
{
    auto *button = new TMultiImageButton(parent);
    button->setObjectName(name);
    button->move(at);
    return new FaderControl(button, pictures, family);
}

} // namespace

// Faders, then the curve, then the two balls are built. Balls follow fader selection, and store
// changes from other sources redraw the balls.
DynamicsPanel::DynamicsPanel(Kind kind, QWidget *panel, ParameterStore &store, LinkClock &clock, FaderDesk &faders,
                             const TFimage_form &pictures, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_panel(panel)
    , m_store(store)
    , m_clock(clock)
    , m_faders(faders)
    , m_ballNormal(pictures.Picture(QStringLiteral("IM_CMP_BAL_NOR")))
    , m_ballSelected(pictures.Picture(QStringLiteral("IM_CMP_BAL_SEL")))
{
    const QString prefix = QString::fromLatin1(PrefixOf(kind));
    const std::span<const PanelFader> rows = RowsOf(kind);
    // Each row gets its fader, a caption 2 px below its top and a value label 18 px below it, and
    // is then registered with the desk.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FaderEntry &place = Fader(rows[i].id);
        const int top = kFaderTop + int(i) * kFaderStep;
        FaderControl *fader = MakeFader(panel, pictures, QString::fromLatin1(place.name), {kFaderLeft, top},
                                        FaderControl::Family::Dynamics);
        // B_sVal02 carries the name of the ball tied to this fader, or stays empty when there is
        // none.
        fader->Button()->setB_sVal02(place.ball ? QString::fromLatin1(place.ball) : QString());
        MakeText(panel, QString::fromLatin1(place.name) + QStringLiteral("_CAP"), QRect(kLabelLeft, top + 2, 120, 16),
                 QString::fromLatin1(rows[i].caption), 11, true, kLegend, Qt::AlignLeft | Qt::AlignVCenter);
        QLabel *value = MakeText(panel, QString::fromLatin1(place.label), QRect(kLabelLeft, top + 18, 120, 20),
                                 QString(), 14, true, kValue, Qt::AlignLeft | Qt::AlignVCenter);
        faders.Add(fader, rows[i].id, value);
    }

    m_graph = new CurveGraph(panel, QStringLiteral("IM_%1_CMP").arg(prefix), kGraphAt, pictures.CompressorGraph());
    // The balls are named with a zero-padded index, so index 0 becomes BT_<prefix>_COM_BAL_01.
    for (int i = 0; i < 2; ++i) {
        auto *ball = new TMultiImageButton(panel);
        ball->setObjectName(QStringLiteral("BT_%1_COM_BAL_%2").arg(prefix).arg(i + 1, 2, 10, QLatin1Char('0')));
        ball->setGeometry(0, 0, kBallSize, kBallSize);
        ball->setA_Picture01(m_ballNormal);
        ball->setA_Picture01_Yn(true);
        // The limiter has no ratio: both its balls are threshold balls.
        const bool ratio = i == 1 && kind != Kind::Out;
        // BallPress and BallMove read "01" as the threshold ball and "02" as the ratio ball.
        ball->setB_sVal01(ratio ? QStringLiteral("02") : QStringLiteral("01"));
        ball->setB_sVal02(QString::fromLatin1(Fader(ratio ? RatioFader() : ThresholdFader()).name));
        connect(ball, &TMultiImageButton::OnMouseDown, this,
                [this, ball](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                    // Both balls' coordinates are mapped to the panel, so overlapping boxes
                    // compare in one frame. The press may go to the other ball when its dot is
                    // nearer.
                    BallPress(BallNearest(ball, ball->mapTo(m_panel, QPoint(x, y))), b,
                              ball->mapTo(m_panel, QPoint(x, y)));
                });
        connect(ball, &TMultiImageButton::OnMouseMove, this,
                [this, ball](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                    // Moves always go to the ball grabbed at press time, m_held, whichever button
                    // reports them.
                    BallMove(m_held, ball->mapTo(m_panel, QPoint(x, y)));
                });
        connect(ball, &TMultiImageButton::OnMouseUp, this, [this] {
            // Releasing ends the drag; BallMove ignores moves after this.
            m_store.P_bGrf_Move = false;
            if (m_held)
                m_held->unsetCursor();
            m_held = nullptr;
        });
        m_balls[std::size_t(i)] = ball;
    }
    connect(&faders, &FaderDesk::Selected, this, [this](FaderId id) {
        // A threshold or ratio fader selects its ball; the limiter's every
        // fader selects the threshold ball.
        if (id == ThresholdFader() || (m_kind == Kind::Out && Fader(id).scope == FaderScope::Out))
            SelectBall(m_balls[0]);
        else if (m_kind != Kind::Out && id == RatioFader())
            SelectBall(m_balls[1]);
    });
    // FaderJob calls in BallMove pass this panel as the origin. Those notifications are skipped
    // because PlaceBalls has already drawn the result.
    m_observer = m_store.Observers.Add([this](int, int, const void *origin) {
        if (origin != this)
            DrawBalls();
    });
    // The balls are placed from the store's current rows before anything is shown.
    DrawBalls();
}

DynamicsPanel::~DynamicsPanel()
{
    m_store.Observers.Remove(m_observer);
}

FaderId DynamicsPanel::ThresholdFader() const
{
    switch (m_kind) {
    case Kind::Mic:
        return FaderId::MicThreshold;
    case Kind::Music:
        return FaderId::MusicThreshold;
    case Kind::Out:
        return FaderId::OutThreshold;
    }
    return FaderId::MicThreshold;
}

FaderId DynamicsPanel::RatioFader() const
{
    // The limiter has no ratio fader. Each caller checks Kind::Out, or a "02" ball (which the
    // limiter never has), before using this.
    return m_kind == Kind::Music ? FaderId::MusicRatio : FaderId::MicRatio;
}

void DynamicsPanel::PlaceBalls(QPoint threshold, int ratioTop)
{
    m_balls[0]->move(threshold);
    // The ratio ball only ever moves up and down, at the fixed left kRatioBallLeft.
    m_balls[1]->move(kRatioBallLeft, ratioTop);
    // m_shown lets DrawBalls skip work once the balls have been placed.
    m_shown = true;
    const auto rows = CompressorRows(threshold, ratioTop);
    m_graph->ShowCurve(rows);
}

void DynamicsPanel::Compressor_Display()
{
    // The faders are refreshed from the store first, then the balls.
    m_faders.ShowAll();
    DrawBalls();
}

void DynamicsPanel::DrawBalls()
{
    const QPoint threshold = ThresholdBallAt(FaderRow(m_store, ThresholdFader()));
    // The limiter's second ball shares the threshold ball's height.
    const int ratioTop
        = m_kind == Kind::Out ? threshold.y() : RatioBallTop(threshold.y(), FaderRow(m_store, RatioFader()));
    // Most store changes are not this panel's: draw only what moved.
    if (m_shown && m_balls[0]->pos() == threshold && m_balls[1]->pos() == QPoint(kRatioBallLeft, ratioTop))
        return;
    PlaceBalls(threshold, ratioTop);
}

void DynamicsPanel::UnselectBalls()
{
    for (TMultiImageButton *b : m_balls)
        b->setA_Picture01(m_ballNormal);
}

void DynamicsPanel::SelectBall(TMultiImageButton *ball)
{
    for (TMultiImageButton *b : m_balls)
        b->setA_Picture01(b == ball ? m_ballSelected : m_ballNormal);
    // The selected ball is raised so it is drawn above the other and gets the press where their
    // boxes overlap.
    ball->raise();
}

TMultiImageButton *DynamicsPanel::BallNearest(TMultiImageButton *pressed, QPoint inPanel) const
{
    // A ball's box is far larger than its dot, and near a 0 dB threshold
    // the two boxes overlap: the press goes to the ball whose dot is nearer,
    // the threshold ball when both are as near.
    TMultiImageButton *other = pressed == m_balls[0] ? m_balls[1] : m_balls[0];
    if (!other->isVisible() || !other->geometry().contains(inPanel))
        return pressed;
    const auto distance
        = [inPanel](const TMultiImageButton *b) { return (b->geometry().center() - inPanel).manhattanLength(); };
    // The comparison is strict, so a tie goes to m_balls[0]: a press 10 px from each dot selects
    // the threshold ball.
    return distance(m_balls[1]) < distance(m_balls[0]) ? m_balls[1] : m_balls[0];
}

void DynamicsPanel::BallPress(TMultiImageButton *ball, Qt::MouseButton, QPoint inPanel)
{
    m_held = ball;
    SelectBall(ball);
    ball->setCursor(Qt::PointingHandCursor);
    // The box's top-left at press time seeds the position that BallMove keeps when a later
    // coordinate falls outside the curve.
    m_store.P_tGrp_Mouse_Position = inPanel - QPoint(kBallGrip, kBallGrip);
    const bool ratio = ball->B_sVal01() == u"02";
    // The fader tied to the grabbed ball is marked as selected on the desk.
    m_faders.MarkSelected(ratio ? RatioFader() : ThresholdFader());
    m_store.P_bGrf_Move = true;
}

void DynamicsPanel::BallMove(TMultiImageButton *ball, QPoint inPanel)
{
    // Moves count only between a press and its release, and only for a grabbed ball.
    if (!m_store.P_bGrf_Move || ball == nullptr)
        return;
    const qint64 now = m_clock.NowMs();
    // A step is dropped until 27 ms have passed since the last accepted one: after one at 1000 ms,
    // a move at 1020 is dropped and one at 1027 is taken. Dropped moves do not reset the time.
    if (now - m_store.P_tGrp_Last_Time < kSendGapMs)
        return;
    m_store.P_tGrp_Last_Time = now;
    const QPoint p = inPanel - QPoint(kBallGrip, kBallGrip);
    const bool thresholdBall = ball->B_sVal01() == u"01";
    const FaderId thrFader = ThresholdFader();

    int thrRow = FaderRow(m_store, thrFader);
    bool thrChanged = false;
    if (thresholdBall) {
        // A negative result means the x falls on no row. Only a different row counts as a change.
        const int i = ThresholdRowAtBall(p.x());
        if (i >= 0 && i != thrRow) {
            thrRow = i;
            thrChanged = true;
        }
    }
    // A coordinate outside the curve keeps the last one taken.
    QPoint &last = m_store.P_tGrp_Mouse_Position;
    // A left of exactly 111 is not greater than kBallLeftMin, so the last x taken stays.
    if (p.x() > kBallLeftMin && p.x() < kBallLeftMax)
        last.setX(p.x());
    if (p.y() > kBallTopMin && p.y() <= kBallTopMax)
        last.setY(p.y());
    const int x = last.x();
    const int y = last.y();

    if (m_kind == Kind::Out) {
        // The limiter moves and sends only when its row changes.
        if (!thrChanged)
            return;
        const ParamEditResult edit = FaderJob(m_store, thrFader, thrRow, this);
        std::array<int, kCompGraphWidth> rows {};
        // The rows filled here are not used further; only the snapped point matters, and
        // PlaceBalls draws the curve again.
        const CpPoint snapped = CompressorCurveRows(true, x, y, m_balls[1]->y(), rows);
        // The limiter's second ball follows the threshold ball's snapped height.
        PlaceBalls({snapped.x, snapped.y}, snapped.y);
        m_faders.Report(edit);
        return;
    }

    if (!thresholdBall) {
        const FaderId ratioFader = RatioFader();
        const int top = m_balls[0]->y();
        int ratioRow = FaderRow(m_store, ratioFader);
        // Only a height above the threshold ball picks a ratio row, and a negative k keeps the
        // current row.
        if (y < top) {
            const int k = RatioRowAtBall(y, top);
            if (k >= 0)
                ratioRow = k;
        } else {
            // Below the threshold: no compression beyond it at all.
            ratioRow = kRatioRows - 1;
        }
        // The ball is then placed from the chosen row rather than from the pointer, so it snaps to
        // that row's height.
        m_faders.Report(FaderJob(m_store, ratioFader, ratioRow, this, true));
        PlaceBalls(m_balls[0]->pos(), RatioBallTop(top, ratioRow));
        return;
    }

    // The threshold ball slides along the unity line; its row snaps, and
    // the row's command goes out on every accepted step.
    std::array<int, kCompGraphWidth> rows {};
    const CpPoint snapped = CompressorCurveRows(true, x, y, m_balls[1]->y(), rows);
    // thrRow is still the store's row when x gave no new row, so the same row is sent again.
    const ParamEditResult edit = FaderJob(m_store, thrFader, thrRow, this, true);
    // The ratio ball is placed again relative to the new threshold height, keeping its own row.
    PlaceBalls({snapped.x, snapped.y}, RatioBallTop(snapped.y, FaderRow(m_store, RatioFader())));
    m_faders.Report(edit);
}

// Two effect-mix faders are placed on a page, each with a centred caption 20 px above it and its
// value labels.
void PlaceEffectMixFaders(QWidget *page, FaderDesk &faders, const TFimage_form &pictures)
{
    struct Mix
    {
        FaderId id;
        QPoint at;
        FaderControl::Family family;
        const char *caption;
    };
    const Mix mixes[] = {
        {FaderId::EchoToReverb, {500, 112}, FaderControl::Family::EffectMix, "ECHO TO REVERB"},
        {FaderId::EffectBalance, {480, 168}, FaderControl::Family::Balance, "ECHO / REVERB"},
    };
    for (const Mix &m : mixes) {
        const FaderEntry &place = Fader(m.id);
        FaderControl *fader = MakeFader(page, pictures, QString::fromLatin1(place.name), m.at, m.family);
        // The fader's own width sizes the caption and places the value labels.
        const int w = fader->Button()->width();
        MakeText(page, QString::fromLatin1(place.name) + QStringLiteral("_CAP"), QRect(m.at.x(), m.at.y() - 20, w, 16),
                 QString::fromLatin1(m.caption), 11, true, kLegend, Qt::AlignHCenter | Qt::AlignVCenter);
        // One value beside its fader; the balance shows its two ends below.
        const QRect first
            = place.label2 ? QRect(m.at.x(), m.at.y() + 38, 60, 20) : QRect(m.at.x() + w + 6, m.at.y() + 10, 60, 20);
        QLabel *label = MakeText(page, QString::fromLatin1(place.label), first, QString(), 14, true, kValue,
                                 Qt::AlignLeft | Qt::AlignVCenter);
        QLabel *label2 = nullptr;
        // Only the balance has a second label: its right end, right-aligned under the fader's
        // right edge.
        if (place.label2)
            label2 = MakeText(page, QString::fromLatin1(place.label2), QRect(m.at.x() + w - 60, m.at.y() + 38, 60, 20),
                              QString(), 14, true, kValue, Qt::AlignRight | Qt::AlignVCenter);
        // The desk receives both labels; label2 stays null for a fader with a single value.
        faders.Add(fader, m.id, label, label2);
    }
}

} // namespace zel
