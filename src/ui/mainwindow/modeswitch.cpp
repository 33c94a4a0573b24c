// What the page keys, MENU, the menu items and the preset step keys put in
// front, the LED lines they write, and how the keys and headers follow the
// store.
#include "modeswitch.h"

#include "tfmain.h"
#include "waitpanel.h"

#include "clickcheck.h"
#include "dynamicspanel.h"
#include "eqpage.h"
#include "faderdesk.h"
#include "frontstrip.h"
#include "outpage.h"
#include "pages.h"
#include "panelstack.h"

#include "state/paramtable.h"
#include "state/presetpage.h"
#include "state/store.h"
#include "ui/multiimagebutton.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace zel {

// Only the window is kept here. The press tracker comes with ConnectKeys, which must run before
// any click is tested, because ClickAccepted reads it through m_presses.
ModeSwitch::ModeSwitch(TFmain &window)
    : m_w(window)
{ }

// Each key is registered with the tracker so ClickAccepted can later test where its press landed.
// The page keys pass every mouse button to their handler, which drops all but the left one. MENU
// and the preset step keys filter the left button here, and the side menu keys act on a full
// click.
void ModeSwitch::ConnectKeys(PressTracker &presses)
{
    m_presses = &presses;
    for (TMultiImageButton *key : m_w.m_front->pageKeys) {
        presses.Watch(key);
        QObject::connect(
            key, &TMultiImageButton::OnMouseDown, &m_w,
            [this, key](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { BT_UNT_MICMouseDown(key, b); });
    }
    TMultiImageButton *menu = m_w.m_front->menuKey;
    presses.Watch(menu);
    QObject::connect(menu, &TMultiImageButton::OnMouseDown, &m_w, [this, menu](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            BT_UNT_MEMUMouseDown(menu);
    });
    for (TMultiImageButton *key : {m_w.m_front->presetUp, m_w.m_front->presetDown}) {
        presses.Watch(key);
        QObject::connect(key, &TMultiImageButton::OnMouseDown, &m_w, [this, key](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                BT_UNT_MIC_UPMouseDown(key);
        });
    }
    for (TMultiImageButton *key : m_w.m_side->menuKeys) {
        presses.Watch(key);
        QObject::connect(key, &TMultiImageButton::OnClick, &m_w, [this, key] { BT_ETC_VOLClick(key); });
    }
}

// A key that does not ask for the click rectangle test passes at once. Any other sender, including
// one that is not a TMultiImageButton, passes only when Mouse_Position_Check accepts the tracker's
// last global press position for it.
bool ModeSwitch::ClickAccepted(QObject *sender) const
{
    const auto *b = qobject_cast<TMultiImageButton *>(sender);
    if (b && !b->C_Click_RectYn())
        return true;
    return Mouse_Position_Check(sender, m_presses->LastGlobalPos());
}

// The lines are kept in the store as well as drawn, so the store holds the text last written
// through here.
void ModeSwitch::LED_Display(const QString &sLine1, const QString &sLine2)
{
    m_w.m_store.P_sLED_Line1 = sLine1;
    m_w.m_store.P_sLED_Line2 = sLine2;
    m_w.m_front->LED_Display(sLine1, sLine2);
}

// Only the tag goes to the store; the text is drawn on the front strip and not kept.
void ModeSwitch::LED_Preset_Line(const QString &text, int tag)
{
    m_w.m_store.LedPresetTag = tag;
    m_w.m_front->LED_Preset_Line(text);
}

int ModeSwitch::LED_Preset_Tag() const
{
    return m_w.m_store.LedPresetTag;
}

// Returns the panels of the first stack that contains the panel, or an empty list when no stack
// does.
QList<QWidget *> ModeSwitch::StackOf(const QWidget *panel) const
{
    for (const PanelStack *stack : m_w.m_stacks)
        if (stack->Contains(panel))
            return stack->Panels();
    return {};
}

// The covered parts are built before the panel is raised. The stacks then show their front. The
// wait panel is raised last, so nothing raised here ends up above it.
void ModeSwitch::Side_Panel_Front(QWidget *panel)
{
    // A panel whose controls wait for the first screen's paint gets them
    // first.
    if (!m_w.CoveredPartsBuilt()) {
        const QWidget *covered[] = {m_w.m_pages->effect,
                                    m_w.m_pages->out,
                                    m_w.m_side->Panel(SidePanel::MusicDynamics),
                                    m_w.m_side->Panel(SidePanel::OutSettings),
                                    m_w.m_side->Panel(SidePanel::OutPeqEdit),
                                    m_w.m_side->Panel(SidePanel::OutFilterEdit),
                                    m_w.m_side->Panel(SidePanel::VolumeLimits),
                                    m_w.m_side->Panel(SidePanel::Presets)};
        // The covered parts are built the first time one of these panels comes forward; once
        // CoveredPartsBuilt is true, later calls skip this check.
        if (std::find(std::begin(covered), std::end(covered), panel) != std::end(covered))
            m_w.BuildCoveredParts();
    }
    panel->raise();
    // Shown even when it was in front already (raise() then says nothing).
    for (PanelStack *stack : m_w.m_stacks)
        if (stack->Contains(panel))
            stack->ShowFront();
    // The wait panel stays above whatever comes to the front under it.
    if (m_w.Waiting().Delay_Message_Visible())
        m_w.m_side->delayPanel->raise();
}

void ModeSwitch::Side_Panel_Front(SidePanel panel)
{
    Side_Panel_Front(m_w.m_side->Panel(panel));
}

// A page comes forward by the same path as a side panel, including the first-time build of the
// covered parts for the effect and output pages.
void ModeSwitch::Page_Front(QWidget *page)
{
    Side_Panel_Front(page);
}

namespace {
// Qt keeps a widget's children in stacking order, with a raised widget moved to the end, so
// walking them from the back finds the candidate drawn on top. Candidates that are not direct
// children of client are never found, and nullptr means none was.
QWidget *TopmostOf(const QWidget *client, const QList<QWidget *> &candidates)
{
    const QObjectList &children = client->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto *w = qobject_cast<QWidget *>(*it); w && candidates.contains(w))
            return w;
    return nullptr;
}
} // namespace

