// zel100-sign: makes the publisher's key pair and signs release files.
//
//   zel100-sign keygen SECRET_KEY_FILE
//       writes a new secret key (base64, readable by its owner only) and
//       prints the public key (base64) for the updater's PUBLIC_KEY setting
//   zel100-sign sign SECRET_KEY_FILE VERSION RELEASE_FOLDER FILE...
//       writes FILE.sig beside each FILE; FILE is named relative to the
//       release folder, as the release's list names it. The version file
//       ZEL100.INI is signed with an empty VERSION ("") in the folder above
//       the releases.
//   zel100-sign verify PUBLIC_KEY VERSION RELEASE_FOLDER FILE...
//       checks each FILE against FILE.sig
//   zel100-sign [COMMAND] --help | --version
//
// Exit status: 0 done, 1 a key, file or signature failed, 2 a wrong call.

#include "updater/signature.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Reports a failure of a key, file or signature on stderr and gives exit status 1, so a caller can
// return its result directly.
int Fail(const QString &text)
{
    std::fprintf(stderr, "zel100-sign: %s\n", qUtf8Printable(text));
    return 1;
}

struct Command
{
    const char *name;
    const char *arguments; // for the usage line
    const char *description;
    int minArgs; // after the command; FILE... takes any number more
    // True when FILE... may add any number of arguments past minArgs; false makes minArgs an exact
    // count.
    bool moreFiles;
};

// These are the only commands main accepts, and their order is the order of the usage and help
// lines. main dispatches on the name, so a new row also needs a branch there.
constexpr Command kCommands[] = {
    {"keygen", "SECRET_KEY_FILE",
     "Writes a new secret key (base64, readable by its owner only) and prints the public key for the updater's "
     "PUBLIC_KEY setting.",
     1, false},
    {"sign", "SECRET_KEY_FILE VERSION RELEASE_FOLDER FILE...",
     "Writes FILE.sig beside each FILE, named relative to the release folder as the release's list names it.", 4, true},
    {"verify", "PUBLIC_KEY VERSION RELEASE_FOLDER FILE...", "Checks each FILE against FILE.sig.", 4, true},
};

// Gives one line per command, with the later lines indented to sit under the first after the
// "usage: " prefix.
QString Usage()
{
    QStringList lines;
    for (const Command &c : kCommands)
        lines.append(QStringLiteral("zel100-sign %1 %2").arg(QLatin1String(c.name), QLatin1String(c.arguments)));
    return QStringLiteral("usage: ") + lines.join(QStringLiteral("\n       "));
}

// Handles a wrong call: it prints the problem and the full usage, and gives exit status 2 to keep
// it apart from the failures Fail reports.
int UsageError(const QString &problem)
{
    std::fprintf(stderr, "zel100-sign: %s\n%s\n", qUtf8Printable(problem), qUtf8Printable(Usage()));
    return 2;
}

