// What the page keys, MENU, the menu items and the preset step keys put in
// front, the LED lines they write, and how the keys and headers follow the
// store.
#include "tfmain.h"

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

void TFmain::LED_Display(const QString &sLine1, const QString &sLine2)
{
    m_store.P_sLED_Line1 = sLine1;
    m_store.P_sLED_Line2 = sLine2;
    m_front->LED_Display(sLine1, sLine2);
}

void TFmain::LED_Preset_Line(const QString &text, int tag)
{
    m_store.LedPresetTag = tag;
    m_front->LED_Preset_Line(text);
}

int TFmain::LED_Preset_Tag() const
{
    return m_store.LedPresetTag;
}

QList<QWidget *> TFmain::StackOf(const QWidget *panel) const
{
    for (const PanelStack *stack : m_stacks)
        if (stack->Contains(panel))
            return stack->Panels();
    return {};
}

void TFmain::Side_Panel_Front(QWidget *panel)
{
    // A panel whose controls wait for the first screen's paint gets them
    // first.
    if (!CoveredPartsBuilt()) {
        const QWidget *covered[] = {m_pages->effect,
                                    m_pages->out,
                                    m_side->Panel(SidePanel::MusicDynamics),
                                    m_side->Panel(SidePanel::OutSettings),
                                    m_side->Panel(SidePanel::OutPeqEdit),
                                    m_side->Panel(SidePanel::OutFilterEdit),
                                    m_side->Panel(SidePanel::VolumeLimits),
                                    m_side->Panel(SidePanel::Presets)};
        if (std::find(std::begin(covered), std::end(covered), panel) != std::end(covered))
            BuildCoveredParts();
    }
    panel->raise();
    // Shown even when it was in front already (raise() then says nothing).
    for (PanelStack *stack : m_stacks)
        if (stack->Contains(panel))
            stack->ShowFront();
    // The wait panel stays above whatever comes to the front under it.
    if (Delay_Message_Visible())
        m_side->delayPanel->raise();
}

void TFmain::Side_Panel_Front(SidePanel panel)
{
    Side_Panel_Front(m_side->Panel(panel));
}

void TFmain::Page_Front(QWidget *page)
{
    Side_Panel_Front(page);
}

namespace {
QWidget *TopmostOf(const QWidget *client, const QList<QWidget *> &candidates)
{
    const QObjectList &children = client->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto *w = qobject_cast<QWidget *>(*it); w && candidates.contains(w))
            return w;
    return nullptr;
}
} // namespace

QWidget *TFmain::Front_Side_Panel() const
{
    return TopmostOf(m_client, {m_side->panels.begin(), m_side->panels.end()});
}

QWidget *TFmain::Front_Page() const
{
    return TopmostOf(m_client, {m_pages->mic, m_pages->effect, m_pages->out});
}

void TFmain::Show_Menu_Header(QWidget *header, const QList<QWidget *> &keys)
{
    header->move(6, 15);
    Side_Panel_Front(header);
    for (QWidget *key : keys)
        key->raise();
}

void TFmain::MIC_All_Each_Button_Display()
{
    m_side->micAll->move(110, 42);
    m_side->micEach->move(199, 42);
    Show_Menu_Header(m_side->micModeHeader, {m_side->micAll, m_side->micEach});
}

void TFmain::MUSIC_BGM_AUX_Button_Display()
{
    m_side->bgm->move(110, 42);
    m_side->aux->move(199, 42);
    Show_Menu_Header(m_side->sourceHeader, {m_side->bgm, m_side->aux});
}

void TFmain::Menu_Button_Setting_Display()
{
    if (!m_store.P_bSetting_Mode) {
        MUSIC_BGM_AUX_Button_Display();
        return;
    }
    const QPoint places[] = {{22, 35}, {134, 35}, {247, 35}};
    for (std::size_t i = 0; i < m_side->menuKeys.size(); ++i)
        m_side->menuKeys[i]->move(places[i]);
    Show_Menu_Header(m_side->menuHeader, {m_side->menuKeys.begin(), m_side->menuKeys.end()});
    switch (m_store.P_iSetting_Mode_Select) {
    case 1:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("VOLUME"));
        Side_Panel_Front(SidePanel::VolumeLimits);
        m_side->Panel(SidePanel::VolumeLimits)->setVisible(true);
        break;
    case 2:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("MEMORY"));
        Side_Panel_Front(SidePanel::Presets);
        m_side->presetTitle->setText(m_store.P_iPreset_Sel_Page > 2 ? QStringLiteral("USER PRESET")
                                                                    : QStringLiteral("SYSTEM PRESET"));
        m_store.Observers.Notify(StoreItem::Presets); // the MEMORY panel redraws
        break;
    case 3:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("SETTING"));
        Side_Panel_Front(SidePanel::SystemSettings);
        m_side->Panel(SidePanel::SystemSettings)->setVisible(true);
        break;
    default:
        break;
    }
}

