/*
 * Rewrites dial targets from one mutex-guarded static map. Both dialled() overloads first report
 * the address as given through heard(), then let mapped() choose the target; each of the two steps
 * takes the lock for itself.
 */
#include "utils/test_hosts.h"

#include <QHash>
#include <QMutex>

namespace testhosts {

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");
constexpr quint16 kClosedPort = 9;  // discard: nothing listens there

struct Map {
    QMutex lock;  // printer passes dial from worker threads
    QHash<QString, quint16> ports;
    bool restricted = false;
    DialWatch watch;
};

Map& map()
{
    static Map m;
    return m;
}

}  // namespace

void mapForTests(const QString& label, quint16 port)
{
    QMutexLocker locker(&map().lock);
    map().ports.insert(label, port);
}

void clearForTests()
{
    // Drops the labels only; the loopback restriction and the watch stay as they were.
    QMutexLocker locker(&map().lock);
    map().ports.clear();
}

void restrictToLoopbackForTests()
{
    QMutexLocker locker(&map().lock);
    map().restricted = true;
}

void watchDialsForTests(DialWatch watch)
{
    QMutexLocker locker(&map().lock);
    map().watch = std::move(watch);
}

namespace {

void heard(const QString& address)
{
    // The watch runs with the lock held, so it must not call into this namespace: QMutex is not
    // recursive by default and would deadlock.
    QMutexLocker locker(&map().lock);
    if (map().watch) map().watch(address);
}

std::pair<QString, quint16> mapped(const QString& host, quint16 port)
{
    QMutexLocker locker(&map().lock);
    const auto& ports = map().ports;
    if ((ports.isEmpty() && !map().restricted) || host == kLoopback) return {host, port};
    return {kLoopback, ports.value(host.trimmed(), kClosedPort)};
}

}  // namespace

std::pair<QString, quint16> dialled(const QString& host, quint16 port)
{
    heard(host + QLatin1Char(':') + QString::number(port));
    return mapped(host, port);
}

QUrl dialled(const QUrl& url)
{
    heard(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    // A URL without a port gives -1, cast to 65535. That value never reaches the result: an
    // unchanged host returns the URL itself, a changed one takes its port from the map.
    const auto [host, port] = mapped(url.host(), quint16(url.port()));
    if (host == url.host()) return url;
    QUrl out = url;
    out.setHost(host);
    out.setPort(port);
    return out;
}

}  // namespace testhosts
