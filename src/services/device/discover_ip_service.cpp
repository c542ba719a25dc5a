#include "services/device/discover_ip_service.h"
#include "services/http/client/network_guard.h"
#include "utils/test_hosts.h"

#include <stdexcept>
#include <utility>

#include <QNetworkInterface>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <qcorosignal.h>

LanScan::LanScan(Options options, QObject* parent) : QObject(parent), m_options(std::move(options))
{
    m_options.maxConcurrent = std::max(1, m_options.maxConcurrent);
}

LanScan::~LanScan() = default;  // open attempts are children and end with the scan

void LanScan::start()
{
    if (m_started) return;
    m_started = true;
    m_next = m_options.firstHost;
    if (m_options.firstHost > m_options.lastHost) {
        // Nothing to try: end on the next turn, so listeners connected after start() hear it.
        QTimer::singleShot(0, this, [this] {
            m_finished = true;
            emit finished();
        });
        return;
    }
    launchMore();
}

void LanScan::launchMore()
{
    while (m_inFlight < m_options.maxConcurrent && m_next <= m_options.lastHost)
        attempt(m_options.prefix + QLatin1Char('.') + QString::number(m_next++));
}

void LanScan::attempt(const QString& address)
{
    ++m_inFlight;
    m_peak = std::max(m_peak, m_inFlight);
    auto* socket = new QTcpSocket(this);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(socket, &QTcpSocket::connected, this, [this, socket, address] { settle(socket, address, true); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, address] { settle(socket, address, false); });
    connect(timer, &QTimer::timeout, this, [this, socket, address] { settle(socket, address, false); });
    if (!networkguard::admit(QStringLiteral("address scan"))) {
        timer->start(0);  // unreachable, from the event loop like any other outcome
        return;
    }
    timer->start(m_options.connectTimeoutMs);
    const auto [host, port] = testhosts::dialled(address, m_options.port);
    socket->connectToHost(host, port);
}

void LanScan::settle(QTcpSocket* socket, const QString& address, bool reachable)
{
    if (socket->property("settled").toBool()) return;  // one outcome per attempt
    socket->setProperty("settled", true);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    --m_inFlight;
    const DiscoveredHost host{address, reachable};
    m_results.append(host);
    QPointer<LanScan> self(this);
    emit hostScanned(host);
    if (!self) return;
    launchMore();
    if (m_inFlight == 0 && m_next > m_options.lastHost && !m_finished) {
        m_finished = true;
        emit finished();
    }
}

QCoro::Task<QList<DiscoveredHost>> LanScan::finishedResults()
{
    start();
    if (!m_finished) co_await qCoro(this, &LanScan::finished);
    // A member handed to co_return as it is would be moved out (QCoro's return_value takes U&&).
    co_return std::as_const(m_results);
}

std::optional<QString> subnetPrefix(const QString& address)
{
    const int dot = address.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return std::nullopt;
    return address.left(dot);
}

QStringList localAddresses()
{
    QStringList out;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress a = entry.ip();
            if (a.protocol() != QAbstractSocket::IPv4Protocol || a.isLoopback() || a.isLinkLocal()) continue;
            out << a.toString();
        }
    }
    return out;
}

LanScan::Options subnetScanOptions(quint16 port)
{
    const QStringList addresses = localAddresses();
    const auto prefix = addresses.isEmpty() ? std::nullopt : subnetPrefix(addresses.first());
    if (!prefix) throw std::runtime_error("no IPv4 address on any network interface");
    LanScan::Options options;
    options.prefix = *prefix;
    options.port = port;
    options.maxConcurrent = options.lastHost - options.firstHost + 1;  // every host at once
    return options;
}

std::unique_ptr<LanScan> discoverIpService(quint16 port)
{
    return std::make_unique<LanScan>(subnetScanOptions(port));
}
