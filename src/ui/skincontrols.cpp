// Pictures of the moving parts: knobs, fader tracks and caps, balls, keys.
#include "ui/skinpaint.h"
#include "ui/skinpictures.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace zel::skin {

namespace {

// Knob geometry around kKnobPivot: the cap (17.5) sits inside the knurled skirt (24), and the LED
// ring runs from 29 to 34, clear of the skirt.
constexpr qreal kBodyRadius = 24;
constexpr qreal kCapRadius = 17.5;
constexpr qreal kRingInner = 29;
constexpr qreal kRingOuter = 34;

// Clamps the position to 1..kKnobPointers; position 1 sits at kKnobStartAngle, position
// kKnobPointers at kKnobStartAngle + kKnobSweep, and the rest evenly between.
qreal PointerAngle(int position)
{
    const int n = qBound(1, position, kKnobPointers);
    return kKnobStartAngle + kKnobSweep * (n - 1) / (kKnobPointers - 1);
}

// Replaces the alpha rather than scaling it; the colour is taken by value, so the caller's colour
// is untouched.
QColor Dim(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

} // namespace

// Always drawn around kKnobPivot; size is not used, so the drawing does not scale with the
// picture.
void KnobBody(QPainter &p, const QSizeF &size)
{
    Q_UNUSED(size);
    const QPointF c = kKnobPivot;
    p.save();
    p.setPen(Qt::NoPen);
    // Cast shadow, skirt with knurling, then the machined cap.
    Glow(p, c + QPointF(0, 3), kBodyRadius + 5, QColor(0, 0, 0), 1.6);
    QLinearGradient skirt(c - QPointF(0, kBodyRadius), c + QPointF(0, kBodyRadius));
    skirt.setColorAt(0, QColor(0x4b, 0x4f, 0x57));
    skirt.setColorAt(1, QColor(0x14, 0x15, 0x18));
    p.setBrush(skirt);
    p.drawEllipse(c, kBodyRadius, kBodyRadius);
    p.setPen(QPen(QColor(0, 0, 0, 110), 0.9));
    // Sixty knurl lines, one every 6 degrees, from radius 19 to 23.4, between the cap's edge and
    // the skirt's rim.
    for (int i = 0; i < 60; ++i) {
        const QPointF d = Direction(i * 6.0);
        p.drawLine(c + d * (kCapRadius + 1.5), c + d * (kBodyRadius - 0.6));
    }
    p.setPen(QPen(QColor(255, 255, 255, 40), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, kBodyRadius - 0.5, kBodyRadius - 0.5);
    // The sheen starts at 60 degrees, and its last stop repeats the first colour, so there is no
    // seam where the gradient wraps.
    QConicalGradient sheen(c, 60);
    sheen.setColorAt(0.0, QColor(0x5c, 0x61, 0x6a));
    sheen.setColorAt(0.12, QColor(0x2a, 0x2d, 0x33));
    sheen.setColorAt(0.3, QColor(0x4a, 0x4f, 0x57));
    sheen.setColorAt(0.5, QColor(0x23, 0x26, 0x2b));
    sheen.setColorAt(0.62, QColor(0x55, 0x5a, 0x63));
    sheen.setColorAt(0.8, QColor(0x26, 0x29, 0x2e));
    sheen.setColorAt(1.0, QColor(0x5c, 0x61, 0x6a));
    p.setPen(QPen(QColor(0, 0, 0, 170), 1));
    p.setBrush(sheen);
    p.drawEllipse(c, kCapRadius, kCapRadius);
    // A soft highlight centred up and left of the pivot, fading to transparent just inside the
    // cap's outline.
    QRadialGradient dome(c - QPointF(4, 6), kCapRadius * 1.3);
    dome.setColorAt(0, QColor(255, 255, 255, 40));
    dome.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(dome);
    p.drawEllipse(c, kCapRadius - 1, kCapRadius - 1);
    p.restore();
}

// Only the pointer depends on position; KnobBody draws the rest without it.
void KnobPointer(QPainter &p, const QSizeF &, int position)
{
    const QPointF c = kKnobPivot;
    const QPointF d = Direction(PointerAngle(position));
    p.save();
    // A white line inlaid in the cap, with a lit dot on the skirt.
    p.setPen(QPen(QColor(0, 0, 0, 150), 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + d * 6.5, c + d * (kCapRadius - 2.5));
    p.setPen(QPen(QColor(0xf4, 0xf6, 0xf8), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + d * 6.5, c + d * (kCapRadius - 2.5));
    // The dot sits at radius 20.8, on the skirt between the cap (17.5) and the rim (24).
    const QPointF dot = c + d * (kCapRadius + 3.3);
    Glow(p, dot, 4.5, colour::legend, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xfa, 0xfb, 0xfc));
    p.drawEllipse(dot, 1.4, 1.4);
    p.restore();
}

void KnobRing(QPainter &p, const QSizeF &, const QColor &led, int lit)
{
    const QPointF c = kKnobPivot;
    // lit is clamped to 1..kKnobRingSteps, so the first segment is always lit.
    const int on = qBound(1, lit, kKnobRingSteps);
    // Dividing the sweep by steps - 1 puts the first segment at kKnobStartAngle and the last at
    // the sweep's end, the same ends PointerAngle uses.
    const qreal step = kKnobSweep / (kKnobRingSteps - 1);
    p.save();
    for (int i = 0; i < kKnobRingSteps; ++i) {
        const QPointF d = Direction(kKnobStartAngle + step * i);
        const QPointF a = c + d * kRingInner, b = c + d * kRingOuter;
        if (i < on) {
            Glow(p, (a + b) / 2, 6.5, led, 0.9);
            p.setPen(QPen(led.lighter(125), 2.6, Qt::SolidLine, Qt::RoundCap));
        } else {
            // Unlit segments use the LED colour darkened and forced opaque, so an LED colour with
            // alpha still gives a solid dark segment.
            p.setPen(QPen(Dim(led.darker(260), 255), 2.6, Qt::SolidLine, Qt::RoundCap));
        }
        p.drawLine(a, b);
    }
    p.restore();
}

// The slot runs from slotStart to slotEnd along the fader and is 5 wide, centred across it; in a
// vertical fader 30 wide it spans x 12.5 to 17.5.
void FaderTrack(QPainter &p, const QSizeF &size, Qt::Orientation o, qreal slotStart, qreal slotEnd)
{
    const bool h = o == Qt::Horizontal;
    const qreal across = h ? size.height() : size.width();
    const qreal mid = across / 2;
    const QRectF slot = h ? QRectF(slotStart, mid - 2.5, slotEnd - slotStart, 5)
                          : QRectF(mid - 2.5, slotStart, 5, slotEnd - slotStart);
    p.save();
    // Scale ticks on both sides of the slot, every tenth of the travel.
    for (int i = 0; i <= 10; ++i) {
        const qreal t = slotStart + (slotEnd - slotStart) * i / 10.0;
        const qreal len = (i % 5 == 0) ? 6 : 3.5;
        p.setPen(QPen(i % 5 == 0 ? colour::legendDim : Dim(colour::legendDim, 150), 1));
        if (h) {
            p.drawLine(QPointF(t, mid - 7), QPointF(t, mid - 7 - len));
            p.drawLine(QPointF(t, mid + 7), QPointF(t, mid + 7 + len));
        } else {
            p.drawLine(QPointF(mid - 7, t), QPointF(mid - 7 - len, t));
            p.drawLine(QPointF(mid + 7, t), QPointF(mid + 7 + len, t));
        }
    }
    Well(p, slot, 2.5, QColor(3, 3, 4));
    p.restore();
}

void FaderCap(QPainter &p, const QSizeF &size, Qt::Orientation o, qreal capLength, bool pressed)
{
    const bool h = o == Qt::Horizontal;
    const QPointF c(size.width() / 2, size.height() / 2);
    // The cap fills the picture's thickness less 3 on each side and is centred in the picture.
    const qreal across = (h ? size.height() : size.width()) - 6;
    const QRectF cap = h ? QRectF(c.x() - capLength / 2, c.y() - across / 2, capLength, across)
                         : QRectF(c.x() - across / 2, c.y() - capLength / 2, across, capLength);
    p.save();
    Glow(p, c + QPointF(0, 2), qMax(cap.width(), cap.height()) * 0.62, QColor(0, 0, 0), 1.3);
    // The gradient runs along the cap's length: left to right when horizontal, top to bottom when
    // vertical.
    QLinearGradient g(h ? cap.topLeft() : cap.topLeft(), h ? cap.topRight() : cap.bottomLeft());
    g.setColorAt(0, QColor(0x6a, 0x70, 0x79));
    g.setColorAt(0.45, QColor(0x3a, 0x3e, 0x45));
    g.setColorAt(0.55, QColor(0x2c, 0x2f, 0x35));
    g.setColorAt(1, QColor(0x50, 0x55, 0x5d));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(g);
    p.drawRoundedRect(cap, 3, 3);
    Bevel(p, cap.adjusted(1, 1, -1, -1), 2.5, 0.8);
    // Grip ridges and the index line, lit while the cap is held.
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    // Four ridges at i * capLength / 7 for i = -2, -1, 1, 2, leaving the centre for the index
    // line; a cap 28 long gets them at -8, -4, 4 and 8.
    for (int i = -2; i <= 2; ++i) {
        if (i == 0)
            continue;
        const qreal off = i * capLength / 7;
        if (h)
            p.drawLine(QPointF(c.x() + off, cap.top() + 4), QPointF(c.x() + off, cap.bottom() - 4));
        else
            p.drawLine(QPointF(cap.left() + 4, c.y() + off), QPointF(cap.right() - 4, c.y() + off));
    }
    // When pressed, the index line turns amber and gets an amber glow beneath it.
    const QColor index = pressed ? colour::amber : colour::legend;
    if (pressed)
        Glow(p, c, capLength * 0.75, colour::amber, 0.9);
    p.setPen(QPen(index, 2, Qt::SolidLine, Qt::FlatCap));
    if (h)
        p.drawLine(QPointF(c.x(), cap.top() + 3), QPointF(c.x(), cap.bottom() - 3));
    else
        p.drawLine(QPointF(cap.left() + 3, c.y()), QPointF(cap.right() - 3, c.y()));
    p.restore();
}

void FaderSelect(QPainter &p, const QSizeF &size)
{
    // The 1.5 inset keeps the 3-wide halo stroke inside the picture; the thin bright stroke is
    // drawn over it.
    const QRectF r(1.5, 1.5, size.width() - 3, size.height() - 3);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Dim(colour::select, 60), 3));
    p.drawRoundedRect(r, 5, 5);
    p.setPen(QPen(colour::select, 1.2));
    p.drawRoundedRect(r, 5, 5);
    p.restore();
}

void LimitMarker(QPainter &p, const QSizeF &size, bool pressed)
{
    // Two arrowheads pointing at the track from both sides.
    const qreal cy = size.height() / 2, w = size.width();
    const QColor c = pressed ? colour::orange.lighter(130) : colour::orange;
    p.save();
    if (pressed)
        Glow(p, QPointF(w / 2, cy), w * 0.55, colour::orange, 0.7);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(c);
    // Each arrowhead is 9 long and 12 tall (a / 1.5 on either side of the centre line), with its
    // base 2 in from the edge; for w = 40 the tips sit at 11 and 29, and the line joins them.
    const qreal a = 9;
    p.drawPolygon(QPolygonF {QPointF(2, cy - a / 1.5), QPointF(2 + a, cy), QPointF(2, cy + a / 1.5)});
    p.drawPolygon(QPolygonF {QPointF(w - 2, cy - a / 1.5), QPointF(w - 2 - a, cy), QPointF(w - 2, cy + a / 1.5)});
    p.setPen(QPen(c, 1.5));
    p.drawLine(QPointF(2 + a, cy), QPointF(w - 2 - a, cy));
    p.restore();
}

void Ball(QPainter &p, const QSizeF &size, qreal dotRadius, const QColor &c, bool selected)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    p.save();
    // The glow reaches half the picture's smaller side and takes the select colour when selected,
    // otherwise the ball's own colour.
    Glow(p, centre, qMin(size.width(), size.height()) / 2, selected ? colour::select : c, selected ? 1.0 : 0.55);
    // The highlight sits up and left of centre and spreads over 1.4 dot radii, from lighter
    // through the core colour to darker.
    QRadialGradient g(centre - QPointF(dotRadius * 0.35, dotRadius * 0.45), dotRadius * 1.4);
    const QColor core = selected ? colour::select : c;
    g.setColorAt(0, core.lighter(175));
    g.setColorAt(0.5, core);
    g.setColorAt(1, core.darker(180));
    p.setPen(QPen(QColor(0, 0, 0, 180), 1));
    p.setBrush(g);
    p.drawEllipse(centre, dotRadius, dotRadius);
    // The selection ring sits 2.5 outside the dot.
    if (selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 220), 1.2));
        p.drawEllipse(centre, dotRadius + 2.5, dotRadius + 2.5);
    }
    p.restore();
}