// Matches the exact, case-sensitive name. Anything else gives null, which main turns into a usage
// error or into help for every command.
const Command *FindCommand(const QString &name)
{
    for (const Command &c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

// QSaveFile writes to a temporary file and only commit() puts it at path, so a failed or short
// write leaves any earlier file at path untouched. The result of setting permissions is not
// checked; only the commit decides success.
bool WriteWhole(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    file.setPermissions(permissions);
    return file.commit();
}

// Refuses an existing file, so a key already in use is not replaced. The 32-byte public key goes
// only to stdout, as 44 base64 characters.
int KeyGen(const QString &secretFile)
{
    if (QFile::exists(secretFile))
        return Fail(QStringLiteral("%1 exists; not overwritten").arg(secretFile));
    const zel::upd::KeyPair pair = zel::upd::GenerateKeyPair();
    if (!WriteWhole(secretFile, pair.secretKey.toBase64() + '\n', QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return Fail(QStringLiteral("cannot write %1").arg(secretFile));
    std::printf("%s\n", pair.publicKey.toBase64().constData());
    return 0;
}

int Sign(const QString &secretFile, const QString &version, const QDir &release, const QStringList &files)
{
    QFile keyFile(secretFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(secretFile, keyFile.errorString()));
    // At most 1024 bytes are read. The 88-character base64 line of a 64-byte key fits, and
    // DecodeSecretKey trims its newline.
    const QByteArray secretKey = zel::upd::DecodeSecretKey(QString::fromLatin1(keyFile.read(1024)));
    if (secretKey.isEmpty())
        return Fail(QStringLiteral("%1 holds no secret key").arg(secretFile));
    // Stops at the first file that cannot be read or whose signature cannot be written; signatures
    // already written for earlier files stay.
    for (const QString &name : files) {
        const QString path = release.filePath(name);
        const auto signature = zel::upd::SignFile(secretKey, version, name, path);
        if (!signature)
            return Fail(QStringLiteral("cannot read %1").arg(path));
        if (!WriteWhole(path + zel::upd::kSignatureSuffix, *signature,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther))
            return Fail(QStringLiteral("cannot write %1%2").arg(path, zel::upd::kSignatureSuffix));
        std::printf("signed %s\n", qUtf8Printable(name));
    }
    return 0;
}

int Verify(const QString &publicKeyText, const QString &version, const QDir &release, const QStringList &files)
{
    // Text that is not 32 bytes of base64 gives an empty key, and each file then reports that no
    // publisher key is set.
    const QByteArray publicKey = zel::upd::DecodePublicKey(publicKeyText);
    int failures = 0;
    // Unlike Sign, every file is checked and reported even after a failure; the status is 1 when
    // any of them failed.
    for (const QString &name : files) {
        const QString path = release.filePath(name);
        const auto check
            = zel::upd::VerifyFileSignature(publicKey, version, name, path, path + zel::upd::kSignatureSuffix);
        std::printf("%s: %s\n", qUtf8Printable(name), qUtf8Printable(zel::upd::SignatureCheckText(check)));
        failures += check == zel::upd::SignatureCheck::Valid ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zel100-sign"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("keygen, sign or verify"));
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("the command's arguments"));
    // Uses parse() rather than process(), so an unknown option ends with the usage text and status
    // 2 instead of Qt's own exit.
    if (!parser.parse(QCoreApplication::arguments()))
        return UsageError(parser.errorText());
    if (parser.isSet(version)) {
        std::printf("zel100-sign %s\n", ZEL_VERSION);
        return 0;
    }
    QStringList args = parser.positionalArguments();
    // Looked up before help so that "sign --help" describes only sign; no command, or an unknown
    // one, shows every command.
    const Command *command = args.isEmpty() ? nullptr : FindCommand(args.first());
    if (parser.isSet(help)) {
        QString text = QStringLiteral("zel100-sign: makes the publisher's key pair and signs release files.\n\n");
        for (const Command &c : kCommands) {
            if (command == nullptr || command == &c)
                text += QStringLiteral("  %1 %2\n      %3\n")
                            .arg(QLatin1String(c.name), QLatin1String(c.arguments), QLatin1String(c.description));
        }
        text += QStringLiteral("\n  -h, --help      this help\n  -v, --version   the program's version\n");
        std::printf("%s", qUtf8Printable(text));
        return 0;
    }
    if (command == nullptr)
        return UsageError(args.isEmpty() ? QStringLiteral("no command given")
                                         : QStringLiteral("%1: no such command").arg(args.first()));
    args.removeFirst();
    // Example: sign with a key, a version and a folder but no file has 3 arguments, fewer than its
    // 4, and fails; keygen with 2 fails because it takes exactly 1.
    if (args.size() < command->minArgs || (!command->moreFiles && args.size() > command->minArgs))
        return UsageError(QStringLiteral("%1: expected %2, got %3 arguments")
                              .arg(QLatin1String(command->name), QLatin1String(command->arguments))
                              .arg(args.size()));
    const QString name = QLatin1String(command->name);
    // command is one of the table's three rows here, so anything that is neither keygen nor sign
    // is verify. args.mid(3) is the FILE list after the three fixed arguments.
    if (name == QLatin1String("keygen"))
        return KeyGen(args.at(0));
    if (name == QLatin1String("sign"))
        return Sign(args.at(0), args.at(1), QDir(args.at(2)), args.mid(3));
    return Verify(args.at(0), args.at(1), QDir(args.at(2)), args.mid(3));
}
