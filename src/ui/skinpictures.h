#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <QString>

// One drawing function per picture family. Each paints into a transparent
// picture of the given logical size; the stores call them with the sizes
// and parameters of every named picture.
namespace zel::skin {

// Knobs: the pointer geometry of the knob handlers turns about (45, 45) of
// the 80 x 80 control, so every knob layer is centred there, not at (40, 40).
inline constexpr QPointF kKnobPivot {45, 45};
inline constexpr int kKnobPointers = 128;
inline constexpr int kKnobRingSteps = 15;
// Minimum and maximum, clockwise from straight down: 280 degrees of travel
// with the gap at the bottom.
inline constexpr qreal kKnobStartAngle = 40;
inline constexpr qreal kKnobSweep = 280;

void KnobBody(QPainter &p, const QSizeF &size);
void KnobPointer(QPainter &p, const QSizeF &size, int position); // 1 .. 128
void KnobRing(QPainter &p, const QSizeF &size, const QColor &led, int lit); // 1 .. 15

// Faders. The slot runs from slotStart to slotEnd along the fader's axis.
void FaderTrack(QPainter &p, const QSizeF &size, Qt::Orientation o, qreal slotStart, qreal slotEnd);
void FaderCap(QPainter &p, const QSizeF &size, Qt::Orientation o, qreal capLength, bool pressed);
void FaderSelect(QPainter &p, const QSizeF &size);
void LimitMarker(QPainter &p, const QSizeF &size, bool pressed);

// Draggable points on the graphs: a dot with a halo in the square picture.
void Ball(QPainter &p, const QSizeF &size, qreal dotRadius, const QColor &c, bool selected);

enum class KeyState { Off, On, Pressed, Alert };
void Key(QPainter &p, const QSizeF &size, KeyState state, const QColor &led);
void PowerKey(QPainter &p, const QSizeF &size, KeyState state);

void FrontPanel(QPainter &p, const QSizeF &size);
void PageBase(QPainter &p, const QSizeF &size, bool inset);
void Header(QPainter &p, const QSizeF &size, const QString &title);
// note: a line in the middle of the tray. titleWell: the well of a panel
// title at the top; without it the working tray starts there, for panels
// whose keys begin at the top.
void SidePanel(QPainter &p, const QSizeF &size, const QString &name, const QString &note = {}, bool titleWell = true);
void PanelStrip(QPainter &p, const QSizeF &size);
void EqGraph(QPainter &p, const QSizeF &size);
void CompressorGraph(QPainter &p, const QSizeF &size);
void Message(QPainter &p, const QSizeF &size, const QColor &tint, qreal titleHeight);
void Cover(QPainter &p, const QSizeF &size, const QString &text);

} // namespace zel::skin
