/*
 * Signs request texts for the Codepay gateway and reads its answers. For signing, signingString()
 * flattens a body to text and rsaSign() signs it with a key that readPrivateKey() decodes from
 * PEM; faults there throw CodepaySignError. parsePaymentResponse() does not throw on a bad answer
 * but returns a response whose message is filled, while a success has an empty message.
 * valueText() and deviceTime() are also used for terminal payments, so a change to them reaches
 * both ways of paying.
 */
#include "services/http/api_service/codepay_api/codepay_utils.h"

#include <algorithm>

#include <QRegularExpression>

#include <nlohmann/json.hpp>
#include "platform/crypto_library.h"
#include "services/http/api_service/codepay_api/codepay_config.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

const QString kUnknown = QStringLiteral("Unknown error");

// Collects the Base64 lines of the first private key block and decodes them to DER. Other text
// before the block is skipped.
QByteArray pemBody(const QString& pem)
{
    QByteArray body;
    bool inside = false;
    bool ended = false;
    for (const QString& raw : pem.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("-----BEGIN ")) && line.endsWith(QLatin1String("PRIVATE KEY-----"))) {
            inside = true;
            continue;
        }
        if (line.startsWith(QLatin1String("-----END "))) {
            // An END line counts only after a BEGIN line of a private key, so a cut-off block or
            // one of another kind is refused.
            ended = inside;
            break;
        }
        if (inside) body += line.toLatin1();
    }
    if (!ended) throw CodepaySignError("Codepay private key: no PEM private key block");
    // Strict decoding stops at a damaged character instead of skipping it and yielding different
    // key bytes.
    auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw CodepaySignError("Codepay private key: the PEM body is not Base64");
    return decoded.decoded;
}

// An amount of the answer's data: a decimal text or a number; none when present but unreadable.
std::optional<double> amount(const Json& data, const char* key)
{
    const auto it = data.find(key);
    // A missing amount is 0, an unreadable one is none: without "tip_amount" the tip is 0.0, with
    // "abc" the whole answer fails, and "12.50" gives 12.5.
    if (it == data.end() || it->is_null()) return 0.0;
    if (it->is_number() && !it->is_boolean()) return it->get<double>();
    if (!it->is_string()) return std::nullopt;
    bool ok = false;
    const double v = QString::fromStdString(it->get<std::string>()).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<QString> text(const Json& data, const char* key)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    return CodepayUtils::valueText(*it);
}

// The message must not stay empty, because an empty one stands for success.
PaymentResponse failure(const QString& message)
{
    PaymentResponse r;
    r.message = message.isEmpty() ? kUnknown : message;
    return r;
}

}  // namespace

CodepayUtils::Key CodepayUtils::readPrivateKey(const QString& pem)
{
    const QByteArray der = pemBody(pem);
    const platform::CryptoLibrary& ssl = platform::CryptoLibrary::require<CodepaySignError>();
    // The key is freed by the library's own function, so the library has to stay loaded as long as
    // a Key exists.
    Key key(nullptr, ssl.EVP_PKEY_free);
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    if (PKCS8_PRIV_KEY_INFO* info = ssl.d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, long(der.size()))) {
        // The conversion yields a key of its own, so the PKCS#8 structure is freed separately,
        // also when the conversion fails.
        key.reset(ssl.EVP_PKCS82PKEY(info));
        ssl.PKCS8_PRIV_KEY_INFO_free(info);
    }
    if (!key) {
        // The first attempt may have moved p forward, so the second starts again from the
        // beginning of the DER bytes.
        p = reinterpret_cast<const unsigned char*>(der.constData());
        key.reset(ssl.d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &p, long(der.size())));
    }
    // A PKCS#8 body can hold other kinds of key, such as elliptic curve ones, hence the check of
    // the type.
    if (!key || ssl.EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        throw CodepaySignError("Codepay private key: not an RSA private key");
    return key;
}

QString CodepayUtils::rsaSign(const QString& text)
{
    // Loads the settings file on each call, so a replaced key is used at once and a
    // CodepayConfigError can come from here too.
    return rsaSign(text, CodepayConfig::load().privateKeyPem);
}

