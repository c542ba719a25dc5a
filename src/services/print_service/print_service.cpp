/*
 * Routes receipts to a built-in printer, a system printer or the order server's print service.
 * printOrder picks the route from the device's print role, its brand and the handheld or terminal
 * settings, then asks the server to raise the print count. Pictures for system printers are drawn
 * from a copy of the order in local time, split into single PNG files and queued in the printer
 * pool. Kitchen tickets are filtered down to unsent lines bound for local printers, and card
 * summaries are sorted by time before they go to the server. Some routes are awaited and others
 * detached, which decides whether a failure can reach the caller.
 */
#include "services/print_service/print_service.h"

#include <algorithm>
#include <stdexcept>

#include <QtEndian>

#include "codepay/codepay.h"
#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "models/orvo/store_snapshot.h"
#include "platform/method_channel.h"
#include "platform/payvanta.h"
#include "platform/sunmi.h"
#include "platform/ui_feedback.h"
#include "receipt_generator/canvas/print_utils.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/printer_api/printer_api.h"
#include "services/http/client/http_client.h"
#include "services/http/interceptor/http_interceptor.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/current_receipt_context.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

std::optional<CcTransactionResponse> firstOf(const std::optional<QList<CcTransactionResponse>>& list)
{
    // A missing list and an empty one both mean a receipt without card details.
    if (!list || list->isEmpty()) return std::nullopt;
    return list->first();
}

QString errorText(const std::exception& e)
{
    // A method channel error carries its own message, so it is told apart by its dynamic type
    // before the general text is used.
    if (const auto* channel = dynamic_cast<const MethodChannelError*>(&e)) return channel->message();
    return exceptionText(e);
}

// A built-in printer that failed: a short toast and an error line.
void localPrinterFailed(const QString& message)
{
    // The toast needs a window; without one the failure still reaches the log below.
    if (ProviderContainer* window = HttpInterceptor::uiContainer())
        if (auto ui = window->read(uiFeedbackProvider)) ui->showMessage(message, ToastPosition::Top, 2000);
    LogService::error(QStringLiteral("local printer -- ") + message);
}

template <class Print>
QCoro::Task<> printOnDevice(Print print, QString picture)
{
    // A failed print ends here as a toast and a log line, so an awaiting printOrder still goes on
    // to the print count.
    try {
        auto printed = print(std::move(picture));
        co_await printed;
    } catch (const std::exception& e) {
        localPrinterFailed(errorText(e));
    }
}

// Handhelds keep the paper size their receipts are drawn at.
void usePaperSize(const QString& size)
{
    if (LocalStorage::receiptPaperSize() != size) LocalStorage::setReceiptPaperSize(size);
}

// The answers of the order server's print service and print count are not looked at; its
// failures have been shown by the HTTP interceptor.
template <class T>
QCoro::Task<> ignoringAnswer(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Print request failed:" << exceptionText(e);
    }
}

// The first sales printer of the counter POS is the built-in one.
bool builtInSalesPrinter()
{
    const std::optional<PosTerminalSetting> setting = LocalStorage::posTerminalSetting();
    // Without a stored setting the choice of printer cannot be made, so a counter POS print fails
    // here before anything is printed.
    if (!setting) throw std::invalid_argument("No terminal setting stored");
    const auto& sales = setting->localPrinterSetting.salesPrinters;
    // Just the first sales printer is looked at, ignoring case: "Local" in second place does not
    // make the built-in printer the target.
    const bool local = !sales.isEmpty() && sales.first().ip.toLower().contains(QLatin1String("local"));
    return LocalStorage::deviceBrand() == QLatin1String("sunmi") &&
           LocalStorage::deviceModel() == QLatin1String("p3_mix_std") && local;
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    // The caller must have checked that four bytes remain at `at`; nothing is checked here.
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

}  // namespace

Order PrintService::localTimeCopy(const Order& order)
{
    // The creation time is required, so an order without one throws, while a missing due time is
    // simply left out. The caller's order stays unchanged.
    if (!order.created) throw std::invalid_argument("The order has no creation time");
    Order copy = order;
    copy.created = order.created->toLocal();
    if (order.timeDue) copy.timeDue = order.timeDue->toLocal();
    return copy;
}

