#pragma once

// The VOLUME panel's six limit faders: each has a power-on volume handle
// and a maximum (limit) handle, an orange line from the track's top to the
// maximum, a green line from the volume handle down, a label for each
// value and a caption. Drawn from the limit store after the device status
// is read (Volume_Limit_Display); a drag stores, shows and sends the new
// limit.

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace zel {

class FaderControl;
class TFimage_form;
class TMultiImageButton;
struct ParameterStore;

class VolumeLimitPanel : public QObject
{
    Q_OBJECT
public:
    using Led = std::function<void(const QString &, const QString &)>;

    VolumeLimitPanel(ParameterStore &store, const std::array<TMultiImageButton *, 6> &faders,
                     const TFimage_form &pictures, Led led, QObject *parent = nullptr);
    ~VolumeLimitPanel() override;

    void Volume_Limit_Display();
    // Fader_Limit_Mouse_Position_Check, in the fader's own coordinates:
    // whether the pointer lies below the limit line.
    static bool Fader_Limit_Mouse_Position_Check(const TMultiImageButton &fader, int y);

    FaderControl *FaderAt(int c) const { return m_limits[std::size_t(c)].fader; }

private:
    struct Limit
    {
        FaderControl *fader = nullptr;
        QWidget *orange = nullptr; // _LMT
        QWidget *green = nullptr; // _FAD
        QLabel *max = nullptr; // _LB_01
        QLabel *start = nullptr; // _LB_02
    };

    void ETC_SET_Line_Orange_Display(Limit &l, int y);
    void ETC_SET_Line_Green_Display(Limit &l, int y);
    void Press(int c, Qt::MouseButton button, QPoint at);
    void Move(int c, QPoint at, bool fine);
    void Release(int c);
    void Reset(int c, QPoint at);
    void ShowMax(int c, int q);
    void ShowStart(int c, int p);

    ParameterStore &m_store;
    Led m_led;
    std::array<Limit, 6> m_limits {};
    int m_observer = 0;
};

} // namespace zel
