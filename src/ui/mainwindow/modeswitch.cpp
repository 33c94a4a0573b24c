// What the page keys, MENU, the menu items and the preset step keys put in
// front, and the LED lines they write.
#include "tfmain.h"

#include "clickcheck.h"
#include "mainlayout.h"
#include "presetstep.h"

#include "state/store.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {
const QStringList kPages = {QStringLiteral("PN_MIC"), QStringLiteral("PN_EFT"), QStringLiteral("PN_OUT")};
} // namespace

void TFmain::LED_Display(const QString &sLine1, const QString &sLine2)
{
    m_store.P_sLED_Line1 = sLine1;
    m_store.P_sLED_Line2 = sLine2;
    Ctl<QLabel>(QStringLiteral("LB_LED_01"))->setText(sLine1);
    Ctl<QLabel>(QStringLiteral("LB_LED_02"))->setText(sLine2);
}

void TFmain::LED_Preset_Line(const QString &text, int tag)
{
    m_iLedPresetTag = tag;
    Ctl<QLabel>(QStringLiteral("LB_LED_03"))->setText(text);
}

void TFmain::Side_Panel_Front(const QString &name)
{
    Ctl(name)->raise();
    // The wait panel stays above whatever comes to the front under it.
    if (Delay_Message_Visible())
        Ctl(QStringLiteral("PN_DLY"))->raise();
}

void TFmain::Page_Front(const QString &name)
{
    Side_Panel_Front(name);
}

namespace {
QWidget *TopmostOf(const QWidget *client, const QStringList &names)
{
    const QObjectList &children = client->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto *w = qobject_cast<QWidget *>(*it); w && names.contains(w->objectName()))
            return w;
    return nullptr;
}
} // namespace

QWidget *TFmain::Front_Side_Panel() const
{
    return TopmostOf(m_client, SidePanelNames());
}

QWidget *TFmain::Front_Page() const
{
    return TopmostOf(m_client, kPages);
}

void TFmain::Show_Menu_Header(const QString &image, const QStringList &buttons)
{
    Ctl(image)->move(6, 15);
    Ctl(image)->raise();
    for (const QString &b : buttons)
        Ctl(b)->raise();
}

void TFmain::MIC_All_Each_Button_Display()
{
    Ctl(QStringLiteral("BT_MIC_ALL"))->move(110, 42);
    Ctl(QStringLiteral("BT_MIC_ECH"))->move(199, 42);
    Show_Menu_Header(QStringLiteral("IM_TT3"), {QStringLiteral("BT_MIC_ALL"), QStringLiteral("BT_MIC_ECH")});
}

void TFmain::MUSIC_BGM_AUX_Button_Display()
{
    Ctl(QStringLiteral("BT_ETC_BGM"))->move(110, 42);
    Ctl(QStringLiteral("BT_ETC_AUX"))->move(199, 42);
    Show_Menu_Header(QStringLiteral("IM_TT1"), {QStringLiteral("BT_ETC_BGM"), QStringLiteral("BT_ETC_AUX")});
}

void TFmain::Menu_Button_Setting_Display()
{
    if (!m_store.P_bSetting_Mode) {
        MUSIC_BGM_AUX_Button_Display();
        return;
    }
    Ctl(QStringLiteral("BT_ETC_VOL"))->move(22, 35);
    Ctl(QStringLiteral("BT_ETC_MEM"))->move(134, 35);
    Ctl(QStringLiteral("BT_ETC_SET"))->move(247, 35);
    Show_Menu_Header(QStringLiteral("IM_TT2"),
                     {QStringLiteral("BT_ETC_VOL"), QStringLiteral("BT_ETC_MEM"), QStringLiteral("BT_ETC_SET")});
    switch (m_store.P_iSetting_Mode_Select) {
    case 1:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("VOLUME"));
        Side_Panel_Front(QStringLiteral("PN_SYS_VOL"));
        Ctl(QStringLiteral("PN_SYS_VOL"))->setVisible(true);
        break;
    case 2:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("MEMORY"));
        Side_Panel_Front(QStringLiteral("PN_MIC_PRS"));
        Ctl<QLabel>(QStringLiteral("PN_MIC_PRS_TIT"))
            ->setText(m_store.P_iPreset_Sel_Page > 2 ? QStringLiteral("USER PRESET") : QStringLiteral("SYSTEM PRESET"));
        break;
    case 3:
        LED_Display(QStringLiteral("SYSTEM SETTING"), QStringLiteral("SETTING"));
        Side_Panel_Front(QStringLiteral("PN_SYS_SET"));
        Ctl(QStringLiteral("PN_SYS_SET"))->setVisible(true);
        break;
    default:
        break;
    }
}

