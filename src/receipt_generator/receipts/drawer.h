#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "tillprint/network_printer/tcp_transport.h"

class PrinterPool;

// Opens the cash drawer wired to a receipt printer: queued for a system printer, sent at once to
// a network printer.
class CashDrawer {
public:
    // ESC p, pin 2, 48 × 2 ms on and off, as system printers take it.
    static inline const QByteArray systemPrinterKick = QByteArray("\x1b\x70\x00\x30\x30", 5);

    // The system printer's name for a store printer id (the store's printers are applied by the
    // configuration layer, which installs this).
    using PrinterNameLookup = std::function<std::optional<QString>(const QString& printerId)>;
    static void setPrinterNameLookup(PrinterNameLookup lookup);

    // printerId and ip of the terminal's local printer option. Returns the outcome text: empty
    // when queued for a system printer, the printer's answer for a network printer.
    static QCoro::Task<QString> openDrawer(QString printerId, QString ip, PrinterPool* pool = nullptr,
                                           quint16 port = tillprint::printerPort);
};
