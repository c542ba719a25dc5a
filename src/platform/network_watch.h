#pragma once

// Whether the terminal has a way out to the network, followed from the kernel's routing
// messages (a netlink route socket) rather than a system network monitor: Qt's backends map
// D-Bus, GIO and GObject into the process for the same answer.

#include <functional>

#include <QByteArray>
#include <QHash>
#include <QObject>

class QSocketNotifier;
class QTimer;

// What the routing decision reads: the main tables' text (/proc/net/route, /proc/net/ipv6_route)
// and each link's flags by name as the kernel tells them (SIOCGIFFLAGS: IFF_UP, IFF_RUNNING,
// IFF_LOOPBACK, ...), all of this process's network namespace.
struct RouteTables {
    QByteArray ipv4;
    QByteArray ipv6;
    QHash<QByteArray, unsigned> links;

    // The tables of this machine, read now.
    static RouteTables readSystem();
};

// Reachable: a usable default route (IPv4 or IPv6) through a link that is up, running (has its
// carrier, or cannot tell) and not loopback.
// Lines that do not parse are skipped.
bool hasDefaultRoute(const RouteTables& tables);

class NetworkWatch : public QObject {
    Q_OBJECT
public:
    // Says whether the network is reachable now (the system's tables through `hasDefaultRoute`).
    using Reader = std::function<bool()>;

    // Watches the system: a netlink route socket and the system's tables. Without a socket it
    // logs once and only answers `isReachable` from the first reading.
    explicit NetworkWatch(QObject* parent = nullptr);
    // Any readable descriptor stands for the kernel's messages (tests hand one end of a socket
    // pair); the watch owns it. -1: no watch.
    NetworkWatch(int fd, Reader reader, QObject* parent = nullptr);
    ~NetworkWatch() override;
    NetworkWatch(const NetworkWatch&) = delete;
    NetworkWatch& operator=(const NetworkWatch&) = delete;

    bool isWatching() const { return m_notifier != nullptr; }
    bool isReachable() const { return m_reachable; }

signals:
    // Only when the answer changes; the first reading at start is not reported.
    void reachableChanged(bool reachable);

private:
    void drain();
    void check();

    int m_fd = -1;
    Reader m_reader;
    bool m_reachable = false;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_check = nullptr;
};
