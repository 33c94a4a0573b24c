#include "ui/skinfonts.h"

#include <cmath>

namespace zel {

namespace {

struct FaceMap
{
    const char *designFace;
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

QStringList SkinFonts::Families(const QString &designFace)
{
    return MapFace(designFace);
}

QStringList SkinFonts::PinnedFamilies()
{
    return {kSans, kCjk, kCjkMono};
}

int SkinFonts::PointsToPixels(double points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

QFont SkinFonts::PixelFont(const QString &designFace, int pixels, bool bold)
{
    QFont f;
    f.setFamilies(MapFace(designFace));
    f.setPixelSize(pixels > 0 ? pixels : 1);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont SkinFonts::Font(const QString &designFace, double points, bool bold)
{
    return PixelFont(designFace, PointsToPixels(points), bold);
}

} // namespace zel
