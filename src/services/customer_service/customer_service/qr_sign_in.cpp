/*
 * Shows a sign-in session as an encrypted QR text and polls until the guest has signed in or the
 * session is over. start makes a session, builds its text, stores the session in
 * qRCodeLoginInfoStateProvider and only then announces the text and starts the timer; open reuses
 * a stored session that still lasts. Each tick asks the customer service, and handle ends the
 * polling with one signal, signedIn or expired. The key given to the constructor must have the 32
 * bytes that deployedKey yields.
 */
#include "services/customer_service/customer_service/qr_sign_in.h"

#include <memory>

#include <nlohmann/json.hpp>

#include <QFile>
#include <QUuid>
#include <QtEndian>

#include "local_storage/local_storage.h"
#include "platform/crypto_library.h"
#include "platform/run_for.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/events/event_frame.h"
#include "utils/log_service.h"

namespace membership {
namespace {

QByteArray randomBytes(int n)
{
    const platform::CryptoLibrary& ssl = platform::CryptoLibrary::require<std::runtime_error>();
    QByteArray out(n, Qt::Uninitialized);
    if (ssl.RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), n) != 1)
        throw std::runtime_error("no secure random bytes");
    return out;
}

QByteArray urlSafe(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding);
}

// The code's text, or none (logged) where it cannot be made, as without the cipher library: the
// page shows no code rather than the program ending inside a page event.
std::optional<QString> codeText(const QrSignIn& signIn, const QRCodeLoginInfo& session)
{
    try {
        return signIn.qrText(session);
    } catch (const std::runtime_error& e) {
        LogService::error(QStringLiteral("QR sign-in: no code: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

}  // namespace

std::optional<QByteArray> QrSignIn::deployedKey()
{
    QString seed;
    // A set environment value wins even when blank: the file is then not read, and the length
    // check below turns the sign-in off.
    if (qEnvironmentVariableIsSet(kKeyEnvironment)) {
        seed = qEnvironmentVariable(kKeyEnvironment);
    } else if (const QString path = eventframe::deployedKeyPath(kKeyFileName); !path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) seed = QString::fromUtf8(file.readLine(256));
    }
    // Drops the line end that readLine keeps, which would make a 44-character seed too long.
    seed = seed.trimmed();
    if (seed.size() != kSeedLength) {
        LogService::info(QStringLiteral("QR sign-in is off: no valid QR seed is configured"));
        return std::nullopt;
    }
    return keyFromSeed(seed);
}

QByteArray QrSignIn::keyFromSeed(const QString& seed)
{
    // A seed of 44 plain ASCII characters encodes to 60, enough for the 32 bytes fernetToken
    // demands; those 32 characters stand for the seed's first 24 bytes.
    return seed.toUtf8().toBase64(QByteArray::Base64UrlEncoding).left(32);
}

QrSignIn::QrSignIn(ProviderContainer& container, QByteArray key, QObject* parent)
    : QObject(parent), m_container(container), m_key(std::move(key))
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &QrSignIn::pollOnce);
}

