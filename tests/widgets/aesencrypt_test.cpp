/*
 * Checks CBC encryption and its Base64 output against a known vector, then the padding and the
 * refusal of a short key.
 */
#include "support/testing.h"

#include "widgets/aesencrypt.h"

TEST(AesEncrypt, MatchesThePublishedVectorAndPads)
{
    // NIST SP 800-38A, F.2.1
    const QByteArray key = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a");
    QString text;

    ASSERT_TRUE(KAesEncrypt::aesEncryptCBCMode(key, iv, plain, text));
    const QByteArray cipher = QByteArray::fromBase64(text.toLatin1());
    EXPECT_EQ(cipher.left(16).toHex(), "7649abac8119b246cee98e9b12e9197d");
    // A full block still gains a whole block of padding.
    EXPECT_EQ(cipher.size(), 32);

    // A 15-byte key is refused, and the earlier text is cleared.
    EXPECT_FALSE(KAesEncrypt::aesEncryptCBCMode(key.left(15), iv, plain, text));
    EXPECT_EQ(text, "");
}