void TFmain::Draw_Mic_Page_Keys()
{
    // The microphone page shows the selected microphone's or music's EQ
    // mode, bypass and input gain.
    const bool music = m_store.P_eMain_Mode == MainMode::Music;
    const int sel = qBound(1, m_store.P_iMIC_Sel_No, kMicCount);
    const int channel = music ? 0 : sel;
    m_store.P_ePEQ_GEQ = music ? m_store.P_eMSC_PEQ_GEQ : m_store.P_aMIC_PEQ_GEQ_SEL[sel];
    m_pages->micPeq->setA_Button_Flip_Yn(m_store.P_ePEQ_GEQ == EqMode::Parametric);
    m_pages->micGeq->setA_Button_Flip_Yn(m_store.P_ePEQ_GEQ == EqMode::Graphic);
    m_pages->micBypass->setA_Button_Flip_Yn(Param(ParamId::InputEqBypass).get(m_store, channel) != 0);
    m_pages->micInput->SetChannel(channel);
    m_pages->micInput->ShowRow(Param(ParamId::InputGain).get(m_store, channel));
}

void TFmain::Clear_Selection_Marks()
{
    // A mark belongs to the page, microphone and mode it was made on.
    m_eqPage->Clear_Marks();
    m_faderDesk->ClearMarks();
    for (const std::unique_ptr<DynamicsPanel> &panel : m_dynamics)
        if (panel)
            panel->UnselectBalls();
}

void TFmain::DrawFromStore(int item, int channel)
{
    switch (StoreItem(item)) {
    case StoreItem::StatusSwitches:
        m_side->bgm->setA_Button_Flip_Yn(m_store.MusicSourceBgm);
        m_side->aux->setA_Button_Flip_Yn(!m_store.MusicSourceBgm);
        m_front->muteEffect->setA_Button_Flip_Yn(m_store.MuteEffect);
        m_front->muteMic->setA_Button_Flip_Yn(m_store.MuteMic);
        m_front->muteMusic->setA_Button_Flip_Yn(m_store.MuteMusic);
        return;
    case StoreItem::MicMode: {
        const bool all = m_store.P_bMIC_ALL_Mode_Yn;
        m_side->micAll->setA_Button_Flip_Yn(all);
        m_side->micEach->setA_Button_Flip_Yn(!all);
        for (int mic = 1; mic <= kMicCount; ++mic)
            m_front->micKeys[std::size_t(mic - 1)]->setA_Button_Flip_Yn(all || mic == m_store.P_iMIC_Sel_No);
        Draw_Mic_Page_Keys();
        return;
    }
    case StoreItem::EqModes:
        Draw_Mic_Page_Keys();
        return;
    case StoreItem::EffectTypes:
        for (auto [list, sel] : {std::pair {m_pages->echoTypes, m_store.P_iEffect_Type_Echo_Sel},
                                 std::pair {m_pages->reverbTypes, m_store.P_iEffect_Type_Revb_Sel}}) {
            if (sel >= 1 && sel <= list->count())
                list->setCurrentIndex(sel - 1);
        }
        return;
    default:
        break;
    }
    if (item == int(ParamId::InputEqBypass) || item == int(ParamId::InputGain)) {
        const int shown = m_store.P_eMain_Mode == MainMode::Music ? 0 : qBound(1, m_store.P_iMIC_Sel_No, kMicCount);
        if (channel == shown)
            Draw_Mic_Page_Keys();
    }
}

