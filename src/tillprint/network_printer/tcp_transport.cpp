#include "tillprint/network_printer/tcp_transport.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "tillprint/network_printer/printer_address.h"

namespace tillprint {

bool sendBytesOverTcp(const QString& ip, const QByteArray& bytes, quint16 port, const TcpTimeouts& timeouts)
{
    try {
        const auto address = printerHostAddress(ip);
        if (!address) return false;
        QTcpSocket socket;
        socket.connectToHost(*address, port);
        if (!socket.waitForConnected(timeouts.connectMs)) {
            socket.abort();
            return false;
        }
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (socket.write(bytes) != bytes.size()) {
            socket.abort();
            return false;
        }
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(timeouts.writeMs)) {
                socket.abort();
                return false;
            }
        }
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState && !socket.waitForDisconnected(timeouts.writeMs)) {
            socket.abort();
            return false;
        }
        return socket.error() == QAbstractSocket::UnknownSocketError ||
               socket.error() == QAbstractSocket::RemoteHostClosedError;
    } catch (...) {
        return false;
    }
}

}  // namespace tillprint
