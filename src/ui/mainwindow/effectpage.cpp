// The EFFECT page: which processor the page shows, its type list and taps,
// and the four effect filter faders.
#include "effectpage.h"

#include "clickcheck.h"
#include "pages.h"
#include "skinwidgets.h"

#include "core/link/linkclock.h"
#include "state/paramedit.h"
#include "state/store.h"
#include "ui/controls/fadercontrol.h"
#include "ui/controls/knobcontrol.h"
#include "ui/multiimagebutton.h"
#include "ui/skinfonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace zel {

namespace {

// No knob, fader or graph sends within 27 ms of the last send.
constexpr qint64 kSendGapMs = 27;
// A press beside the handle holds it this far above the pointer, as on the
// band faders.
constexpr int kGrabOffset = 27;
// A press is taken this far beyond the handle's travel.
constexpr int kPressAbove = 27;
// With kPressAbove this sets the band around the handle's travel: with First() at 10 and Last() at
// 160, presses and moves with y from -17 to 214 are taken, and anything outside is ignored.
constexpr int kPressBelow = 54;

// Grey for captions and the page legends. Values and the type list use the amber below, and
// disabled captions use this grey darkened.
const QColor kLegend(0xe9, 0xec, 0xf0);
const QColor kAmber(0xff, 0xb3, 0x47);

// One effect filter fader: the slot it fills in the faders arrays, the object name its button and
// labels are built from, the button's top-left on the page, and its caption.
struct FaderPlace
{
    EffectFader fader;
    const char *name;
    QPoint at;
    const char *legend;
};

// Each entry is stored at index std::size_t(fader), so the four arrays follow the enum's order,
// not this list's.
const FaderPlace kFaders[] = {
    {EffectFader::LowPass, "BT_EFT_FAD_LPF", {50, 296}, "LPF"},
    {EffectFader::HighPass, "BT_EFT_FAD_HPF", {130, 296}, "HPF"},
    {EffectFader::ToneGain, "BT_EFT_FAD_GAN", {210, 296}, "TONE GAIN"},
    {EffectFader::ToneFreq, "BT_EFT_FAD_FRQ", {290, 296}, "TONE FREQ"},
};

// The fader picture's slot runs from about 55 to 205 down the control: the
// value sits above it, the legend below.
constexpr int kValueTop = 30;
// Offsets from the fader's top: with a fader at y 296 the value label lands at 326 and the legend
// at 508.
constexpr int kLegendTop = 212;

// Where the processor keys, the reverb cover and the list legend sit.
constexpr QPoint kEchoKeyAt {380, 62};
// Fixed page positions. Build moves the processor keys here and places the reverb cover here; the
// cover shows only in reverb mode.
constexpr QPoint kReverbKeyAt {380, 108};
constexpr QPoint kReverbCoverAt {125, 160};
constexpr QRect kTypeLegend {446, 64, 80, 28};

// Handles sit on the band fader's slot: table pixel 0 is the top of its travel.
int HandleTop(const FaderControl &f)
{
    // The positions given to ShowPosition and setB_iVal02 are absolute, while the store's fader
    // pixels are offsets from this top.
    return f.First();
}

// Paints the whole combo box from eventFilter in place of Qt's own drawing: a gradient rounded
// box, a divider before the arrow well, the amber arrow, and the current text kept short of the
// well.
void PaintTypeList(QComboBox *list)
{
    QPainter p(list);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline on whole pixels with antialiasing on.
    const QRectF r = QRectF(list->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(0x2c, 0x30, 0x36));
    fill.setColorAt(1, QColor(0x12, 0x14, 0x17));
    QPainterPath outline;
    outline.addRoundedRect(r, 4, 4);
    p.fillPath(outline, fill);
    // The border turns amber while the pointer is over the box or its popup is open.
    const bool lit = list->underMouse() || list->view()->isVisible();
    p.setPen(QPen(lit ? kAmber.darker(130) : QColor(0x4a, 0x50, 0x58), 1));
    p.drawPath(outline);
    // The arrow well on the right.
    const qreal well = r.height();
    p.setPen(QPen(QColor(0x05, 0x05, 0x06), 1));
    p.drawLine(QPointF(r.right() - well, r.top() + 4), QPointF(r.right() - well, r.bottom() - 4));
    p.setPen(QPen(QColor(0x3a, 0x3f, 0x46), 1));
    p.drawLine(QPointF(r.right() - well + 1, r.top() + 4), QPointF(r.right() - well + 1, r.bottom() - 4));
    const QPointF c(r.right() - well / 2 + 0.5, r.center().y() + 1);
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-5, -3));
    arrow.lineTo(c + QPointF(5, -3));
    arrow.lineTo(c + QPointF(0, 3));
    arrow.closeSubpath();
    p.fillPath(arrow, kAmber);
    p.setFont(list->font());
    // The text is dimmed while the list is disabled.
    p.setPen(list->isEnabled() ? kAmber : kAmber.darker(200));
    p.drawText(r.adjusted(10, 0, -well - 6, 0), Qt::AlignVCenter | Qt::AlignLeft, list->currentText());
}