QString QrSignIn::newSessionId(qint64 microseconds, const QString& terminalName)
{
    // The namespace is the one the codes' readers use, letter for letter.
    static const QUuid urlNamespace(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    // The same microsecond and terminal name give the same id; the name keeps apart two
    // differently named terminals that make a session at the same moment.
    return QUuid::createUuidV5(urlNamespace, QString::number(microseconds) + terminalName).toString(QUuid::Id128);
}

QRCodeLoginInfo QrSignIn::makeSession(const QString& tableName)
{
    // One clock reading serves the id and both times, so they agree: a session made at 13:00:00
    // expires at 13:03:00.
    const DateTime now = Clock::current().now();
    QRCodeLoginInfo s;
    s.sessionId = newSessionId(now.microsecondsSinceEpoch(), LocalStorage::terminalName());
    s.branchId = LocalStorage::branchId();
    s.tableName = tableName;
    s.createTime = now.toUtc();
    s.expiredTime = now.toUtc().addSeconds(kLifetimeSeconds);
    return s;
}

QByteArray QrSignIn::fernetToken(const QByteArray& key, const QByteArray& plain, qint64 unixSeconds,
                                 const QByteArray& iv)
{
    if (key.size() != 32 || iv.size() != 16) throw std::invalid_argument("Fernet needs a 32-byte key and a 16-byte IV");
    const platform::CryptoLibrary& ssl = platform::CryptoLibrary::require<std::runtime_error>();
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    std::unique_ptr<EVP_CIPHER_CTX, decltype(ssl.EVP_CIPHER_CTX_free)> ctx(ssl.EVP_CIPHER_CTX_new(),
                                                                           ssl.EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 spare ones suffice: 100 bytes become 112, and 96 also
    // become 112.
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    // The key's second half encrypts; its first half signs, further down. A missing context or a
    // failed step throws, so no partial token gets out.
    if (!ctx ||
        ssl.EVP_EncryptInit_ex(ctx.get(), ssl.EVP_aes_128_cbc(), nullptr, k + 16,
                               reinterpret_cast<const unsigned char*>(iv.constData())) != 1 ||
        ssl.EVP_EncryptUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
                              int(plain.size())) != 1 ||
        ssl.EVP_EncryptFinal_ex(ctx.get(), out + written, &tail) != 1)
        throw std::runtime_error("Fernet encryption failed");
    cipher.resize(written + tail);

    // Version byte, big-endian time, IV and ciphertext, in the order a Fernet reader expects; the
    // HMAC covers all of these and so comes last. With 112 bytes of ciphertext the token has 1 + 8
    // + 16 + 112 + 32 = 169 bytes.
    QByteArray token;
    token.append(char(0x80));
    char stamp[8];
    qToBigEndian(quint64(unixSeconds), stamp);
    token.append(stamp, 8);
    token.append(iv);
    token.append(cipher);
    unsigned char mac[32];
    unsigned int macLength = 0;
    ssl.HMAC(ssl.EVP_sha256(), k, 16, reinterpret_cast<const unsigned char*>(token.constData()), size_t(token.size()),
             mac, &macLength);
    token.append(reinterpret_cast<const char*>(mac), int(macLength));
    return token;
}

QString QrSignIn::qrText(const QRCodeLoginInfo& session) const
{
    const QByteArray plain = QByteArray::fromStdString(session.toJson().dump());
    // The token's time is the nearest second (13:00:00.700 is 13:00:01).
    const qint64 micros = Clock::current().now().microsecondsSinceEpoch();
    // Integer division cuts toward zero, so the half second takes the sign of the time: -1700000
    // becomes -2200000 and then -2.
    const qint64 now = (micros + (micros >= 0 ? 500000 : -500000)) / 1000000;
    // Encoded twice: 169 token bytes make 228 characters of token text, and these make 304 after
    // the prefix. The fresh random IV makes the text differ even for the same session.
    const QByteArray tokenText = urlSafe(fernetToken(m_key, plain, now, randomBytes(16)));
    return QString::fromLatin1(kQrTextPrefix) + QString::fromLatin1(urlSafe(tokenText));
}

void QrSignIn::start(const QString& tableName)
{
    m_tableName = tableName;
    m_expired = false;
    m_done = false;
    m_timer.stop();
    QRCodeLoginInfo session = makeSession(tableName);
    // The text is made first because the session is moved away below; without a text nothing is
    // stored and no polling starts.
    const std::optional<QString> text = codeText(*this, session);
    if (!text) return;
    runFor(this, m_container.notifier(qRCodeLoginInfoStateProvider)->setQRCodeLoginInfo(std::move(session)),
           [this, text = *text] {
               emit qrTextChanged(text);
               m_timer.start();
           },
           {}, {.what = QStringLiteral("QR sign-in session")});
}

void QrSignIn::open(const QString& tableName)
{
    const auto stored = m_container.read(qRCodeLoginInfoStateProvider).value();
    const std::optional<QRCodeLoginInfo> session = stored ? *stored : std::nullopt;
    // A session that ends exactly now still counts as lasting.
    if (!session || session->expiredTime.isBefore(Clock::current().now())) {
        start(tableName);
        return;
    }
    m_tableName = tableName;
    m_expired = false;
    const std::optional<QString> text = codeText(*this, *session);
    if (!text) return;
    emit qrTextChanged(*text);
    // Starting a running QTimer begins its interval anew, so showing the code again and again
    // would keep putting off the next poll.
    if (!m_timer.isActive()) m_timer.start();
}

void QrSignIn::refresh()
{
    start(m_tableName);
}

void QrSignIn::pollOnce()
{
    ProviderContainer* container = &m_container;
    runFor(
        this, [container] { return CustomerService::qrCodeLogin(*container); },
        [this](QString result) { handle(result); }, {}, {.what = QStringLiteral("QR sign-in poll")});
}

// An empty answer leaves the timer running, so the next tick asks again. "expired" is the one
// reserved answer; any other text is passed on as the customer's id.
void QrSignIn::handle(const QString& result)
{
    // Polls may overlap: the first answer that ends the polling wins.
    if (m_done || result.isEmpty()) return;
    m_done = true;
    m_timer.stop();
    if (result == QLatin1String("expired")) {
        m_expired = true;
        emit expired();
        return;
    }
    emit signedIn(result);
}

}  // namespace membership
