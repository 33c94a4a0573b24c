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

#include "updater/signature.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

int Fail(const QString &text)
{
    std::fprintf(stderr, "zel100-sign: %s\n", qUtf8Printable(text));
    return 1;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: zel100-sign keygen SECRET_KEY_FILE\n"
                 "       zel100-sign sign SECRET_KEY_FILE VERSION RELEASE_FOLDER FILE...\n"
                 "       zel100-sign verify PUBLIC_KEY VERSION RELEASE_FOLDER FILE...\n");
    return 2;
}

bool WriteWhole(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    file.setPermissions(permissions);
    return file.commit();
}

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
        return Fail(QStringLiteral("cannot read %1").arg(secretFile));
    const QByteArray secretKey = zel::upd::DecodeSecretKey(QString::fromLatin1(keyFile.read(1024)));
    if (secretKey.isEmpty())
        return Fail(QStringLiteral("%1 holds no secret key").arg(secretFile));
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
    const QByteArray publicKey = zel::upd::DecodePublicKey(publicKeyText);
    int failures = 0;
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
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args.at(0) == QStringLiteral("keygen"))
        return KeyGen(args.at(1));
    if (args.size() >= 5 && args.at(0) == QStringLiteral("sign"))
        return Sign(args.at(1), args.at(2), QDir(args.at(3)), args.mid(4));
    if (args.size() >= 5 && args.at(0) == QStringLiteral("verify"))
        return Verify(args.at(1), args.at(2), QDir(args.at(3)), args.mid(4));
    return Usage();
}
