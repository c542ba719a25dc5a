#pragma once

#include <QByteArray>
#include <QString>

namespace tillprint {

constexpr quint16 printerPort = 9100;

struct TcpTimeouts {
    int connectMs = 5000;
    // Longest wait for any progress while writing or closing; a printer that takes the
    // connection but never reads must not hold its queue for ever.
    int writeMs = 15000;
};

// One delivery: connect, no-delay, write everything, close. False on any failure, never throws.
// Blocking: call it from a worker thread, never from the UI thread.
bool sendBytesOverTcp(const QString& ip, const QByteArray& bytes, quint16 port = printerPort,
                      const TcpTimeouts& timeouts = {});

}  // namespace tillprint
