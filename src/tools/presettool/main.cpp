// zel100-preset: preset files as readable JSON, and back, and the
// parameters two presets differ in. No window; QtCore only.
//
//   zel100-preset export FILE.zpr [OUT.json]   JSON to OUT or standard output
//   zel100-preset import FILE.json OUT.zpr     checks every field, writes OUT whole
//   zel100-preset diff A B                     A and B either .zpr or .json
//
// Exit status: 0 done (diff: no difference), 1 diff found differences,
// 2 an error (the message names the file, field and value).

#include "presets/presetjson.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr int kDifferent = 1;
constexpr int kError = 2;
// No preset file is anywhere near this; a larger one is not ours.
constexpr qint64 kMaxInput = 16 * 1024 * 1024;

void Print(FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

int Fail(const QString &text)
{
    Print(stderr, QStringLiteral("zel100-preset: ") + text);
    return kError;
}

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

// Whole or not at all: written beside the target, then renamed over it.
bool WriteAll(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = fileName + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

int Usage()
{
    Print(stderr,
          QStringLiteral("usage: zel100-preset export FILE.zpr [OUT.json]\n"
                         "       zel100-preset import FILE.json OUT.zpr\n"
                         "       zel100-preset diff A B"));
    return kError;
}

int Export(const QStringList &args)
{
    QByteArray zpr;
    QString error;
    if (!ReadAll(args[0], &zpr, &error))
        return Fail(error);
    const zel::PresetBytes json = zel::ExportPresetJson(args[0], zpr);
    if (!json.ok())
        return Fail(json.error);
    if (args.size() == 1) {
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
    const zel::PresetBytes zpr = zel::ImportPresetJson(json);
    if (!zpr.ok())
        return Fail(args[0] + QStringLiteral(": ") + zpr.error);
    return WriteAll(args[1], zpr.data, &error) ? 0 : Fail(error);
}

int Diff(const QStringList &args)
{
    zel::stDSP3716 images[2];
    for (int i = 0; i < 2; ++i) {
        QByteArray bytes;
        QString error;
        if (!ReadAll(args[i], &bytes, &error))
            return Fail(error);
        const zel::PresetImage read = zel::ReadPresetImage(args[i], bytes);
        if (!read.ok())
            return Fail(read.error);
        images[i] = read.image;
    }
    const QStringList lines = zel::DiffPresetImages(images[0], images[1]);
    for (const QString &line : lines)
        Print(stdout, line);
    return lines.isEmpty() ? 0 : kDifferent;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("export") && (args.size() == 1 || args.size() == 2))
        return Export(args);
    if (command == QLatin1String("import") && args.size() == 2)
        return Import(args);
    if (command == QLatin1String("diff") && args.size() == 2)
        return Diff(args);
    return Usage();
}
