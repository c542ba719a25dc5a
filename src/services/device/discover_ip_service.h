#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

class QTcpSocket;

struct DiscoveredHost {
    QString address;
    bool reachable = false;  // a TCP connection to the port opened

    bool operator==(const DiscoveredHost&) const = default;
};

// Tries a TCP connection to one port on every host of a /24 prefix. Attempts run on the event
// loop, at most `maxConcurrent` at a time, each abandoned after its time-out; every host is
// reported once, in the order its attempt ends, and `finished` follows the last one.
class LanScan : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString prefix;  // e.g. "192.168.1"
        quint16 port = 0;
        int firstHost = 1;
        int lastHost = 255;
        int connectTimeoutMs = 5000;
        int maxConcurrent = 128;
    };

    explicit LanScan(Options options, QObject* parent = nullptr);
    ~LanScan() override;

    // Starts the attempts; a second call does nothing.
    void start();
    bool isFinished() const { return m_finished; }
    // Every host reported so far.
    const QList<DiscoveredHost>& results() const { return m_results; }
    // The most attempts that were open at one time.
    int peakInFlight() const { return m_peak; }
    // Starts the scan when needed and completes with every host once it has ended.
    QCoro::Task<QList<DiscoveredHost>> finishedResults();

    const Options& options() const { return m_options; }

signals:
    void hostScanned(const DiscoveredHost& host);
    void finished();

private:
    void launchMore();
    void attempt(const QString& address);
    void settle(QTcpSocket* socket, const QString& address, bool reachable);

    Options m_options;
    int m_next = 0;
    int m_inFlight = 0;
    int m_peak = 0;
    bool m_started = false;
    bool m_finished = false;
    QList<DiscoveredHost> m_results;
};

// The text of the address up to, not including, its last "."; none without a ".".
std::optional<QString> subnetPrefix(const QString& address);
// This device's IPv4 addresses, loopback and link-local ones left out, interface by interface.
QStringList localAddresses();

// The scan of this device's subnet (the first local address's prefix): hosts .1 to .255 on
// `port`, all at once, 5 s each. Throws std::runtime_error when the device has no such address.
LanScan::Options subnetScanOptions(quint16 port);
// A scan with those options, not yet started.
std::unique_ptr<LanScan> discoverIpService(quint16 port);
