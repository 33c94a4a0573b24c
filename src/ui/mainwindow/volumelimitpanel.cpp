/*
 * Builds and drives the VOLUME panel's limit faders, one for each place LimitFaders lists. Each
 * place gets a FaderControl over its button, an orange and a green line stacked under the button,
 * and three labels. The fader's press, move, release and double-click signals go to Press, Move,
 * Release and Reset. Press sets the store's P_bSel_Fader and P_bSel_Limiter flags, Move reads them
 * and Release clears them, so a drag only edits after a press. Edits go through EditLimitMax or
 * EditLimitStart with this panel as origin, and the LED callback gets the two lines only when an
 * edit changed something.
 */
#include "volumelimitpanel.h"

#include "skinwidgets.h"

#include "sections/volumelimits.h"
#include "state/store.h"
#include "ui/controls/fadercontrol.h"
#include "ui/multiimagebutton.h"

#include <QCursor>
#include <QLabel>

#include <algorithm>

namespace zel {

namespace {
const QColor kOrange(0xff, 0x8c, 0x1a);
const QColor kGreen(0x3c, 0xd2, 0x6e);
const QColor kLegend(0xe9, 0xec, 0xf0);
// The lines run down the middle of the track.
constexpr int kLineLeft = 22;
constexpr int kLineWidth = 4;

// A filled strip in one colour. It ignores the mouse, so presses on it pass through to the widget
// beneath.
QWidget *MakeLine(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}
} // namespace

VolumeLimitPanel::VolumeLimitPanel(ParameterStore &store, const std::array<TMultiImageButton *, 6> &faders,
                                   const TFimage_form &pictures, Led led, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_led(std::move(led))
{
    for (const LimitFaderPlace &place : LimitFaders()) {
        TMultiImageButton *button = faders[std::size_t(place.c)];
        QWidget *panel = button->parentWidget();
        Limit &l = m_limits[std::size_t(place.c)];
        l.fader = new FaderControl(button, pictures, FaderControl::Family::Limit);
        const QString name = button->objectName();
        l.orange = MakeLine(panel, name + QStringLiteral("_LMT"), kOrange);
        l.green = MakeLine(panel, name + QStringLiteral("_FAD"), kGreen);
        // Stacked under the button, so the fader picture paints over the lines.
        for (QWidget *line : {l.orange, l.green})
            line->stackUnder(button);
        const QRect g = button->geometry();
        // The labels sit 6 px wider than the button on each side: the maximum 24 px above it, the
        // start value 4 px below its bottom and the caption 24 px below. For a button at (100, 50)
        // of 40×300, the bottom is 349, so the maximum label is (94, 26, 52×18) and the start
        // label begins at y 353.
        l.max = MakeText(panel, name + QStringLiteral("_LB_01"), QRect(g.x() - 6, g.y() - 24, g.width() + 12, 18),
                         QString(), 12, true, kOrange);
        l.start = MakeText(panel, name + QStringLiteral("_LB_02"), QRect(g.x() - 6, g.bottom() + 4, g.width() + 12, 18),
                           QString(), 12, true, kGreen);
        MakeText(panel, name + QStringLiteral("_CAP"), QRect(g.x() - 6, g.bottom() + 24, g.width() + 12, 18),
                 QString::fromLatin1(place.caption), 12, true, kLegend);
        // The fader index is copied into each lambda, so every fader's signals reach its own slot
        // in m_limits.
        const int c = place.c;
        connect(l.fader, &FaderControl::Pressed, this,
                [this, c](FaderControl *, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers) { Press(c, b, at); });
        connect(l.fader, &FaderControl::Moved, this, [this, c](FaderControl *, QPoint at, Qt::KeyboardModifiers m) {
            Move(c, at, m.testFlag(Qt::ShiftModifier));
        });
        connect(l.fader, &FaderControl::Released, this, [this, c] { Release(c); });
        // DoubleClicked carries no point, so the cursor is mapped into the button to tell a press
        // on the limit from one on the volume.
        connect(l.fader, &FaderControl::DoubleClicked, this,
                [this, c] { Reset(c, m_limits[std::size_t(c)].fader->Button()->mapFromGlobal(QCursor::pos())); });
    }
    // Edits from this panel are skipped: Move already redrew its own fader, and Reset redraws
    // everything itself.
    m_observer = m_store.Observers.Add([this](int item, int, const void *origin) {
        if (item == int(StoreItem::VolumeLimits) && origin != this)
            Volume_Limit_Display();
    });
    Volume_Limit_Display();
}

VolumeLimitPanel::~VolumeLimitPanel()
{
    // Unregisters the observer, so the store cannot call into a destroyed panel.
    m_store.Observers.Remove(m_observer);
}

// True when y lies more than 20 px below the button's limit value. With a limit value of 100, y
// 121 gives true and y 120 gives false.
bool VolumeLimitPanel::Fader_Limit_Mouse_Position_Check(const TMultiImageButton &fader, int y)
{
    // Measured in the fader's client coordinates rather than from the
    // window's outer corner with a guessed title bar, so any frame works.
    return fader.Fader_Limit_Value() + 20 < y;
}

// Runs from the button's top down to 6 px above y. When y is 6 or less, the line keeps its last
// geometry.
void VolumeLimitPanel::ETC_SET_Line_Orange_Display(Limit &l, int y)
{
    const QRect g = l.fader->Button()->geometry();
    if (y - 6 > 0)
        l.orange->setGeometry(g.x() + kLineLeft, g.y(), kLineWidth, y - 6);
}

// Starts 20 px below y, measured from the button's top, and its height is clamped at 0. With g.y()
// 40 and y 100, it starts at 160 and is 198 px tall.
void VolumeLimitPanel::ETC_SET_Line_Green_Display(Limit &l, int y)
{
    const QRect g = l.fader->Button()->geometry();
    l.green->setGeometry(g.x() + kLineLeft, y + g.y() + 20, kLineWidth, std::max(0, 338 - y - g.y()));
}

void VolumeLimitPanel::ShowMax(int c, int q)
{
    Limit &l = m_limits[std::size_t(c)];
    l.fader->ShowLimitPosition(q);
    ETC_SET_Line_Orange_Display(l, q);
    l.max->setText(LimitMaxText(m_store, c));
}

void VolumeLimitPanel::ShowStart(int c, int p)
{
    Limit &l = m_limits[std::size_t(c)];
    l.fader->ShowPosition(p);
    ETC_SET_Line_Green_Display(l, p);
    l.start->setText(LimitStartText(m_store, c));
}

// The button's limit value is set first, because the position check and Press measure against it.
void VolumeLimitPanel::Volume_Limit_Display()
{
    for (const LimitFaderPlace &place : LimitFaders()) {
        const LimitHandles h = LimitHandlesFor(m_store, place.c);
        m_limits[std::size_t(place.c)].fader->Button()->setFader_Limit_Value(h.limitValue);
        ShowStart(place.c, h.volume);
        ShowMax(place.c, h.limit);
    }
}

void VolumeLimitPanel::Press(int c, Qt::MouseButton button, QPoint at)
{
    FaderControl *f = m_limits[std::size_t(c)].fader;
    TMultiImageButton *b = f->Button();
    // Recorded for any mouse button. Only the left button goes on to pick a handle.
    m_store.P_Select_Component_Name = b->objectName();
    if (button != Qt::LeftButton)
        return;
    const int y = at.y();
    if (Fader_Limit_Mouse_Position_Check(*b, y)) {
        f->ShowHeld(true);
        // Below the limit line only the volume handle is taken, and only inside this band around
        // the track.
        if (y >= f->First() + b->Fader_Limit_Value() - 27 && y <= f->Last() + 54)
            m_store.P_bSel_Fader = true;
        return;
    }
    m_store.P_bSel_Fader = true;
    // On or above the limit line, the limit handle is also taken when y is at most Position() +
    // 27. Move then gives the limit precedence.
    if (f->Position() + 20 >= y - 7) {
        m_store.P_bSel_Limiter = true;
        f->ShowLimitHeld(true);
    }
}

void VolumeLimitPanel::Move(int c, QPoint at, bool fine)
{
    FaderControl *f = m_limits[std::size_t(c)].fader;
    TMultiImageButton *b = f->Button();
    const int y = at.y();
    // Fine adjust (Shift): one row towards the pointer per move, the handle
    // on that row's place.
    auto oneRow
        = [fine](int row, int stored) { return fine && row != stored ? stored + (row > stored ? 1 : -1) : row; };
    if (m_store.P_bSel_Limiter) {
        std::optional<int> q = LimitHandleTarget(y, f->Position());
        // No target means the pointer is out of reach of the limit handle, so the move is ignored.
        if (!q)
            return;
        const int stored = kVolRowZeroDb - m_store.VolLimitMax[c];
        const int row = oneRow(LimitRowAt(*q), stored);
        if (fine)
            q = row == stored ? f->LimitPosition() : LimitHandleOf(row);
        const LimitEdit edit = EditLimitMax(m_store, c, row, this);
        if (edit.refused)
            return;
        // Updated before drawing, so later checks use the new limit line.
        b->setFader_Limit_Value(*q);
        ShowMax(c, *q);
        if (edit.changed && m_led)
            m_led(edit.ledLine1, edit.ledLine2);
        return;
    }
    // The volume handle only follows a pointer more than 7 px below the limit line.
    if (!m_store.P_bSel_Fader || y <= b->Fader_Limit_Value() + 7)
        return;
    int p = VolumeHandleTarget(y);
    const int stored = kVolRowZeroDb - m_store.VolLimitStart[c];
    const int row = oneRow(StartRowAt(p), stored);
    if (fine)
        p = row == stored ? f->Position() : VolumeHandleOf(row);
    const LimitEdit edit = EditLimitStart(m_store, c, row, this);
    ShowStart(c, p);
    if (edit.changed && m_led)
        m_led(edit.ledLine1, edit.ledLine2);
}

void VolumeLimitPanel::Release(int c)
{
    FaderControl *f = m_limits[std::size_t(c)].fader;
    m_store.P_bSel_Fader = false;
    m_store.P_bSel_Limiter = false;
    f->ShowHeld(false);
    f->ShowLimitHeld(false);
    f->Button()->setA_Picture05_Yn(false);
}

void VolumeLimitPanel::Reset(int c, QPoint at)
{
    // A double-click above the volume handle lifts the maximum, elsewhere
    // the power-on volume goes back to 0 dB: what a drag to the top does.
    FaderControl *f = m_limits[std::size_t(c)].fader;
    // On or above the limit line, the limit is reset. Below it, the start volume is reset.
    const bool limit = !Fader_Limit_Mouse_Position_Check(*f->Button(), at.y());
    const LimitEdit edit
        = limit ? EditLimitMax(m_store, c, kVolRowZeroDb, this) : EditLimitStart(m_store, c, kVolRowZeroDb, this);
    // Redraws every fader, because the store observer ignores this panel's own edits.
    Volume_Limit_Display();
    if (edit.changed && m_led)
        m_led(edit.ledLine1, edit.ledLine2);
}

} // namespace zel
