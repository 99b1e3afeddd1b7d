#pragma once

#include <QByteArray>
#include <QString>

/// AES-128 in CBC mode with PKCS #7 padding.
class KAesEncrypt
{
public:
    /// Fills `key` with `size` bytes from a secure random source.
    static bool generateAesKey(QByteArray &key, int size);

    /// Writes the Base64 of the cipher bytes to `text`. Fails, leaving it empty, unless key and vector have 16 bytes.
    static bool aesEncryptCBCMode(const QByteArray &key, const QByteArray &iv, const QByteArray &plain, QString &text);
};
