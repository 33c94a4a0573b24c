#pragma once

// Paints a setup sheet: the pages of a PDF for the printer, or the curves
// page as a picture. Black on white with greys, the curves told apart by
// their line style as well, so that a black-and-white print reads the same.
// Fonts are pinned to the face the editor's skin uses.

#include "report/setupsheet.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace zel {

inline constexpr int kSheetPictureDpi = 100;

// The whole sheet as a PDF document (A4).
QByteArray SheetPdf(const SetupSheet &sheet);
// The curves page as a picture at `dpi`.
QImage SheetCurvesPicture(const SetupSheet &sheet, int dpi = kSheetPictureDpi);

// Writes the sheet to `fileName`: a PDF, or with the suffix ".png" the
// curves page. The file is written whole or not at all. Returns an error
// that names the file, or an empty text.
QString WriteSheetFile(const SetupSheet &sheet, const QString &fileName);

// The faces the sheet's text is set in, first choice first: the skin's sans
// face, and the face that covers what it lacks (the fullwidth sharp of the
// music key), as the editor's screen pins them.
QStringList SheetFontFamilies();

} // namespace zel
