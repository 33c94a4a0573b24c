#pragma once

// What the page keys, MENU, the menu items and the preset step keys put in
// front, the LED lines they write, and how the keys and headers follow the
// store. It works on the main window's parts.

#include "sidecolumn.h"

#include "state/storetypes.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace zel {

class PressTracker;
class TFmain;
class TMultiImageButton;

class ModeSwitch
{
public:
    explicit ModeSwitch(TFmain &window);

    // The page keys, MENU, the preset step keys and the menu items.
    void ConnectKeys(PressTracker &presses);

    void LED_Display(const QString &sLine1, const QString &sLine2);
    void LED_Preset_Line(const QString &text, int tag);
    int LED_Preset_Tag() const;
    void Mode_Change(MainMode mode);
    void Menu_Button_Setting_Display();
    void MIC_All_Each_Button_Display();
    void MUSIC_BGM_AUX_Button_Display();
    void Side_Panel_Front(QWidget *panel);
    void Side_Panel_Front(SidePanel panel);
    void Page_Front(QWidget *page);
    QWidget *Front_Side_Panel() const;
    QWidget *Front_Page() const;
    QList<QWidget *> StackOf(const QWidget *panel) const;
    void Draw_Mic_Page_Keys();
    // A mark belongs to the page, microphone and mode it was made on.
    void Clear_Selection_Marks();
    void DrawFromStore(int item, int channel);
    // A microphone key brought the microphone page back.
    void MicPageShown();
    // A SAVE or LOAD key of a panel opens MEMORY at that preset page.
    void MemoryShortcut(int page);

private:
    void Show_Menu_Header(QWidget *header, const QList<QWidget *> &keys);
    void BT_UNT_MICMouseDown(TMultiImageButton *sender, Qt::MouseButton button);
    void BT_UNT_MEMUMouseDown(TMultiImageButton *sender);
    void BT_UNT_MIC_UPMouseDown(TMultiImageButton *sender);
    void BT_ETC_VOLClick(TMultiImageButton *sender);
    bool ClickAccepted(QObject *sender) const;

    TFmain &m_w;
    PressTracker *m_presses = nullptr;
};

} // namespace zel
