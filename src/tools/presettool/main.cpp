// zel100-preset: preset files as readable JSON, and back, the parameters
// two presets differ in, and a printable setup sheet. No window.
//
//   zel100-preset export FILE.zpr [OUT.json]   JSON to OUT or standard output
//   zel100-preset import FILE.json OUT.zpr     checks every field, writes OUT whole
//   zel100-preset diff A B                     A and B either .zpr or .json
//   zel100-preset report FILE [--compare B] OUT.pdf|OUT.png
//
// Exit status: 0 done (diff: no difference), 1 diff found differences,
// 2 an error (the message names the file, field and value).

#include "presettool.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

using zel::tool::kError;

// One command: its usage words, the help description, how many positional arguments it takes after
// the command word, and whether it needs a QGuiApplication.
struct Command
{
    const char *name;
    const char *arguments; // for the usage line
    const char *description;
    int minArgs;
    int maxArgs;
    bool needsGui;
};

// This table drives the usage lines, the help and the argument-count check. main still dispatches
// by name, so a new row also needs its own branch at the end of main. For report the count is 2
// (FILE and OUT); the --compare value is an option, not a positional argument.
constexpr Command kCommands[] = {
    {"export", "FILE.zpr [OUT.json]", "Writes the preset file as JSON, to OUT.json or standard output.", 1, 2, false},
    {"import", "FILE.json OUT.zpr", "Checks every field of the JSON and writes the preset file whole.", 2, 2, false},
    {"diff", "A B", "Lists the parameters A and B (.zpr or .json) differ in; exit 1 when they do.", 2, 2, false},
    {"report", "FILE [--compare B] OUT.pdf|OUT.png",
     "Writes a setup sheet of FILE: a PDF of every value and curve, or with .png a picture of the curves. With "
     "--compare every field that differs from B is marked and both curves are drawn where they differ.",
     2, 2, true},
};

// An exact, case-sensitive match on the name; nullptr for any unknown word.
const Command *FindCommand(const QString &name)
{
    for (const Command &c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

// The command is the first argument that is not an option.
const Command *CommandOf(int argc, char *argv[])
{
    // The command is read from the raw argv before any application object exists, because it
    // decides which application class is made.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            return FindCommand(QString::fromLocal8Bit(argv[i]));
    }
    return nullptr;
}

QString Usage()
{
    QStringList lines;
    for (const Command &c : kCommands)
        lines.append(QStringLiteral("zel100-preset %1 %2").arg(QLatin1String(c.name), QLatin1String(c.arguments)));
    // Continuation lines are indented by seven spaces, the width of "usage: ", so the commands
    // line up under each other.
    return QStringLiteral("usage: ") + lines.join(QStringLiteral("\n       "));
}

QString GeneralHelp()
{
    QString text = QStringLiteral("zel100-preset: ZEL-100 preset files as JSON, their differences and setup "
                                  "sheets.\n\nCommands:\n");
    for (const Command &c : kCommands) {
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(c.name), QLatin1String(c.arguments), QLatin1String(c.description));
    }
    text += QStringLiteral("\nOptions:\n  -h, --help      this help; with a command, the command's\n"
                           "  -v, --version   the program's version\n\n"
                           "Exit status: 0 done (diff: no difference), 1 diff found differences, 2 an error.");
    return text;
}

std::unique_ptr<QCoreApplication> MakeApp(int &argc, char *argv[], bool gui)
{
    // Only report sets needsGui; every other command, and an unknown one, runs on a plain
    // QCoreApplication.
    if (!gui)
        return std::make_unique<QCoreApplication>(argc, argv);
    // Painting a sheet needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const Command *command = CommandOf(argc, argv);
    // argc is passed by reference, as Qt requires. The unique_ptr keeps the application alive
    // until main returns.
    const auto app = MakeApp(argc, argv, command != nullptr && command->needsGui);
    QCoreApplication::setApplicationName(QStringLiteral("zel100-preset"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));

    QCommandLineParser parser;
    // A known command's description heads the parser's help text. Without one, the general help is
    // printed instead (see the help branch below).
    parser.setApplicationDescription(command != nullptr ? QLatin1String(command->description) : QString());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption compare(QStringLiteral("compare"), QStringLiteral("The preset to compare with."),
                                     QStringLiteral("B"));
    // Only report registers --compare. Given to any other command, parse fails with an
    // unknown-option error.
    if (command != nullptr && QLatin1String(command->name) == QLatin1String("report"))
        parser.addOption(compare);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("export, import, diff or report"));
    if (command != nullptr)
        parser.addPositionalArgument(QStringLiteral("arguments"), QLatin1String(command->arguments));

    // parse is used rather than process, so a bad option is reported through Fail with exit status
    // 2 and the usage lines.
    if (!parser.parse(QCoreApplication::arguments()))
        return zel::tool::Fail(parser.errorText() + u'\n' + Usage());
    if (parser.isSet(version)) {
        zel::tool::Print(stdout, QStringLiteral("zel100-preset ") + QCoreApplication::applicationVersion());
        return 0;
    }
    if (parser.isSet(help)) {
        // The help text is trimmed because Print adds its own newline.
        zel::tool::Print(stdout, command != nullptr ? parser.helpText().trimmed() : GeneralHelp());
        return 0;
    }
    QStringList args = parser.positionalArguments();
    if (command == nullptr)
        return zel::tool::Fail((args.isEmpty() ? QStringLiteral("no command given")
                                               : QStringLiteral("%1: no such command").arg(args.first()))
                               + u'\n' + Usage());
    // The command word is removed; what is left is checked against the row's counts. For example,
    // "diff A" leaves 1 argument, fewer than 2, and fails with "diff: expected A B, got 1
    // arguments".
    args.removeFirst();
    if (args.size() < command->minArgs || args.size() > command->maxArgs)
        return zel::tool::Fail(QStringLiteral("%1: expected %2, got %3 arguments\n")
                                   .arg(QLatin1String(command->name), QLatin1String(command->arguments))
                                   .arg(args.size())
                               + Usage());

    const QString name = QLatin1String(command->name);
    if (name == QLatin1String("export"))
        return zel::tool::Export(args);
    if (name == QLatin1String("import"))
        return zel::tool::Import(args);
    if (name == QLatin1String("diff"))
        return zel::tool::Diff(args);
    // Only report is left. parser.value(compare) is empty when --compare was not given, and Report
    // takes that as a sheet of one preset.
    return zel::tool::Report(args[0], parser.value(compare), args[1]);
}
