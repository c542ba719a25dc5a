#pragma once

#include <mutex>

#include <QByteArray>
#include <QList>
#include <QString>

namespace tillprint {

constexpr quint16 printerPort = 9100;

struct TcpTimeouts {
    int connectMs = 5000;
    // Longest wait for any progress while writing or closing; a printer that takes the
    // connection but never reads must not hold its queue for ever.
    int writeMs = 15000;
};

// Ends the deliveries given it, from any thread, without waiting for their time-outs (the
// print queue stopping at exit). Once aborted, every later delivery given it fails at once.
class TcpAbort {
public:
    void abort();
    bool isAborted() const;

private:
    friend class TcpAbortScope;
    mutable std::mutex m_mutex;
    bool m_aborted = false;
    QList<qintptr> m_sockets;  // descriptors of the deliveries running now
};

// One delivery: connect, no-delay, write everything, close. False on any failure, never throws.
// Blocking: call it from a worker thread, never from the UI thread.
bool sendBytesOverTcp(const QString& ip, const QByteArray& bytes, quint16 port = printerPort,
                      const TcpTimeouts& timeouts = {}, TcpAbort* abort = nullptr);

}  // namespace tillprint
