#include "tillprint/network_printer/tcp_transport.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <QDeadlineTimer>

#ifndef Q_OS_WIN
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "tillprint/network_printer/printer_address.h"
#include "utils/outbound_gate.h"
#include "utils/test_hosts.h"

namespace tillprint {

void TcpAbort::abort()
{
    std::lock_guard lock(m_mutex);
    m_aborted = true;
#ifndef Q_OS_WIN
    // Wakes the blocking wait of each delivery's own thread, which then fails and cleans up.
    for (qintptr descriptor : m_sockets) ::shutdown(static_cast<int>(descriptor), SHUT_RDWR);
#endif
}

bool TcpAbort::isAborted() const
{
    std::lock_guard lock(m_mutex);
    return m_aborted;
}

// Keeps a duplicate of a delivery's descriptor while it runs: the socket may close its own at any
// point, but the duplicate is ours until the scope ends, so an abort never reaches a descriptor
// the system has handed out again. (Windows: deliveries are only refused once aborted.)
class TcpAbortScope {
public:
    TcpAbortScope(TcpAbort* abort, qintptr descriptor) : _abort(abort)
    {
#ifndef Q_OS_WIN
        if (!_abort || descriptor < 0) return;
        std::lock_guard lock(_abort->m_mutex);
        _duplicate = ::dup(static_cast<int>(descriptor));
        if (_duplicate < 0) return;
        if (_abort->m_aborted) ::shutdown(_duplicate, SHUT_RDWR);
        _abort->m_sockets.append(_duplicate);
#endif
    }
    ~TcpAbortScope()
    {
#ifndef Q_OS_WIN
        if (_duplicate < 0) return;
        std::lock_guard lock(_abort->m_mutex);
        _abort->m_sockets.removeOne(_duplicate);
        ::close(_duplicate);
#endif
    }
    TcpAbortScope(const TcpAbortScope&) = delete;
    TcpAbortScope& operator=(const TcpAbortScope&) = delete;

private:
    TcpAbort* _abort;
    qintptr _duplicate = -1;
};

namespace {
// Waits for the connect to end. With an abort given, the wait is our own poll on the descriptor,
// which the abort's shutdown ends at once (the socket's own wait would start connecting again).
bool waitForConnected(QTcpSocket& socket, int timeoutMs, TcpAbort* abort)
{
#ifndef Q_OS_WIN
    const qintptr descriptor = socket.socketDescriptor();
    if (abort && descriptor >= 0) {
        const QDeadlineTimer deadline(timeoutMs);
        while (socket.state() == QAbstractSocket::ConnectingState) {
            const qint64 left = deadline.remainingTime();
            if (abort->isAborted() || left <= 0) return false;
            pollfd ready{static_cast<int>(descriptor), POLLOUT, 0};
            if (::poll(&ready, 1, static_cast<int>(left)) > 0 && !abort->isAborted())
                socket.waitForConnected(1);  // the outcome is there: let the socket take it
        }
        return socket.state() == QAbstractSocket::ConnectedState;
    }
#endif
    return socket.waitForConnected(timeoutMs);
}
}  // namespace

bool sendBytesOverTcp(const QString& ip, const QByteArray& bytes, quint16 port, const TcpTimeouts& timeouts,
                      TcpAbort* abort)
{
    try {
        const auto parsed = printerHostAddress(ip);
        if (!parsed || (abort && abort->isAborted())) return false;
        if (!outboundgate::admit(QStringLiteral("printer ") + parsed->toString())) return false;
        const auto [host, dialledPort] = testhosts::dialled(parsed->toString(), port);
        const QHostAddress address(host);
        QTcpSocket socket;
        // Bound first, so the descriptor exists (and can be aborted) while the connect waits.
        if (abort && !socket.bind(address.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                                      : QHostAddress::AnyIPv4))
            return false;
        const TcpAbortScope scope(abort, socket.socketDescriptor());
        socket.connectToHost(address, dialledPort);
        if (!waitForConnected(socket, timeouts.connectMs, abort)) {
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
