// Pictures of the fixed surfaces: front panel, page and side panels, graph
// backgrounds, dialog backgrounds and covers.
#include "ui/skinpaint.h"
#include "ui/skinpictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace zel::skin {

namespace {

// Axes of the EQ graph: column c shows frequency 10^((c + 300) / K) and a
// level L sits at row 113.5 - L * 223/28 (the curve routines use the same).
constexpr double kAxisK = 230.17902813299232735;
constexpr double kRowsPerDb = 223.0 / 28.0;

double FreqColumn(double hz)
{
    return std::log10(hz) * kAxisK - 300;
}
double DbRow(double db)
{
    return 113.5 - db * kRowsPerDb;
}

void PanelFace(QPainter &p, const QRectF &r, qreal radius = 0)
{
    BrushedPanel(p, r, colour::panelTop, colour::panelBottom, radius);
    Bevel(p, r, radius);
}

void Corners(QPainter &p, const QRectF &r, qreal inset, qreal radius)
{
    for (const QPointF &c : {r.topLeft() + QPointF(inset, inset), r.topRight() + QPointF(-inset, inset),
                             r.bottomLeft() + QPointF(inset, -inset), r.bottomRight() + QPointF(-inset, -inset)})
        Screw(p, c, radius);
}

void Divider(QPainter &p, qreal x, qreal top, qreal bottom)
{
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 170), 1));
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawLine(QPointF(x + 1, top), QPointF(x + 1, bottom));
    p.restore();
}

// Knob sites on the front strip: the control's top-left; the knob turns
// about the pivot inside it.
struct KnobSite
{
    QPointF topLeft;
    const char *legend;
};

constexpr KnobSite kFrontKnobs[] = {
    {{189, 30}, "FBC"},
    {{913, 30}, "EFFECT"},
    {{1008, 30}, "MIC"},
    {{1109, 30}, "MUSIC"},
};

} // namespace

void FrontPanel(QPainter &p, const QSizeF &size)
{
    const QRectF all(QPointF(0, 0), size);
    PanelFace(p, all);
    // Extruded rails top and bottom.
    for (const QRectF &rail : {QRectF(0, 0, size.width(), 5), QRectF(0, size.height() - 5, size.width(), 5)}) {
        BrushedPanel(p, rail, QColor(0x5a, 0x5f, 0x67), QColor(0x30, 0x33, 0x39));
        Bevel(p, rail, 0, 0.7);
    }
    Corners(p, all.adjusted(0, 4, 0, -4), 9, 3.2);

    // Brand and the microphone selector.
    Legend(p, QRectF(22, 10, 160, 26), QStringLiteral("ZEL-100"), 22, colour::legend, true,
           Qt::AlignLeft | Qt::AlignVCenter);
    Legend(p, QRectF(23, 34, 160, 14), QStringLiteral("DSP MIXER AMPLIFIER"), 9, colour::legendDim, true,
           Qt::AlignLeft | Qt::AlignVCenter);
    Well(p, QRectF(16, 55, 168, 60), 8);
    Legend(p, QRectF(16, 116, 168, 14), QStringLiteral("MIC SELECT"), 10, colour::legendDim);

    for (const KnobSite &k : kFrontKnobs) {
        const QPointF pivot = k.topLeft + kKnobPivot;
        RoundWell(p, pivot, 37);
        Legend(p, QRectF(pivot.x() - 45, 116, 90, 14), QString::fromLatin1(k.legend), 10);
    }
    Legend(p, QRectF(267, 63, 70, 12), QStringLiteral("PRESET"), 9, colour::legendDim);
    Legend(p, QRectF(345, 63, 70, 12), QStringLiteral("KEY"), 9, colour::legendDim);

    // The three-line display behind the LED labels (x 443, tops 46 .. 112).
    LedGlass(p, QRectF(436, 38, 248, 80));
    Legend(p, QRectF(436, 14, 248, 14), QStringLiteral("PRESET  \u00b7  PARAMETER  \u00b7  VALUE"), 9,
           colour::legendDim);

    Legend(p, QRectF(688, 63, 190, 12), QStringLiteral("MODE"), 9, colour::legendDim);
    for (qreal x : {182.0, 425.0, 890.0, 1168.0})
        Divider(p, x, 10, size.height() - 10);
}

