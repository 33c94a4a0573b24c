#pragma once

// Publisher signatures of release files: a detached Ed25519 signature beside
// each file ("<file>.sig", base64 on one line), made with the publisher's
// secret key and checked against the public key the updater is given.
//
// What is signed is not the bare file but a short statement binding it to
// its release: a fixed tag, the version, the file's name in the release and
// the SHA-512 of its content. A signed file of one release therefore cannot
// be served as another file or as part of another version.

#include <QByteArray>
#include <QString>

#include <optional>

namespace zel::upd {

inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSecretKeyBytes = 64;
inline constexpr int kSignatureBytes = 64;
inline const QString kSignatureSuffix = QStringLiteral(".sig");

enum class SignatureCheck { Valid, NoPublicKey, FileUnreadable, SignatureMalformed, SignatureWrong };

// A short English reason, for the log.
QString SignatureCheckText(SignatureCheck check);

// The key from its base64 text; empty when it is not 32 bytes of base64.
QByteArray DecodePublicKey(const QString &text);
QByteArray DecodeSecretKey(const QString &text);

// The statement that is signed for one file.
std::optional<QByteArray> SignedStatement(const QString &version, const QString &fileName, const QString &filePath);

// Checks filePath, published as fileName of version, against the signature
// file beside it.
SignatureCheck VerifyFileSignature(const QByteArray &publicKey, const QString &version, const QString &fileName,
                                   const QString &filePath, const QString &signaturePath);

struct KeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};
KeyPair GenerateKeyPair();

// The content of the signature file for filePath; nothing when the file
// cannot be read or the key is malformed.
std::optional<QByteArray> SignFile(const QByteArray &secretKey, const QString &version, const QString &fileName,
                                   const QString &filePath);

} // namespace zel::upd
