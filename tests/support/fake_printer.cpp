#include "support/fake_printer.h"

#include <memory>

#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testutil {

FakeEscPosPrinter::FakeEscPosPrinter(const QHostAddress& address, quint16 port) : _address(address)
{
    _clock.start();
    _port = port;
    connect(&_server, &QTcpServer::newConnection, this, &FakeEscPosPrinter::onNewConnection);
    if (!listenServer()) _port = 0;
}

FakeEscPosPrinter::~FakeEscPosPrinter()
{
    // Open connections go first: a socket closing reports to this printer, whose lists are
    // gone before the server that owns the sockets is.
    for (QTcpSocket* socket : _server.findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
        delete socket;
    }
    closeStall();
}

bool FakeEscPosPrinter::listenServer()
{
    if (!_server.listen(_address, _port)) return false;
    _port = _server.serverPort();
    return true;
}

void FakeEscPosPrinter::setMode(Mode mode)
{
    if (mode == _mode) return;
    _server.close();
    closeStall();
    _mode = mode;
    if (mode == Mode::accept) listenServer();
    if (mode == Mode::stall) openStall();
}

// A listener with a backlog of one that already holds one unaccepted connection: the kernel
// drops further SYNs, so a client's connect hangs until its own time-out.
void FakeEscPosPrinter::openStall()
{
    _stallFd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(_stallFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(_port);
    addr.sin_addr.s_addr = htonl(_address.toIPv4Address());
    if (::bind(_stallFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_stallFd, 0) != 0) {
        closeStall();
        return;
    }
    _stallFillerFd = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(_stallFillerFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
}

void FakeEscPosPrinter::closeStall()
{
    if (_stallFillerFd >= 0) ::close(_stallFillerFd);
    if (_stallFd >= 0) ::close(_stallFd);
    _stallFillerFd = _stallFd = -1;
}

void FakeEscPosPrinter::onNewConnection()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        ++_accepted;
        if (_dropNext > 0) {
            --_dropNext;
            ++_dropped;
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Shared: a read queued behind the disconnect must not touch freed bytes.
        auto bytes = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, bytes] {
            if (socket->isOpen()) bytes->append(socket->readAll());
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, bytes] {
            QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
            if (socket->isOpen()) bytes->append(socket->readAll());
            _received.append(*bytes);
            _receivedAt.append(_clock.elapsed());
            socket->deleteLater();
            emit connectionFinished(int(_received.size()) - 1);
        });
    }
}

}  // namespace testutil
