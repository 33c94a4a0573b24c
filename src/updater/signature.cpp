/*
 * Builds the statement a release file is signed as, then signs or verifies it with libsodium's
 * detached Ed25519 calls. SignFile and VerifyFileSignature both build it through SignedStatement,
 * so signer and updater match byte for byte. Keys and signatures are base64 text, decoded by one
 * strict helper that also checks length. Signing, verifying and key making first initialise
 * libsodium through EnsureSodium.
 */
#include "signature.h"

#include <QFile>

#include <sodium.h>

#include <cstdlib>

namespace zel::upd {

namespace {

// The first part of every statement; changing it makes every existing signature fail to verify.
const QByteArray kStatementTag = QByteArrayLiteral("ZEL100 release file v1");

// The static local runs sodium_init once per process, on the first call from any thread.
void EnsureSodium()
{
    // Fails only when the system has no usable randomness source, and then
    // no key can be made and nothing can be trusted.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        std::abort();
}

// Trims surrounding whitespace, rejects any base64 error and requires the exact length: 32 bytes
// is 44 characters, and 64 bytes is 88.
QByteArray DecodeKey(const QString &text, int bytes)
{
    const auto decoded
        = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != bytes)
        return {};
    return decoded.decoded;
}

// Streams the file in 64 KiB pieces, so file size does not bound memory. An empty read ends the
// loop both at the end and on an error, hence the error check after it; an empty file still gives
// a 64-byte digest.
std::optional<QByteArray> FileDigest(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    QByteArray chunk;
    while (!(chunk = file.read(64 * 1024)).isEmpty())
        crypto_hash_sha512_update(&state, reinterpret_cast<const unsigned char *>(chunk.constData()),
                                  static_cast<unsigned long long>(chunk.size()));
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QByteArray digest(crypto_hash_sha512_BYTES, '\0');
    crypto_hash_sha512_final(&state, reinterpret_cast<unsigned char *>(digest.data()));
    return digest;
}

} // namespace

QString SignatureCheckText(SignatureCheck check)
{
    switch (check) {
    case SignatureCheck::Valid:
        return QStringLiteral("signature valid");
    case SignatureCheck::NoPublicKey:
        return QStringLiteral("no publisher key is set");
    case SignatureCheck::FileUnreadable:
        return QStringLiteral("file cannot be read");
    case SignatureCheck::SignatureMalformed:
        return QStringLiteral("signature missing or malformed");
    case SignatureCheck::SignatureWrong:
        return QStringLiteral("signature does not match the publisher's key");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QByteArray DecodePublicKey(const QString &text)
{
    return DecodeKey(text, kPublicKeyBytes);
}

QByteArray DecodeSecretKey(const QString &text)
{
    return DecodeKey(text, kSecretKeyBytes);
}

std::optional<QByteArray> SignedStatement(const QString &version, const QString &fileName, const QString &filePath)
{
    const auto digest = FileDigest(filePath);
    if (!digest)
        return std::nullopt;
    // Names in a list may use either separator; the statement uses "/".
    const QByteArray name = QString(fileName).replace(u'\\', u'/').toUtf8();
    // Zero bytes separate the parts: none of them can hold one.
    return kStatementTag + '\0' + version.toUtf8() + '\0' + name + '\0' + *digest;
}

SignatureCheck VerifyFileSignature(const QByteArray &publicKey, const QString &version, const QString &fileName,
                                   const QString &filePath, const QString &signaturePath)
{
    EnsureSodium();
    // The order decides the reported reason: a bad key is reported before a missing signature, and
    // a missing signature before an unreadable file.
    if (publicKey.size() != kPublicKeyBytes)
        return SignatureCheck::NoPublicKey;
    QFile sigFile(signaturePath);
    if (!sigFile.open(QIODevice::ReadOnly))
        return SignatureCheck::SignatureMalformed;
    // A signature file is one line of base64; anything longer is not one.
    const QByteArray sigText = sigFile.read(1024);
    const QByteArray signature = DecodeKey(QString::fromLatin1(sigText), kSignatureBytes);
    if (signature.isEmpty())
        return SignatureCheck::SignatureMalformed;
    const auto statement = SignedStatement(version, fileName, filePath);
    if (!statement)
        return SignatureCheck::FileUnreadable;
    const int result = crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                                   reinterpret_cast<const unsigned char *>(statement->constData()),
                                                   static_cast<unsigned long long>(statement->size()),
                                                   reinterpret_cast<const unsigned char *>(publicKey.constData()));
    // libsodium returns 0 only when the signature matches this statement under this key.
    return result == 0 ? SignatureCheck::Valid : SignatureCheck::SignatureWrong;
}

KeyPair GenerateKeyPair()
{
    EnsureSodium();
    KeyPair pair {QByteArray(kPublicKeyBytes, '\0'), QByteArray(kSecretKeyBytes, '\0')};
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char *>(pair.secretKey.data()));
    return pair;
}

std::optional<QByteArray> SignFile(const QByteArray &secretKey, const QString &version, const QString &fileName,
                                   const QString &filePath)
{
    EnsureSodium();
    if (secretKey.size() != kSecretKeyBytes)
        return std::nullopt;
    const auto statement = SignedStatement(version, fileName, filePath);
    if (!statement)
        return std::nullopt;
    QByteArray signature(kSignatureBytes, '\0');
    // No length pointer is passed, because a detached signature is always kSignatureBytes long.
    // The base64 line with its newline is what VerifyFileSignature reads back.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(statement->constData()),
                         static_cast<unsigned long long>(statement->size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return signature.toBase64() + '\n';
}

} // namespace zel::upd
