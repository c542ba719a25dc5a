/*
 * Prints what card payments, card orders and reservations leave on paper. Each print method fills
 * a DocumentRoute with callbacks for the ways a document can reach a printer, then hands it to
 * printDocument, which chooses among them printer by printer. The callbacks refer to the method's
 * own parameters and locals, so each method awaits printDocument before it returns. Batches go to
 * the report printers, the other documents to the sales printers. The slip painter is the one
 * piece of state shared between calls: setCardSlipPainter replaces it, and a card slip reads it
 * for a printer the store does not know.
 */
#include "services/orvo/printer_service.h"

#include <nlohmann/json.hpp>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "platform/sunmi.h"
#include "receipt_generator/canvas/print_utils.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/batch_receipt_builder.h"
#include "receipt_generator/receipts/card_sales_receipt_builder.h"
#include "receipt_generator/receipts/credit_receipt_builder.h"
#include "receipt_generator/receipts/drawer.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/reservation_receipt_builder.h"
#include "services/http/api_service/server_print_api/server_print_api.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/current_receipt_context.h"

using Option = PosTerminalLocalPrinterSettingOption;

namespace {

// Wraps the picture generator in a coroutine so that it fits CardSlipPainter; there is no co_await
// inside, so the drawing is done in one go.
QCoro::Task<QString> paintCardSlip(CcTransactionResponse transaction)
{
    co_return PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), transaction);
}

PrinterService::CardSlipPainter& cardSlipPainter()
{
    // Created on first use and kept for the life of the process. Callers get a reference to the
    // same slot, which is how setCardSlipPainter changes what later slips are drawn with.
    static PrinterService::CardSlipPainter painter = paintCardSlip;
    return painter;
}

// Print log lines name a document by its reference and status only: never a cardholder, a
// signature, an auth code, a card number or a guest's details.
Json logEntry(const char* referenceKey, const QString& reference, const char* statusKey, const QString& status)
{
    Json entry = Json::object();
    entry[referenceKey] = reference.toStdString();
    entry[statusKey] = status.toStdString();
    return entry;
}

Json transactionLog(const CcTransactionResponse& t)
{
    return logEntry("POSReferenceNumber", t.posReferenceNumber, "status", t.status);
}

// An order without an id still logs the "id" key, with empty text, so the entry keeps its shape.
Json cardOrderLog(const CardOrder& order)
{
    return logEntry("id", order.id.value_or(QString()), "orderStatus", OrderStatusWire::text(order.orderStatus));
}

Json reservationLog(const Reservation& reservation)
{
    return logEntry("id", reservation.id.value_or(QString()), "status", reservation.status.value_or(QString()));
}

// A Sunmi P3 Mix whose first sales printer is its own ("local") prints card slips on the
// built-in printer.
bool builtInSlipPrinter(const QList<Option>& salesPrinters)
{
    return LocalStorage::deviceBrand() == QLatin1String("sunmi") &&
           LocalStorage::deviceModel() == QLatin1String("p3_mix_std") && !salesPrinters.isEmpty() &&
           salesPrinters.first().ip.toLower().contains(QLatin1String("local"));
}

PrinterSetting printerSetting()
{
    // Holding the shared pointer keeps the store data alive while its setting is copied out. With
    // no store data, or data without a printer setting, the defaults of PrinterSetting apply.
    const std::shared_ptr<const Data> data = currentStoreData();
    return data && data->printerSetting ? *data->printerSetting : PrinterSetting{};
}

}  // namespace

void PrinterService::setCardSlipPainter(CardSlipPainter painter)
{
    // An empty std::function tests false, so passing one puts paintCardSlip back instead of
    // leaving the slot without a painter.
    cardSlipPainter() = painter ? std::move(painter) : CardSlipPainter(paintCardSlip);
}

QCoro::Task<> PrinterService::printCreditCardTransaction(CcTransactionResponse transaction, bool forcePrintCustomer,
                                                         bool forcePrintMerchant, double subtotal, double tax)
{
    // Kept as a local because the unknown callback needs the whole list, not just the printer it
    // is called for.
    const QList<Option> printers = getTerminalSalesPrinters();
    DocumentRoute route;
    route.logged = QList<Json>{transactionLog(transaction)};
    // The builder calls take the merchant flag before the customer flag, the server call below the
    // other way round. Both are bool, so the compiler will not notice if they are swapped.
    route.usb = [&](const Option& option) {
        return CreditReceiptBuilder::printTransactionUSB(currentReceiptContext(), option, transaction,
                                                         forcePrintMerchant, forcePrintCustomer, subtotal, tax);
    };
    route.local = [&](const Option& option, bool escPos) -> QCoro::Task<> {
        auto print =
            CreditReceiptBuilder::printTransaction(currentReceiptContext(), option, transaction, forcePrintMerchant,
                                                   forcePrintCustomer, escPos, subtotal, tax);
        co_await print;
    };
    route.server = [&](const Option& option) -> QCoro::Task<> {
        // The client is a local of this coroutine, so it stays alive until the request has been
        // answered.
        ServerPrintApi api;
        auto request =
            api.printCredit(option.ip, option.id, transaction, forcePrintCustomer, forcePrintMerchant, subtotal, tax);
        co_await request;
    };
    // Reached for a printer that is not a known store printer. Whether to draw depends on the
    // device and the first sales printer, so on other devices this returns without printing.
    route.unknown = [&](const Option&) -> QCoro::Task<> {
        if (!builtInSlipPrinter(printers) || !cardSlipPainter()) co_return;
        auto paint = cardSlipPainter()(transaction);
        const QString picture = co_await paint;
        if (picture.isEmpty()) co_return;
        auto print = Sunmi::print(picture);
        co_await print;
    };
    auto done = printDocument(printers, route);
    co_await done;
}

