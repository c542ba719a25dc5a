#pragma once

#include <functional>

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWebSocketServer>

#include "models/record.h"
#include "support/fake_order_server.h"

class QWebSocket;

// A Codepay ECR hub on a loopback address: each text frame is recorded as one request and
// answered by the script: the frames it returns are sent in order (none: the hub stalls). A
// small HTTP server on the same address serves the signature image at "/signature.png"
// (other paths: 404).
class FakeEcrHub : public QObject {
    Q_OBJECT
public:
    struct Frame {
        enum class Kind { Text, Binary, Close };
        Kind kind = Kind::Text;
        QString text;
        static Frame json(const Json& value) { return {Kind::Text, QString::fromStdString(value.dump())}; }
        static Frame raw(QString text) { return {Kind::Text, std::move(text)}; }
        static Frame binary() { return {Kind::Binary, {}}; }
        static Frame close() { return {Kind::Close, {}}; }
    };
    using Script = std::function<QList<Frame>(const Json& request)>;

    explicit FakeEcrHub(QObject* parent = nullptr);
    ~FakeEcrHub() override;

    bool start(const QHostAddress& address = QHostAddress(QStringLiteral("127.0.0.1")), quint16 port = 0);
    // Stops listening and drops every connection.
    void stop();
    quint16 port() const { return m_server.serverPort(); }
    QString host() const { return m_server.serverAddress().toString(); }
    QString imageUrl(const QString& path = QStringLiteral("/signature.png")) const;
    static inline const QByteArray kImage = QByteArrayLiteral("\x89PNG fake signature");

    // Answers one request per call, in order; past the end, `fallback`.
    QList<Script> script;
    Script fallback = [](const Json& request) { return QList<Frame>{Frame::json(approval(request))}; };

    QList<Json> requests;
    int connections = 0;
    int openConnections() const;
    // Sends a frame on the newest connection.
    void send(const Frame& frame);

    // An approval of the request: code "0", its order number and request id echoed, and the
    // biz_data keys given merged over a sale of 10.00 with a tip of 1.50.
    static Json approval(const Json& request, const Json& biz = Json::object());

    FakeOrderServer images;

signals:
    void requestSeen();

private:
    void sendOn(QWebSocket* socket, const Frame& frame);

    QWebSocketServer m_server;
    QList<QPointer<QWebSocket>> m_clients;
};
