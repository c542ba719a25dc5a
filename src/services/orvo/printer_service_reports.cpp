/*
 * Routes staff and sales reports to this terminal's report printers. Each method copies its data
 * into the callbacks of a DocumentRoute and moves the route into printDocument, which picks the
 * callback for each printer. Two small adapters give the callbacks a common shape: one drops a
 * builder's result, the other keeps a server client alive for one request. The tip documents set
 * no server callback and are therefore always laid out here; attendance, pay-outs and the sales
 * summary can also be printed by the order server.
 */
#include "services/orvo/printer_service.h"

#include "receipt_generator/receipts/attendance_receipt_builder.h"
#include "receipt_generator/receipts/payout_receipt_builder.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/summary_receipt_builder.h"
#include "receipt_generator/receipts/tip_pool_receipt_builder.h"
#include "receipt_generator/receipts/tip_share_receipt_builder.h"
#include "services/http/api_service/server_print_api/server_print_api.h"
#include "services/print_service/current_receipt_context.h"

namespace {

using Option = PosTerminalLocalPrinterSettingOption;

// The routes take no result: whether a job was queued is in the builders' log lines.
template <class T>
QCoro::Task<> discard(QCoro::Task<T> task)
{
    // The task is held by value in this coroutine's frame, so it lives until it finishes even
    // though the callback that made it has already returned.
    co_await task;
}

// One print request to the order server; the client lives until the answer.
template <class Ask>
QCoro::Task<> askServer(Ask ask)
{
    // Both the client and the ask callable sit in this frame. The callable's captured data
    // therefore also lasts until the answer arrives.
    ServerPrintApi api;
    auto request = ask(api);
    co_await request;
}

}  // namespace

QCoro::Task<> PrinterService::printTipPool(TipPool pool)
{
    DocumentRoute route;
    // The whole pool goes to the log as JSON, not just a reference to it.
    route.logged = QList<Json>{pool.toJson()};
    route.usb = [pool](const Option& o) {
        return discard(TipPoolReceiptBuilder::printTipPoolUSB(currentReceiptContext(), o, pool));
    };
    // This builder is given the address alone, while the system-printer one above takes the full
    // option and the receipt context.
    route.local = [pool](const Option& o, bool escPos) {
        return discard(TipPoolReceiptBuilder::printTipPool(o.ip, pool, escPos));
    };
    auto done = printDocument(getReportPrinters(), std::move(route));
    co_await done;
}

QCoro::Task<> PrinterService::printTipPoolDistributions(TipPoolDistribution distribution)
{
    // Leaving server unset keeps this document on the local layout even with the server-print
    // switch on.
    DocumentRoute route;
    route.logged = QList<Json>{distribution.toJson()};
    route.usb = [distribution](const Option& o) {
        return discard(
            TipPoolDistributionReceiptBuilder::printTipPoolDistributionUSB(currentReceiptContext(), o, distribution));
    };
    route.local = [distribution](const Option& o, bool escPos) {
        return discard(TipPoolDistributionReceiptBuilder::printTipPoolDistribution(currentReceiptContext(), o.ip,
                                                                                   distribution, escPos));
    };
    auto done = printDocument(getReportPrinters(), std::move(route));
    co_await done;
}

QCoro::Task<> PrinterService::printTipShares(int staffId, QList<TipSharingResponse> shares)
{
    DocumentRoute route;  // the option alone is logged
    // staffId travels with the shares to the builder; the shares are not filtered by it here.
    route.usb = [staffId, shares](const Option& o) {
        return discard(TipShareReceiptBuilder::printTipShareUSB(currentReceiptContext(), o, staffId, shares));
    };
    route.local = [staffId, shares](const Option& o, bool escPos) {
        return discard(TipShareReceiptBuilder::printTipShare(currentReceiptContext(), o.ip, staffId, shares, escPos));
    };
    auto done = printDocument(getReportPrinters(), std::move(route));
    co_await done;
}

QCoro::Task<> PrinterService::printAttendance(ShiftResponse shiftResponse)
{
    // A response without attendance ends here, before a route exists, so nothing is logged or
    // printed. This also makes the dereference below valid.
    if (!shiftResponse.attendance) co_return;
    const Attendance attendance = *shiftResponse.attendance;
    // The shift may be absent; it is passed on as an optional and does not stop the print.
    const std::optional<Shift> shift = shiftResponse.shift;
    DocumentRoute route;
    route.logged = QList<Json>{shiftResponse.toJson()};
    route.usb = [attendance, shift](const Option& o) {
        return discard(AttendanceReceiptBuilder::printAttendanceUSB(currentReceiptContext(), o, attendance, shift));
    };
    route.local = [attendance, shift](const Option& o, bool escPos) {
        return discard(
            AttendanceReceiptBuilder::printAttendance(currentReceiptContext(), o, attendance, shift, escPos));
    };
    // The inner lambda copies o because it is stored in askServer's coroutine, whereas o itself is
    // only a reference to the caller's option.
    route.server = [attendance, shift](const Option& o) {
        return askServer(
            [o, attendance, shift](ServerPrintApi& api) { return api.printAttendance(o.ip, o.id, attendance, shift); });
    };
    auto done = printDocument(getReportPrinters(), std::move(route));
    co_await done;
}

QCoro::Task<> PrinterService::printPayout(Payout payout)
{
    DocumentRoute route;
    route.logged = QList<Json>{payout.toJson()};
    route.usb = [payout](const Option& o) {
        return discard(PayoutReceiptBuilder::printPayoutUSB(currentReceiptContext(), o, payout));
    };
    route.local = [payout](const Option& o, bool escPos) {
        return discard(PayoutReceiptBuilder::printPayout(currentReceiptContext(), o.ip, payout, escPos));
    };
    // The request is built inside askServer, from the client that lives there, so this callback
    // must not create its own.
    route.server = [payout](const Option& o) {
        return askServer([o, payout](ServerPrintApi& api) { return api.printPayout(o.ip, o.id, payout); });
    };
    auto done = printDocument(getReportPrinters(), std::move(route));
    co_await done;
}

QCoro::Task<> PrinterService::printSummary(PrintOrderSummaryReq request)
{
    DocumentRoute route;
    route.logged = QList<Json>{request.toJson()};
    route.usb = [request](const Option& o) {
        return discard(SummaryReceiptBuilder::printSummaryUSB(currentReceiptContext(), o, request));
    };
    // Local printing passes only the address, without the receipt context that the system-printer
    // route hands over.
    route.local = [request](const Option& o, bool escPos) {
        return discard(SummaryReceiptBuilder::printSummary(o.ip, request, escPos));
    };
    route.server = [request](const Option& o) {
        return askServer([o, request](ServerPrintApi& api) { return api.printSummary(o.ip, o.id, request); });
    };
    auto done = printDocument(getReportPrinters(), std::move(route));
    co_await done;
}
