/*
 * Drawing primitives that every skin picture is built from: brushed metal, bevels, recessed wells,
 * screws, printed legends, glows and the LED window. Each painting function brackets its work in
 * save and restore, so the caller's pen, brush and clip come back unchanged. BrushedPanel overlays
 * a streak tile made once per device pixel ratio and cached for the program's life. LedGlass is
 * built from BrushedPanel, Bevel and Well, and Legend takes its font from SkinFonts.
 */
#include "ui/skinpaint.h"

#include "ui/skinfonts.h"

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <random>

namespace zel::skin {

namespace {

// Horizontal streaks as a light/dark overlay, one texel per device pixel so
// it stays fine at any pixel ratio. Seeded, so every start looks the same.
const QImage &BrushTile(qreal dpr)
{
    // Keyed by the ratio in hundredths, so 1.25 becomes 125, and any ratio that rounds to the same
    // key shares one tile.
    static QHash<int, QImage> tiles;
    const int key = qRound(dpr * 100);
    auto it = tiles.find(key);
    if (it != tiles.end())
        return *it;
    const int w = 512, h = 256;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // The fixed seed gives the same pattern on every run and at every ratio; only the texel size
    // changes.
    std::mt19937 rng(7);
    std::normal_distribution<float> rowTone(0.f, 1.f);
    std::uniform_real_distribution<float> grain(-1.f, 1.f);
    for (int y = 0; y < h; ++y) {
        const float tone = rowTone(rng);
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        float drift = 0;
        for (int x = 0; x < w; ++x) {
            // Drift keeps 97% of its value and adds at most ±0.12 at each step, so the tone
            // wanders slowly along a row and reads as a streak, not as speckle.
            drift = drift * 0.97f + grain(rng) * 0.03f * 4;
            const float v = tone * 0.6f + drift * 0.8f + grain(rng) * 0.25f;
            // Alpha is capped at 22 of 255, so v = 1.5 gives 13. A positive v lightens and a
            // negative one darkens, and the pixel is premultiplied to match the image format.
            const int a = qBound(0, int(std::abs(v) * 9), 22);
            const int c = v > 0 ? 255 : 0;
            line[x] = qPremultiply(qRgba(c, c, c, a));
        }
    }
    // With the ratio set, the 512 × 256 tile covers 512/dpr logical pixels, keeping one texel per
    // device pixel.
    img.setDevicePixelRatio(dpr);
    return *tiles.insert(key, img);
}

QPainterPath Rounded(const QRectF &r, qreal radius)
{
    QPainterPath path;
    // A radius of zero or less gives a square rectangle.
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    return path;
}

} // namespace

QPointF Direction(qreal b)
{
    const qreal rad = qDegreesToRadians(b);
    // In screen axes y points down: b = 0 gives (0, 1), and b = 90 gives (-1, 0), pointing left.
    return {-std::sin(rad), std::cos(rad)};
}

void BrushedPanel(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, qreal radius)
{
    p.save();
    const QPainterPath path = Rounded(r, radius);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
    // Clipping to the rounded path keeps the rectangle fills below from spilling past the corners.
    p.setClipPath(path, Qt::IntersectClip);
    QBrush streaks(BrushTile(p.device()->devicePixelRatioF()));
    p.fillRect(r, streaks);
    // A broad sheen across the brushing, as light falls on real metal.
    QLinearGradient sheen(r.topLeft(), r.topRight());
    sheen.setColorAt(0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.35, QColor(255, 255, 255, 14));
    sheen.setColorAt(0.6, QColor(255, 255, 255, 4));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, sheen);
    p.restore();
}

void Bevel(QPainter &p, const QRectF &r, qreal radius, qreal strength)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    // A half-pixel inset puts the 1-pixel pen on pixel centres inside r.
    const QRectF in = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(in.topLeft(), in.bottomRight());
    // Alphas scale with strength; 0.7 gives 49, 7 and 105.
    g.setColorAt(0, QColor(255, 255, 255, int(70 * strength)));
    g.setColorAt(0.5, QColor(255, 255, 255, int(10 * strength)));
    g.setColorAt(1, QColor(0, 0, 0, int(150 * strength)));
    p.setPen(QPen(QBrush(g), 1));
    p.drawPath(Rounded(in, radius));
    p.restore();
}

void Well(QPainter &p, const QRectF &r, qreal radius, const QColor &fill)
{
    p.save();
    const QPainterPath path = Rounded(r, radius);
    p.fillPath(path, fill);
    p.setClipPath(path, Qt::IntersectClip);
    // Inner shadow from the top edge, catch light on the bottom lip.
    QLinearGradient shade(r.topLeft(), r.topLeft() + QPointF(0, qMin<qreal>(10, r.height() / 2)));
    shade.setColorAt(0, QColor(0, 0, 0, 160));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(r, shade);
    // The lip is stroked half a pixel outside r, so it must not be clipped away.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    QLinearGradient lip(r.topLeft(), r.bottomLeft());
    lip.setColorAt(0, QColor(0, 0, 0, 180));
    lip.setColorAt(1, QColor(255, 255, 255, 55));
    p.setPen(QPen(QBrush(lip), 1));
    p.drawPath(Rounded(r.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5));
    p.restore();
}

