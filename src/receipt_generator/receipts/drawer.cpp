/*
 * Sends the kick that opens a cash drawer, by one of two routes picked from the address. The
 * system-printer key leads to a raw job queued in the pool under the printer's name, while an IP
 * address leads to a direct connection held just for the kick. Any other address ends with a
 * message and nothing sent.
 */
#include "receipt_generator/receipts/drawer.h"

#include "receipt_generator/printer_pool.h"
#include "tillprint/network_printer/network_printer.h"
#include "tillprint/network_printer/printer_address.h"
#include "tillprint/network_printer/tcp_transport.h"
#include "utils/log_service.h"

namespace {
CashDrawer::PrinterNameLookup& nameLookup()
{
    // Empty until setPrinterNameLookup fills it; openDrawer reads the same object.
    static CashDrawer::PrinterNameLookup lookup;
    return lookup;
}
}  // namespace

void CashDrawer::setPrinterNameLookup(PrinterNameLookup lookup)
{
    nameLookup() = std::move(lookup);
}

QCoro::Task<QString> CashDrawer::openDrawer(QString printerId, QString ip, PrinterPool* pool, StoreSnapshotPtr store)
{
    const QString tag = QStringLiteral("[CashDrawer - ") + ip + QStringLiteral("] ");
    PrinterPool* target = pool ? pool : PrinterPool::instance();
    if (ip == PrinterPool::usbKey) {
        const auto& lookup = nameLookup();
        const Printer* printer = store ? store->printers().find(printerId) : nullptr;
        // A lookup that is set decides alone, even when it finds no name; the store's printer
        // counts only without one.
        const std::optional<QString> name = lookup ? lookup(printerId) : printer ? printer->name : std::nullopt;
        if (!name || name->isEmpty() || !target) {
            const QString message = QStringLiteral("No Printer");
            LogService::info(tag + message);
            co_return message;
        }
        const QString jobId = target->addUSBPrintJob(*name, systemPrinterKick);
        LogService::info(QStringLiteral("[") + *name + QStringLiteral("(") + ip + QStringLiteral(")] Open Drawer: ") +
                         jobId);
        co_return QString();
    }
    if (!ip.isEmpty() && tillprint::isIpAddress(ip)) {
        tillprint::NetworkPrinter printer;
        // Without a pool the standard printer port is dialled, so this route needs no pool.
        const quint16 port = target ? target->portFor(ip) : tillprint::printerPort;
        auto connecting = printer.connect(ip, port);
        const tillprint::PosPrintResult result = co_await connecting;
        if (result == tillprint::PosPrintResult::success()) {
            printer.drawer();
            printer.disconnect();
        }
        LogService::info(tag + result.msg());
        co_return result.msg();
    }
    const QString message = QStringLiteral("No Printer IP");
    LogService::info(tag + message);
    co_return message;
}
