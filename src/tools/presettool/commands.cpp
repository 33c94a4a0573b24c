/*
 * Carries out the export, import and diff commands on files. ReadAll loads a file up to kMaxInput
 * bytes, the preset library converts or compares the bytes, and WriteAll replaces the target only
 * once everything is written. Every failure becomes an error text, and Fail prints it to standard
 * error and turns it into the exit status kError. ReadImage loads either kind of preset into a
 * state image and is also used by the report command.
 */
#include "presettool.h"

#include "presets/presetjson.h"

#include <QFile>
#include <QSaveFile>

namespace zel::tool {

namespace {

// No preset file is anywhere near this; a larger one is not ours.
constexpr qint64 kMaxInput = 16 * 1024 * 1024;

// Whole or not at all: written beside the target, then renamed over it.
bool WriteAll(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    // A short write counts as a failure too. Because of the short-circuit, errorString belongs to
    // the first step that failed, and commit is reached only after open and write succeeded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = fileName + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

void Print(FILE *to, const QString &text)
{
    // Text goes out in the local 8-bit encoding, and a newline is added, so callers pass text
    // without one.
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

int Fail(const QString &text)
{
    Print(stderr, QStringLiteral("zel100-preset: ") + text);
    return kError;
}

namespace {

bool ReadAll(const QString &fileName, QByteArray *bytes, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = fileName + QStringLiteral(": ") + file.errorString();
        return false;
    }
    *bytes = file.read(kMaxInput + 1);
    if (bytes->size() > kMaxInput) {
        *error = fileName + QStringLiteral(": too large for a preset file");
        return false;
    }
    return true;
}

} // namespace

bool ReadImage(const QString &fileName, stDSP3716 *image, QString *error)
{
    QByteArray bytes;
    if (!ReadAll(fileName, &bytes, error))
        return false;
    // On failure *image is left as it was; only a successful read overwrites it.
    const PresetImage read = ReadPresetImage(fileName, bytes);
    if (!read.ok()) {
        *error = read.error;
        return false;
    }
    *image = read.image;
    return true;
}

int Export(const QStringList &args)
{
    QByteArray zpr;
    QString error;
    // args holds the arguments after the command word. main has checked their count, so args[0]
    // always exists and args[1] only when two were given.
    if (!ReadAll(args[0], &zpr, &error))
        return Fail(error);
    const PresetBytes json = ExportPresetJson(args[0], zpr);
    if (!json.ok())
        return Fail(json.error);
    if (args.size() == 1) {
        // Without an output name the JSON goes unchanged to standard output, with no newline added
        // as Print would add.
        std::fwrite(json.data.constData(), 1, std::size_t(json.data.size()), stdout);
        return 0;
    }
    return WriteAll(args[1], json.data, &error) ? 0 : Fail(error);
}

int Import(const QStringList &args)
{
    QByteArray json;
    QString error;
    if (!ReadAll(args[0], &json, &error))
        return Fail(error);
    const PresetBytes zpr = ImportPresetJson(json);
    if (!zpr.ok())
        return Fail(args[0] + QStringLiteral(": ") + zpr.error);
    return WriteAll(args[1], zpr.data, &error) ? 0 : Fail(error);
}

int Diff(const QStringList &args)
{
    stDSP3716 images[2];
    for (int i = 0; i < 2; ++i) {
        QString error;
        // The first file that cannot be read ends the command before anything is compared.
        if (!ReadImage(args[i], &images[i], &error))
            return Fail(error);
    }
    const QStringList lines = DiffPresetImages(images[0], images[1]);
    for (const QString &line : lines)
        Print(stdout, line);
    // Each printed line is one difference. An empty list means the images match (exit 0);
    // otherwise the exit is kDifferent, 1.
    return lines.isEmpty() ? 0 : kDifferent;
}

} // namespace zel::tool
