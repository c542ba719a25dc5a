#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/store_snapshot.h"

class PrinterPool;

// Opens the cash drawer wired to a receipt printer: queued for a system printer, sent at once to
// a network printer.
class CashDrawer {
public:
    // ESC p, pin 2, 48 × 2 ms on and off, as system printers take it.
    static inline const QByteArray systemPrinterKick = QByteArray("\x1b\x70\x00\x30\x30", 5);

    // The system printer's name for a store printer id. Unset (the default), the name comes from
    // the store's printers handed to openDrawer, as for every other system-printer job; tests may
    // put their own.
    using PrinterNameLookup = std::function<std::optional<QString>(const QString& printerId)>;
    static void setPrinterNameLookup(PrinterNameLookup lookup);

    // printerId and ip of the terminal's local printer option, through `pool` (the process's pool
    // when none is given): a system printer's kick is queued there under its name in `store`, and
    // a network printer is dialled on the pool's port for it. Returns the outcome text: empty when
    // queued for a system printer, the printer's answer for a network printer.
    static QCoro::Task<QString> openDrawer(QString printerId, QString ip, PrinterPool* pool = nullptr,
                                           StoreSnapshotPtr store = {});
};
