/*
 * Sends a close-out report to the report printers, or draws it as pictures without involving a
 * printer. The report stays in the server's JSON form while it is routed, and whichever helper
 * serves a printer turns it into a Closeout just before use.
 */
#include "services/orvo/printer_service.h"

#include <QImage>

#include "receipt_generator/receipts/closeout_receipt_builder.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "services/http/api_service/server_print_api/server_print_api.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/current_receipt_context.h"

namespace {

// Each printer reads the server's map afresh.
QCoro::Task<> printHere(PosTerminalLocalPrinterSettingOption option, Json closeout, bool escPos)
{
    // Only this path needs the printer's own store entry, found by the option's id, because the
    // layout is made here for that printer.
    const StoreSnapshotPtr store = currentStoreSnapshot();
    const Printer printer = receipts::storePrinter(receipts::requireStore(store), option.id);
    auto print = CloseoutReceiptBuilder::printCloseout(currentReceiptContext(), option.ip, printer,
                                                       Closeout::fromJson(closeout), escPos);
    co_await print;
}

QCoro::Task<> printOnSystemPrinter(PosTerminalLocalPrinterSettingOption option, Json closeout)
{
    auto print =
        CloseoutReceiptBuilder::printCloseoutUSB(currentReceiptContext(), option, Closeout::fromJson(closeout));
    co_await print;
}

QCoro::Task<> printByServer(PosTerminalLocalPrinterSettingOption option, Json closeout)
{
    ServerPrintApi api;
    auto request = api.printCloseout(option.ip, option.id, Closeout::fromJson(closeout));
    co_await request;
}

}  // namespace

// The callbacks own copies of the map, since the route is moved into printDocument. The helpers
// take option and map by value, so their coroutines do not depend on the callback's reference
// argument.
QCoro::Task<> PrinterService::printCloseOut(Json closeout)
{
    DocumentRoute route;
    route.logged = QList<Json>{closeout};
    route.usb = [closeout](const PosTerminalLocalPrinterSettingOption& o) { return printOnSystemPrinter(o, closeout); };
    route.local = [closeout](const PosTerminalLocalPrinterSettingOption& o, bool escPos) {
        return printHere(o, closeout, escPos);
    };
    route.server = [closeout](const PosTerminalLocalPrinterSettingOption& o) { return printByServer(o, closeout); };
    auto print = printDocument(getReportPrinters(), std::move(route));
    co_await print;
}

QCoro::Task<QList<QImage>> PrinterService::getCloseoutImage(Closeout closeout)
{
    auto drawing = CloseoutReceiptBuilder::getCloseoutPictures(currentReceiptContext(), std::move(closeout));
    co_return co_await drawing;
}
