/*
 * Wraps a multi-image button as a fader whose handle slides along one axis, with the family's
 * pictures and travel taken from a fixed table. Positions and travel live in the button's B_iVal
 * fields and picture offsets; only the grip offset lives here. A drag is Grab on the press, then
 * HeldPosition and ShowPosition on each move, while the button's mouse signals are forwarded with
 * the fader attached.
 */
#include "ui/controls/fadercontrol.h"

#include "ui/imagestore.h"
#include "ui/multiimagebutton.h"

#include <QLabel>

#include <algorithm>

namespace zel {

namespace {

// One row per family: the track, held track, resting cap and held cap picture names, the axis, and
// the travel in pixels along it. The limit fields are zero in every row but Limit's.
struct FamilyLook
{
    FaderControl::Family family;
    const char *track;
    const char *held;
    const char *capAtRest;
    const char *capHeld;
    Qt::Orientation orientation;
    int first, last; // handle travel
    int limitFirst, limitLast; // limit handle travel (limit faders)
};

const FamilyLook kLooks[] = {
    {FaderControl::Family::Dynamics, "IM_FAD_H_TRK_220", "IM_FAD_H_SEL_220", "IM_FAD_H_NOR", "IM_FAD_H_PRS",
     Qt::Horizontal, 43, 170, 0, 0},
    {FaderControl::Family::EffectMix, "IM_FAD_H_TRK_218", "IM_FAD_H_SEL_218", "IM_FAD_H_NOR", "IM_FAD_H_PRS",
     Qt::Horizontal, 43, 170, 0, 0},
    {FaderControl::Family::Balance, "IM_FAD_H_TRK_282", "IM_FAD_H_SEL_282", "IM_FAD_H_NOR", "IM_FAD_H_PRS",
     Qt::Horizontal, 39, 165, 0, 0},
    {FaderControl::Family::Band, "IM_FAD_V_TRK", "IM_FAD_V_SEL", "IM_FAD_V_NOR", "IM_FAD_V_PRS", Qt::Vertical, 55, 182,
     0, 0},
    {FaderControl::Family::Big, "IM_FAD_B_TRK", "IM_FAD_B_SEL", "IM_FAD_B_NOR", "IM_FAD_B_PRS", Qt::Vertical, 0, 220, 0,
     0},
    {FaderControl::Family::Limit, "IM_FAD_L_TRK", "IM_FAD_L_LMT_PRS", "IM_FAD_L_NOR", "IM_FAD_L_PRS", Qt::Vertical, -12,
     228, 8, 255},
};

const FamilyLook &LookOf(FaderControl::Family family)
{
    return *std::find_if(std::begin(kLooks), std::end(kLooks),
                         [family](const FamilyLook &l) { return l.family == family; });
}

QPixmap Named(const TFimage_form &pictures, const char *name)
{
    return pictures.Picture(QString::fromLatin1(name));
}

} // namespace

FaderControl::FaderControl(TMultiImageButton *button, const TFimage_form &pictures, Family family)
    : QObject(button)
    , m_button(button)
    , m_family(family)
{
    // The button takes the track picture's size before anything copies its geometry, so the limit
    // plate below gets the same rectangle.
    const FamilyLook &look = LookOf(family);
    const QPixmap track = Named(pictures, look.track);
    m_button->resize(track.deviceIndependentSize().toSize());
    m_button->setObject_Type(QStringLiteral("FADER"));
    m_button->setB_iVal01(look.first);
    m_button->setB_iVal02(look.last);
    m_button->setA_Picture01(Named(pictures, look.capAtRest));
    m_button->setA_Picture02(Named(pictures, look.capHeld));
    if (family == Family::Limit) {
        // Layers 3 and 4 are the limit handle here, so the track is a plate
        // under the button rather than a layer of it.
        m_track = new QLabel(m_button->parentWidget());
        m_track->setObjectName(m_button->objectName() + QStringLiteral("_TRK"));
        m_track->setGeometry(m_button->geometry());
        m_track->setPixmap(track);
        m_track->stackUnder(m_button);
        // The limit handle's travel goes into B_iVal03 and B_iVal04; its held picture sits in
        // layer 3 and its resting picture in layer 4, which starts visible.
        m_button->setB_iVal03(look.limitFirst);
        m_button->setB_iVal04(look.limitLast);
        m_button->setFader_Limit_Yn(true);
        m_button->setA_Picture03(Named(pictures, look.held));
        m_button->setA_Picture04(Named(pictures, "IM_FAD_L_LMT"));
        m_button->setA_Picture04_Yn(true);
    } else {
        m_button->setA_Picture03(Named(pictures, look.held));
        m_button->setA_Picture04(track);
        m_button->setA_Picture04_Yn(true);
    }
    ShowHeld(false);
    ShowPosition(look.first);

    // Each forward adds this fader so one page handler can serve many faders; the move drops the
    // button mask and the release drops button and modifiers.
    connect(m_button, &TMultiImageButton::OnMouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                emit Pressed(this, b, {x, y}, m);
            });
    connect(m_button, &TMultiImageButton::OnMouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers m, int x, int y) {
                emit Moved(this, {x, y}, m);
            });
    connect(m_button, &TMultiImageButton::OnMouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                emit Released(this, {x, y});
            });
    connect(m_button, &TMultiImageButton::OnDblClick, this, [this] { emit DoubleClicked(this); });
}

