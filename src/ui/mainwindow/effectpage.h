#pragma once

// The EFFECT page PN_EFT: the ECHO/REVERB keys and their covers, the two
// type lists (skinned), the tap tabs, and the four effect filter faders.
// It re-points the effect knobs to the processor shown and draws every
// control of the page from the store; the store and the commands are the
// effect section's (sections/effectsection). The knobs' mouse handling
// and the two effect-mix faders belong to the knob desk and its panel.

#include "sections/effectsection.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>

class QComboBox;
class QLabel;

namespace zel {

class FaderControl;
class KnobControl;
class LinkClock;
class Pages;
class PressTracker;
class TFimage_form;
class TMultiImageButton;
struct ParameterStore;

class EffectPage : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const QString &, const QString &)> led; // LED_Display
        std::function<void()> showKnobs; // the knob desk draws every knob from the store
    };

    EffectPage(ParameterStore &store, LinkClock &clock, Pages &pages, const TFimage_form &form, Hooks hooks,
               QObject *parent = nullptr);
    ~EffectPage() override;

    void Effect_Type_Select(bool bCmd);
    void EFFECT_Mode_Change(bool bChange);

    // BT_EFT_FAD_LPF, _HPF, _GAN, _FRQ, by EffectFader.
    std::array<FaderControl *, 4> faders {};
    QLabel *reverbCover = nullptr; // IM_EFT_ECHO_NOT2
    QLabel *tapTimeLegend = nullptr; // under NB_EFT_TIM
    QLabel *tapPanLegend = nullptr; // under NB_EFT_PAN
    std::array<QLabel *, 4> faderLegends {}; // _LB_02: what the fader is
    std::array<QLabel *, 4> faderValues {}; // _LB_01: the value it stands at

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build(const TFimage_form &form);
    void Connect();
    bool Accepted(TMultiImageButton *key) const;
    void Show_Lists();
    void Show_Tap_Cover(bool covered);
    void Show_Tap_Knobs();
    void Redraw(int item, int channel, const void *origin);
    void Show_Fader(EffectFader fader);
    EffectFader FaderOf(const FaderControl *control) const;

    void BT_EFT_ECHClick(TMultiImageButton *sender);
    void CB_EFT_ECHChange();
    void BT_EFT_TB1Click(TMultiImageButton *sender);
    void FaderDown(FaderControl *fader, Qt::MouseButton button, QPoint at);
    void FaderMove(FaderControl *fader, QPoint at);
    void FaderUp(FaderControl *fader);

    ParameterStore &m_store;
    LinkClock &m_clock;
    Pages &m_pages;
    Hooks m_hooks;
    PressTracker *m_presses = nullptr;
    int m_observer = 0;
};

} // namespace zel
