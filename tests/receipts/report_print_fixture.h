#pragma once

#include <QHash>
#include <QString>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "receipt_generator/printer_pool.h"

namespace receipttest {

// The process's pool, driven by the tests (its tick never fires on its own): network printers are
// reached on the ports given here, any other address on the closed port 9.
inline QHash<QString, quint16>& printerPorts()
{
    static QHash<QString, quint16> ports;
    return ports;
}

inline PrinterPool& pool()
{
    if (!PrinterPool::instance()) {
        PrinterPool::Options o;
        o.tickMs = 3600 * 1000;
        o.portFor = [](const QString& ip) { return printerPorts().value(ip, 9); };
        PrinterPool::initPrinterPool(o);
    }
    return *PrinterPool::instance();
}

// A terminal's printer entry: the store printer's id and its address.
inline PosTerminalLocalPrinterSettingOption option(const QString& id, const QString& ip, int beep = 0)
{
    PosTerminalLocalPrinterSettingOption o;
    o.id = id;
    o.ip = ip;
    o.beep = beep;
    return o;
}

}  // namespace receipttest
