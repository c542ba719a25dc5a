#pragma once

#include <QHash>
#include <QString>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "receipt_generator/printer_pool.h"

namespace receipttest {

// Ports of the fake network printers by the address the settings give them.
inline QHash<QString, quint16>& printerPorts()
{
    static QHash<QString, quint16> ports;
    return ports;
}

// The process's pool, shared by every receipt test of the program and driven by hand: its tick is
// an hour away, and network printers are reached on the ports given above (or through the test
// host labels).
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

// A terminal's printer option: the store printer's id and its address (or "USB").
inline PosTerminalLocalPrinterSettingOption option(const QString& id, const QString& ip, int beep = 0)
{
    PosTerminalLocalPrinterSettingOption o;
    o.id = id;
    o.ip = ip;
    o.beep = beep;
    return o;
}

}  // namespace receipttest
