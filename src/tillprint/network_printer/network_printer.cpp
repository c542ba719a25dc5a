/*
 * Runs a short command session with a printer over TCP. connect checks the address, dials, and
 * keeps the socket only once it is connected; drawer and text then pass generated bytes to write,
 * which silently drops them when there is no connected socket. Commands therefore have to follow a
 * connect that finished with success. disconnect gives the socket away to timers that close and
 * delete it.
 */
#include "tillprint/network_printer/network_printer.h"

#include <QTcpSocket>
#include <QTimer>

#include <QDeadlineTimer>

#include <qcorosignal.h>

#include "tillprint/network_printer/printer_address.h"
#include "utils/outbound_gate.h"
#include "utils/test_hosts.h"

namespace tillprint {

QString PosPrintResult::msg() const
{
    switch (value) {
        case 1:
            return QStringLiteral("Success");
        case 2:
            return QStringLiteral("Error. Printer connection timeout");
        case 3:
            return QStringLiteral("Error. Printer not selected");
        case 4:
            return QStringLiteral("Error. Ticket is empty");
        case 5:
            return QStringLiteral("Error. Another print in progress");
        case 6:
            return QStringLiteral("Error. Printer scanning in progress");
        // Also covers 0, the value of a default-constructed result.
        default:
            return QStringLiteral("Unknown error");
    }
}

NetworkPrinter::NetworkPrinter(PaperSize paper) : m_generator(paper) {}

NetworkPrinter::~NetworkPrinter()
{
    // Drops an open session at once, along with unsent bytes. After disconnect() the pointer is
    // empty, so a delayed close is not cut short.
    if (_socket) _socket->abort();
}

QCoro::Task<PosPrintResult> NetworkPrinter::connect(QString host, quint16 port, int timeoutMs)
{
    // The previous session ends first, so a failed attempt leaves no socket behind.
    _socket.reset();
    const auto address = printerHostAddress(host);
    if (!address) co_return PosPrintResult::timeout();
    if (!outboundgate::admit(QStringLiteral("printer ") + address->toString())) co_return PosPrintResult::timeout();
    auto socket = std::make_unique<QTcpSocket>();
    const auto [dialledHost, dialledPort] = testhosts::dialled(address->toString(), port);
    socket->connectToHost(QHostAddress(dialledHost), dialledPort);
    // Waits on state changes rather than on "connected" alone, so a refused connection ends at once.
    const QDeadlineTimer deadline(timeoutMs);
    while (socket->state() != QAbstractSocket::ConnectedState && socket->state() != QAbstractSocket::UnconnectedState &&
           !deadline.hasExpired()) {
        // Each wake-up rechecks the state and waits only for the time left. The minimum of 1 ms
        // covers a deadline that passes after the loop's check, as a negative time-out could mean
        // no limit.
        co_await qCoro(socket.get(), &QAbstractSocket::stateChanged,
                       std::chrono::milliseconds(qMax<qint64>(1, deadline.remainingTime())));
    }
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        co_return PosPrintResult::timeout();
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Must precede the reset, because write() sends only through the member.
    _socket = std::move(socket);
    write(m_generator.reset());
    co_return PosPrintResult::success();
}

void NetworkPrinter::write(const QByteArray& bytes)
{
    if (_socket && _socket->state() == QAbstractSocket::ConnectedState) _socket->write(bytes);
}

void NetworkPrinter::drawer()
{
    write(m_generator.drawer());
}

void NetworkPrinter::text(const QString& text, const PosStyles& styles, int linesAfter, bool containsChinese)
{
    write(m_generator.text(text, styles, containsChinese) + m_generator.emptyLines(linesAfter));
}

void NetworkPrinter::disconnect()
{
    // Released at once, so later commands are dropped and neither a new connect nor the destructor
    // can destroy the socket before its delayed close.
    QTcpSocket* socket = _socket.release();
    if (!socket) return;
    QTimer::singleShot(300, socket, [socket] {
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
        // A socket that is already closed emits no further disconnected signal, so it is deleted
        // here.
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            socket->deleteLater();
            return;
        }
        // A peer that never lets the close finish must not keep the socket alive.
        QTimer::singleShot(5000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    });
}

}  // namespace tillprint
