/*
 * Builds a frame from the inside out. The data text is compressed and encoded as Base64, placed in
 * a JSON record, and the dumped record is encrypted, joined with its IV and encoded as Base64
 * again. When compression or encryption reports failure, an exception ends the test's step instead
 * of a damaged frame going out.
 */
#include "support/event_frame_encoder.h"

#include <memory>
#include <stdexcept>

#include <QStringList>

#include <openssl/evp.h>
#include <zlib.h>

namespace eventframetest {

QByteArray testKey()
{
    QByteArray key(32, '\0');
    // The last value is 16 + 31 * 7 = 233, which still fits a byte, so no two bytes of the key are
    // equal.
    for (int i = 0; i < key.size(); ++i) key[i] = char(0x10 + i * 7);
    return key;
}

QString testKeyBase64()
{
    return QString::fromLatin1(testKey().toBase64());
}

QByteArray zlibCompress(const QByteArray& bytes)
{
    // The bound is the worst case for this input, so the buffer cannot be too small. compress2
    // then overwrites size with the length really used.
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
                  uLong(bytes.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.truncate(qsizetype(size));
    return out;
}

QString encodeData(const QString& text)
{
    return QString::fromLatin1(zlibCompress(text.toUtf8()).toBase64());
}

// OpenSSL gets bare pointers and checks no lengths: the key must hold 32 bytes and the IV 16.
QByteArray encryptRaw(const QByteArray& plain, const QByteArray& key, const QByteArray& iv, bool pad)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                       reinterpret_cast<const unsigned char*>(iv.constData()));
    // Without padding the plain text must be a multiple of 16 bytes long, or the final step fails
    // and this throws.
    EVP_CIPHER_CTX_set_padding(ctx.get(), pad ? 1 : 0);
    QByteArray out(plain.size() + 32, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
                          int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + written, &tail) != 1)
        throw std::runtime_error("encryption failed");
    out.truncate(written + tail);
    return out;
}

QString encryptFrame(const QByteArray& plain, const QByteArray& key, const QByteArray& iv)
{
    // A 20-byte record is padded to 32, the IV makes it 48, and Base64 turns that into 64
    // characters.
    return QString::fromLatin1((encryptRaw(plain, key, iv) + iv).toBase64());
}

Json eventRecord(const QString& companyId, const QString& updateType, const QString& data, const QStringList& targets)
{
    Json t = Json::array();
    for (const QString& target : targets) t.push_back(target.toStdString());
    return Json{{"CompanyID", companyId.toStdString()},
                {"Targets", t},
                {"UpdateType", updateType.toStdString()},
                {"Data", data.isEmpty() ? std::string() : encodeData(data).toStdString()}};
}

QString frame(const Json& record, const QByteArray& key)
{
    return encryptFrame(QByteArray::fromStdString(record.dump()), key);
}

}  // namespace eventframetest