QWidget *ModeSwitch::Front_Side_Panel() const
{
    return TopmostOf(m_w.m_client, {m_w.m_side->panels.begin(), m_w.m_side->panels.end()});
}

QWidget *ModeSwitch::Front_Page() const
{
    return TopmostOf(m_w.m_client, {m_w.m_pages->mic, m_w.m_pages->effect, m_w.m_pages->out});
}

// The header is raised before its keys, so the keys end up above it; raising them first would
// leave them under the header.
void ModeSwitch::Show_Menu_Header(QWidget *header, const QList<QWidget *> &keys)
{
    header->move(6, 15);
    Side_Panel_Front(header);
    for (QWidget *key : keys)
        key->raise();
}

void ModeSwitch::MIC_All_Each_Button_Display()
{
    m_w.m_side->micAll->move(110, 42);
    m_w.m_side->micEach->move(199, 42);
    Show_Menu_Header(m_w.m_side->micModeHeader, {m_w.m_side->micAll, m_w.m_side->micEach});
}

void ModeSwitch::MUSIC_BGM_AUX_Button_Display()
{
    m_w.m_side->bgm->move(110, 42);
    m_w.m_side->aux->move(199, 42);
    Show_Menu_Header(m_w.m_side->sourceHeader, {m_w.m_side->bgm, m_w.m_side->aux});
}