QList<QByteArray> PrintService::pictureParts(const QString& image)
{
    // A part whose length is no multiple of three ends in padding; the next starts after it.
    QByteArray bytes;
    const QByteArray text = image.toLatin1();
    qsizetype start = 0;
    while (start < text.size()) {
        // For "QQ==QUI=" the first "=" is at 2 and the run of padding ends at 4, so "QQ==" is
        // decoded by itself and the next round starts at "QUI=". Decoding the whole text at once
        // would meet padding in the middle.
        qsizetype end = text.indexOf('=', start);
        end = end < 0 ? text.size() : end;
        while (end < text.size() && text[end] == '=') ++end;
        // Strict decoding reports stray characters as an error instead of skipping them, which
        // would yield a damaged picture.
        auto decoded =
            QByteArray::fromBase64Encoding(text.mid(start, end - start), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) throw std::invalid_argument("The receipt picture is not Base64 text");
        bytes += *decoded;
        start = end;
    }
    // The eight bytes that open every PNG file; each picture in the joined bytes must begin with
    // them.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QList<QByteArray> parts;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.mid(at, 8) != signature) throw std::invalid_argument("The receipt picture is not PNG");
        qsizetype p = at + 8;
        bool ended = false;
        while (!ended) {
            // A PNG chunk is four bytes of length, four of type, the data and four of checksum, so
            // even an empty chunk needs 12 bytes. An IHDR chunk with 13 bytes of data moves p on
            // by 25.
            if (p + 12 > bytes.size()) throw std::invalid_argument("The receipt picture is cut short");
            const quint32 length = bigEndian32(bytes, p);
            // IEND closes a picture, but p must still move past that chunk so that the next
            // picture starts right behind it.
            ended = bytes.mid(p + 4, 4) == "IEND";
            p += 12 + qsizetype(length);
            // The length comes from the data itself and may point past the end, so p is checked
            // again before it is used to cut out the part.
            if (p > bytes.size()) throw std::invalid_argument("The receipt picture is cut short");
        }
        parts << bytes.mid(at, p - at);
        at = p;
    }
    return parts;
}

QCoro::Task<> PrintService::printOrder(Order order, bool cashDrawer,
                                       std::optional<QList<CcTransactionResponse>> creditCardTransactions)
{
    // The print role selects the branch. Detached branches go on to the print count while printing
    // is still under way; awaited ones finish first, and an exception that leaves them skips the
    // count.
    const Role role = devicePolicy().printsAs;
    const QString brand = LocalStorage::deviceBrand();
    if (role == Role::Kiosk) {
        detachTask(_kioskPrint(order, creditCardTransactions), "kiosk print");
    } else if (role == Role::TabletOrder) {
        detachTask(_printToServer(order, cashDrawer, creditCardTransactions), "table-side print");
    } else if (role == Role::HandPos) {
        const HandposSetting handpos = LocalStorage::handposSetting();
        if (handpos.printerType == HandposSetting::kPrinterTypeLocal) {
            if (brand == QLatin1String("pax")) {
                const QString picture =
                    PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, firstOf(creditCardTransactions));
                detachTask(printOnDevice(&Payvanta::print, picture), "pax print");
            } else if (brand == QLatin1String("sunmi")) {
                // The size must be stored before the picture is made, because
                // currentReceiptContext reads it from local storage.
                usePaperSize(QStringLiteral("sunmiHandPos"));
                const QString picture =
                    PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, firstOf(creditCardTransactions));
                // Not wrapped in printOnDevice, so an exception from this printer goes to the
                // caller and the print count is not raised.
                auto printed = Sunmi::print(picture);
                co_await printed;
            } else if (brand == QLatin1String("wiseasy")) {
                usePaperSize(QStringLiteral("codepayHandPos"));
                const QString picture =
                    PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, firstOf(creditCardTransactions));
                auto printed = printOnDevice(&Codepay::print, picture);
                co_await printed;
            }
        } else if (handpos.printerType == HandposSetting::kPrinterTypeByIp) {
            // Both the address and the id are required; if either is absent nothing is printed,
            // though the print count below is still requested.
            if (receipts::present(handpos.printerIp) && receipts::present(handpos.printerId)) {
                auto printed = _printToServer(order, cashDrawer, creditCardTransactions);
                co_await printed;
            }
        } else if (handpos.printerType == HandposSetting::kPrinterTypeByName) {
            PrinterApi api;
            auto request = api.orderCC(LocalStorage::printerId(), order, cashDrawer, creditCardTransactions);
            auto printed = ignoringAnswer(std::move(request));
            co_await printed;
        }
    } else if (role == Role::Pos) {
        if (builtInSalesPrinter()) {
            const QString picture =
                PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, firstOf(creditCardTransactions));
            auto printed = Sunmi::print(picture);
            co_await printed;
        } else {
            // Holding this pointer keeps every round of the loop on the same configuration, even
            // if another is swapped in during an await.
            const StoreSnapshotPtr store = currentStoreSnapshot();
            for (const PosTerminalLocalPrinterSettingOption& option : PrinterService::getSalesPrinters()) {
                if (option.ip != PrinterPool::usbKey) continue;
                const Printer printer = receipts::storePrinter(receipts::requireStore(store), option.id);
                // Without card transactions each USB printer gets one picture, otherwise one per
                // transaction: two USB printers and three transactions make six pictures.
                if (!creditCardTransactions || creditCardTransactions->isEmpty()) {
                    auto done = _printImageFromServer(order, std::nullopt, printer);
                    co_await done;
                    continue;
                }
                for (const CcTransactionResponse& cc : *creditCardTransactions) {
                    auto done = _printImageFromServer(order, cc, printer);
                    co_await done;
                }
            }
            // The server print follows in addition to the USB pictures, and it is the step that
            // receives the cash drawer request.
            auto printed = _printToServer(order, cashDrawer, creditCardTransactions);
            co_await printed;
        }
    } else {
        auto printed = _printToServer(order, cashDrawer, creditCardTransactions);
        co_await printed;
    }
    // The count is the order server's: a demo keeps none, and its refusal would cover the screen.
    if (!hasOrderServer()) co_return;
    OrderApi api;
    auto request = api.incrementPrintCount(order.id);
    auto counted = ignoringAnswer(std::move(request));
    co_await counted;
}

