#include "support/fake_event_channel.h"

#include <QTcpSocket>
#include <QWebSocket>

#include "support/test_util.h"

FakeEventChannel::FakeEventChannel(QObject* parent)
    : QObject(parent), m_ws(QStringLiteral("fake order server"), QWebSocketServer::NonSecureMode)
{
    connect(&m_tcp, &QTcpServer::newConnection, this, &FakeEventChannel::onTcpConnection);
    connect(&m_ws, &QWebSocketServer::newConnection, this, &FakeEventChannel::onWebSocket);
}

FakeEventChannel::~FakeEventChannel()
{
    for (auto& s : m_stalled)
        if (s) s->abort();
    for (auto& c : m_clients)
        if (c) c->abort();
}

bool FakeEventChannel::listen(const QHostAddress& address, quint16 port)
{
    Q_ASSERT(address.isLoopback());
    return m_tcp.listen(address, port);
}

void FakeEventChannel::onTcpConnection()
{
    while (QTcpSocket* socket = m_tcp.nextPendingConnection()) handleConnection(socket);
}

void FakeEventChannel::handleConnection(QTcpSocket* socket)
{
    ++m_attempts;
    switch (m_mode) {
        case Mode::Accept:
            m_ws.handleConnection(socket);
            break;
        case Mode::Refuse:
            socket->abort();
            socket->deleteLater();
            break;
        case Mode::Stall:
            socket->setParent(this);
            m_stalled.append(socket);
            break;
    }
}

void FakeEventChannel::onWebSocket()
{
    while (QWebSocket* client = m_ws.nextPendingConnection()) {
        client->setParent(this);
        const QString path = client->requestUrl().path(QUrl::FullyEncoded);
        if (!path.startsWith(QLatin1String("/ws/")) || path.size() == 4) {
            client->abort();
            client->deleteLater();
            continue;
        }
        m_paths.append(path);
        m_clients.append(client);
        connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
        emit clientConnected();
    }
}

void FakeEventChannel::sendText(const QString& text)
{
    for (auto& c : m_clients)
        if (c && c->state() == QAbstractSocket::ConnectedState) c->sendTextMessage(text);
}

void FakeEventChannel::sendEvent(const Json& record)
{
    sendText(eventframetest::frame(record, m_key));
}

void FakeEventChannel::dropAll()
{
    for (auto& c : m_clients)
        if (c) c->abort();
}

void FakeEventChannel::closeAll()
{
    for (auto& c : m_clients)
        if (c) c->close();
}

int FakeEventChannel::openCount() const
{
    int n = 0;
    for (const auto& c : m_clients)
        if (c && c->state() == QAbstractSocket::ConnectedState) ++n;
    return n;
}

bool FakeEventChannel::waitForOpen(int count, int timeoutMs) const
{
    return testutil::waitUntil([&] { return openCount() >= count; }, timeoutMs);
}

bool FakeEventChannel::waitForAttempts(int count, int timeoutMs) const
{
    return testutil::waitUntil([&] { return m_attempts >= count; }, timeoutMs);
}
