#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QWebSocketServer>

#include "support/event_frame_encoder.h"

class QTcpSocket;
class QWebSocket;

// The order server's event channel for tests: a WebSocket server on a loopback address that
// accepts "/ws/<deviceId>", sends the frames a test scripts (encrypted with the test key), and
// can drop its connections, refuse new ones or stall their handshake.
class FakeEventChannel : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Accept,  // finish the handshake
        Refuse,  // close the connection before answering
        Stall,   // keep the connection and never answer the handshake
    };

    explicit FakeEventChannel(QObject* parent = nullptr);
    ~FakeEventChannel() override;

    bool listen(const QHostAddress& address = QHostAddress(QStringLiteral("127.0.0.1")), quint16 port = 0);
    quint16 port() const { return m_tcp.serverPort(); }
    void setMode(Mode mode) { m_mode = mode; }
    // A connection accepted elsewhere (an HTTP server's port) whose handshake has not been read.
    void handleConnection(QTcpSocket* socket);
    void setKey(QByteArray key) { m_key = std::move(key); }

    // To every open connection: a raw frame text, or a record encrypted with the key.
    void sendText(const QString& text);
    void sendEvent(const Json& record);

    void dropAll();   // abort the connections (no close handshake)
    void closeAll();  // close them cleanly

    int openCount() const;                       // connections open now
    int attempts() const { return m_attempts; }  // TCP connections ever made
    int stalledCount() const { return int(m_stalled.size()); }
    const QStringList& paths() const { return m_paths; }  // request paths of accepted connections
    // Runs the event loop until the condition holds (bounded).
    bool waitForOpen(int count, int timeoutMs = 5000) const;
    bool waitForAttempts(int count, int timeoutMs = 5000) const;

signals:
    void clientConnected();

private:
    void onTcpConnection();
    void onWebSocket();

    QTcpServer m_tcp;
    QWebSocketServer m_ws;
    Mode m_mode = Mode::Accept;
    QByteArray m_key = eventframetest::testKey();
    QList<QPointer<QWebSocket>> m_clients;
    QList<QPointer<QTcpSocket>> m_stalled;
    QStringList m_paths;
    int m_attempts = 0;
};