void RoundWell(QPainter &p, const QPointF &centre, qreal radius)
{
    p.save();
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(8, 9, 11));
    g.setColorAt(0.86, QColor(14, 15, 18));
    g.setColorAt(1, QColor(30, 32, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    QLinearGradient lip(centre - QPointF(0, radius), centre + QPointF(0, radius));
    lip.setColorAt(0, QColor(0, 0, 0, 200));
    lip.setColorAt(1, QColor(255, 255, 255, 60));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(lip), 1));
    p.drawEllipse(centre, radius + 0.5, radius + 0.5);
    p.restore();
}

void Screw(QPainter &p, const QPointF &centre, qreal radius)
{
    p.save();
    // The highlight sits up and to the left, and a radius of 1.6 reaches across the whole head.
    QRadialGradient head(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    head.setColorAt(0, QColor(0xb8, 0xbd, 0xc4));
    head.setColorAt(1, QColor(0x4a, 0x4e, 0x55));
    p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    p.setBrush(head);
    p.drawEllipse(centre, radius, radius);
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        // Vertices at 30° steps of 60° put corners at top and bottom, leaving flat sides left and
        // right, at half the head radius.
        const qreal a = qDegreesToRadians(30.0 + 60.0 * i);
        hex << centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.5;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x24, 0x28));
    p.drawPolygon(hex);
    p.restore();
}

void Legend(QPainter &p, const QRectF &r, const QString &text, int pixels, const QColor &c, bool bold,
            Qt::Alignment align)
{
    p.save();
    // Tahoma resolves through SkinFonts to the pinned families.
    p.setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), pixels, bold));
    // A dark hairline below the print lifts it off brushed metal.
    p.setPen(QColor(0, 0, 0, 150));
    // The dark copy goes down one pixel lower, and the coloured text is drawn over it.
    p.drawText(r.translated(0, 1), int(align), text);
    p.setPen(c);
    p.drawText(r, int(align), text);
    p.restore();
}

void Glow(QPainter &p, const QPointF &centre, qreal radius, const QColor &c, qreal strength)
{
    p.save();
    QRadialGradient g(centre, radius);
    QColor in = c, mid = c, out = c;
    // Clamping keeps alpha within 0 to 1: strength 2 gives an inner alpha of 1.0 and a mid alpha
    // of 0.36.
    in.setAlphaF(qBound(0.0, 0.55 * strength, 1.0));
    mid.setAlphaF(qBound(0.0, 0.18 * strength, 1.0));
    out.setAlpha(0);
    g.setColorAt(0, in);
    g.setColorAt(0.45, mid);
    g.setColorAt(1, out);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void LedGlass(QPainter &p, const QRectF &r)
{
    p.save();
    // Bezel, then the dark glass with the LED's own faint amber haze.
    BrushedPanel(p, r.adjusted(-6, -6, 6, 6), QColor(0x55, 0x5a, 0x62), QColor(0x2a, 0x2d, 0x32), 7);
    Bevel(p, r.adjusted(-6, -6, 6, 6), 7);
    Well(p, r, 4, QColor(0x07, 0x06, 0x05));
    QPainterPath glass = Rounded(r, 4);
    // This replaces any earlier clip, so the haze, lines and shine stay inside the glass.
    p.setClipPath(glass);
    QRadialGradient haze(r.center(), r.width() * 0.6);
    haze.setColorAt(0, QColor(0xff, 0x90, 0x20, 38));
    haze.setColorAt(1, QColor(0xff, 0x90, 0x20, 0));
    p.fillRect(r, haze);
    // Scan lines of the dot matrix behind the glass.
    p.setPen(QPen(QColor(0xff, 0xa0, 0x30, 12), 1));
    // Lines run every 3 pixels, starting 2 below the top.
    for (qreal y = r.top() + 2; y < r.bottom(); y += 3)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    // Reflection across the upper glass.
    QPainterPath shine;
    shine.moveTo(r.topLeft());
    shine.lineTo(r.topRight());
    shine.lineTo(r.right(), r.top() + r.height() * 0.28);
    // The lower edge of the reflection curves from 28% of the height at the right to 36% at the
    // left.
    shine.quadTo(r.center().x(), r.top() + r.height() * 0.45, r.left(), r.top() + r.height() * 0.36);
    shine.closeSubpath();
    QLinearGradient sg(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.45));
    sg.setColorAt(0, QColor(255, 255, 255, 34));
    sg.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(shine, sg);
    p.restore();
}

} // namespace zel::skin
