#pragma once

#include <functional>
#include <utility>

#include <QString>
#include <QUrl>

// Tests give the addresses a device is configured with (order server, printers, terminals,
// scanned hosts) as labels only, such as "10.0.0.2", and reach each one on a port of 127.0.0.1 of
// their own. Every place that dials such an address asks here first; outside tests nothing is
// mapped and every address is dialled as given.
namespace testhosts {

void mapForTests(const QString& label, quint16 port);
void clearForTests();
// From now on every host but 127.0.0.1 and the mapped labels lands on the closed port, mapped or
// not: a test program can reach nothing beyond this machine's 127.0.0.1.
void restrictToLoopbackForTests();

// Hears every address about to be dialled, before any mapping (HTTP requests, sockets, printer
// and terminal links): road tests count what a demo run would send. None: nobody listens.
// `address` is "host:port", or the URL without its query for a URL.
using DialWatch = std::function<void(const QString& address)>;
void watchDialsForTests(DialWatch watch);

// Where host:port is really dialled: 127.0.0.1 and the label's port for a mapped label. While
// anything is mapped, any other host but 127.0.0.1 lands on a closed port of 127.0.0.1, so a
// wrong mapping fails its test instead of reaching the network.
std::pair<QString, quint16> dialled(const QString& host, quint16 port);
QUrl dialled(const QUrl& url);

}  // namespace testhosts
