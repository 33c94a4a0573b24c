#pragma once

// The right column PN_ETC: the header pictures with their selector keys,
// the version plates, and the twelve stacked side panels; and the wait
// panel over the pages. The controller owns them by typed pointer.

#include <QList>

#include <array>

class QLabel;
class QPixmap;
class QString;
class QWidget;

namespace zel {

class TFimage_form;
class TMultiImageButton;

// The side panels, in the order they are built (the last one starts at the
// front).
enum class SidePanel {
    EffectSettings, // PN_ETC_EFT
    OutNone, // PN_ETC_OUT_NOT
    OutSettings, // PN_ETC_OUT
    OutPeqEdit, // PN_OUT_PQS
    OutFilterEdit, // PN_OUT_HPF
    MicPeqEdit, // PN_MIC_PQS
    MicFilterEdit, // PN_MIC_PQH
    SystemSettings, // PN_SYS_SET
    VolumeLimits, // PN_SYS_VOL
    Presets, // PN_MIC_PRS
    MusicDynamics, // PN_MSC_NOS
    MicDynamics, // PN_MIC_NOS
    Count
};

class SideColumn
{
public:
    SideColumn(QWidget *client, const TFimage_form &form);

    QWidget *Panel(SidePanel p) const { return panels[std::size_t(p)]; }

    QWidget *column = nullptr;
    QLabel *sourceHeader = nullptr; // IM_TT1: BGM / AUX
    QLabel *menuHeader = nullptr; // IM_TT2: VOLUME / MEMORY / SETTING
    QLabel *micModeHeader = nullptr; // IM_TT3: ALL / EACH
    TMultiImageButton *bgm = nullptr;
    TMultiImageButton *aux = nullptr;
    TMultiImageButton *micAll = nullptr;
    TMultiImageButton *micEach = nullptr;
    std::array<TMultiImageButton *, 3> menuKeys {}; // VOLUME, MEMORY, SETTING (B_iVal05 1..3)
    QLabel *versionSw = nullptr;
    QLabel *versionHw = nullptr;
    QLabel *presetTitle = nullptr;
    TMultiImageButton *upgrade = nullptr; // BT_UPGRADE on the SETTING panel
    // The volume limit faders BT_ETC_SET_MIC .. BT_ETC_SET_SUR of the VOLUME panel.
    std::array<TMultiImageButton *, 6> limitFaders {};
    std::array<QWidget *, std::size_t(SidePanel::Count)> panels {};

    // Shows the wait panel with its text over everything, or hides it.
    void ShowWaitPanel(const QString &text, bool view, const QPixmap &picture);

    // The wait panel PN_DLY with its picture and text, hidden.
    QWidget *delayPanel = nullptr;
    QLabel *delayImage = nullptr;
    QLabel *delayText = nullptr;
};

} // namespace zel