QCoro::Task<> PrintService::_kioskPrint(Order order, std::optional<QList<CcTransactionResponse>> transactions)
{
    LogService::info(QStringLiteral("kiosk printImageFromServer order: ") + order.id);
    // Uses the first card transaction alone, and names no printer, so the stored printer name is
    // used later.
    detachTask(_printImageFromServer(order, firstOf(transactions), std::nullopt), "kiosk picture");
    co_return;
}

QCoro::Task<> PrintService::_printToServer(Order order, bool cashDrawer,
                                           std::optional<QList<CcTransactionResponse>> transactions)
{
    auto printed = PrinterService::printOrder(localTimeCopy(order), cashDrawer, transactions);
    co_await printed;
}

QCoro::Task<> PrintService::_printImageFromServer(Order order,
                                                  std::optional<CcTransactionResponse> creditCardTransaction,
                                                  std::optional<Printer> printer)
{
    auto drawn = SalesReceiptBuilder::getSalesReceiptImageForWinKiosk(currentReceiptContext(), localTimeCopy(order),
                                                                      creditCardTransaction, printer);
    const std::optional<QString> picture = co_await drawn;
    // No picture means there is nothing to queue, and the method ends without an error.
    if (!picture) co_return;
    _printToPrinter(*picture, printer ? printer->name : std::nullopt);
}

void PrintService::_printToPrinter(QString image, std::optional<QString> printerName)
{
    // Failures stop at this log line, so one unusable printer does not keep printOrder's loop from
    // serving the others.
    try {
        _printToWindowPrinter(std::move(image), std::move(printerName));
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("System printer picture failed: ") + exceptionText(e));
    }
}

void PrintService::_printToWindowPrinter(QString image, std::optional<QString> printerName)
{
    const QString name = printerName ? *printerName : LocalStorage::printerName();
    // All parts are split and checked before the first is queued, so a damaged picture does not
    // come out half printed.
    const QList<QByteArray> parts = pictureParts(image);
    PrinterPool* pool = PrinterPool::instance();
    // Each PNG becomes a job of its own, in picture order. Without a pool nothing is queued and an
    // empty result is passed to the log.
    for (const QByteArray& part : parts)
        receipts::logQueued(QStringLiteral("(") + name + QStringLiteral(")"), QStringLiteral("Sales Receipt"),
                            pool ? pool->addUSBPrintJob(name, part) : QString());
}