QCoro::Task<> PrinterService::printCreditCardTransactionSummary(DateTime from, bool isBatch, QString staffName,
                                                                DateTime to, QList<CcTransactionResponse> transactions)
{
    DocumentRoute route;
    // With nullopt not even the option is logged; the default empty list would still log it.
    route.logged = std::nullopt;
    route.usb = [&](const Option& option) {
        return BatchReceiptBuilder::printBatchUSB(currentReceiptContext(), option, transactions, staffName, isBatch,
                                                  from, to);
    };
    route.local = [&](const Option& option, bool escPos) -> QCoro::Task<> {
        auto print = BatchReceiptBuilder::printBatch(option.ip, transactions, staffName, isBatch, from, to, escPos);
        co_await print;
    };
    route.server = [&](const Option& option) -> QCoro::Task<> {
        ServerPrintApi api;
        auto request = api.printBatch(option.ip, option.id, transactions, staffName, isBatch, from, to);
        co_await request;
    };
    auto done = printDocument(getReportPrinters(), route);
    co_await done;
}

QCoro::Task<> PrinterService::printCardOrder(bool cashDrawer, QList<CcTransactionResponse> transactions,
                                             CardOrder cardOrder, bool printBalance)
{
    // One receipt per copy; isCustomerCC of each copy.
    const auto copyRoute = [&](std::optional<CcTransactionResponse> cc, QList<bool> copies) {
        // cc and copies are parameters of this lambda and are gone once it returns the route, so
        // the callbacks copy them. The order and printBalance belong to the enclosing coroutine
        // and can be held by reference.
        DocumentRoute route;
        route.logged = QList<Json>{cardOrderLog(cardOrder)};
        if (cc) *route.logged << transactionLog(*cc);
        // Copies are awaited one at a time, so they come out in list order; an empty list prints
        // nothing.
        route.usb = [&, cc, copies](const Option& option) -> QCoro::Task<> {
            for (const bool customer : copies) {
                auto done = CardSalesReceiptBuilder::printSalesReceiptUSB(currentReceiptContext(), option, cardOrder,
                                                                          printBalance, cc, customer);
                co_await done;
            }
        };
        route.local = [&, cc, copies](const Option& option, bool escPos) -> QCoro::Task<> {
            for (const bool customer : copies) {
                auto print = CardSalesReceiptBuilder::printSalesReceipt(currentReceiptContext(), option, cardOrder,
                                                                        printBalance, escPos, cc, customer);
                co_await print;
            }
        };
        route.server = [&, cc, copies](const Option& option) -> QCoro::Task<> {
            for (const bool customer : copies) {
                ServerPrintApi api;
                auto request = api.printCardOrder(option.ip, option.id, cardOrder, printBalance, cc, customer);
                co_await request;
            }
        };
        return route;
    };

    const PrinterSetting setting = printerSetting();
    // True stands for the customer copy, which goes first. With both settings on, two transactions
    // give four receipts per printer: customer and merchant for the first, then the same for the
    // second. With both off, an order paid by card prints no receipt.
    QList<bool> cardCopies;
    if (setting.printsCustomerCopy()) cardCopies << true;
    if (setting.printsMerchantCopy()) cardCopies << false;

    for (const Option& option : getTerminalSalesPrinters()) {
        // printDocument skips unknown printers too, but the drawer is opened before it is called,
        // so the check is needed here as well.
        if (!isKnownPrinter(option.id)) continue;
        if (cashDrawer) {
            auto drawer = CashDrawer::openDrawer(option.id, option.ip, PrinterPool::instance(), currentStoreSnapshot());
            co_await drawer;
        }
        // Without a card transaction there is one receipt, not marked as the customer's, whatever
        // the copy settings say.
        if (transactions.isEmpty()) {
            auto done = printDocument({option}, copyRoute(std::nullopt, {false}));
            co_await done;
            continue;
        }
        for (const CcTransactionResponse& cc : transactions) {
            // A list of one printer keeps the work grouped: this printer finishes its receipts for
            // every transaction before the next printer's drawer opens.
            auto done = printDocument({option}, copyRoute(cc, cardCopies));
            co_await done;
        }
    }
}

QCoro::Task<> PrinterService::printReservationReceipt(Reservation reservation,
                                                      std::optional<CcTransactionResponse> transaction)
{
    // No server callback is set, so the receipt is laid out here even when server printing is
    // switched on. The log entry names the reservation alone, also when a transaction is printed
    // with it.
    DocumentRoute route;
    route.logged = QList<Json>{reservationLog(reservation)};
    route.usb = [&](const Option& option) {
        return ReservationReceiptBuilder::printReservationReceiptUSB(currentReceiptContext(), option, reservation,
                                                                     transaction);
    };
    route.local = [&](const Option& option, bool escPos) -> QCoro::Task<> {
        auto print = ReservationReceiptBuilder::printReservationReceipt(option, reservation, transaction, escPos);
        co_await print;
    };
    auto done = printDocument(getTerminalSalesPrinters(), route);
    co_await done;
}
