/*
 * Writes a setup sheet of one preset, or of one preset compared with another. The output name's
 * suffix is checked before any preset is read. The presets are loaded through ReadImage, a header
 * is filled in, and the sheet built by the report library is written out. Every failure goes
 * through Fail and ends with kError.
 */
#include "presettool.h"

#include "report/sheetpainter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace zel::tool {

namespace {

bool IsSheetName(const QString &outName)
{
    const QString suffix = QFileInfo(outName).suffix().toLower();
    // The suffix is compared in lower case, so OUT.PDF is accepted as well.
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("png");
}

} // namespace

int Report(const QString &fileName, const QString &compareWith, const QString &outName)
{
    if (!IsSheetName(outName))
        return Fail(outName + QStringLiteral(": a setup sheet is written as .pdf or .png"));
    stDSP3716 image {};
    stDSP3716 other {};
    QString error;
    if (!ReadImage(fileName, &image, &error))
        return Fail(error);
    if (!compareWith.isEmpty() && !ReadImage(compareWith, &other, &error))
        return Fail(error);

    SheetHeader header;
    header.presetName = QFileInfo(fileName).fileName();
    header.date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    header.programVersion = QStringLiteral("zel100-preset ") + QCoreApplication::applicationVersion();
    // With no compare file this is an empty name.
    header.otherName = QFileInfo(compareWith).fileName();
    const SetupSheet sheet
        = compareWith.isEmpty() ? BuildSetupSheet(image, header) : BuildCompareSheet(image, other, header);
    error = WriteSheetFile(sheet, outName);
    return error.isEmpty() ? 0 : Fail(error);
}

} // namespace zel::tool
