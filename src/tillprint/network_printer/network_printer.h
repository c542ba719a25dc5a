#pragma once

#include <memory>

#include <QString>

#include <qcorotask.h>

#include "tillprint/buffer/esc_pos_generator.h"
#include "tillprint/network_printer/tcp_transport.h"

class QTcpSocket;

namespace tillprint {

// Outcome of a direct printer command; callers test the code.
struct PosPrintResult {
    int value = 0;
    QString msg() const;

    static PosPrintResult success() { return {1}; }
    static PosPrintResult timeout() { return {2}; }
    static PosPrintResult printerNotSelected() { return {3}; }
    static PosPrintResult ticketEmpty() { return {4}; }
    static PosPrintResult printInProgress() { return {5}; }
    static PosPrintResult scanInProgress() { return {6}; }

    bool operator==(const PosPrintResult&) const = default;
};

// A short command session with a network printer on the UI event loop: connect, commands,
// disconnect. Used for commands that are not receipts (the cash drawer).
class NetworkPrinter {
public:
    explicit NetworkPrinter(PaperSize paper = PaperSize::mm80);
    ~NetworkPrinter();
    NetworkPrinter(const NetworkPrinter&) = delete;
    NetworkPrinter& operator=(const NetworkPrinter&) = delete;

    // Connects and sends a reset; every failure is reported as the connection time-out.
    QCoro::Task<PosPrintResult> connect(QString host, quint16 port = printerPort, int timeoutMs = 5000);
    void drawer();
    void text(const QString& text, const PosStyles& styles = {}, int linesAfter = 0, bool containsChinese = false);
    // Closes the connection 300 ms later, so what was written still reaches the printer.
    void disconnect();

private:
    void write(const QByteArray& bytes);

    EscPosGenerator m_generator;
    std::unique_ptr<QTcpSocket> _socket;
};

}  // namespace tillprint
