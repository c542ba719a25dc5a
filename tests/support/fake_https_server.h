#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

class QSslSocket;

// An HTTP listener on 127.0.0.1, TLS with a self-signed certificate made in memory (no key is
// kept on disk) unless asked for plain TCP. Each connection's bytes so far are handed to
// handle() as they arrive.
class FakeHttpsServer : public QTcpServer {
    Q_OBJECT
public:
    explicit FakeHttpsServer(QObject* parent = nullptr) : FakeHttpsServer(true, parent) {}
    FakeHttpsServer(bool tls, QObject* parent);
    ~FakeHttpsServer() override;

    bool start();  // on 127.0.0.1, a free port
    int port() const { return int(serverPort()); }
    // A new key and certificate, as a replaced server would present.
    void renewCertificate();
    const QSslCertificate& certificate() const { return m_certificate; }
    QString fingerprint() const;  // SHA-256, upper-case hex pairs joined by ':'

    int connections = 0;

protected:
    void incomingConnection(qintptr socketDescriptor) override;
    // Consumes what it reads of `buffer`; called again at every arrival.
    virtual void handle(QSslSocket* socket, QByteArray& buffer) = 0;

    // An HTTP/1.1 answer that closes the connection.
    static QByteArray httpAnswer(int status, const QByteArray& contentType, const QByteArray& body);

private:
    bool m_tls;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