QCoro::Task<> PrintService::printKitchenReceipt(Order order)
{
    // `store` and the pointers found through it refer into this snapshot, so the local pointer
    // must live as long as they are used.
    const StoreSnapshotPtr snapshot = currentStoreSnapshot();
    const StoreSnapshot& store = receipts::requireStore(snapshot);
    QList<Printer> met;
    QList<OrderSeat> seats;
    for (const OrderSeat& seat : order.seatList) {
        // Copies the seat's details but starts with no lines; those that qualify are added below.
        OrderSeat kept{seat.seat, seat.name, seat.updateTime, {}};
        for (const OrderDetail& line : seat.detailsList) {
            const MenuItemPtr* item = store.menuItemMap().find(line.menuItemID);
            // A line whose item is not in the applied menu cannot be tied to a printer and is left
            // off the ticket.
            if (!item || !*item) continue;
            bool local = false;
            for (const MenuItemPrinterPtr& link : (*item)->printers) {
                if (!link) continue;
                // A printer carried by the link itself takes precedence over a lookup by the
                // link's printer id.
                const Printer* printer = link->printerMulti
                                             ? link->printerMulti.get()
                                             : store.printers().find(link->printerID.value_or(QString()));
                // One link without a printer abandons the whole ticket rather than dropping its
                // line unnoticed.
                if (!printer) throw std::invalid_argument("A kitchen printer link has no printer");
                if (!printer->printToLocal) continue;
                local = true;
                // Collects each local printer once by id, in the order met. This happens before
                // the line's status is checked, so printers of lines already sent are collected
                // too.
                if (std::none_of(met.begin(), met.end(), [&](const Printer& p) { return p.id == printer->id; }))
                    met << *printer;
            }
            // Once on the ticket, however many local printers the item goes to.
            const QString status = line.sendStatus.value_or(QString());
            if (local && (status == QLatin1String("new") || status == QLatin1String("modified")))
                kept.detailsList << line;
        }
        if (!kept.detailsList.isEmpty()) seats << kept;
    }
    // With no line left to cook or no local printer, no empty ticket is printed.
    if (seats.isEmpty() || met.isEmpty()) co_return;
    Order ticket = order;
    ticket.seatList = seats;
    // One ticket is made however many printers were met: with local printers A and B, in that
    // order, it is drawn for A and sent once to the built-in printer.
    const QString picture = PrintUtils::generateKitchenReceipt(currentReceiptContext(), ticket, met.first());
    auto printed = Sunmi::print(picture);
    co_await printed;
}

QCoro::Task<> PrintService::printCardOrder(CardOrder cardOrder, bool cashDrawer, bool includeCCTransactions,
                                           bool printBalance)
{
    QList<CcTransactionResponse> transactions;
    if (includeCCTransactions) {
        CcTransactionApi api;
        auto fetched = api.getCurrentCardOrderCreditCardTransactions();
        // Fetched before printing, so a failed request throws and no receipt is printed; without
        // the flag the list stays empty.
        transactions = co_await fetched;
    }
    auto printed = PrinterService::printCardOrder(cashDrawer, transactions, cardOrder, printBalance);
    co_await printed;
}

void PrintService::printCreditCardTransactionSummary(QList<BatchSummaryDetail> details, DateTime from, bool isBatch,
                                                     QString staffName, DateTime to)
{
    if (details.isEmpty()) return;
    QList<CcTransactionResponse> transactions;
    for (const BatchSummaryDetail& detail : details)
        for (const auto& t : detail.transactions)
            if (t && t->status != QLatin1String("Void")) transactions << *t;
    // This check must come before the sort, whose comparison dereferences both times. One
    // transaction without a time stops the whole summary.
    for (const CcTransactionResponse& t : transactions)
        if (!t.transactionTime) throw std::invalid_argument("A card transaction has no time");
    // A stable sort keeps transactions with equal times in the order their batch details listed
    // them.
    std::stable_sort(transactions.begin(), transactions.end(),
                     [](const CcTransactionResponse& a, const CcTransactionResponse& b) {
                         return *a.transactionTime < *b.transactionTime;
                     });
    const Role role = devicePolicy().printsAs;
    // Kiosks and handhelds print no summary. For other roles the print is detached, so this method
    // returns before the outcome is known.
    if (role == Role::Kiosk || role == Role::HandPos) return;
    detachTask(PrinterService::printCreditCardTransactionSummary(from, isBatch, staffName, to, transactions),
               "card batch summary");
}