// Refills the list and styles its popup. setMaxVisibleItems with the item count lets the popup
// show every type without scrolling.
void SkinTypeList(QComboBox *list, const QStringList &items)
{
    list->clear();
    list->addItems(items);
    list->setMaxVisibleItems(items.size());
    list->setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 13, true));
    list->setCursor(Qt::PointingHandCursor);
    list->setStyleSheet(
        QStringLiteral("QComboBox QAbstractItemView { background: #16181b; color: #e9ecf0; border: 1px solid #4a5058;"
                       " selection-background-color: #4a3010; selection-color: #ffb347; outline: 0; padding: 2px; }"));
}

} // namespace

// Build runs before the observer is added, so the start look it draws is in place before any store
// notice can reach Redraw.
EffectPage::EffectPage(ParameterStore &store, LinkClock &clock, Pages &pages, const TFimage_form &form, Hooks hooks,
                       QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_pages(pages)
    , m_hooks(std::move(hooks))
{
    Build(form);
    Connect();
    m_observer
        = m_store.Observers.Add([this](int item, int channel, const void *origin) { Redraw(item, channel, origin); });
}

EffectPage::~EffectPage()
{
    // Removing the observer stops the store from calling Redraw on a destroyed page.
    m_store.Observers.Remove(m_observer);
}

void EffectPage::Build(const TFimage_form &form)
{
    QWidget *page = m_pages.effect;
    m_pages.echoKey->move(kEchoKeyAt);
    m_pages.reverbKey->move(kReverbKeyAt);
    SkinTypeList(m_pages.echoTypes, Echo_Type_Items());
    SkinTypeList(m_pages.reverbTypes, Reverb_Type_Items());
    MakeText(page, QStringLiteral("LB_EFT_TYP"), kTypeLegend, QStringLiteral("TYPE"), 11, true, kLegend,
             Qt::AlignRight | Qt::AlignVCenter);
    // Each tap tab carries its 1-based tap number in B_iVal01, and BT_EFT_TB1Click reads it back
    // into P_iECH_TAB.
    for (std::size_t i = 0; i < m_pages.tapKeys.size(); ++i)
        m_pages.tapKeys[i]->setB_iVal01(int(i) + 1);
    for (const FaderPlace &f : kFaders) {
        auto *button = new TMultiImageButton(page);
        button->setObjectName(QString::fromLatin1(f.name));
        button->move(f.at);
        auto *fader = new FaderControl(button, form, FaderControl::Family::Band);
        faders[std::size_t(f.fader)] = fader;
        // The labels reach 24 pixels past each side of the button: a fader at x 50 gets labels
        // from x 26, the button's width plus 48 wide.
        const QRect column(f.at.x() - 24, 0, button->width() + 48, 18);
        faderLegends[std::size_t(f.fader)]
            = MakeText(page, QString::fromLatin1(f.name) + QStringLiteral("_LB_02"),
                       column.translated(0, f.at.y() + kLegendTop), QString::fromLatin1(f.legend), 11, true, kLegend);
        faderValues[std::size_t(f.fader)]
            = MakeText(page, QString::fromLatin1(f.name) + QStringLiteral("_LB_01"),
                       column.translated(0, f.at.y() + kValueTop), QString(), 11, true, kAmber);
        // Both labels get a darker disabled text colour, so Show_Fader's setEnabled(false) visibly
        // dims an unused fader.
        for (QLabel *text : {faderLegends[std::size_t(f.fader)], faderValues[std::size_t(f.fader)]}) {
            QPalette pal = text->palette();
            pal.setColor(QPalette::Disabled, QPalette::WindowText, kLegend.darker(300));
            text->setPalette(pal);
        }
    }
    // Tap knob captions sit 82 pixels below the knob's button, starting 10 pixels to its left.
    const auto legendUnder = [page](QWidget *knob, const char *name, const char *text) {
        return MakeText(page, QString::fromLatin1(name), QRect(knob->x() - 10, knob->y() + 82, 100, 18),
                        QString::fromLatin1(text), 11, true, kLegend);
    };
    tapTimeLegend = legendUnder(m_pages.tapTime->Button(), "LB_EFT_TIM", "TAP TIME");
    tapPanLegend = legendUnder(m_pages.tapPan->Button(), "LB_EFT_PAN", "TAP PAN");
    reverbCover = MakeImage(page, QStringLiteral("IM_EFT_ECHO_NOT2"), kReverbCoverAt,
                            form.Picture(QStringLiteral("IM_EFT_ECHO_NOT2")));
    reverbCover->hide();
    // The start look: the echo, its list, tap 1, the stored values.
    m_store.P_iECH_TAB = qBound(1, m_store.P_iECH_TAB, kEchoTapCount);
    Show_Lists();
    // false keeps the tap store as it is for the start look.
    EFFECT_Mode_Change(false);
}

void EffectPage::Connect()
{
    // The tracker records where each watched key was pressed, so Accepted can check the position
    // of the release.
    m_presses = new PressTracker(this);
    for (TMultiImageButton *key : {m_pages.echoKey, m_pages.reverbKey}) {
        m_presses->Watch(key);
        connect(key, &TMultiImageButton::OnClick, this, [this, key] { BT_EFT_ECHClick(key); });
    }
    for (TMultiImageButton *key : m_pages.tapKeys) {
        m_presses->Watch(key);
        connect(key, &TMultiImageButton::OnClick, this, [this, key] { BT_EFT_TB1Click(key); });
    }
    for (QComboBox *list : {m_pages.echoTypes, m_pages.reverbTypes}) {
        // Only a person's choice: the analysis sets the lists without sending.
        connect(list, &QComboBox::activated, this, [this] { CB_EFT_ECHChange(); });
        // The list itself is filtered for its painting, and the popup window for its hide event.
        list->installEventFilter(this);
        list->view()->window()->installEventFilter(this);
    }
    for (FaderControl *fader : faders) {
        connect(fader, &FaderControl::Pressed, this,
                [this](FaderControl *f, Qt::MouseButton b, QPoint at) { FaderDown(f, b, at); });
        connect(fader, &FaderControl::Moved, this, [this](FaderControl *f, QPoint at) { FaderMove(f, at); });
        connect(fader, &FaderControl::Released, this, [this](FaderControl *f) { FaderUp(f); });
    }
}

// Paint events of either list are taken over and consumed, and a hide of either popup clears the
// wheel target. Every other event goes on to QObject's default handling.
bool EffectPage::eventFilter(QObject *watched, QEvent *event)
{
    for (QComboBox *list : {m_pages.echoTypes, m_pages.reverbTypes}) {
        if (watched == list && event->type() == QEvent::Paint) {
            PaintTypeList(list);
            return true;
        }
        // CB_EFT_ECHCloseUp: the list no longer takes the wheel.
        if (watched == list->view()->window() && event->type() == QEvent::Hide)
            m_store.P_Select_Component_Name.clear();
    }
    return QObject::eventFilter(watched, event);
}

// A key with a click rectangle counts only when the last tracked position passes
// Mouse_Position_Check; a key without one always counts.
bool EffectPage::Accepted(TMultiImageButton *key) const
{
    return !key->C_Click_RectYn() || Mouse_Position_Check(key, m_presses->LastGlobalPos());
}

void EffectPage::Show_Lists()
{
    // Only one type list is visible at a time, chosen by the store's effect mode.
    const bool echo = m_store.P_eECH_REV == EffectMode::Echo;
    m_pages.echoTypes->setVisible(echo);
    m_pages.reverbTypes->setVisible(!echo);
}

// Covering hides the tap time and pan knobs with their legends and raises the echo cover over
// them; uncovering hides and lowers the cover.
void EffectPage::Show_Tap_Cover(bool covered)
{
    QLabel *cover = m_pages.echoCover;
    m_pages.tapTime->Button()->setVisible(!covered);
    m_pages.tapPan->Button()->setVisible(!covered);
    tapTimeLegend->setVisible(!covered);
    tapPanLegend->setVisible(!covered);
    if (covered) {
        cover->show();
        cover->raise();
    } else {
        cover->hide();
        cover->lower();
    }
    // The tabs of the taps the type uses; none under the cover.
    const int taps = covered ? 0 : Echo_Type_Taps(m_store.P_iEffect_Type_Echo_Sel);
    for (std::size_t i = 0; i < m_pages.tapKeys.size(); ++i)
        m_pages.tapKeys[i]->setVisible(int(i) < taps);
}

void EffectPage::Show_Tap_Knobs()
{
    KnobControl *time = m_pages.tapTime;
    // The time knob is pointed at the stored tap, clamped to 1..kEchoTapCount, and the pan knob
    // reads the same channel, so both knobs show one tap.
    time->SetChannel(qBound(1, m_store.P_iECH_TAB, kEchoTapCount));
    time->ShowRow(GetParam(m_store, ParamId::EchoTapTime, time->Channel()));
    m_pages.tapPan->ShowRow(m_store.EchoTapPan[time->Channel()]);
}

// Switches between echo and reverb: the keys flip, the store's mode changes and any fader mark is
// dropped, then the page redraws for the new processor and shows its list.
void EffectPage::BT_EFT_ECHClick(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    const bool echo = sender == m_pages.echoKey;
    m_pages.echoKey->setA_Button_Flip_Yn(echo);
    m_pages.reverbKey->setA_Button_Flip_Yn(!echo);
    m_store.P_eECH_REV = echo ? EffectMode::Echo : EffectMode::Reverb;
    if (m_hooks.led)
        m_hooks.led(echo ? QStringLiteral("EFFECT ECHO MODE") : QStringLiteral("EFFECT REVERB MODE"), QString());
    // Fader_Display_Select_Line with no name: no fader stays marked.
    m_store.P_bSel_Fader = false;
    for (FaderControl *fader : faders)
        fader->ShowHeld(false);
    // false keeps the tap store when only the processor changes.
    EFFECT_Mode_Change(false);
    Show_Lists();
}

// A chosen type is stored and sent, then the page redraws with the tap store reset and the list
// for the mode is shown.
void EffectPage::CB_EFT_ECHChange()
{
    Effect_Type_Select(true);
    EFFECT_Mode_Change(true);
    Show_Lists();
}

// bCmd is passed on to the store's selection, and Redraw passes false to follow a state read
// without sending. For an echo type with taps, tab 1 is selected and the tap knobs are reloaded; a
// type with no taps gets the cover.
void EffectPage::Effect_Type_Select(bool bCmd)
{
    if (m_store.P_eECH_REV == EffectMode::Echo) {
        Select_Echo_Type(m_store, m_pages.echoTypes->currentIndex(), bCmd);
        const bool taps = Echo_Type_Taps(m_store.P_iEffect_Type_Echo_Sel) > 0;
        if (taps) {
            for (TMultiImageButton *tab : m_pages.tapKeys)
                tab->setA_Button_Flip_Yn(tab == m_pages.tapKeys[0]);
        }
        Show_Tap_Cover(!taps);
        if (taps)
            Show_Tap_Knobs();
    } else {
        Select_Reverb_Type(m_store, m_pages.reverbTypes->currentIndex(), bCmd);
    }
}

// Redraws everything the processor decides: legends, the low-damp knob, the reverb cover, the tap
// cover, the effect knobs through the hook, the tap knobs and all four faders. With bChange the
// tap store is cleared first.
void EffectPage::EFFECT_Mode_Change(bool bChange)
{
    if (bChange)
        Reset_Tap_Store(m_store);
    const bool echo = m_store.P_eECH_REV == EffectMode::Echo;
    // The processor's legends, covers and knobs ("DELEY" as the panel says).
    m_pages.effectDelayLabel->setText(echo ? QStringLiteral("DELEY") : QStringLiteral("PRE-DELEY"));
    m_pages.effectFeedbackLabel->setText(echo ? QStringLiteral("FEEDBACK") : QStringLiteral("TIME"));
    m_pages.effectLowDamp->Button()->setVisible(echo);
    m_pages.effectLowDampLabel->setVisible(echo);
    reverbCover->setVisible(!echo);
    if (!echo)
        reverbCover->raise();
    // The taps stay covered in reverb mode and for an echo type with no taps.
    Show_Tap_Cover(!echo || Echo_Type_Taps(m_store.P_iEffect_Type_Echo_Sel) == 0);
    // The effect knobs show the processor's own fields.
    if (m_hooks.showKnobs)
        m_hooks.showKnobs();
    if (echo)
        Show_Tap_Knobs();
    for (const FaderPlace &f : kFaders)
        Show_Fader(f.fader);
}

// Draws one filter fader from the store. Effect_Fader_Rule gives no rule for a fader the current
// processor lacks; the fader is then disabled and its value shows a dash.
void EffectPage::Show_Fader(EffectFader which)
{
    FaderControl *fader = faders[std::size_t(which)];
    const auto rule = Effect_Fader_Rule(which, m_store.P_eECH_REV);
    QLabel *value = faderValues[std::size_t(which)];
    // The reverb has no low-pass: the fader keeps the echo's place, without
    // a handle, dimmed and out of reach.
    const bool inUse = rule.has_value();
    for (QWidget *w : {static_cast<QWidget *>(fader->Button()), static_cast<QWidget *>(value),
                       static_cast<QWidget *>(faderLegends[std::size_t(which)])})
        w->setEnabled(inUse);
    // The resting handle, unless it is held.
    fader->Button()->setA_Picture01_Yn(inUse && !fader->Button()->A_Picture02_Yn());
    if (!inUse) {
        value->setText(QStringLiteral("-"));
        return;
    }
    // The value text is trimmed for the label; FaderMove sends the untrimmed lines to the LED.
    value->setText(Effect_Fader_Text(*rule, Effect_Fader_Row(m_store, *rule)).trimmed());
    const std::vector<int> &table = Pixel_Table(rule->table);
    // B_iVal02 holds the bottom of travel: the handle top plus the last entry of the rule's pixel
    // table.
    fader->Button()->setB_iVal02(HandleTop(*fader) + table.back());
    fader->ShowPosition(HandleTop(*fader) + Effect_Fader_Pixel(m_store, *rule));
}

// Maps a control back to its slot by its index in faders. A control not in the array falls back to
// LowPass.
EffectFader EffectPage::FaderOf(const FaderControl *control) const
{
    for (std::size_t i = 0; i < faders.size(); ++i)
        if (faders[i] == control)
            return EffectFader(i);
    return EffectFader::LowPass;
}

void EffectPage::FaderDown(FaderControl *fader, Qt::MouseButton button, QPoint at)
{
    // The name is recorded for every press, even one that is then ignored, so the press still sets
    // the wheel target.
    m_store.P_Select_Component_Name = fader->Button()->objectName();
    if (button != Qt::LeftButton || at.y() < fader->First() - kPressAbove || at.y() > fader->Last() + kPressBelow)
        return;
    // With kGrabOffset, a press beside the handle holds it 27 pixels above the pointer.
    fader->Grab(at, kGrabOffset);
    // Only the grabbed fader shows the held look, and P_bSel_Fader then lets FaderMove act.
    for (FaderControl *other : faders)
        other->ShowHeld(other == fader);
    m_store.P_bSel_Fader = true;
}

// Handles a drag. Nothing happens with no fader held or outside the press band, and the send clock
// then lets at most one send through every 27 ms.
void EffectPage::FaderMove(FaderControl *fader, QPoint at)
{
    if (!m_store.P_bSel_Fader || at.y() < fader->First() - kPressAbove || at.y() > fader->Last() + kPressBelow)
        return;
    const int p = fader->HeldPosition(at);
    const qint64 now = m_clock.NowMs();
    // Example: with the last send at 1000 ms, a move at 1020 is dropped and one at 1027 goes
    // through and stamps 1027. P_tGrp_Last_Time is the same store field EqPage's sends use.
    if (now - m_store.P_tGrp_Last_Time < kSendGapMs)
        return;
    m_store.P_tGrp_Last_Time = now;
    fader->ShowPosition(p);
    // The store gets the pixel relative to the handle top. The fader is passed as the origin, so
    // Redraw skips redrawing this same fader.
    const EffectFaderEdit edit
        = Effect_Fader_Move(m_store, FaderOf(fader), m_store.P_eECH_REV, p - HandleTop(*fader), fader);
    // An unchanged value leaves the handle where the pointer put it.
    if (!edit.changed)
        return;
    // On a change the handle snaps to the pixel the stored value maps to.
    fader->ShowPosition(HandleTop(*fader) + edit.pixel);
    faderValues[std::size_t(FaderOf(fader))]->setText(edit.ledLine2.trimmed());
    if (m_hooks.led)
        m_hooks.led(edit.ledLine1, edit.ledLine2);
}

// Release ends the drag and the held look, and the fader keeps its position.
void EffectPage::FaderUp(FaderControl *fader)
{
    m_store.P_bSel_Fader = false;
    fader->ShowHeld(false);
}

void EffectPage::BT_EFT_TB1Click(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    for (TMultiImageButton *tab : m_pages.tapKeys)
        tab->setA_Button_Flip_Yn(tab == sender);
    const int tap = sender->B_iVal01();
    // A click on the tab already shown changes only the tab looks.
    if (tap == m_store.P_iECH_TAB)
        return;
    m_store.P_iECH_TAB = tap;
    Show_Tap_Knobs();
}

// Store notices: an EffectTypes notice reloads both lists and the page, and any other item redraws
// only the faders whose rule uses that parameter.
void EffectPage::Redraw(int item, int channel, const void *origin)
{
    Q_UNUSED(channel);
    if (item == int(StoreItem::EffectTypes)) {
        // After a state read: the lists from the store, then the page as
        // the types say, without sending.
        for (auto [list, sel] : {std::pair {m_pages.echoTypes, m_store.P_iEffect_Type_Echo_Sel},
                                 std::pair {m_pages.reverbTypes, m_store.P_iEffect_Type_Revb_Sel}}) {
            // Stored selections are 1-based, so selection 3 selects index 2; 0, or a number past
            // the end of the list, leaves the list as it is.
            if (sel >= 1 && sel <= list->count())
                list->setCurrentIndex(sel - 1);
        }
        if (m_store.P_eECH_REV == EffectMode::Echo)
            Effect_Type_Select(false);
        EFFECT_Mode_Change(false);
        return;
    }
    for (const FaderPlace &f : kFaders) {
        const auto rule = Effect_Fader_Rule(f.fader, m_store.P_eECH_REV);
        // A notice that came from this fader's own move is skipped, since FaderMove has already
        // placed it.
        if (rule && int(rule->param) == item && origin != faders[std::size_t(f.fader)])
            Show_Fader(f.fader);
    }
}

} // namespace zel
