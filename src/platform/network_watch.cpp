#include "platform/network_watch.h"

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/route.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include "utils/log_service.h"

namespace {

// Hex digits only (the tables write no prefix), at most eight of them.
bool readHex(const QByteArray& text, unsigned& value)
{
    if (text.isEmpty() || text.size() > 8) return false;
    value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + unsigned(digit);
    }
    return true;
}

bool isZeroHex(const QByteArray& text, qsizetype length)
{
    if (text.size() != length) return false;
    for (const char c : text)
        if (c != '0') return false;
    return true;
}

bool usableRoute(unsigned flags)
{
    return (flags & RTF_UP) && !(flags & RTF_REJECT);
}

// The kernel sets IFF_RUNNING on a link that is up with a carrier, and on virtual links (tunnels)
// that cannot tell; an unplugged cable keeps its routes but loses it.
bool linkIsUp(const RouteTables& tables, const QByteArray& name)
{
    const unsigned flags = tables.links.value(name, 0);
    return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}

// "Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT", the first line a header.
bool hasIpv4Default(const RouteTables& tables)
{
    for (const QByteArray& line : tables.ipv4.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8) continue;
        unsigned destination = 0, flags = 0, mask = 0;
        if (!readHex(fields[1], destination) || !readHex(fields[3], flags) || !readHex(fields[7], mask)) continue;
        if (destination == 0 && mask == 0 && usableRoute(flags) && linkIsUp(tables, fields[0])) return true;
    }
    return false;
}

// "destination prefix source prefix next-hop metric refcount use flags device", all hex.
bool hasIpv6Default(const RouteTables& tables)
{
    for (const QByteArray& line : tables.ipv6.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 10) continue;
        unsigned prefix = 1, flags = 0;
        if (!isZeroHex(fields[0], 32) || !readHex(fields[1], prefix) || !readHex(fields[8], flags)) continue;
        if (prefix == 0 && usableRoute(flags) && linkIsUp(tables, fields[9])) return true;
    }
    return false;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

int openRouteSocket()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0) {
        LogService::error(QStringLiteral("NetworkWatch: no route socket (%1), not watching").arg(errno));
        return -1;
    }
    sockaddr_nl address = {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        LogService::error(QStringLiteral("NetworkWatch: route socket not bound (%1), not watching").arg(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

RouteTables RouteTables::readSystem()
{
    RouteTables tables;
    tables.ipv4 = readAll(QStringLiteral("/proc/net/route"));
    tables.ipv6 = readAll(QStringLiteral("/proc/net/ipv6_route"));
    // Asked of the kernel rather than read from /sys, which shows the links of the namespace that
    // mounted it.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return tables;
    if (struct if_nameindex* names = ::if_nameindex()) {
        for (const struct if_nameindex* n = names; n->if_index != 0 && n->if_name; ++n) {
            ifreq request = {};
            std::strncpy(request.ifr_name, n->if_name, IFNAMSIZ - 1);
            if (::ioctl(fd, SIOCGIFFLAGS, &request) == 0)
                tables.links.insert(QByteArray(n->if_name), unsigned(request.ifr_flags) & 0xffffu);
        }
        ::if_freenameindex(names);
    }
    ::close(fd);
    return tables;
}

bool hasDefaultRoute(const RouteTables& tables)
{
    return hasIpv4Default(tables) || hasIpv6Default(tables);
}

NetworkWatch::NetworkWatch(QObject* parent)
    : NetworkWatch(
          openRouteSocket(), [] { return hasDefaultRoute(RouteTables::readSystem()); }, parent)
{
}

NetworkWatch::NetworkWatch(int fd, Reader reader, QObject* parent)
    : QObject(parent), m_fd(fd), m_reader(std::move(reader))
{
    m_reachable = m_reader();
    if (m_fd < 0) return;
    m_check = new QTimer(this);
    m_check->setSingleShot(true);
    m_check->setInterval(0);
    connect(m_check, &QTimer::timeout, this, &NetworkWatch::check);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &NetworkWatch::drain);
}

NetworkWatch::~NetworkWatch()
{
    delete m_notifier;
    if (m_fd >= 0) ::close(m_fd);
}

void NetworkWatch::drain()
{
    // What changed is read again from the tables, so the messages themselves are dropped; a
    // burst of them (a link going down takes its addresses and routes along) is one check.
    char buffer[8192];
    for (;;) {
        const auto got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) continue;
        if (got < 0 && errno == EINTR) continue;
        break;  // empty, or the kernel dropped messages (ENOBUFS): the tables tell either way
    }
    if (!m_check->isActive()) m_check->start();
}

void NetworkWatch::check()
{
    const bool reachable = m_reader();
    if (reachable == m_reachable) return;
    m_reachable = reachable;
    emit reachableChanged(reachable);
}