void Key(QPainter &p, const QSizeF &size, KeyState state, const QColor &led)
{
    // Alert counts as down, so an alert key is drawn pressed as well as red.
    const bool down = state == KeyState::Pressed || state == KeyState::Alert;
    // The inset is 2 at the top and sides and 3 at the bottom, leaving room for the one-pixel drop
    // when down; the shadow moves from 3 to 1 below centre to match.
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -3).translated(0, down ? 1 : 0);
    p.save();
    Glow(p, r.center() + QPointF(0, down ? 1 : 3), qMax(r.width(), r.height()) * 0.6, QColor(0, 0, 0), 0.9);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (state == KeyState::Alert) {
        g.setColorAt(0, QColor(0x6e, 0x14, 0x12));
        g.setColorAt(1, QColor(0x3a, 0x08, 0x08));
    } else if (down) {
        g.setColorAt(0, QColor(0x22, 0x25, 0x2a));
        g.setColorAt(1, QColor(0x33, 0x37, 0x3d));
    } else {
        g.setColorAt(0, QColor(0x4d, 0x52, 0x5a));
        g.setColorAt(1, QColor(0x26, 0x29, 0x2e));
    }
    // The corner radius is capped at a quarter of the height: a face 20 high gets 5, and anything
    // 24 or taller gets 6.
    const qreal radius = qMin<qreal>(6, r.height() / 4);
    p.setPen(QPen(QColor(0, 0, 0, 220), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    Bevel(p, r.adjusted(1, 1, -1, -1), radius - 1, down ? 0.4 : 1.0);
    // The LED bar under the legend area: dark, lit when on.
    const QRectF bar(r.left() + r.width() * 0.22, r.bottom() - 6, r.width() * 0.56, 2.6);
    if (state == KeyState::On) {
        Glow(p, bar.center(), r.width() * 0.42, led, 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(led.lighter(120));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(led.darker(330));
    }
    p.drawRoundedRect(bar, 1.2, 1.2);
    p.restore();
}

void PowerKey(QPainter &p, const QSizeF &size, KeyState state)
{
    const bool on = state == KeyState::On;
    const bool down = state == KeyState::Pressed;
    // The button is centred 6 above the middle to leave the bottom 14 for the legend; only Pressed
    // drops it a pixel, Alert does not.
    const QPointF c(size.width() / 2, size.height() / 2 - 6 + (down ? 1 : 0));
    // The radius comes from the smaller of the width and the height less 12: a 60x72 picture gives
    // 60 / 2 - 4 = 26.
    const qreal r = qMin(size.width(), size.height() - 12) / 2 - 4;
    p.save();
    // The well is not shifted by a press; only the face above it moves.
    RoundWell(p, QPointF(c.x(), size.height() / 2 - 6), r + 3);
    const QColor ringLed = on ? colour::blue : colour::red;
    Glow(p, c, r + 3, ringLed, on ? 0.9 : 0.35);
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.5);
    g.setColorAt(0, down ? QColor(0x3a, 0x3e, 0x45) : QColor(0x63, 0x68, 0x71));
    g.setColorAt(1, QColor(0x1c, 0x1e, 0x22));
    p.setPen(QPen(QColor(0, 0, 0, 220), 1));
    p.setBrush(g);
    p.drawEllipse(c, r - 3, r - 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(on ? ringLed.lighter(130) : ringLed.darker(200), 2));
    p.drawEllipse(c, r - 1, r - 1);
    // The power symbol.
    const qreal s = r * 0.38;
    const QColor sym = on ? colour::blue.lighter(150) : colour::legend;
    p.setPen(QPen(sym, 2.4, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree. Starting at 120 and sweeping 300 degrees
    // clockwise leaves a 60-degree gap at the top, where the stem runs from 1.25 s to 0.2 s above
    // centre.
    p.drawArc(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s), 120 * 16, -300 * 16);
    p.drawLine(c - QPointF(0, s * 1.25), c - QPointF(0, s * 0.2));
    p.restore();
    // Drawn after restore, across the bottom 14 pixels, in blue when on.
    Legend(p, QRectF(0, size.height() - 14, size.width(), 13), QStringLiteral("ON-LINE"), 10,
           on ? colour::blue.lighter(140) : colour::legend);
}

} // namespace zel::skin
