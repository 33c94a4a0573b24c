#pragma once

// A fader: an image button whose handle slides along one axis. The handle
// is layers 1 (at rest) and 2 (held), layer 3 is the held or marked look of
// the track, layer 4 the track. A volume limit fader has a second handle,
// the limit, in layers 3 (held) and 4 (at rest); its track lies in a plate
// of its own underneath.
//
// The control only shows positions and reports the mouse; the page's
// handler decides what a position means (pixel table, store, LED, commands).

#include <QObject>
#include <QPoint>

class QLabel;

namespace zel {

class TFimage_form;
class TMultiImageButton;

class FaderControl : public QObject
{
    Q_OBJECT
public:
    enum class Family {
        Dynamics, // 220 x 40, handle 43 .. 170
        EffectMix, // echo-to-reverb, 218 x 40, handle 43 .. 170
        Balance, // echo/reverb balance, 282 x 40, handle 39 .. 165
        Band, // EQ band and effect filter faders, 36 x 240, handle 55 .. 182
        Big, // edit panels, 44 x 275, handle 0 .. 220
        Limit, // volume limits, 48 x 276, handle -12 .. 228, limit 8 .. 255
    };

    // Gives the button its pictures, size, travel (B_iVal01 .. B_iVal04)
    // and Object_Type "FADER"; the button keeps its name and place.
    FaderControl(TMultiImageButton *button, const TFimage_form &pictures, Family family);

    TMultiImageButton *Button() const { return m_button; }
    Family Kind() const { return m_family; }
    Qt::Orientation Orientation() const;
    // The travel of the handle: B_iVal01 .. B_iVal02.
    int First() const;
    int Last() const;
    int Clamp(int p) const;
    // The pointer's coordinate along the fader's axis.
    int Along(QPoint at) const;

    int Position() const;
    void ShowPosition(int p);
    // The handle picture's length along the axis.
    int HandleLength() const;

    // Takes hold of the handle for a drag. A press on the handle keeps its
    // own spot on it, so the handle then moves only as far as the pointer
    // does; a press beside it holds the handle `besideGrip` pixels above
    // (left of) the pointer.
    void Grab(QPoint at, int besideGrip);
    // The handle position for the pointer at `at` while held, clamped to
    // the travel.
    int HeldPosition(QPoint at) const;
    // The held look (layer 1 off, 2 and 3 on) or the resting look.
    void ShowHeld(bool held);

    // The limit handle of a volume limit fader: B_iVal03 .. B_iVal04.
    int LimitPosition() const;
    void ShowLimitPosition(int q);
    void ShowLimitHeld(bool held);

signals:
    void Pressed(FaderControl *fader, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers);
    void Moved(FaderControl *fader, QPoint at, Qt::KeyboardModifiers modifiers);
    void Released(FaderControl *fader, QPoint at);
    void DoubleClicked(FaderControl *fader);

private:
    TMultiImageButton *m_button;
    Family m_family;
    QLabel *m_track = nullptr; // limit faders only
    int m_grip = 0; // pointer minus handle position while held
};

} // namespace zel