Qt::Orientation FaderControl::Orientation() const
{
    return LookOf(m_family).orientation;
}

int FaderControl::First() const
{
    return m_button->B_iVal01();
}

int FaderControl::Last() const
{
    return m_button->B_iVal02();
}

int FaderControl::Clamp(int p) const
{
    // Example for Balance (39 .. 165): Clamp(20) gives 39, Clamp(100) gives 100 and Clamp(300)
    // gives 165.
    return std::clamp(p, First(), Last());
}

int FaderControl::Along(QPoint at) const
{
    return Orientation() == Qt::Horizontal ? at.x() : at.y();
}

int FaderControl::Position() const
{
    return Orientation() == Qt::Horizontal ? m_button->A_Picture01_X() : m_button->A_Picture01_Y();
}

// Moves layers 1 and 2 together so the resting and held caps always share one spot; Position reads
// layer 1 alone and relies on that.
void FaderControl::ShowPosition(int p)
{
    for (int layer = 1; layer <= 2; ++layer) {
        if (Orientation() == Qt::Horizontal)
            m_button->setA_Picture_X(layer, p);
        else
            m_button->setA_Picture_Y(layer, p);
    }
}

int FaderControl::HandleLength() const
{
    const QSize size = m_button->A_Picture01().deviceIndependentSize().toSize();
    return Orientation() == Qt::Horizontal ? size.width() : size.height();
}

// Example: handle at 100, 30 pixels long, press at 112 gives an offset of 12, inside 0 .. 29, so a
// move to 150 puts the handle at 138. A press at 200 gives 100, outside, so with besideGrip 15 the
// handle goes to 185, which Clamp cuts to Last.
void FaderControl::Grab(QPoint at, int besideGrip)
{
    const int offset = Along(at) - Position();
    m_grip = offset >= 0 && offset < HandleLength() ? offset : besideGrip;
}

int FaderControl::HeldPosition(QPoint at) const
{
    return Clamp(Along(at) - m_grip);
}

void FaderControl::ShowHeld(bool held)
{
    m_button->setA_Picture01_Yn(!held);
    m_button->setA_Picture02_Yn(held);
    // On a limit fader layer 3 is the held limit handle, so there only ShowLimitHeld switches it
    // and the main handle uses layers 1 and 2 alone.
    if (m_family != Family::Limit)
        m_button->setA_Picture03_Yn(held);
}

int FaderControl::LimitPosition() const
{
    return m_button->A_Picture04_Y();
}

// Both limit layers move together and only vertically; LimitPosition reads layer 4 back.
void FaderControl::ShowLimitPosition(int q)
{
    m_button->setA_Picture03_Y(q);
    m_button->setA_Picture04_Y(q);
}

void FaderControl::ShowLimitHeld(bool held)
{
    m_button->setA_Picture03_Yn(held);
    m_button->setA_Picture04_Yn(!held);
}

} // namespace zel
