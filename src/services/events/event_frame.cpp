#include "services/events/event_frame.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <zlib.h>

#include "models/record_impl.h"
#include "platform/crypto_library.h"
#include "utils/bounded_text.h"

namespace eventframe {

namespace {

QByteArray decrypt(const QByteArray& cipherText, const QByteArray& key, const QByteArray& iv)
{
    const platform::CryptoLibrary& ssl = platform::CryptoLibrary::require<DecodeError>();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(ssl.EVP_CIPHER_CTX_free)> ctx(ssl.EVP_CIPHER_CTX_new(),
                                                                           ssl.EVP_CIPHER_CTX_free);
    if (!ctx) throw DecodeError("cipher unavailable");
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (ssl.EVP_DecryptInit_ex(ctx.get(), ssl.EVP_aes_256_cbc(), nullptr, k, v) != 1)
        throw DecodeError("cipher unavailable");
    QByteArray plain(cipherText.size() + kIvBytes, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (ssl.EVP_DecryptUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(cipherText.constData()),
                              int(cipherText.size())) != 1)
        throw DecodeError("decryption failed");
    if (ssl.EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) != 1) throw DecodeError("bad padding or key");
    plain.truncate(written + tail);
    return plain;
}

QByteArray inflateZlib(const QByteArray& compressed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw DecodeError("zlib unavailable");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    QByteArray out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        if (out.size() > kMaxDataBytes) {
            inflateEnd(&stream);
            throw DecodeError("data larger than allowed");
        }
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // input ended early
    }
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) throw DecodeError("data is not a complete zlib stream");
    if (trailing) throw DecodeError("bytes after the zlib stream");
    return out;
}

}  // namespace

QByteArray strictBase64(const QByteArray& text)
{
    if (text.size() % 4 != 0) throw DecodeError("not Base64: length");
    auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok) throw DecodeError("not Base64");
    return std::move(result.decoded);
}

std::optional<QByteArray> parseKey(const QString& base64)
{
    const QByteArray text = base64.trimmed().toLatin1();
    if (text.size() != 44) return std::nullopt;
    try {
        QByteArray key = strictBase64(text);
        if (key.size() != kKeyBytes) return std::nullopt;
        return key;
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> loadDeployedKey()
{
    return loadDeployedKey(kKeyEnvironment, kKeyFileName);
}

std::optional<QByteArray> loadDeployedKey(const char* environment, const char* fileName)
{
    if (qEnvironmentVariableIsSet(environment)) return parseKey(qEnvironmentVariable(environment));
    const QString path = deployedKeyPath(fileName);
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return parseKey(QString::fromLatin1(file.readLine(256)));
}

QString deployedKeyPath(const char* fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(QString::fromLatin1(fileName));
}

QByteArray decryptFrame(const QByteArray& base64, const QByteArray& key)
{
    if (key.size() != kKeyBytes) throw DecodeError("no channel key");
    const QByteArray block = strictBase64(base64);
    if (block.size() <= kIvBytes) throw DecodeError("frame too short");
    const QByteArray cipherText = block.left(block.size() - kIvBytes);
    if (cipherText.size() % 16 != 0) throw DecodeError("ciphertext is not whole blocks");
    return decrypt(cipherText, key, block.right(kIvBytes));
}

UDPNotification decodeFrame(const QString& text, const QByteArray& key)
{
    if (text.size() > kMaxFrameBytes) throw DecodeError("frame larger than allowed");
    // The record's text is read leniently: malformed sequences become replacement characters.
    const QByteArray plain = QString::fromUtf8(decryptFrame(text.toLatin1(), key)).toUtf8();
    Json json;
    try {
        json = Json::parse(plain.constData(), plain.constData() + plain.size());
    } catch (const Json::exception& e) {
        throw DecodeError("not JSON: " + exceptionWhat(e));
    }
    if (!json.is_object()) throw DecodeError("not a JSON object");
    return UDPNotification::fromJson(json);
}

QString decodeData(const QString& data)
{
    if (data.isEmpty()) return {};
    const QByteArray bytes = inflateZlib(strictBase64(data.toLatin1()));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) throw DecodeError("data is not UTF-8");
    return text;
}

}  // namespace eventframe