void PageBase(QPainter &p, const QSizeF &size, bool inset)
{
    const QRectF all(QPointF(0, 0), size);
    if (inset) {
        // The sub-image sits inside the base: a darker recessed tray.
        Well(p, all.adjusted(1, 1, -1, -1), 6, QColor(0x16, 0x18, 0x1b));
        p.save();
        p.setPen(QPen(QColor(255, 255, 255, 10), 1));
        for (qreal y = 40; y < size.height(); y += 40)
            p.drawLine(QPointF(8, y), QPointF(size.width() - 8, y));
        p.restore();
        return;
    }
    PanelFace(p, all);
    Corners(p, all, 7, 2.6);
}

void Header(QPainter &p, const QSizeF &size, const QString &title)
{
    const QRectF all(QPointF(0, 0), size);
    PanelFace(p, all, 6);
    // The title sits high: the menu header's keys stand 20 pixels down.
    Legend(p, QRectF(16, 2, size.width() - 32, 20), title, 14, colour::legend, true, Qt::AlignLeft | Qt::AlignVCenter);
    p.save();
    p.setPen(QPen(colour::amber, 2));
    p.drawLine(QPointF(16, 24), QPointF(54, 24));
    p.restore();
    Well(p, QRectF(12, 30, size.width() - 24, size.height() - 40), 6);
}

void SidePanel(QPainter &p, const QSizeF &size, const QString &name, const QString &note, bool titleWell)
{
    const QRectF all(QPointF(0, 0), size);
    PanelFace(p, all, 6);
    Corners(p, all, 8, 2.6);
    // Title well for the panel's own title label, the working tray below.
    const qreal trayTop = titleWell ? 50 : 14;
    if (titleWell)
        Well(p, QRectF(18, 10, size.width() - 36, 30), 5);
    Well(p, QRectF(10, trayTop, size.width() - 20, size.height() - 28 - trayTop), 7, QColor(0x17, 0x19, 0x1c));
    Legend(p, QRectF(10, size.height() - 24, size.width() - 20, 16), name, 10, colour::legendDim);
    // A panel that stands for controls the selection lacks says so.
    if (!note.isEmpty())
        Legend(p, QRectF(10, 50, size.width() - 20, size.height() - 78), note, 12, colour::legendDim);
}

void PanelStrip(QPainter &p, const QSizeF &size)
{
    const QRectF all(QPointF(0, 0), size);
    BrushedPanel(p, all, QColor(0x4a, 0x4e, 0x55), QColor(0x25, 0x28, 0x2d));
    Bevel(p, all, 0, 0.8);
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    for (qreal x = 12; x < size.width() - 8; x += 6)
        p.drawLine(QPointF(x, 4), QPointF(x, size.height() - 4));
    p.restore();
}

void EqGraph(QPainter &p, const QSizeF &size)
{
    const QRectF all(QPointF(0, 0), size);
    // Only what lies under the drawn curve stays visible, so the fill is a
    // lit field, brightest near 0 dB, fading towards the floor.
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, QColor(0x1b, 0x8d, 0xc8));
    g.setColorAt(DbRow(0) / size.height(), QColor(0x12, 0x5c, 0x8a));
    g.setColorAt(1, QColor(0x06, 0x1a, 0x2a));
    p.fillRect(all, g);
    p.save();
    for (double decade : {10.0, 100.0, 1000.0, 10000.0}) {
        for (int m = 1; m <= 9; ++m) {
            const double x = FreqColumn(decade * m);
            if (x < 0 || x > size.width())
                continue;
            p.setPen(QPen(QColor(255, 255, 255, m == 1 ? 70 : 26), 1));
            p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
        }
    }
    for (int db = -12; db <= 12; db += 3) {
        const double y = DbRow(db);
        p.setPen(QPen(QColor(255, 255, 255, db == 0 ? 110 : (db % 6 == 0 ? 50 : 22)), 1));
        p.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    p.restore();
    struct Tick
    {
        double hz;
        const char *text;
    };
    constexpr Tick kTicks[] = {{50, "50"},   {100, "100"}, {200, "200"}, {500, "500"},
                               {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}};
    for (const Tick &t : kTicks)
        Legend(p, QRectF(FreqColumn(t.hz) - 20, size.height() - 14, 40, 12), QString::fromLatin1(t.text), 9,
               QColor(255, 255, 255, 170), false);
    for (int db : {12, 6, 0, -6, -12})
        Legend(p, QRectF(3, DbRow(db) - 12, 30, 11), (db > 0 ? QStringLiteral("+") : QString()) + QString::number(db),
               9, QColor(255, 255, 255, 170), false, Qt::AlignLeft | Qt::AlignVCenter);
}