// Outside setting mode only the BGM/AUX header is shown. In setting mode the menu keys take the
// three fixed places, so there can be no more than three of them. The selected item (1 volume, 2
// memory, 3 setting) then picks the LED text and the side panel; any other value shows the header
// alone.
void ModeSwitch::Menu_Button_Setting_Display()
{
    if (!m_w.m_store.P_bSetting_Mode) {
        MUSIC_BGM_AUX_Button_Display();
        return;
    }
    const QPoint places[] = {{22, 35}, {134, 35}, {247, 35}};
    for (std::size_t i = 0; i < m_w.m_side->menuKeys.size(); ++i)
        m_w.m_side->menuKeys[i]->move(places[i]);
    Show_Menu_Header(m_w.m_side->menuHeader, {m_w.m_side->menuKeys.begin(), m_w.m_side->menuKeys.end()});
    switch (m_w.m_store.P_iSetting_Mode_Select) {
    case 1:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("VOLUME"));
        Side_Panel_Front(SidePanel::VolumeLimits);
        m_w.m_side->Panel(SidePanel::VolumeLimits)->setVisible(true);
        break;
    case 2:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("MEMORY"));
        Side_Panel_Front(SidePanel::Presets);
        // Pages above 2 are user pages: page 3 titles the panel USER PRESET, page 2 SYSTEM PRESET.
        m_w.m_side->presetTitle->setText(m_w.m_store.P_iPreset_Sel_Page > 2 ? QStringLiteral("USER PRESET")
                                                                            : QStringLiteral("SYSTEM PRESET"));
        m_w.m_store.Observers.Notify(StoreItem::Presets); // the MEMORY panel redraws
        break;
    case 3:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("SETTING"));
        Side_Panel_Front(SidePanel::SystemSettings);
        m_w.m_side->Panel(SidePanel::SystemSettings)->setVisible(true);
        break;
    default:
        break;
    }
}

void ModeSwitch::Draw_Mic_Page_Keys()
{
    // The microphone page shows the selected microphone's or music's EQ
    // mode, bypass and input gain.
    const bool music = m_w.m_store.P_eMain_Mode == MainMode::Music;
    // A selection outside 1..kMicCount is clamped, so 0 shows microphone 1; music uses channel 0.
    const int sel = qBound(1, m_w.m_store.P_iMIC_Sel_No, kMicCount);
    const int channel = music ? 0 : sel;
    // The shown source's EQ mode is copied into P_ePEQ_GEQ, so drawing the keys also changes that
    // store field.
    m_w.m_store.P_ePEQ_GEQ = music ? m_w.m_store.P_eMSC_PEQ_GEQ : m_w.m_store.P_aMIC_PEQ_GEQ_SEL[sel];
    m_w.m_pages->micPeq->setA_Button_Flip_Yn(m_w.m_store.P_ePEQ_GEQ == EqMode::Parametric);
    m_w.m_pages->micGeq->setA_Button_Flip_Yn(m_w.m_store.P_ePEQ_GEQ == EqMode::Graphic);
    m_w.m_pages->micBypass->setA_Button_Flip_Yn(Param(ParamId::InputEqBypass).get(m_w.m_store, channel) != 0);
    m_w.m_pages->micInput->SetChannel(channel);
    m_w.m_pages->micInput->ShowRow(Param(ParamId::InputGain).get(m_w.m_store, channel));
}

void ModeSwitch::Clear_Selection_Marks()
{
    // A mark belongs to the page, microphone and mode it was made on.
    m_w.m_eqPage->Clear_Marks();
    m_w.m_faderDesk->ClearMarks();
    // Dynamics panels that are not built yet are null and skipped.
    for (const std::unique_ptr<DynamicsPanel> &panel : m_w.m_dynamics)
        if (panel)
            panel->UnselectBalls();
}

