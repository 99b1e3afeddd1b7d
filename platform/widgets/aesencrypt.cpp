#include "widgets/aesencrypt.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int kBlockSize = 16;

const uchar *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const uchar *>(bytes.constData());
}

} // namespace

bool KAesEncrypt::generateAesKey(QByteArray &key, int size)
{
    key.resize(size);
    if (size > 0 && RAND_bytes(reinterpret_cast<uchar *>(key.data()), size) == 1)
        return true;
    key.clear();
    return false;
}

bool KAesEncrypt::aesEncryptCBCMode(const QByteArray &key, const QByteArray &iv, const QByteArray &plain, QString &text)
{
    text.clear();
    if (key.size() != kBlockSize || iv.size() != kBlockSize)
        return false;

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX *)> context(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
    QByteArray cipher(plain.size() + kBlockSize, '\0');
    auto *out = reinterpret_cast<uchar *>(cipher.data());
    int bodySize = 0;
    int tailSize = 0;
    if (!context || !EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, bytesOf(key), bytesOf(iv))
        || !EVP_EncryptUpdate(context.get(), out, &bodySize, bytesOf(plain), plain.size())
        || !EVP_EncryptFinal_ex(context.get(), out + bodySize, &tailSize))
        return false;

    text = QString::fromLatin1(cipher.left(bodySize + tailSize).toBase64());
    return true;
}
