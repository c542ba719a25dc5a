#include "support/fake_ecr_hub.h"

#include <nlohmann/json.hpp>

#include <QWebSocket>

FakeEcrHub::FakeEcrHub(QObject* parent)
    : QObject(parent), m_server(QStringLiteral("fake ecr hub"), QWebSocketServer::NonSecureMode)
{
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* socket = m_server.nextPendingConnection()) {
            ++connections;
            m_clients.append(socket);
            socket->setParent(this);
            connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
                Json request;
                try {
                    request = Json::parse(text.toStdString());
                } catch (const Json::exception&) {
                    request = Json(text.toStdString());
                }
                requests.append(request);
                const Script step = script.isEmpty() ? fallback : script.takeFirst();
                emit requestSeen();
                for (const Frame& frame : step(request)) sendOn(socket, frame);
            });
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    images.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/signature.png") return FakeOrderServer::Answer{200, "image/png", kImage};
        return FakeOrderServer::Answer::text(404, "missing");
    });
}

FakeEcrHub::~FakeEcrHub()
{
    m_server.close();
}

bool FakeEcrHub::start(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port) && images.listen(address, 0);
}

void FakeEcrHub::stop()
{
    m_server.close();
    for (const auto& c : m_clients)
        if (c) c->abort();
}

QString FakeEcrHub::imageUrl(const QString& path) const
{
    return QStringLiteral("http://%1:%2%3").arg(host()).arg(images.port()).arg(path);
}

int FakeEcrHub::openConnections() const
{
    int n = 0;
    for (const auto& c : m_clients)
        if (c && c->state() == QAbstractSocket::ConnectedState) ++n;
    return n;
}

void FakeEcrHub::send(const Frame& frame)
{
    for (qsizetype i = m_clients.size() - 1; i >= 0; --i) {
        if (m_clients[i] && m_clients[i]->state() == QAbstractSocket::ConnectedState) {
            sendOn(m_clients[i], frame);
            return;
        }
    }
}

void FakeEcrHub::sendOn(QWebSocket* socket, const Frame& frame)
{
    switch (frame.kind) {
        case Frame::Kind::Text:
            socket->sendTextMessage(frame.text);
            break;
        case Frame::Kind::Binary:
            socket->sendBinaryMessage(QByteArrayLiteral("\x01\x02"));
            break;
        case Frame::Kind::Close:
            socket->close();
            break;
    }
}

Json FakeEcrHub::approval(const Json& request, const Json& biz)
{
    const Json& asked = request.contains("biz_data") ? request["biz_data"] : Json::object();
    Json data{{"merchant_order_no", asked.value("merchant_order_no", std::string())},
              {"trans_no", "T-7001"},
              {"auth_code", "A12345"},
              {"card_no", "4111111111111111"},
              {"pay_method_id", "visa"},
              {"order_amount", "10.00"},
              {"tip_amount", "1.50"},
              {"merchant_no", "M-42"}};
    for (const auto& [key, value] : biz.items()) data[key] = value;
    return Json{{"topic", "ecrhub.pay.order"},
                {"request_id", request.value("request_id", std::string())},
                {"response_code", "0"},
                {"response_msg", "Success"},
                {"biz_data", data}};
}
