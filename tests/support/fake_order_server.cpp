/*
 * Takes each connection through a loop of read, record, choose an answer and respond. onConnection
 * hooks a socket to onReadable, which gathers bytes in a property on the socket until a whole
 * request is in, stores it in m_requests and picks the answer. respond then writes, drops, hangs
 * or cuts, and for a connection that stays open hooks it to onReadable again. One request per
 * connection is in work at a time, so answers on it leave in the order of its requests. m_kept
 * holds the idle connections and m_hanging the unanswered ones, for the closing methods to find.
 * useTls swaps the listener, so it comes before listen.
 */
#include "support/fake_order_server.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

#include "models/record.h"
#include "support/answer_clock.h"
#include "support/fake_event_channel.h"
#include "support/test_util.h"

namespace {

QByteArray reason(int status)
{
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// The unparsed bytes live on the socket itself, so connections never mix. That the property exists
// at all also marks a connection past its upgrade check, even when the stored bytes are empty.
constexpr char kBufferProperty[] = "fakeBuffer";

// Counts from the first call in the process, not from a server's start, so times from several
// servers can be compared but one alone means little.
qint64 steadyMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

}  // namespace

// The first match wins when a header was sent twice.
QByteArray FakeOrderServer::Request::header(const QByteArray& name) const
{
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

// Tells a header sent with an empty value from one not sent, which header() answers alike.
bool FakeOrderServer::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

FakeOrderServer::FakeOrderServer(QObject* parent) : QObject(parent), m_server(std::make_unique<QTcpServer>())
{
    connect(m_server.get(), &QTcpServer::newConnection, this, &FakeOrderServer::onConnection);
}

void FakeOrderServer::useTls(const QSslCertificate& certificate, const QSslKey& key)
{
    // The swap below destroys the old listener together with its connection to onConnection, so a
    // port already open on it would be lost.
    Q_ASSERT(!m_server->isListening());
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(config);
    // A TLS connection is pending only once its handshake is done.
    connect(server.get(), &QTcpServer::pendingConnectionAvailable, this, &FakeOrderServer::onConnection);
    m_server = std::move(server);
    m_tls = true;
}

FakeOrderServer::~FakeOrderServer()
{
    for (auto& s : m_hanging)
        if (s) s->abort();
}

std::optional<FakeOrderServer::Answer> FakeOrderServer::cardconnectRoutes(const Request& request)
{
    if (request.rawPath != "/api/cardconnect/capture" && request.rawPath != "/api/cardconnect/void")
        return std::nullopt;
    if (request.method != "POST") return Answer::text(400, "POST expected");
    // With exceptions off, malformed text gives a discarded value, which is no object and so ends
    // in the 400 below.
    const auto body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return Answer::text(400, "a JSON object expected");
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    const std::vector<std::string> expected{"amount", "dateTime", "hsn", "merchantID", "transactionID"};
    // Comparing the whole lists refuses an extra key too, not just a missing one.
    if (keys != expected) return Answer::text(400, "keys out of order or missing");
    if (!body["dateTime"].is_null()) return Answer::text(400, "dateTime must be null");
    if (!body["transactionID"].is_string()) return Answer::text(400, "transactionID must be a text");
    return Answer::json(200, R"({"respstat":"A"})");
}

bool FakeOrderServer::listen(const QHostAddress& address, quint16 port)
{
    Q_ASSERT(address.isLoopback());
    return m_server->listen(address, port);
}

// Counts what m_requests holds now, so after clear() the count starts from 0 again.
bool FakeOrderServer::waitForRequests(int count, int timeoutMs) const
{
    return testutil::waitUntil([&] { return m_requests.size() >= count; }, timeoutMs);
}

void FakeOrderServer::onConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // A pending socket belongs to the listener at first; as a child of this object it no
        // longer depends on the listener's life.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FakeOrderServer::onReadable(QTcpSocket* socket)
{
    if (m_upgrade && !socket->property(kBufferProperty).isValid()) {
        // Peeking leaves the bytes in the socket, so the upgrade handler can read the handshake
        // from its first byte.
        const QByteArray head = socket->peek(16384);
        const int end = head.indexOf("\r\n\r\n");
        if (end < 0) return;  // the head is still coming
        if (head.left(end).toLower().contains("upgrade: websocket")) {
            // Both hooks from onConnection go, so this server neither reads the socket nor deletes
            // it on disconnect; from here that is up to the handler.
            disconnect(socket, nullptr, this, nullptr);
            disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            m_upgrade(socket);
            return;
        }
    }
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    // Stored before any check, so an early return for a partial head or body keeps what has come
    // so far. The head is parsed afresh at the next bytes.
    socket->setProperty(kBufferProperty, buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;

    Request r;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // "GET /a?x=1 HTTP/1.1" gives three parts, the target being "/a?x=1"; a missing part reads as
    // empty.
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    r.method = start.value(0);
    r.version = start.value(2);
    const QByteArray target = start.value(1);
    const int q = target.indexOf('?');
    // For "/a?x=1" q is 2, the path "/a" and the query "x=1". "/a?" still has a query, an empty
    // one, so target() can give back the "?".
    r.hasQuery = q >= 0;
    r.rawPath = r.hasQuery ? target.left(q) : target;
    r.rawQuery = r.hasQuery ? target.mid(q + 1) : QByteArray();
    qsizetype length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        r.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
            r.hasContentLength = true;
            length = value.toLongLong();
        }
    }
    // With the head ending at 50 and a length of 10, 64 bytes are needed: the 4 are the blank
    // line's "\r\n\r\n".
    if (buffer.size() < headerEnd + 4 + length) return;  // body still coming
    r.body = buffer.mid(headerEnd + 4, length);
    r.localPort = socket->localPort();
    r.localAddress = socket->localAddress();
    r.peerPort = socket->peerPort();
    r.receivedMs = steadyMs();
    // What follows is the next request on this connection.
    socket->setProperty(kBufferProperty, buffer.mid(headerEnd + 4 + length));
    // Reading pauses until respond hooks it up again, so a request sent early waits for this
    // answer.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    // No longer idle: closeKeptConnections must not close it under a request being answered.
    m_kept.removeAll(socket);
    const bool keepOpen = r.version == "HTTP/1.1" && !r.header("connection").toLower().contains("close");

    // A queued answer bypasses the handler; a handler that returns nothing leaves the fallback in
    // place. The choice is made before requestReceived, so a slot that enqueues an answer there
    // sets it for a later request.
    Answer answer = m_fallback;
    if (!m_queue.isEmpty()) {
        answer = m_queue.takeFirst();
    } else if (m_handler) {
        if (auto a = m_handler(r)) answer = *a;
    }
    m_requests.append(std::move(r));
    emit requestReceived();

    // The client may leave during a delay and the socket be deleted; the guard is then null and
    // the answer is skipped.
    QPointer<QTcpSocket> guard(socket);
    auto act = [this, guard, answer, keepOpen] {
        if (guard) respond(guard, answer, keepOpen);
    };
    if (answer.delayMs > 0 && m_clock) {
        m_clock->after(answer.delayMs, this, act);
    } else if (answer.delayMs > 0) {
        QTimer::singleShot(answer.delayMs, this, act);
    } else {
        act();
    }
}

void FakeOrderServer::closeKeptConnections()
{
    // The list is emptied before the walk, so a change to m_kept while sockets close cannot
    // disturb the loop.
    for (auto& s : std::exchange(m_kept, {}))
        if (s) s->disconnectFromHost();
}

void FakeOrderServer::close()
{
    m_server->close();
    for (auto& s : std::exchange(m_kept, {}))
        if (s) s->abort();
    for (auto& s : std::exchange(m_hanging, {}))
        if (s) s->abort();
}

void FakeOrderServer::respond(QTcpSocket* socket, const Answer& answer, bool keepOpen)
{
    if (answer.action == Answer::Action::Drop) {
        socket->abort();
        return;
    }
    if (answer.action == Answer::Action::Hang) {
        // Nothing reads this socket any more; it stays open until the client leaves, close() or
        // the destructor.
        m_hanging.append(socket);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    // HTTP gives these statuses no body, so the length and type headers are left out as well.
    const bool noBody = answer.status == 204 || answer.status == 304 || (answer.status >= 100 && answer.status < 200);
    if (!answer.contentType.isEmpty() && !noBody) out += "Content-Type: " + answer.contentType + "\r\n";
    if (!noBody) out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    keepOpen = keepOpen && answer.action == Answer::Action::Respond;
    out += keepOpen ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    // A cut body of 7 bytes sends 3 while Content-Length still says 7, so the client can tell that
    // it is short.
    if (!noBody) out += answer.action == Answer::Action::Cut ? answer.body.left(answer.body.size() / 2) : answer.body;
    socket->write(out);
    if (!keepOpen) {
        socket->disconnectFromHost();
        return;
    }
    m_kept.append(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    // Bytes that came during the answer raise no new readyRead, so they are taken up here; without
    // this an early request would wait for more data.
    if (!socket->property(kBufferProperty).toByteArray().isEmpty() || socket->bytesAvailable() > 0) onReadable(socket);
}

FakeEventChannel& FakeOrderServer::eventChannel()
{
    if (!m_events) {
        m_events = new FakeEventChannel(this);
        const QHostAddress at =
            m_server->isListening() ? m_server->serverAddress() : QHostAddress(QStringLiteral("127.0.0.1"));
        m_events->listen(at);
    }
    return *m_events;
}