QString CodepayUtils::rsaSign(const QString& text, const QString& privateKeyPem)
{
    const Key key = readPrivateKey(privateKeyPem);
    const platform::CryptoLibrary& ssl = platform::CryptoLibrary::require<CodepaySignError>();
    std::unique_ptr<EVP_MD_CTX, decltype(ssl.EVP_MD_CTX_free)> ctx(ssl.EVP_MD_CTX_new(), ssl.EVP_MD_CTX_free);
    const QByteArray data = text.toUtf8();
    size_t size = 0;
    // Without a buffer the call only reports the room needed. A 2048-bit key needs 256 bytes,
    // which become 344 characters of Base64.
    if (!ctx || ssl.EVP_DigestSignInit(ctx.get(), nullptr, ssl.EVP_sha256(), nullptr, key.get()) != 1 ||
        ssl.EVP_DigestSign(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.constData()),
                           size_t(data.size())) != 1)
        throw CodepaySignError("Codepay signing failed");
    QByteArray signature(qsizetype(size), Qt::Uninitialized);
    if (ssl.EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                           reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) != 1)
        throw CodepaySignError("Codepay signing failed");
    // The second call sets size to the bytes really written, which may be fewer than first
    // reported.
    signature.truncate(qsizetype(size));
    return QString::fromLatin1(signature.toBase64());
}

QString CodepayUtils::valueText(const Json& value)
{
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QString CodepayUtils::signingString(const Json& body)
{
    QList<std::pair<QString, QString>> entries;
    for (const auto& [key, value] : body.items()) {
        if (key == "sign") continue;
        const bool number = value.is_number() && !value.is_boolean();
        // Null, boolean, empty, array and object values are left out: app_id "a1", trans_amount
        // 12.5 and a null tip_amount give "app_id=a1&trans_amount=12.5".
        if (!number && !(value.is_string() && !value.get<std::string>().empty())) continue;
        entries.append({QString::fromStdString(key), valueText(value)});
    }
    // QString compares by UTF-16 code unit.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList parts;
    for (const auto& [key, value] : entries) parts.append(key + QLatin1Char('=') + value);
    return parts.join(QLatin1Char('&'));
}

QString CodepayUtils::deviceTime()
{
    return Clock::current().now().toLocal().toIso8601String().replace(QLatin1Char('T'), QLatin1Char(' '));
}

PaymentResponse CodepayUtils::parsePaymentResponse(const QString& answer)
{
    Json json;
    try {
        const QByteArray bytes = answer.toUtf8();
        json = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const Json::exception&) {
        LogService::error(QStringLiteral("[Codepay] The gateway's answer is not JSON"));
        return failure({});
    }
    if (!json.is_object()) return failure({});
    const auto code = json.find("code");
    // The code must be the text "0"; a number 0 is treated as a failure.
    if (code == json.end() || !code->is_string() || code->get<std::string>() != "0") {
        const auto msg = json.find("msg");
        return failure(msg != json.end() && msg->is_string() ? QString::fromStdString(msg->get<std::string>())
                                                             : QString());
    }
    // "data" is JSON text inside the JSON answer.
    Json data;
    const auto dataText = json.find("data");
    try {
        if (dataText == json.end() || !dataText->is_string()) throw std::runtime_error("no data text");
        const std::string& inner = dataText->get_ref<const std::string&>();
        data = Json::parse(inner);
    } catch (const std::exception&) {
        // A null value is no object, so both amounts below come out as none and the answer fails.
        data = Json();
    }
    const auto total = data.is_object() ? amount(data, "trans_amount") : std::nullopt;
    const auto tip = data.is_object() ? amount(data, "tip_amount") : std::nullopt;
    if (!total || !tip) {
        LogService::error(QStringLiteral("[Codepay] The gateway approved without readable data"));
        return failure({});
    }
    PaymentResponse r;
    r.message = QString();
    r.terminalIP = QStringLiteral("0.0.0.1");
    r.terminalPort = QStringLiteral("0000");
    r.creditTerminalType = QStringLiteral("codepay");
    r.transactionTime = deviceTime();
    r.transactionNumber = text(data, "trans_no");
    // The gateway's transaction number serves as the reference too, as it does for terminal
    // payments.
    r.ecrRefNum = r.transactionNumber;
    r.cardNum = text(data, "cardNum");
    if (auto type = text(data, "cardType")) r.cardType = type->toUpper();
    r.totalAmount = *total;
    r.tipAmount = *tip;
    r.taxAmount = 0;
    r.statusID = 5;
    r.authCode = text(data, "authCode");
    r.transactionType = QStringLiteral("credit");
    return r;
}
