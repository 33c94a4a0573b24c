// Release signatures: made with the secret key, accepted only for the same
// content, name, version and key.

#include "testsupport.h"
#include "updater/signature.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace zel::upd;

class SignatureCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file is named like a release entry; SignFile binds the version "0013" and this name
        // to the content.
        m_file = m_tmp.file(QStringLiteral("ZEL100"));
        Write(m_file, "program bytes");
        const auto sig = SignFile(m_keys.secretKey, QStringLiteral("0013"), QStringLiteral("ZEL100"), m_file);
        ASSERT_TRUE(sig.has_value());
        // The signature is kept beside the file under kSignatureSuffix, where Check looks for it.
        Write(m_file + kSignatureSuffix, *sig);
    }
    static void Write(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The defaults match what SetUp signed, so each call changes just one input.
    SignatureCheck Check(const QByteArray &key, const char *version = "0013", const char *name = "ZEL100")
    {
        return VerifyFileSignature(key, QString::fromLatin1(version), QString::fromLatin1(name), m_file,
                                   m_file + kSignatureSuffix);
    }

    zel::test::TempDir m_tmp;
    KeyPair m_keys = GenerateKeyPair();
    QString m_file;
};

TEST_F(SignatureCheckTest, TheSignedFileIsAccepted)
{
    EXPECT_EQ(Check(m_keys.publicKey), SignatureCheck::Valid);
    // Lists written with backslashes name the same file.
    const auto sig = SignFile(m_keys.secretKey, QStringLiteral("0013"), QStringLiteral("sub/x"), m_file);
    ASSERT_TRUE(sig);
    Write(m_file + kSignatureSuffix, *sig);
    EXPECT_EQ(Check(m_keys.publicKey, "0013", "sub\\x"), SignatureCheck::Valid);
}

TEST_F(SignatureCheckTest, AnythingElseIsRefused)
{
    // Another key, version "0014" or name "ZEL100_UPG" each make the same signature wrong.
    EXPECT_EQ(Check(GenerateKeyPair().publicKey), SignatureCheck::SignatureWrong);
    EXPECT_EQ(Check(m_keys.publicKey, "0014"), SignatureCheck::SignatureWrong);
    EXPECT_EQ(Check(m_keys.publicKey, "0013", "ZEL100_UPG"), SignatureCheck::SignatureWrong);
    // An empty key or one cut to 31 bytes counts as no key at all, which is reported apart from a
    // wrong signature.
    EXPECT_EQ(Check(QByteArray()), SignatureCheck::NoPublicKey);
    EXPECT_EQ(Check(m_keys.publicKey.left(31)), SignatureCheck::NoPublicKey);

    // One changed byte in the content is enough for refusal.
    Write(m_file, "program bytez");
    EXPECT_EQ(Check(m_keys.publicKey), SignatureCheck::SignatureWrong);
}

TEST_F(SignatureCheckTest, AMissingOrMalformedSignatureIsRefused)
{
    // Empty text, text that is not base64, and base64 holding only three bytes are all malformed;
    // a missing signature file, checked below, is too.
    const char *malformed[] = {"", "not base64 !!!\n", "AAEC\n"};
    for (const char *text : malformed) {
        Write(m_file + kSignatureSuffix, text);
        EXPECT_EQ(Check(m_keys.publicKey), SignatureCheck::SignatureMalformed) << text;
    }
    QFile::remove(m_file + kSignatureSuffix);
    EXPECT_EQ(Check(m_keys.publicKey), SignatureCheck::SignatureMalformed);
}

TEST_F(SignatureCheckTest, AMissingFileIsRefused)
{
    QFile::remove(m_file);
    // Missing content is reported as unreadable, and SignFile gives no signature for it.
    EXPECT_EQ(Check(m_keys.publicKey), SignatureCheck::FileUnreadable);
    EXPECT_FALSE(SignFile(m_keys.secretKey, QStringLiteral("0013"), QStringLiteral("ZEL100"), m_file));
}

TEST(SignatureKeys, DecodeOnlyTheirExactLength)
{
    const KeyPair keys = GenerateKeyPair();
    EXPECT_EQ(DecodePublicKey(QString::fromLatin1(keys.publicKey.toBase64())), keys.publicKey);
    // A trailing newline is accepted; each decoder refuses the other kind of key and returns an
    // empty array.
    EXPECT_EQ(DecodeSecretKey(QString::fromLatin1(keys.secretKey.toBase64()) + u'\n'), keys.secretKey);
    EXPECT_TRUE(DecodePublicKey(QString::fromLatin1(keys.secretKey.toBase64())).isEmpty());
    EXPECT_TRUE(DecodeSecretKey(QString::fromLatin1(keys.publicKey.toBase64())).isEmpty());
    // Each call makes a fresh pair.
    EXPECT_NE(GenerateKeyPair().publicKey, keys.publicKey);
}

} // namespace
