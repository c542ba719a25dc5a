#include "services/http/client/single_https_get.h"

#include <algorithm>
#include <optional>

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <qcorosignal.h>

#include "services/http/client/network_guard.h"
#include "utils/application_owned.h"
#include "utils/test_hosts.h"

namespace {

bool checkReplaces(const QSslError& error)
{
    switch (error.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
        case QSslError::HostNameMismatch:
            return true;
        default:
            return false;
    }
}

QString socketText(QAbstractSocket::SocketError error)
{
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("Connection refused");
        case QAbstractSocket::RemoteHostClosedError:
            return QStringLiteral("Connection closed by the server");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("Server not found");
        case QAbstractSocket::SslHandshakeFailedError:
            return QStringLiteral("Secure connection failed");
        case QAbstractSocket::NetworkError:
            return QStringLiteral("Network unavailable");
        default:
            return QStringLiteral("Network error %1").arg(int(error));
    }
}

// Plain connections left open after a read's answer, by the server they lead to, for the next read.
class KeptConnections : public QObject {
public:
    // One for the application (applicationOwned), so that its sockets go before Qt does.
    using QObject::QObject;

    // A kept connection to this server, taken out of the pool; null when there is none.
    QTcpSocket* take(const QString& server)
    {
        auto it = m_idle.find(server);
        while (it != m_idle.end() && !it->isEmpty()) {
            Kept kept = it->takeLast();
            if (!kept.socket) continue;
            kept.socket->disconnect(this);
            // Servers close idle connections after a while; an old one is not worth the try.
            if (kept.socket->state() == QAbstractSocket::ConnectedState && kept.socket->bytesAvailable() == 0 &&
                kept.since.elapsed() < kMaxIdleMs) {
                kept.socket->setParent(nullptr);
                return kept.socket;
            }
            drop(kept.socket);
        }
        return nullptr;
    }

    void put(const QString& server, QTcpSocket* socket)
    {
        socket->setParent(this);
        QList<Kept>& idle = m_idle[server];
        if (idle.size() >= kMaxIdlePerServer) drop(idle.takeFirst().socket);
        Kept kept{socket, {}};
        kept.since.start();
        idle.append(kept);
        // Anything from an idle connection (its close, stray bytes) ends it.
        const auto forget = [this, server, socket] {
            auto it = m_idle.find(server);
            if (it != m_idle.end()) it->removeIf([socket](const Kept& k) { return k.socket == socket; });
            drop(socket);
        };
        connect(socket, &QTcpSocket::readyRead, this, forget);
        connect(socket, &QTcpSocket::disconnected, this, forget);
        connect(socket, &QTcpSocket::errorOccurred, this, forget);
    }

private:
    static constexpr int kMaxIdlePerServer = 8;
    static constexpr qint64 kMaxIdleMs = 15000;

    struct Kept {
        QPointer<QTcpSocket> socket;
        QElapsedTimer since;
    };

    void drop(QTcpSocket* socket)
    {
        if (!socket) return;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    QHash<QString, QList<Kept>> m_idle;
};

// Drives one exchange and emits finished() once.
class Exchange : public QObject {
    Q_OBJECT
public:
    SingleExchange::Result result;