// item is either a StoreItem or a ParamId value. The named store items redraw their keys and
// return; anything else falls through to the parameter check below.
void ModeSwitch::DrawFromStore(int item, int channel)
{
    switch (StoreItem(item)) {
    case StoreItem::StatusSwitches:
        m_w.m_side->bgm->setA_Button_Flip_Yn(m_w.m_store.MusicSourceBgm);
        m_w.m_side->aux->setA_Button_Flip_Yn(!m_w.m_store.MusicSourceBgm);
        m_w.m_front->muteEffect->setA_Button_Flip_Yn(m_w.m_store.MuteEffect);
        m_w.m_front->muteMic->setA_Button_Flip_Yn(m_w.m_store.MuteMic);
        m_w.m_front->muteMusic->setA_Button_Flip_Yn(m_w.m_store.MuteMusic);
        return;
    case StoreItem::MicMode: {
        const bool all = m_w.m_store.P_bMIC_ALL_Mode_Yn;
        m_w.m_side->micAll->setA_Button_Flip_Yn(all);
        m_w.m_side->micEach->setA_Button_Flip_Yn(!all);
        // In ALL mode every microphone key is lit; otherwise only the selected one is, so
        // selecting microphone 3 lights only the third key.
        for (int mic = 1; mic <= kMicCount; ++mic)
            m_w.m_front->micKeys[std::size_t(mic - 1)]->setA_Button_Flip_Yn(all || mic == m_w.m_store.P_iMIC_Sel_No);
        Draw_Mic_Page_Keys();
        return;
    }
    case StoreItem::EqModes:
        Draw_Mic_Page_Keys();
        return;
    case StoreItem::EffectTypes:
        for (auto [list, sel] : {std::pair {m_w.m_pages->echoTypes, m_w.m_store.P_iEffect_Type_Echo_Sel},
                                 std::pair {m_w.m_pages->reverbTypes, m_w.m_store.P_iEffect_Type_Revb_Sel}}) {
            // The selection is one-based, so 3 selects list index 2. A value of 0, or one past the
            // list's count, leaves the box as it is.
            if (sel >= 1 && sel <= list->count())
                list->setCurrentIndex(sel - 1);
        }
        return;
    default:
        break;
    }
    // Only a change on the channel the microphone page shows redraws it. In music mode that is
    // channel 0, so a gain change on microphone 2 draws nothing.
    if (item == int(ParamId::InputEqBypass) || item == int(ParamId::InputGain)) {
        const int shown
            = m_w.m_store.P_eMain_Mode == MainMode::Music ? 0 : qBound(1, m_w.m_store.P_iMIC_Sel_No, kMicCount);
        if (channel == shown)
            Draw_Mic_Page_Keys();
    }
}

// Setting mode is left and the menu area redrawn before the new mode is stored; the mode's own
// header then replaces what that redraw showed. Marks are cleared for every mode.
void ModeSwitch::Mode_Change(MainMode mode)
{
    m_w.m_store.P_bSetting_Mode = false;
    Menu_Button_Setting_Display();
    m_w.m_store.P_eMain_Mode = mode;
    Clear_Selection_Marks();
    switch (mode) {
    case MainMode::Mic:
    case MainMode::Music: {
        const bool mic = mode == MainMode::Mic;
        LED_Display(mic ? QStringLiteral("MIC MODE") : QStringLiteral("MUSIC MODE"), QStringLiteral("-"));
        Page_Front(m_w.m_pages->mic);
        if (mic)
            MIC_All_Each_Button_Display();
        else
            MUSIC_BGM_AUX_Button_Display();
        m_w.m_pages->peqCover->hide();
        m_w.m_store.P_bSel_Fader = false;
        m_w.m_store.P_sSel_Fader.clear();
        m_w.m_store.P_Select_Component_Name.clear();
        Side_Panel_Front(mic ? SidePanel::MicDynamics : SidePanel::MusicDynamics);
        m_w.m_pages->micInputLabel->setText(mic ? QStringLiteral("MIC\r\nINPUT") : QStringLiteral("MUSIC\r\nINPUT"));
        Draw_Mic_Page_Keys();
        m_w.m_store.Observers.Notify(StoreItem::EqModes); // the EQ area shows the page's table
        break;
    }
    case MainMode::Effect:
        LED_Display(QStringLiteral("EFFECT MODE"), QStringLiteral("-"));
        Page_Front(m_w.m_pages->effect);
        Side_Panel_Front(SidePanel::EffectSettings);
        break;
    case MainMode::Out:
        LED_Display(QStringLiteral("OUT MODE"), QStringLiteral("-"));
        Page_Front(m_w.m_pages->out);
        Side_Panel_Front(SidePanel::OutSettings);
        // For the record output the delay and phase knobs and their labels are hidden under the
        // cover. The OutNone panel then replaces the output settings panel just brought forward.
        // OUT_Display still runs for every output.
        if (m_w.m_store.P_iOUT_SEL == OutRecord) {
            for (QWidget *w :
                 std::initializer_list<QWidget *> {m_w.m_pages->outDelay->Button(), m_w.m_pages->outDelayLabel,
                                                   m_w.m_pages->outPhase->Button(), m_w.m_pages->outPhaseLabel})
                w->hide();
            m_w.m_pages->outCover->move(14, 273);
            m_w.m_pages->outCover->show();
            m_w.m_pages->outCover->raise();
            Side_Panel_Front(SidePanel::OutNone);
        }
        m_w.Out().OUT_Display(m_w.m_store.P_iOUT_SEL, true);
        break;
    }
}