void CompressorGraph(QPainter &p, const QSizeF &size)
{
    const QRectF all(QPointF(0, 0), size);
    QLinearGradient g(all.topRight(), all.bottomLeft());
    g.setColorAt(0, QColor(0x1f, 0x9c, 0x7a));
    g.setColorAt(0.55, QColor(0x11, 0x5e, 0x4c));
    g.setColorAt(1, QColor(0x06, 0x1f, 0x1a));
    p.fillRect(all, g);
    p.save();
    for (int i = 1; i < 6; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, i == 3 ? 45 : 24), 1));
        const qreal x = size.width() * i / 6.0, y = size.height() * i / 6.0;
        p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
        p.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    // The unity-gain line: four rows up every five columns.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1, Qt::DashLine));
    p.drawLine(QPointF(0, size.height()), QPointF(size.width(), size.height() - size.width() * 4 / 5));
    p.restore();
    Legend(p, QRectF(4, size.height() - 14, 60, 12), QStringLiteral("IN"), 9, QColor(255, 255, 255, 150), false,
           Qt::AlignLeft | Qt::AlignVCenter);
    Legend(p, QRectF(4, 3, 60, 12), QStringLiteral("OUT"), 9, QColor(255, 255, 255, 150), false,
           Qt::AlignLeft | Qt::AlignVCenter);
}

void Message(QPainter &p, const QSizeF &size, const QColor &tint, qreal titleHeight)
{
    const QRectF all(QPointF(0, 0), size);
    QColor top = colour::panelTop, bottom = colour::panelBottom;
    if (tint.isValid()) {
        // Tinted anodising: mix the panel with the tint.
        auto mix = [&](const QColor &a, qreal t) {
            return QColor::fromRgbF(a.redF() * (1 - t) + tint.redF() * t, a.greenF() * (1 - t) + tint.greenF() * t,
                                    a.blueF() * (1 - t) + tint.blueF() * t);
        };
        top = mix(top, 0.38);
        bottom = mix(bottom, 0.25);
    }
    BrushedPanel(p, all, top, bottom, 12);
    Bevel(p, all, 12, 1.2);
    // Title band (the drag area of the dialog), then the message tray.
    p.save();
    QLinearGradient band(all.topLeft(), QPointF(0, titleHeight));
    band.setColorAt(0, QColor(255, 255, 255, 26));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, size.width(), titleHeight), band);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.drawLine(QPointF(14, titleHeight), QPointF(size.width() - 14, titleHeight));
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawLine(QPointF(14, titleHeight + 1), QPointF(size.width() - 14, titleHeight + 1));
    p.restore();
    // In the dialogs the tray ends above the keys (their tops are at 0.74
    // and 0.76 of the two dialog heights).
    const qreal trayBottom = titleHeight > 0 ? size.height() * 0.70 : size.height() - 122;
    if (trayBottom > titleHeight + 100)
        Well(p, QRectF(24, titleHeight + 18, size.width() - 48, trayBottom - titleHeight - 18), 8, QColor(0, 0, 0, 90));
    Corners(p, all, 12, 3);
}

void Cover(QPainter &p, const QSizeF &size, const QString &text)
{
    const QRectF all = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    p.save();
    // Smoked plate with fine hatching: the controls below are out of use.
    QPainterPath plate;
    plate.addRoundedRect(all, 7, 7);
    p.fillPath(plate, QColor(0x10, 0x11, 0x14, 235));
    p.setClipPath(plate);
    p.setPen(QPen(QColor(255, 255, 255, 12), 1));
    for (qreal x = -size.height(); x < size.width(); x += 7)
        p.drawLine(QPointF(x, size.height()), QPointF(x + size.height(), 0));
    p.setClipping(false);
    p.restore();
    Bevel(p, all, 7, 0.8);
    Legend(p, all, text, 12, colour::legendDim);
}

} // namespace zel::skin
