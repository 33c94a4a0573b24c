#pragma once

// The front panel strip PN_UNT: the device's own face with its four knobs,
// the page, menu, preset and key step keys, the microphone keys, the mute
// keys, the three LED lines and the ON-LINE button. The controller owns
// its controls by typed pointer and draws its knobs from the store.

#include "state/storetypes.h"
#include "ui/mainwindow/placedknob.h"

#include <QList>

#include <array>

class QLabel;
class QWidget;

namespace zel {

class TFimage_button;
class TFimage_form;
class TMultiImageButton;

class FrontStrip
{
public:
    FrontStrip(QWidget *client, const TFimage_form &form, const TFimage_button &knobs);

    // UNT_Position_Display: every control back at its place.
    void Position_Display();
    void LED_Display(const QString &sLine1, const QString &sLine2);
    void LED_Preset_Line(const QString &text);

    QWidget *panel = nullptr;
    KnobControl *fbc = nullptr;
    KnobControl *effectVolume = nullptr;
    KnobControl *micVolume = nullptr;
    KnobControl *musicVolume = nullptr;
    std::array<TMultiImageButton *, 4> pageKeys {}; // by MainMode: MIC, MUSIC, EFFECT, OUT
    TMultiImageButton *menuKey = nullptr;
    TMultiImageButton *presetUp = nullptr;
    TMultiImageButton *presetDown = nullptr;
    TMultiImageButton *keyUp = nullptr;
    TMultiImageButton *keyDown = nullptr;
    std::array<TMultiImageButton *, 3> micKeys {};
    TMultiImageButton *muteEffect = nullptr;
    TMultiImageButton *muteMic = nullptr;
    TMultiImageButton *muteMusic = nullptr;
    TMultiImageButton *power = nullptr;
    QLabel *led1 = nullptr;
    QLabel *led2 = nullptr;
    QLabel *ledPreset = nullptr;

    QList<KnobControl *> Knobs() const { return {fbc, effectVolume, micVolume, musicVolume}; }
    // The knobs with the fields they show, for the knob desk.
    QList<PlacedKnob> PlacedKnobs() const;
    // The mute key of a master knob's channel, or null.
    TMultiImageButton *MuteKeyOf(const KnobControl &knob) const;
    MainMode ModeOfKey(const TMultiImageButton *key) const;

private:
    TMultiImageButton *KeyAt(int i);
};

} // namespace zel
