#include "ui/skinfonts.h"

#include <cmath>

namespace zel {

namespace {

struct FaceMap
{
    const char *skinFace;
    const char *families[2];
};

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kCjk = QStringLiteral("WenQuanYi Micro Hei");
const QString kCjkMono = QStringLiteral("WenQuanYi Micro Hei Mono");

// "굴림체" is a Korean monospace face: the Mono cut of Micro Hei has Hangul
// and fixed-width Latin. Everything else is a proportional sans.
QStringList MapFace(const QString &face)
{
    if (face == QStringLiteral("굴림체") || face.compare(QStringLiteral("GulimChe"), Qt::CaseInsensitive) == 0)
        return {kCjkMono, kSans};
    return {kSans, kCjk};
}

} // namespace

QStringList SkinFonts::Families(const QString &skinFace)
{
    return MapFace(skinFace);
}

QStringList SkinFonts::PinnedFamilies()
{
    return {kSans, kCjk, kCjkMono};
}

int SkinFonts::PointsToPixels(double points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

QFont SkinFonts::PixelFont(const QString &skinFace, int pixels, bool bold)
{
    QFont f;
    f.setFamilies(MapFace(skinFace));
    f.setPixelSize(pixels > 0 ? pixels : 1);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont SkinFonts::Font(const QString &skinFace, double points, bool bold)
{
    return PixelFont(skinFace, PointsToPixels(points), bold);
}

} // namespace zel
