#include "support/fake_https_server.h"

#include <memory>

#include <QCryptographicHash>
#include <QHostAddress>
#include <QSslSocket>

#include "support/test_keys.h"

FakeHttpsServer::FakeHttpsServer(bool tls, QObject* parent) : QTcpServer(parent), m_tls(tls)
{
    if (m_tls) renewCertificate();
}

QString FakeHttpsServer::fingerprint() const
{
    return QString::fromLatin1(m_certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

FakeHttpsServer::~FakeHttpsServer()
{
    close();
}

bool FakeHttpsServer::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

void FakeHttpsServer::renewCertificate()
{
    auto [cert, key] = testkeys::makeCertificate();
    m_certificate = cert;
    m_key = key;
}

void FakeHttpsServer::incomingConnection(qintptr socketDescriptor)
{
    ++connections;
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        handle(socket, *buffer);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    if (!m_tls) return;
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->startServerEncryption();
}

QByteArray FakeHttpsServer::httpAnswer(int status, const QByteArray& contentType, const QByteArray& body)
{
    const QByteArray reason = status == 200   ? "OK"
                              : status == 404 ? "Not Found"
                              : status == 500 ? "Internal Server Error"
                                              : "Status";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    out += "Content-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n" + body;
    return out;
}