// The page keys act as one group: all are released, then the pressed key is lit and its mode is
// taken.
void ModeSwitch::BT_UNT_MICMouseDown(TMultiImageButton *sender, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !ClickAccepted(sender))
        return;
    for (TMultiImageButton *key : m_w.m_front->pageKeys)
        key->setA_Button_Flip_Yn(false);
    sender->setA_Button_Flip_Yn(true);
    Mode_Change(m_w.m_front->ModeOfKey(sender));
}

void ModeSwitch::BT_UNT_MEMUMouseDown(TMultiImageButton *sender)
{
    if (!ClickAccepted(sender))
        return;
    // Disabled while it runs, so a press arriving meanwhile is not taken.
    sender->setEnabled(false);
    m_w.m_store.P_bSetting_Mode = true;
    Menu_Button_Setting_Display();
    sender->setEnabled(true);
}

// The menu keys form one group. Pressing the item already selected relights it but changes nothing
// else; otherwise the new item is stored, the MEMORY panel is enabled and the menu area is
// redrawn.
void ModeSwitch::BT_ETC_VOLClick(TMultiImageButton *sender)
{
    if (!ClickAccepted(sender))
        return;
    for (TMultiImageButton *key : m_w.m_side->menuKeys)
        key->setA_Button_Flip_Yn(false);
    sender->setA_Button_Flip_Yn(true);
    const int item = sender->B_iVal05();
    if (item == m_w.m_store.P_iSetting_Mode_Select)
        return;
    m_w.m_store.P_iSetting_Mode_Select = item;
    m_w.m_side->Panel(SidePanel::Presets)->setEnabled(true);
    Menu_Button_Setting_Display();
}

// Works only while the device is open. Setting mode is left, and the microphone header and the
// presets panel are shown. The selected preset then steps up or down through Preset_Step, given
// the preset names, and the page holding it is stored.
void ModeSwitch::BT_UNT_MIC_UPMouseDown(TMultiImageButton *sender)
{
    if (!m_w.m_store.Link.P_bUSB_OpenYn.load() || !ClickAccepted(sender))
        return;
    m_w.m_store.P_bSetting_Mode = false;
    MIC_All_Each_Button_Display();
    Side_Panel_Front(SidePanel::Presets);
    m_w.m_side->presetTitle->setText(QStringLiteral("SYSTEM PRESET"));
    const bool up = sender == m_w.m_front->presetUp;
    const int next = Preset_Step(m_w.m_store.Link.P_iPreset_Sel_No.load(), up, m_w.m_store.Link.Status().Preset_Names);
    m_w.m_store.Link.P_iPreset_Sel_No = next;
    m_w.m_store.P_iPreset_Sel_Page = Preset_Page_Of(next);
    m_w.m_store.Observers.Notify(StoreItem::Presets); // the MEMORY panel redraws
}

// Redraws the microphone page's side as Mode_Change's microphone branch does, but leaves the mode,
// the LED lines and the front page as they are.
void ModeSwitch::MicPageShown()
{
    Clear_Selection_Marks();
    Side_Panel_Front(SidePanel::MicDynamics);
    m_w.m_pages->micInputLabel->setText(QStringLiteral("MIC\r\nINPUT"));
    Draw_Mic_Page_Keys();
}

// Lights only the MEMORY key and enters setting mode on it with the given page.
// Menu_Button_Setting_Display then titles the panel from that page, so page 3 shows USER PRESET.
void ModeSwitch::MemoryShortcut(int page)
{
    for (TMultiImageButton *key : m_w.m_side->menuKeys)
        key->setA_Button_Flip_Yn(key->B_iVal05() == 2);
    m_w.m_store.P_bSetting_Mode = true;
    m_w.m_store.P_iSetting_Mode_Select = 2;
    m_w.m_store.P_iPreset_Sel_Page = page;
    Menu_Button_Setting_Display();
}

} // namespace zel