    void start(const SingleExchange::Request& request, std::shared_ptr<PeerCertificateCheck> check, int timeoutMs)
    {
        m_maxAnswerBytes = request.maxAnswerBytes;
        m_maxBodyBytes = request.maxBodyBytes;
        m_method = request.method.toUpper();
        m_request = request.method + ' ' + request.target + " HTTP/1.1\r\nHost: " + request.host.toUtf8() + ':' +
                    QByteArray::number(request.port) + "\r\n";
        for (const auto& [name, value] : request.headers) m_request += name + ": " + value + "\r\n";
        const QByteArray body = request.body.value_or(QByteArray());
        if (request.body || request.method == "POST" || request.method == "PUT")
            m_request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        m_keepAlive = request.keepAlive && !request.tls && m_method == "GET";
        // HTTP/1.1 keeps a connection open unless told otherwise.
        m_request += (m_keepAlive ? QByteArray("\r\n") : QByteArray("Connection: close\r\n\r\n")) + body;
        if (!networkguard::admit(QString::fromLatin1(m_method) + u' ' + request.host)) {
            fail(networkguard::refusalText());
            return;
        }
        const auto [host, port] = testhosts::dialled(request.host, quint16(request.port));
        m_host = host;
        m_port = port;
        m_server = host + u':' + QString::number(port);
        // A plain exchange takes a plain socket: making a TLS socket costs about a million
        // instructions even when it never encrypts.
        QTcpSocket* socket = nullptr;
        if (request.tls) {
            auto* secure = new QSslSocket(this);
            socket = secure;
            if (!request.extraAuthorities.isEmpty()) {
                QSslConfiguration config = secure->sslConfiguration();
                config.setCaCertificates(config.caCertificates() + request.extraAuthorities);
                secure->setSslConfiguration(config);
            }
            connect(secure, &QSslSocket::sslErrors, this, [secure, check](const QList<QSslError>& errors) {
                if (check && std::all_of(errors.begin(), errors.end(), checkReplaces) &&
                    check->accept(secure->peerCertificate()))
                    secure->ignoreSslErrors(errors);
            });
            connect(secure, &QSslSocket::encrypted, this, [this, secure, check] {
                if (check && !check->accept(secure->peerCertificate())) {
                    result.certificateRefused = true;
                    fail(QStringLiteral("Certificate refused"));
                    return;
                }
                m_sent = true;  // from here on the terminal may act on the request
                secure->write(m_request);
            });
        } else if (m_keepAlive && (socket = applicationOwned<KeptConnections>().take(m_server))) {
            socket->setParent(this);
            m_reused = true;
        } else {
            socket = plainSocket();
        }
        watch(socket);
        if (timeoutMs > 0) {
            m_timer = new QTimer(this);
            m_timer->setSingleShot(true);
            m_timer->setTimerType(Qt::PreciseTimer);
            m_timer->setInterval(timeoutMs);
            connect(m_timer, &QTimer::timeout, this, [this] {
                result.timedOut = true;
                fail(QStringLiteral("No answer in time"));
            });
            m_timer->start();
            m_restartOnProgress = request.limitIsIdleTime;
        }
        if (request.owner) {
            // Later: the owner is still being destroyed, and the end resumes the caller at once.
            const auto cancel = [this] {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        result.cancelled = true;
                        fail(QStringLiteral("Request cancelled"));
                    },
                    Qt::QueuedConnection);
            };
            if (*request.owner)
                connect(request.owner->data(), &QObject::destroyed, this, cancel);
            else
                cancel();
        }
        if (m_reused) {
            m_sent = true;
            socket->write(m_request);
        } else if (auto* secure = qobject_cast<QSslSocket*>(socket)) {
            secure->connectToHostEncrypted(m_host, m_port);
        } else {
            socket->connectToHost(m_host, m_port);
        }
    }

signals:
    void finished();

