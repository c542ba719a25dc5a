#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace testutil {

// A network receipt printer for tests: a TCP listener on a loopback address that keeps the bytes
// of each connection. It can refuse connections (port closed), stall them (the connect never
// completes) or drop them (reset right after accepting).
class FakeEscPosPrinter : public QObject {
    Q_OBJECT
public:
    enum class Mode { accept, refuse, stall };

    explicit FakeEscPosPrinter(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    ~FakeEscPosPrinter() override;

    QHostAddress address() const { return _address; }
    QString host() const { return _address.toString(); }
    quint16 port() const { return _port; }
    bool isListening() const { return _port != 0; }

    void setMode(Mode mode);
    Mode mode() const { return _mode; }
    // The next `count` accepted connections are reset at once.
    void dropNext(int count) { _dropNext = count; }

    // Bytes of every connection the client closed, in the order they ended.
    const QList<QByteArray>& received() const { return _received; }
    // Milliseconds since the fake started, at the end of each received connection.
    const QList<qint64>& receivedAt() const { return _receivedAt; }
    int acceptedCount() const { return _accepted; }
    int droppedCount() const { return _dropped; }

signals:
    void connectionFinished(int index);

private:
    bool listenServer();
    void openStall();
    void closeStall();
    void onNewConnection();

    QHostAddress _address;
    quint16 _port = 0;
    Mode _mode = Mode::accept;
    QTcpServer _server;
    int _stallFd = -1;
    int _stallFillerFd = -1;
    int _dropNext = 0;
    int _accepted = 0;
    int _dropped = 0;
    QList<QByteArray> _received;
    QList<qint64> _receivedAt;
    QElapsedTimer _clock;
};

}  // namespace testutil