void TFmain::Mode_Change(MainMode mode)
{
    m_store.P_bSetting_Mode = false;
    Menu_Button_Setting_Display();
    m_store.P_eMain_Mode = mode;
    Clear_Selection_Marks();
    switch (mode) {
    case MainMode::Mic:
    case MainMode::Music: {
        const bool mic = mode == MainMode::Mic;
        LED_Display(mic ? QStringLiteral("MIC MODE") : QStringLiteral("MUSIC MODE"), QStringLiteral("-"));
        Page_Front(m_pages->mic);
        if (mic)
            MIC_All_Each_Button_Display();
        else
            MUSIC_BGM_AUX_Button_Display();
        m_pages->peqCover->hide();
        m_store.P_bSel_Fader = false;
        m_store.P_sSel_Fader.clear();
        m_store.P_Select_Component_Name.clear();
        Side_Panel_Front(mic ? SidePanel::MicDynamics : SidePanel::MusicDynamics);
        m_pages->micInputLabel->setText(mic ? QStringLiteral("MIC\r\nINPUT") : QStringLiteral("MUSIC\r\nINPUT"));
        Draw_Mic_Page_Keys();
        m_store.Observers.Notify(StoreItem::EqModes); // the EQ area shows the page's table
        break;
    }
    case MainMode::Effect:
        LED_Display(QStringLiteral("EFFECT MODE"), QStringLiteral("-"));
        Page_Front(m_pages->effect);
        Side_Panel_Front(SidePanel::EffectSettings);
        break;
    case MainMode::Out:
        LED_Display(QStringLiteral("OUT MODE"), QStringLiteral("-"));
        Page_Front(m_pages->out);
        Side_Panel_Front(SidePanel::OutSettings);
        if (m_store.P_iOUT_SEL == OutRecord) {
            for (QWidget *w : std::initializer_list<QWidget *> {m_pages->outDelay, m_pages->outDelayLabel,
                                                                m_pages->outPhase, m_pages->outPhaseLabel})
                w->hide();
            m_pages->outCover->move(14, 273);
            m_pages->outCover->show();
            m_pages->outCover->raise();
            Side_Panel_Front(SidePanel::OutNone);
        }
        Out().OUT_Display(m_store.P_iOUT_SEL, true);
        break;
    }
}

void TFmain::BT_UNT_MICMouseDown(TMultiImageButton *sender, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !ClickAccepted(sender))
        return;
    for (TMultiImageButton *key : m_front->pageKeys)
        key->setA_Button_Flip_Yn(false);
    sender->setA_Button_Flip_Yn(true);
    Mode_Change(m_front->ModeOfKey(sender));
}

void TFmain::BT_UNT_MEMUMouseDown(TMultiImageButton *sender)
{
    if (!ClickAccepted(sender))
        return;
    // Disabled while it runs, so a press arriving meanwhile is not taken.
    sender->setEnabled(false);
    m_store.P_bSetting_Mode = true;
    Menu_Button_Setting_Display();
    sender->setEnabled(true);
}

void TFmain::BT_ETC_VOLClick(TMultiImageButton *sender)
{
    if (!ClickAccepted(sender))
        return;
    for (TMultiImageButton *key : m_side->menuKeys)
        key->setA_Button_Flip_Yn(false);
    sender->setA_Button_Flip_Yn(true);
    const int item = sender->B_iVal05();
    if (item == m_store.P_iSetting_Mode_Select)
        return;
    m_store.P_iSetting_Mode_Select = item;
    m_side->Panel(SidePanel::Presets)->setEnabled(true);
    Menu_Button_Setting_Display();
}

void TFmain::BT_UNT_MIC_UPMouseDown(TMultiImageButton *sender)
{
    if (!m_store.Link.P_bUSB_OpenYn.load() || !ClickAccepted(sender))
        return;
    m_store.P_bSetting_Mode = false;
    MIC_All_Each_Button_Display();
    Side_Panel_Front(SidePanel::Presets);
    m_side->presetTitle->setText(QStringLiteral("SYSTEM PRESET"));
    const bool up = sender == m_front->presetUp;
    const int next = Preset_Step(m_store.Link.P_iPreset_Sel_No.load(), up, m_store.Link.Status().Preset_Names);
    m_store.Link.P_iPreset_Sel_No = next;
    m_store.P_iPreset_Sel_Page = Preset_Page_Of(next);
    m_store.Observers.Notify(StoreItem::Presets); // the MEMORY panel redraws
}

} // namespace zel
