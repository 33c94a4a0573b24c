#pragma once

// The keys of the window that switch something: the mute keys, the music
// key, the microphone keys and ALL/EACH, the EQ bypass keys of the
// microphone/music and OUT pages, the ON keys of the dynamics and the
// limiter, BGM/AUX, and the SAVE/LOAD shortcuts to the MEMORY panel. It
// forwards each press to the switch logic (sections/inputswitches) and
// shows what that decided; the keys themselves are drawn from the store.

#include "sections/inputswitches.h"

#include <QObject>

#include <array>
#include <functional>

class QWidget;

namespace zel {

class FrontStrip;
class Pages;
class PressTracker;
class SideColumn;
class TFimage_form;
class TMultiImageButton;
struct ParameterStore;
struct SwitchResult;

class SwitchKeys : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const QString &, const QString &)> led; // LED_Display
        // X_Msg: a YES/NO question (blue) or an OK notice (red); true for YES.
        std::function<bool(const QString &text, const QString &title, bool question)> message;
        std::function<void(const QString &, bool)> waitPanel; // Delay_Message_Display
        std::function<void(unsigned ms)> pause; // the window-thread pause after "ALL"
        // The microphone page after a selection or mode change: dynamics
        // panel in front, the input label, no fader or ball marked.
        std::function<void()> micPageShown;
        // The settings area on MEMORY at a preset page, presets redrawn.
        std::function<void(int page)> memoryShortcut;
    };

    SwitchKeys(ParameterStore &store, FrontStrip &front, SideColumn &side, Pages &pages, const TFimage_form &form,
               Hooks hooks, QObject *parent = nullptr);
    ~SwitchKeys() override;

    void SetPause(std::function<void(unsigned)> pause) { m_hooks.pause = std::move(pause); }

    // Keys made here, on the panels that show them.
    TMultiImageButton *outBypass = nullptr; // BT_OUT_BPS on PN_OUT
    TMultiImageButton *micOn = nullptr; // BT_MIC_ON on PN_MIC_NOS
    TMultiImageButton *musicOn = nullptr; // BT_MSC_ON on PN_MSC_NOS
    TMultiImageButton *outOn = nullptr; // BT_OUT_ON on PN_ETC_OUT
    // BT_MIC_SAV, BT_MSC_SAV, BT_EFT_SAV, BT_OUT_SAV, BT_OUT_SAV_02, and the LOD keys.
    std::array<TMultiImageButton *, 5> saveKeys {};
    std::array<TMultiImageButton *, 5> loadKeys {};
    // A mute set from elsewhere (a remote client) the way its key toggles
    // it, when it is not already so.
    void SetMute(MuteChannel channel, bool on);

    // Puts these keys back above the controls that panels' own controllers
    // build after them: a key stays on top where they meet.
    void RaiseKeys();

private:
    void Build(const TFimage_form &form);
    void Connect();
    bool Accepted(TMultiImageButton *key) const;
    void Show(const SwitchResult &result);
    void Redraw(int item, int channel);

    void BT_UNT_EFT_LGHMouseDown(TMultiImageButton *sender);
    void BT_UNT_KEY_UPMouseDown(TMultiImageButton *sender);
    void BT_MIC_01MouseDown(TMultiImageButton *sender);
    void BT_MIC_ALLMouseDown(TMultiImageButton *sender);
    void BT_MIC_BPSMouseDown(TMultiImageButton *sender);
    void BT_MIC_ONClick(TMultiImageButton *sender);
    void BT_ETC_BGMClick(TMultiImageButton *sender);
    void BT_MIC_SAVClick(TMultiImageButton *sender, bool save);

    ParameterStore &m_store;
    FrontStrip &m_front;
    SideColumn &m_side;
    Pages &m_pages;
    Hooks m_hooks;
    PressTracker *m_presses = nullptr;
    int m_observer = 0;
};

} // namespace zel