private:
    QTcpSocket* plainSocket()
    {
        auto* socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, this, [this, socket] {
            m_sent = true;
            socket->write(m_request);
        });
        return socket;
    }

    // Reads the answer from this socket and ends the exchange with it.
    void watch(QTcpSocket* socket)
    {
        m_socket = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            m_answer += socket->readAll();
            moved();
            if (m_answer.size() > m_maxAnswerBytes || bodyTooLarge()) {
                result.tooLarge = true;
                fail(QStringLiteral("Answer too large"));
            } else if (complete(false)) {
                succeed();
            }
        });
        connect(socket, &QTcpSocket::disconnected, this,
                [this] { complete(true) ? succeed() : fail(QStringLiteral("Connection closed by the server")); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError && complete(true))
                succeed();
            else
                fail(socketText(e));
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { moved(); });
    }

    // Whether m_answer holds a whole answer; at the connection's end a body without a length
    // runs to the last byte.
    bool complete(bool atEnd)
    {
        const int headEnd = m_answer.indexOf("\r\n\r\n");
        if (headEnd < 0) return false;
        const QList<QByteArray> lines = m_answer.left(headEnd).split('\n');
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        bool ok = false;
        const int status = statusLine.value(1).toInt(&ok);
        if (!statusLine.value(0).startsWith("HTTP/") || !ok) return false;
        qint64 length = -1;
        bool chunked = false;
        QList<std::pair<QByteArray, QByteArray>> headers;
        for (const auto& line : lines.mid(1)) {
            const int colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            headers.append({name, value});
            if (name.compare("content-length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
            if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0)
                chunked = value.toLower().contains("chunked");
        }
        // These never carry a body, whatever the head says.
        if (status == 204 || status == 304 || (status >= 100 && status < 200) || m_method == "HEAD") length = 0;
        // No copy of a body still coming: a large answer is read in many pieces.
        const qint64 bodySize = m_answer.size() - (headEnd + 4);
        if (chunked && length != 0) {
            if (!m_answer.endsWith("\r\n\r\n")) return false;  // the last chunk (and trailers) end so
            const auto decoded = dechunked(m_answer.mid(headEnd + 4));
            if (!decoded) return false;
            result.status = status;
            result.headers = std::move(headers);
            result.body = *decoded;
            return true;
        }
        if (length >= 0 ? bodySize < length : !atEnd) return false;
        // The connection can carry the next read when this answer ended where its length said and
        // the server did not say it closes.
        const auto saysClose = std::any_of(headers.begin(), headers.end(), [](const auto& h) {
            return h.first.compare("connection", Qt::CaseInsensitive) == 0 && h.second.toLower().contains("close");
        });
        m_keepable = m_keepAlive && !atEnd && length >= 0 && bodySize == length && !saysClose &&
                     statusLine.value(0) == "HTTP/1.1";
        result.status = status;
        result.headers = std::move(headers);
        result.body = m_answer.mid(headEnd + 4, length >= 0 ? length : -1);
        return true;
    }

    // Whether the body read so far is over its own limit (a chunked body counts its framing).
    bool bodyTooLarge() const
    {
        if (!m_maxBodyBytes) return false;
        const int headEnd = m_answer.indexOf("\r\n\r\n");
        return headEnd >= 0 && m_answer.size() - (headEnd + 4) > *m_maxBodyBytes;
    }

    // A byte moved: an idle-time limit starts again.
    void moved()
    {
        if (m_restartOnProgress && m_timer && !m_done) m_timer->start();
    }

    // A chunked body once its last chunk is in; none while it is incomplete.
    static std::optional<QByteArray> dechunked(const QByteArray& raw)
    {
        QByteArray body;
        qsizetype at = 0;
        while (true) {
            const qsizetype lineEnd = raw.indexOf("\r\n", at);
            if (lineEnd < 0) return std::nullopt;
            QByteArray sizeText = raw.mid(at, lineEnd - at);
            if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0) sizeText.truncate(semicolon);
            bool ok = false;
            const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) return std::nullopt;
            at = lineEnd + 2;
            if (size == 0) return body;  // trailers, if any, are not read
            if (raw.size() < at + size + 2) return std::nullopt;
            body += raw.mid(at, size);
            at += size + 2;
        }
    }

    void succeed()
    {
        if (m_done) return;
        result.outcome = SingleExchange::Outcome::Answered;
        end();
    }

    void fail(const QString& error)
    {
        if (m_done) return;
        if (m_reused && m_answer.isEmpty() && !result.timedOut && !result.cancelled) {
            // The server closed the kept connection (an idle close that crossed the request): send
            // once more on a new one.
            m_reused = false;
            m_sent = false;
            if (m_socket) {
                m_socket->disconnect(this);
                m_socket->abort();
                m_socket->deleteLater();
            }
            QTcpSocket* fresh = plainSocket();
            watch(fresh);
            fresh->connectToHost(m_host, m_port);
            return;
        }
        result.outcome = m_sent ? SingleExchange::Outcome::Unknown : SingleExchange::Outcome::NotSent;
        result.error = error;
        end();
    }

    void end()
    {
        m_done = true;
        if (m_timer) m_timer->stop();
        if (m_socket) {
            m_socket->disconnect(this);
            if (m_keepable && result.outcome == SingleExchange::Outcome::Answered)
                applicationOwned<KeptConnections>().put(m_server, m_socket);
            else
                m_socket->abort();
        }
        emit finished();
    }

    QPointer<QTcpSocket> m_socket;
    QPointer<QTimer> m_timer;
    bool m_restartOnProgress = false;
    qint64 m_maxAnswerBytes = 0;
    std::optional<qint64> m_maxBodyBytes;
    QByteArray m_method;
    QByteArray m_request;
    QByteArray m_answer;
    bool m_sent = false;
    bool m_done = false;
    QString m_host;
    quint16 m_port = 0;
    QString m_server;  // host and port as dialled: the kept connections' key
    bool m_keepAlive = false;
    bool m_reused = false;    // on a connection an earlier exchange left open
    bool m_keepable = false;  // the answer leaves the connection fit for the next read
};

}  // namespace

