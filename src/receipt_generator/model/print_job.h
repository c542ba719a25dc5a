#pragma once

#include <variant>

#include <QByteArray>
#include <QList>
#include <QString>

#include "tillprint/buffer/receipt_buffer.h"
#include "tillprint/network_printer/tcp_transport.h"

// A receipt for a network printer.
struct IPPrintJob {
    QString id;
    tillprint::ReceiptBuffer buffer;
    int beepCount = 0;
    quint16 port = tillprint::printerPort;  // the printer's address is the job's key

    bool operator==(const IPPrintJob&) const = default;
};

// A job for a system printer: a 5-byte printer command, or the PNG of one receipt part.
struct USBPrintJob {
    QString id;
    QString printerName;
    QByteArray data;

    bool operator==(const USBPrintJob&) const = default;
};

// A queued job: one of the two kinds above, held by value so passes work on copies.
using PrintJob = std::variant<IPPrintJob, USBPrintJob>;

inline const QString& printJobId(const PrintJob& job)
{
    return std::visit([](const auto& j) -> const QString& { return j.id; }, job);
}

struct PrintJobResult {
    QString id;
    bool success = false;
    QString message;

    bool operator==(const PrintJobResult&) const = default;
};
