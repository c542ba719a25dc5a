#include "support/fake_pax_terminal.h"

#include <memory>

#include <QCryptographicHash>
#include <QHostAddress>
#include <QSslSocket>

#include "support/test_certificate.h"

namespace {

QByteArray statusText(int status)
{
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

FakePaxTerminal::FakePaxTerminal(QObject* parent) : QTcpServer(parent)
{
    renewCertificate();
}

FakePaxTerminal::~FakePaxTerminal()
{
    close();
}

bool FakePaxTerminal::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

void FakePaxTerminal::renewCertificate()
{
    auto [cert, key] = testcert::makeCertificate();
    m_certificate = cert;
    m_key = key;
}

QString FakePaxTerminal::fingerprint() const
{
    return QString::fromLatin1(m_certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

QByteArray FakePaxTerminal::answerFrame(const QStringList& pieces)
{
    QByteArray frame(1, 0x02);
    frame += pieces.join(QChar(char16_t(0x1c))).toUtf8();
    frame += char(0x03);
    char lrc = 0;
    for (int i = 1; i < frame.size(); ++i) lrc ^= frame[i];
    frame += lrc;
    return frame;
}

int FakePaxTerminal::refusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = int(probe.serverPort());
    probe.close();
    return port;
}

void FakePaxTerminal::incomingConnection(qintptr socketDescriptor)
{
    ++connections;
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        handle(socket, *buffer);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

void FakePaxTerminal::handle(QSslSocket* socket, QByteArray& buffer)
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = buffer.left(end);
    buffer.remove(0, end + 4);
    const QByteArray requestLine = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> parts = requestLine.split(' ');
    const QByteArray target = parts.value(1);
    const int q = target.indexOf('?');
    const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
    queries.append(query);
    const auto decoded = QByteArray::fromBase64Encoding(query, QByteArray::AbortOnBase64DecodingErrors);
    if (parts.value(0) != "GET")
        frameProblems.append(QStringLiteral("method %1").arg(QString::fromLatin1(parts.value(0))));
    if (!decoded) {
        frameProblems.append(QStringLiteral("query is not Base64"));
    } else {
        const QByteArray frame = *decoded;
        frames.append(frame);
        char lrc = 0;
        for (int i = 1; i + 1 < frame.size(); ++i) lrc ^= frame[i];
        if (frame.size() < 3 || frame[0] != 0x02 || frame[frame.size() - 2] != 0x03 || frame.back() != lrc)
            frameProblems.append(QStringLiteral("bad frame %1").arg(QString::fromLatin1(frame.toHex(' '))));
    }
    emit requestSeen();

    if (mode == Mode::Silent) return;
    if (mode == Mode::Hangup) {
        socket->disconnectFromHost();
        return;
    }
    const Reply reply =
        script.isEmpty() ? Reply{200, answerFrame({"0", "T01", "1.28", "000000", "APPROVED"})} : script.takeFirst();
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + statusText(reply.status) + "\r\n";
    out += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n" + reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}