QCoro::Task<SingleExchange::Result> SingleExchange::send(Request request, std::shared_ptr<PeerCertificateCheck> check,
                                                         int totalTimeoutMs)
{
    auto exchange = std::make_unique<Exchange>();
    bool done = false;
    QObject::connect(exchange.get(), &Exchange::finished, exchange.get(), [&done] { done = true; });
    exchange->start(request, std::move(check), totalTimeoutMs);
    if (!done) {
        auto waiting = qCoro(exchange.get(), &Exchange::finished);
        co_await waiting;
    }
    SingleHttpsGet::Result result = exchange->result;
    exchange.release()->deleteLater();  // its socket may still be unwinding a signal
    co_return result;
}

void SingleExchange::start(Request request, std::shared_ptr<PeerCertificateCheck> check, int totalTimeoutMs,
                           std::function<void(const Result&)> done)
{
    auto* exchange = new Exchange();
    auto inStart = std::make_shared<bool>(true);
    QObject::connect(exchange, &Exchange::finished, exchange, [exchange, done, inStart] {
        const auto report = [exchange, done] {
            const Result result = exchange->result;
            exchange->deleteLater();  // its socket may still be unwinding a signal
            done(result);
        };
        if (*inStart)
            QMetaObject::invokeMethod(exchange, report, Qt::QueuedConnection);
        else
            report();
    });
    exchange->start(request, std::move(check), totalTimeoutMs);
    *inStart = false;
}

bool SingleExchange::isPlainHost(const QString& address)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9.-]+$"));
    return host.match(address).hasMatch();
}

QCoro::Task<SingleHttpsGet::Result> SingleHttpsGet::send(QString host, int port, QByteArray target,
                                                         std::shared_ptr<PeerCertificateCheck> check,
                                                         int totalTimeoutMs)
{
    SingleExchange::Request request;
    request.host = std::move(host);
    request.port = port;
    request.target = std::move(target);
    return SingleExchange::send(std::move(request), std::move(check), totalTimeoutMs);
}

QCoro::Task<SingleHttpsGet::Result> SingleHttpsGet::postJson(QString host, int port, QByteArray target, QByteArray body,
                                                             QList<QSslCertificate> extraAuthorities,
                                                             int totalTimeoutMs)
{
    SingleExchange::Request request;
    request.host = std::move(host);
    request.port = port;
    request.method = "POST";
    request.target = std::move(target);
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.extraAuthorities = std::move(extraAuthorities);
    return SingleExchange::send(std::move(request), nullptr, totalTimeoutMs);
}

#include "single_https_get.moc"
