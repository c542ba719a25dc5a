#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <memory>

#include "support/answer_clock.h"

class QTcpSocket;
class FakeEventChannel;

// A small HTTP/1.1 server on a loopback address for the order-server client's tests. It records
// every request exactly as it arrived and answers from a script. As an HTTP/1.1 server does, it
// keeps a connection open after an answer unless the request said "Connection: close" (or came as
// HTTP/1.0), and reads the next request from it.
class FakeOrderServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray rawPath;   // the target before "?", still percent-encoded
        QByteArray rawQuery;  // the target after "?", as sent
        bool hasQuery = false;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool hasContentLength = false;
        quint16 localPort = 0;
        QHostAddress localAddress;
        quint16 peerPort = 0;   // the client's end: requests on one connection share it
        QByteArray version;     // "HTTP/1.1"
        qint64 receivedMs = 0;  // when the whole request had arrived, on a steady clock

        QByteArray header(const QByteArray& name) const;  // case-insensitive; empty when absent
        bool hasHeader(const QByteArray& name) const;
        QByteArray target() const { return hasQuery ? rawPath + '?' + rawQuery : rawPath; }
    };

    struct Answer {
        enum class Action { Respond, Drop, Hang, Cut };
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        int delayMs = 0;
        Action action = Action::Respond;

        static Answer json(int status, QByteArray body) { return {status, "application/json", std::move(body)}; }
        static Answer text(int status, QByteArray body)
        {
            return {status, "text/plain; charset=utf-8", std::move(body)};
        }
        static Answer empty(int status) { return {status, {}, {}}; }
        static Answer drop() { return {0, {}, {}, 0, Action::Drop}; }
        static Answer hang() { return {0, {}, {}, 0, Action::Hang}; }
        // The head with the body's whole length, then half of the body, then the connection closes.
        static Answer cut(int status, QByteArray body)
        {
            return {status, "application/json", std::move(body), 0, Action::Cut};
        }
        Answer& after(int ms)
        {
            delayMs = ms;
            return *this;
        }
    };

    explicit FakeOrderServer(QObject* parent = nullptr);
    ~FakeOrderServer() override;

    // Speaks HTTPS with this certificate from now on; call before listen.
    void useTls(const QSslCertificate& certificate, const QSslKey& key);
    bool usesTls() const { return m_tls; }

    // The CardConnect routes of the server's port 5001: POST "/api/cardconnect/capture" and
    // "/api/cardconnect/void" answer 200 for a body with the keys amount, dateTime (null), hsn,
    // merchantID and transactionID in that order, 400 with the reason otherwise.
    static std::optional<Answer> cardconnectRoutes(const Request& request);

    // Listens on the address (a 127.x address) and port (0: a free one).
    bool listen(const QHostAddress& address = QHostAddress(QStringLiteral("127.0.0.1")), quint16 port = 0);
    quint16 port() const { return m_server->serverPort(); }
    QHostAddress address() const { return m_server->serverAddress(); }

    // Answers in order of arrival: queued answers first, then the handler, then `fallback`.
    void enqueue(Answer answer) { m_queue.append(std::move(answer)); }
    void setHandler(std::function<std::optional<Answer>(const Request&)> handler) { m_handler = std::move(handler); }
    void setFallback(Answer answer) { m_fallback = std::move(answer); }

    // Answers said to come late (`Answer::after`) are held on `clock` from now on, which the
    // tests' waits move on; none (the default): on real time.
    void holdLateAnswersOn(AnswerClock* clock) { m_clock = clock; }

    // A connection whose first request asks for a WebSocket goes to `upgrade` as it came, unread
    // (the event channel on the same port).
    void setUpgradeHandler(std::function<void(QTcpSocket*)> upgrade) { m_upgrade = std::move(upgrade); }

    // Closes every connection kept open between requests, as a server's idle time-out does.
    void closeKeptConnections();
    // Stops listening and drops every connection, as a server that stops does.
    void close();

    const QList<Request>& requests() const { return m_requests; }
    const Request& last() const { return m_requests.last(); }
    void clear() { m_requests.clear(); }
    // Waits in the event loop until `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // The server's event channel (a WebSocket listener of its own on the same address), made
    // and started at the first call.
    FakeEventChannel& eventChannel();

signals:
    void requestReceived();

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Answer& answer, bool keepOpen);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QList<Answer> m_queue;
    std::function<std::optional<Answer>(const Request&)> m_handler;
    Answer m_fallback = Answer::json(200, "{}");
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_hanging;
    QList<QPointer<QTcpSocket>> m_kept;  // open between requests
    FakeEventChannel* m_events = nullptr;
    std::function<void(QTcpSocket*)> m_upgrade;
    QPointer<AnswerClock> m_clock;
};
