/*
 * Checks length and version, then the HMAC, and only then decrypts, returning nothing as soon as
 * one step fails.
 */
#pragma once

// Reads a Fernet token as the published format says (version, time, IV, AES-128-CBC,
// HMAC-SHA256), for tests that check what a QR code carries.

#include <optional>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <QByteArray>
#include <QtEndian>

// The key must be 32 raw bytes, the first 16 for signing and the last 16 for AES, and the token
// must already be out of its base64 form. `stamp` must not be null; it is set once the HMAC
// matches, even if decryption then fails.
inline std::optional<QByteArray> fernetDecrypt(const QByteArray& key, const QByteArray& token, qint64* stamp)
{
    // The shortest token has one cipher block: 1 + 8 + 16 + 16 + 32 = 73 bytes, of which 73 - 25 -
    // 32 = 16 are cipher text.
    if (token.size() < 1 + 8 + 16 + 16 + 32 || quint8(token[0]) != 0x80) return std::nullopt;
    const QByteArray signedPart = token.left(token.size() - 32);
    unsigned char mac[32];
    unsigned int n = 0;
    HMAC(EVP_sha256(), key.constData(), 16, reinterpret_cast<const unsigned char*>(signedPart.constData()),
         size_t(signedPart.size()), mac, &n);
    if (QByteArray(reinterpret_cast<const char*>(mac), int(n)) != token.right(32)) return std::nullopt;
    *stamp = qint64(qFromBigEndian<quint64>(token.constData() + 1));
    const QByteArray iv = token.mid(9, 16);
    const QByteArray cipher = token.mid(25, token.size() - 25 - 32);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // One spare block, since OpenSSL may write up to a block more than its input.
    QByteArray plain(cipher.size() + 16, '\0');
    int a = 0, b = 0;
    const bool ok =
        EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()) + 16,
                           reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &a,
                          reinterpret_cast<const unsigned char*>(cipher.constData()), int(cipher.size())) == 1 &&
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + a, &b) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    // Cuts off the padding and the spare block.
    plain.resize(a + b);
    return plain;
}
