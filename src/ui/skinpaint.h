#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// Drawing primitives and the colours of the one panel look every skin
// picture is made from: dark anodised, brushed aluminium with silk-screened
// white legends, amber LED glass and coloured ring LEDs.
namespace zel::skin {

namespace colour {
inline const QColor panelTop {0x3a, 0x3e, 0x45};
inline const QColor panelBottom {0x1f, 0x22, 0x27};
inline const QColor well {0x0d, 0x0e, 0x10};
inline const QColor legend {0xe9, 0xec, 0xf0};
inline const QColor legendDim {0x9a, 0xa1, 0xab};
inline const QColor amber {0xff, 0xb0, 0x3a};
inline const QColor orange {0xff, 0x86, 0x1c};
inline const QColor green {0x46, 0xe8, 0x7e};
inline const QColor blue {0x3c, 0xa8, 0xff};
inline const QColor red {0xff, 0x3b, 0x30};
inline const QColor select {0x6c, 0xd8, 0xff};
} // namespace colour

// Panel surface: vertical shading with brushed streaks, square or rounded.
void BrushedPanel(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, qreal radius = 0);

// Raised bevel on a panel edge (light top-left, dark bottom-right).
void Bevel(QPainter &p, const QRectF &r, qreal radius, qreal strength = 1.0);

// A recessed area cut into the panel.
void Well(QPainter &p, const QRectF &r, qreal radius, const QColor &fill = colour::well);

// A round recess behind a knob or key.
void RoundWell(QPainter &p, const QPointF &centre, qreal radius);

// Countersunk hex screw.
void Screw(QPainter &p, const QPointF &centre, qreal radius);

// Silk-screened legend in the panel face, centred in r unless told.
void Legend(QPainter &p, const QRectF &r, const QString &text, int pixels, const QColor &c = colour::legend,
            bool bold = true, Qt::Alignment align = Qt::AlignCenter);

// Soft glow: a radial fade of c around centre.
void Glow(QPainter &p, const QPointF &centre, qreal radius, const QColor &c, qreal strength = 1.0);

// Smoked glass window of the LED display.
void LedGlass(QPainter &p, const QRectF &r);

// The unit vector at b degrees clockwise from straight down (screen axes).
QPointF Direction(qreal b);

} // namespace zel::skin
