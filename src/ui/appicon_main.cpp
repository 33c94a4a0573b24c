// Writes the program's menu icon: the skin's knob with its orange ring,
// drawn at the requested size so it stays sharp (used by the install).
#include "ui/imagestore.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    const int size = args.size() > 2 ? args.at(2).toInt() : 0;
    if (args.size() != 3 || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE (16..1024)\n", argv[0]);
        return 2;
    }

    // The knob pictures are 80 x 80; a matching pixel ratio draws them at size.
    constexpr int kKnobSide = 80;
    const zel::TFimage_button knob(qreal(size) / kKnobSide);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect all(0, 0, size, size);
        p.drawPixmap(all, knob.KnobBody());
        p.drawPixmap(all, knob.KnobRing(zel::RingColour::Orange, 11));
        p.drawPixmap(all, knob.KnobPointer(96));
    }
    if (!icon.save(args.at(1), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
