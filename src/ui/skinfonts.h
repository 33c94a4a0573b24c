#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace zel {

// The skin's screens name Windows faces that Linux does not have; fontconfig
// would substitute whatever sans face is installed and every caption would
// change width from machine to machine. All faces are pinned here, and only
// here, to fonts installed by the setup script.
class SkinFonts
{
public:
    // Families a skin face maps to, first choice first; the later ones
    // cover characters the first lacks (the fullwidth sharp, Hangul).
    static QStringList Families(const QString &skinFace);

    // Every family the mapping can use; a test checks they are installed.
    static QStringList PinnedFamilies();

    // A font for a skin face at a size in points (the skin assumes 96 dpi);
    // sized in pixels so the screen's dpi setting cannot change the layout.
    static QFont Font(const QString &skinFace, double points, bool bold = false);

    // The same with the size given in pixels, as the dialogs give theirs.
    static QFont PixelFont(const QString &skinFace, int pixels, bool bold = false);

    static int PointsToPixels(double points);
};

} // namespace zel