void TFmain::Mode_Change(const QString &sMode)
{
    m_store.P_bSetting_Mode = false;
    Menu_Button_Setting_Display();
    const bool mic = sMode == u"BT_UNT_MIC";
    if (mic || sMode == u"BT_UNT_MSC") {
        m_store.P_sMain_Mode = mic ? QStringLiteral("MIC") : QStringLiteral("MSC");
        LED_Display(mic ? QStringLiteral("MIC MODE") : QStringLiteral("MUSIC MODE"), QStringLiteral("-"));
        Page_Front(QStringLiteral("PN_MIC"));
        if (mic)
            MIC_All_Each_Button_Display();
        else
            MUSIC_BGM_AUX_Button_Display();
        Ctl(QStringLiteral("IM_PEQ_NOT"))->hide();
        m_store.P_bSel_Fader = false;
        m_store.P_sSel_Fader.clear();
        m_store.P_Select_Component_Name.clear();
        Side_Panel_Front(mic ? QStringLiteral("PN_MIC_NOS") : QStringLiteral("PN_MSC_NOS"));
        Ctl<QLabel>(QStringLiteral("LB_MIC_INP"))
            ->setText(mic ? QStringLiteral("MIC\r\nINPUT") : QStringLiteral("MUSIC\r\nINPUT"));
        const int sel = qBound(1, m_store.P_iMIC_Sel_No, 3);
        const bool bypass = mic ? m_store.MicEqBypass[sel] != 0 : m_store.MusicEqBypass != 0;
        Ctl<TMultiImageButton>(QStringLiteral("BT_MIC_BPS"))->setA_Button_Flip_Yn(bypass);
    } else if (sMode == u"BT_UNT_EFT") {
        m_store.P_sMain_Mode = QStringLiteral("EFT");
        LED_Display(QStringLiteral("EFFECT MODE"), QStringLiteral("-"));
        Page_Front(QStringLiteral("PN_EFT"));
        Side_Panel_Front(QStringLiteral("PN_ETC_EFT"));
    } else if (sMode == u"BT_UNT_OUT") {
        m_store.P_sMain_Mode = QStringLiteral("OUT");
        LED_Display(QStringLiteral("OUT MODE"), QStringLiteral("-"));
        Page_Front(QStringLiteral("PN_OUT"));
        Side_Panel_Front(QStringLiteral("PN_ETC_OUT"));
        if (m_store.P_iOUT_SEL == 5) {
            for (const char *name : {"NB_OUT_DLY", "LB_OUT_05", "NB_OUT_PHA", "LB_OUT_06"})
                Ctl(QString::fromLatin1(name))->hide();
            QWidget *cover = Ctl(QStringLiteral("IM_OUT_EM1"));
            cover->move(14, 273);
            cover->show();
            cover->raise();
            Side_Panel_Front(QStringLiteral("PN_ETC_OUT_NOT"));
        }
    }
}

void TFmain::BT_UNT_MICMouseDown(TMultiImageButton *sender, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !ClickAccepted(sender))
        return;
    for (const QString &name : PageKeyNames())
        Ctl<TMultiImageButton>(name)->setA_Button_Flip_Yn(false);
    sender->setA_Button_Flip_Yn(true);
    Mode_Change(sender->objectName());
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
    for (const char *name : {"BT_ETC_VOL", "BT_ETC_MEM", "BT_ETC_SET"})
        Ctl<TMultiImageButton>(QString::fromLatin1(name))->setA_Button_Flip_Yn(false);
    sender->setA_Button_Flip_Yn(true);
    const int item = sender->B_iVal05();
    if (item == m_store.P_iSetting_Mode_Select)
        return;
    m_store.P_iSetting_Mode_Select = item;
    Ctl(QStringLiteral("PN_MIC_PRS"))->setEnabled(true);
    Menu_Button_Setting_Display();
}

void TFmain::BT_UNT_MIC_UPMouseDown(TMultiImageButton *sender)
{
    if (!m_store.Link.P_bUSB_OpenYn.load() || !ClickAccepted(sender))
        return;
    m_store.P_bSetting_Mode = false;
    MIC_All_Each_Button_Display();
    Side_Panel_Front(QStringLiteral("PN_MIC_PRS"));
    Ctl<QLabel>(QStringLiteral("PN_MIC_PRS_TIT"))->setText(QStringLiteral("SYSTEM PRESET"));
    const bool up = sender->B_sVal01() == u"UP";
    const int next = Preset_Step(m_store.Link.P_iPreset_Sel_No.load(), up, m_store.Link.Status().Preset_Names);
    m_store.Link.P_iPreset_Sel_No = next;
    m_store.P_iPreset_Sel_Page = Preset_Page_Of(next);
}

} // namespace zel
