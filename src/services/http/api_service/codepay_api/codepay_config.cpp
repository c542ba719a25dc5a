/*
 * Finds, checks and reads the settings file that ties an installation to its Codepay account.
 * load() takes the path from filePath(), applies the size and, on Unix, permission checks, then
 * hands the text to parse(), which needs no file. Problems end in a CodepayConfigError whose text
 * names the fault but not the file's contents.
 */
#include "services/http/api_service/codepay_api/codepay_config.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace {
constexpr qint64 kMaxFileBytes = 64 * 1024;
}

QString CodepayConfig::filePath()
{
    // A set variable wins outright: the configuration folder is then not tried, even if the named
    // file does not exist.
    if (qEnvironmentVariableIsSet(kFileEnvironment)) return qEnvironmentVariable(kFileEnvironment);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kFileName));
}

CodepayConfig CodepayConfig::parse(const QString& text)
{
    CodepayConfig config;
    // The first PEM marker splits the file: settings lines must stand above it, and all from the
    // marker on is kept unchanged as the key.
    const int pem = text.indexOf(QStringLiteral("-----BEGIN"));
    const QString settings = pem < 0 ? text : text.left(pem);
    if (pem >= 0) config.privateKeyPem = text.mid(pem);
    for (const QString& raw : settings.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Refuses a missing name as well as a missing "=". Only the first "=" splits, so a value
        // may contain more of them.
        if (eq <= 0) throw CodepayConfigError("Codepay settings file: a line is not name=value");
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (name == QLatin1String("app_id")) {
            config.appId = value;
        } else if (name == QLatin1String("gateway")) {
            const QUrl url(value, QUrl::StrictMode);
            const bool bare = url.path().isEmpty() || url.path() == QLatin1String("/");
            if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !bare ||
                url.hasQuery())
                throw CodepayConfigError("Codepay settings file: the gateway is not an https://host address");
            config.gatewayHost = url.host();
            config.gatewayPort = url.port(443);
        }
    }
    return config;
}

CodepayConfig CodepayConfig::load()
{
    const QString path = filePath();
    if (path.isEmpty()) throw CodepayConfigError("Codepay is not set up on this installation");
    QFile file(path);
    if (!file.exists()) throw CodepayConfigError("Codepay is not set up on this installation");
#ifdef Q_OS_UNIX
    constexpr auto kOthers =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (file.permissions() & kOthers)
        throw CodepayConfigError("Codepay settings file may be read by other users: refused");
#endif
    if (!file.open(QIODevice::ReadOnly)) throw CodepayConfigError("Codepay settings file cannot be read");
    // The one byte beyond the limit reveals a larger file: 65537 bytes read means too large.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) throw CodepayConfigError("Codepay settings file is too large");
    CodepayConfig config = parse(QString::fromUtf8(bytes));
    if (config.appId.isEmpty()) throw CodepayConfigError("Codepay app id is not set up on this installation");
    return config;
}
