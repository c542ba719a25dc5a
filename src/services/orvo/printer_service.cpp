/*
 * Routes receipts, runner and packer tickets, number slips and drawer kicks to the configured
 * printers. The device's role and stored settings give the candidate printers, the store snapshot
 * confirms that they exist, and a setting chooses between a request to the print server and a
 * receipt builder on this device. Settings are read at the time of use, so there is no cached
 * state to refresh. Printers are served one after another, each job awaited before the next. Two
 * small adapters at the end offer the same routes to the order and kitchen services.
 */
#include "services/orvo/printer_service.h"

#include <QHostAddress>
#include <QRegularExpression>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "models/dto/printing/print_history.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/device_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/drawer.h"
#include "receipt_generator/receipts/kitchen_receipt_builder.h"
#include "receipt_generator/receipts/packer_receipt_builder.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "receipt_generator/receipts/slip_receipt_builder.h"
#include "services/http/api_service/server_print_api/server_print_api.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/order_holding.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/current_receipt_context.h"
#include "services/print_service/print_service.h"
#include "utils/log_service.h"

namespace {

// Without a stored setting this gives a value built from empty initialisers, so callers can read
// its fields without testing for absence.
PosTerminalLocalPrinterSetting terminalPrinters()
{
    const std::optional<PosTerminalSetting> setting = LocalStorage::posTerminalSetting();
    return setting ? setting->localPrinterSetting : PosTerminalLocalPrinterSetting{{}, {}, {}, {}};
}

bool serverPrints()
{
    return terminalPrinters().printByServer;
}

// Sales receipts follow the setting of the device's own role, and roles other than these two print
// locally. The other documents use `serverPrints()`, which reads the terminal setting whatever the
// role.
bool serverPrintsSales()
{
    const Role role = devicePolicy().printsAs;
    if (role == Role::Pos) return serverPrints();
    if (role == Role::HandPos) return LocalStorage::handposSetting().printByServer;
    return false;
}

// The table-side device's sales or runner printer as a one-entry list; empty without one.
QList<PosTerminalLocalPrinterSettingOption> devicePrinter(std::optional<DeviceSettingPrinter> DeviceSetting::*which)
{
    // A missing device setting and an unset printer both give an empty list, so the caller's loop
    // simply does not run.
    const std::optional<DeviceSetting> device = LocalStorage::tabletOrderDeviceSetting();
    if (!device || !((*device).*which)) return {};
    return {((*device).*which)->toPosTerminalLocalPrinterSettingOption()};
}

// Null means either that no store snapshot is loaded or that it has no printer of this id; callers
// treat both as a printer to pass over.
const Printer* knownPrinter(const QString& id)
{
    const StoreSnapshotPtr store = currentStoreSnapshot();
    return store ? store->printers().find(id) : nullptr;
}

QString valueText(const Json& v)
{
    if (v.is_object()) return PrinterService::mapText(v);
    if (v.is_array()) {
        QStringList items;
        for (const Json& e : v) items << valueText(e);
        return QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]");
    }
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    // Numbers, booleans and null keep their JSON spelling; strings were returned above so that
    // they appear without quotes.
    return QString::fromStdString(v.dump());
}

void logDocument(const PosTerminalLocalPrinterSettingOption& option, const Json& document)
{
    LogService::info(PrinterService::mapText(option.toJson()));
    LogService::info(PrinterService::mapText(document));
}

}  // namespace

// Works with `valueText` by mutual recursion, so nesting of any depth is written out. For example
// {"id":"p1","tags":[1,"x"]} becomes {id: p1, tags: [1, x]}. The result is for reading in the log
// and cannot be parsed back, as strings are neither quoted nor escaped.
QString PrinterService::mapText(const Json& value)
{
    if (!value.is_object()) return valueText(value);
    QStringList pairs;
    for (auto it = value.begin(); it != value.end(); ++it)
        pairs << QString::fromStdString(it.key()) + QStringLiteral(": ") + valueText(it.value());
    return QStringLiteral("{") + pairs.join(QStringLiteral(", ")) + QStringLiteral("}");
}

bool PrinterService::isValidAddress(const QString& ip)
{
    static const QRegularExpression v4(
        QStringLiteral("^(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)(\\.(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)){3}$"));
    if (v4.match(ip).hasMatch()) return true;
    // IPv6 text always contains a colon, so anything else is refused before the parse. Host names
    // therefore count as invalid.
    if (!ip.contains(QLatin1Char(':'))) return false;
    QHostAddress address;
    return address.setAddress(ip) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

QList<PosTerminalLocalPrinterSettingOption> PrinterService::getSalesPrinters()
{
    const Role role = devicePolicy().printsAs;
    if (role == Role::Pos) return terminalPrinters().salesPrinters;
    if (role == Role::TabletOrder) return devicePrinter(&DeviceSetting::salesPrinter);
    if (role == Role::HandPos) {
        const HandposSetting handpos = LocalStorage::handposSetting();
        // The handheld's printer needs both its id and its address; with one of them missing there
        // is no sales printer.
        if (!handpos.printerId || !handpos.printerIp) return {};
        PosTerminalLocalPrinterSettingOption option;
        option.id = *handpos.printerId;
        option.ip = *handpos.printerIp;
        return {option};
    }
    return {};
}

// Here the handheld falls into the empty case, unlike for sales printers, so `printRunner` does
// nothing on it.
QList<PosTerminalLocalPrinterSettingOption> PrinterService::getRunnerPrinters()
{
    const Role role = devicePolicy().printsAs;
    if (role == Role::Pos) return terminalPrinters().runnerPrinters;
    if (role == Role::TabletOrder) return devicePrinter(&DeviceSetting::runnerPrinter);
    return {};
}

// The stored flag is inverted: `isBOPrinterFormat` set means the ESC/POS builder is not used. A
// tablet without stored device settings gives false, as do roles not listed here.
bool PrinterService::_getUseEscPosBuilder()
{
    const Role role = devicePolicy().printsAs;
    if (role == Role::TabletOrder) {
        const std::optional<DeviceSetting> device = LocalStorage::tabletOrderDeviceSetting();
        return device && !device->isBOPrinterFormat;
    }
    if (role == Role::Pos) return !terminalPrinters().isBOPrinterFormat;
    if (role == Role::HandPos) return !LocalStorage::handposSetting().isBOPrinterFormat;
    return false;
}

QCoro::Task<> PrinterService::_printSalesReceipt(PosTerminalLocalPrinterSettingOption option, Order order,
                                                 std::optional<CcTransactionResponse> ccTransaction, bool isCustomerCC)
{
    auto print = SalesReceiptBuilder::printSalesReceipt(currentReceiptContext(), option, order, ccTransaction,
                                                        isCustomerCC, _getUseEscPosBuilder());
    co_await print;
}

QCoro::Task<> PrinterService::printOrder(Order order, bool cashDrawer,
                                         std::optional<QList<CcTransactionResponse>> ccTransactions)
{
    // Read once before the loop, so that all copies of one call take the same route even if the
    // setting changes during an await.
    const bool byServer = serverPrintsSales();
    // The lambda is a coroutine that refers to `order` and `byServer` in this frame and takes the
    // option by reference. That holds because each call is awaited before the loop moves on;
    // starting a copy without awaiting it would leave those references dangling.
    const auto printCopy = [&](const PosTerminalLocalPrinterSettingOption& option,
                               std::optional<CcTransactionResponse> cc, bool isCustomerCC) -> QCoro::Task<> {
        if (byServer) {
            ServerPrintApi api;
            auto request = api.printOrder(option.ip, option.id, order, cc, isCustomerCC);
            co_await request;
        } else {
            auto print = _printSalesReceipt(option, order, cc, isCustomerCC);
            co_await print;
        }
    };
    for (const PosTerminalLocalPrinterSettingOption& option : getSalesPrinters()) {
        if (!knownPrinter(option.id)) continue;
        // The drawer opens before the receipt is printed, and an exception from it ends the whole
        // call before this printer's receipt. It opens once per known printer, not once per card
        // copy.
        if (cashDrawer) {
            auto drawer = CashDrawer::openDrawer(option.id, option.ip, PrinterPool::instance(), currentStoreSnapshot());
            co_await drawer;
        }
        logDocument(option, order.toJson());
        // No list and an empty list mean the same: one receipt without card data.
        if (!ccTransactions || ccTransactions->isEmpty()) {
            auto done = printCopy(option, std::nullopt, false);
            co_await done;
            continue;
        }
        const std::shared_ptr<const Data> data = currentStoreData();
        // Without store data or a printer setting the defaults of `PrinterSetting` decide which
        // card copies are printed.
        const PrinterSetting setting = data && data->printerSetting ? *data->printerSetting : PrinterSetting{};
        for (const CcTransactionResponse& cc : *ccTransactions) {
            LogService::info(mapText(cc.toJson()));
            // The handheld prints one customer copy per card transaction and ignores the store's
            // copy settings below.
            if (devicePolicy().printsAs == Role::HandPos) {
                auto done = printCopy(option, cc, true);
                co_await done;
                continue;
            }
            // The two tests split the action number. With both flags on, 0 prints the customer and
            // the merchant copy, 1 the customer's alone, 2 the merchant's alone and 3 neither. Two
            // card transactions under action 0 thus give four receipts on each printer.
            if (setting.ccInCustomerSalesReceipt && setting.ccReceiptPrintAction < 2) {
                auto done = printCopy(option, cc, true);
                co_await done;
            }
            if (setting.ccInMerchantSalesReceipt && setting.ccReceiptPrintAction % 2 == 0) {
                auto done = printCopy(option, cc, false);
                co_await done;
            }
        }
    }
}

// Each printer gets its own ticket, built from the lines whose menu item is assigned to it and
// narrowed to what is new since the history.
QCoro::Task<> PrinterService::printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories)
{
    const StoreSnapshotPtr store = currentStoreSnapshot();
    for (const PosTerminalLocalPrinterSettingOption& option : getRunnerPrinters()) {
        if (!isValidAddress(option.ip)) continue;
        const Printer* printer = knownPrinter(option.id);
        if (!printer) continue;
        QList<OrderDetail> mine;
        for (const OrderDetail& line : lines) {
            // A line whose menu item is not in the store snapshot is left out, since its printers
            // cannot be looked up.
            const MenuItemPtr* item = store->menuItemMap().find(line.menuItemID);
            if (item && *item && (*item)->hasPrinter(option.id)) mine << line;
        }
        // A printer that does not serve the order's type still prints when it serves "to go" and
        // one of its own lines is "to go". A dine-in order with one such line passes, and the
        // printer's other lines then stay on the ticket too.
        if (!printer->hasOrderType(order.orderType)) {
            const bool toGoLine = std::any_of(mine.begin(), mine.end(), [](const OrderDetail& l) {
                return l.orderType == std::optional<QString>(QStringLiteral("to go"));
            });
            if (!printer->hasOrderType(QStringLiteral("to go")) || !toGoLine) continue;
        }
        PrintHistory set;
        for (const OrderDetail& line : mine) {
            std::optional<OrderDetailHistory> history;
            int matches = 0;
            for (const OrderDetailHistory& h : histories)
                if (line.id == std::optional<QString>(h.id)) {
                    ++matches;
                    history = h;
                }
            // History counts only when exactly one entry has the line's id. With duplicates the
            // loop would have kept the last one, so it is dropped and the line is treated as new;
            // a line without an id never matches.
            if (matches != 1) history.reset();
            // With 2 in the history, a line of 3 is added along with that history, while a line of
            // 2 or 1 is left out. Reductions therefore do not reach the runner.
            if (!history || history->quantity < line.quantity) set.addRecord(line, history);
        }
        // When nothing is new for this printer, neither a log entry nor an empty ticket is
        // produced.
        if (set.details.size() == 0) continue;
        logDocument(option, order.toJson());
        if (serverPrints()) {
            QList<QString> ids;
            // The server is told which lines to print by id, so a line that has none cannot be
            // named in the request.
            for (const OrderDetail& line : set.getDetails())
                if (line.id && !line.id->isEmpty()) ids << *line.id;
            ServerPrintApi api;
            auto request = api.printRunner(option.ip, option.id, order, ids);
            co_await request;
        } else {
            auto print = KitchenReceiptBuilder::printRunnerReceipt(currentReceiptContext(), option, order, set,
                                                                   _getUseEscPosBuilder());
            co_await print;
        }
    }
}

// Takes its printers from the terminal setting whatever the role. Unlike the runner, it hands the
// lines and history to the builder unfiltered.
QCoro::Task<> PrinterService::printPacker(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> history,
                                          bool ignoreChangeCheck)
{
    for (const PosTerminalLocalPrinterSettingOption& option : terminalPrinters().packerPrinters) {
        const Printer* printer = knownPrinter(option.id);
        if (!printer) continue;
        if (!printer->hasOrderType(order.orderType)) {
            bool anyLine = false;
            // A mixed order passes if any of its lines has a type the printer serves. The order's
            // own details are searched here, not `lines`, so a matching line qualifies the printer
            // even when it is not among those passed in.
            for (const OrderDetail& line : order.getDetails())
                if (line.orderType && printer->hasOrderType(*line.orderType)) anyLine = true;
            if (!anyLine) continue;
        }
        logDocument(option, order.toJson());
        if (!isValidAddress(option.ip)) {
            // The USB key is not a network address, so it is tested inside the invalid branch. USB
            // printing happens on this device even when the server prints; any other invalid
            // address is skipped, though the log already has its entry.
            if (option.ip == PrinterPool::usbKey) {
                auto done = PackerReceiptBuilder::printPackerReceiptUSB(currentReceiptContext(), option, order, lines,
                                                                        history, ignoreChangeCheck);
                co_await done;
            }
            continue;
        }
        if (serverPrints()) {
            ServerPrintApi api;
            auto request = api.printPacker(option.ip, option.id);
            co_await request;
        } else {
            auto print = PackerReceiptBuilder::printPackerReceipt(currentReceiptContext(), option, order, lines,
                                                                  history, ignoreChangeCheck, _getUseEscPosBuilder());
            co_await print;
        }
    }
}

// The printer must serve the order's own type; the types of single lines are not considered, as
// they are for the packer.
QCoro::Task<> PrinterService::printSlip(Order order)
{
    for (const PosTerminalLocalPrinterSettingOption& option : terminalPrinters().salesPrinters) {
        const Printer* printer = knownPrinter(option.id);
        if (!printer || !printer->hasOrderType(order.orderType)) continue;
        logDocument(option, order.toJson());
        if (!isValidAddress(option.ip)) {
            if (option.ip == PrinterPool::usbKey) {
                auto done = SlipReceiptBuilder::printNumberSlipUSB(currentReceiptContext(), option, order);
                co_await done;
            }
            continue;
        }
        if (serverPrints()) {
            ServerPrintApi api;
            auto request = api.printSlip(option.ip, option.id, order);
            co_await request;
        } else {
            auto done = SlipReceiptBuilder::printNumberSlip(option, order, _getUseEscPosBuilder());
            co_await done;
        }
    }
}

// Drops the result of `kickCashDrawer`, so callers that need to know whether the drawer opened
// must call that one directly.
QCoro::Task<> PrinterService::openCashDrawer()
{
    auto kicking = kickCashDrawer();
    co_await kicking;
}

// True needs at least one known sales printer and no failure among them. Two printers of which one
// fails give false although the other drawer may have opened, and no known printer gives false as
// well.
QCoro::Task<bool> PrinterService::kickCashDrawer()
{
    bool any = false;
    bool failed = false;
    for (const PosTerminalLocalPrinterSettingOption& option : terminalPrinters().salesPrinters) {
        if (!knownPrinter(option.id)) continue;
        any = true;
        // The try sits inside the loop so that one failing printer does not keep the remaining
        // drawers from being tried.
        try {
            if (serverPrints()) {
                ServerPrintApi api;
                auto request = api.openDrawer(option.ip, option.id);
                const bool kicked = co_await request;
                // The server route can report failure by its return value as well as by throwing;
                // the local route below signals it by exception alone.
                if (!kicked) failed = true;
            } else {
                auto drawer =
                    CashDrawer::openDrawer(option.id, option.ip, PrinterPool::instance(), currentStoreSnapshot());
                co_await drawer;
            }
        } catch (const std::exception& e) {
            failed = true;
            LogService::error(QStringLiteral("Cash drawer kick failed: ") + QString::fromUtf8(e.what()));
        }
    }
    co_return any && !failed;
}

QList<PosTerminalLocalPrinterSettingOption> PrinterService::getReportPrinters()
{
    return terminalPrinters().reportPrinters;
}

// Reads the terminal setting directly, whereas `getSalesPrinters` chooses by role and may give a
// tablet's or handheld's own printer.
QList<PosTerminalLocalPrinterSettingOption> PrinterService::getTerminalSalesPrinters()
{
    return terminalPrinters().salesPrinters;
}

bool PrinterService::isKnownPrinter(const QString& printerId)
{
    return knownPrinter(printerId) != nullptr;
}

// Walks the printers with the checks shared by the other print methods and leaves the printing to
// the callables in `route`, any of which may be unset. The route is taken by value, so the
// callables live in this frame until the last await is over.
QCoro::Task<> PrinterService::printDocument(QList<PosTerminalLocalPrinterSettingOption> printers, DocumentRoute route)
{
    for (const PosTerminalLocalPrinterSettingOption& option : printers) {
        if (!knownPrinter(option.id)) {
            // A caller that wants to react to a printer missing from the store supplies `unknown`;
            // otherwise the entry is passed over silently.
            if (route.unknown) {
                auto done = route.unknown(option);
                co_await done;
            }
            continue;
        }
        if (route.logged) {
            LogService::info(mapText(option.toJson()));
            for (const Json& document : *route.logged) LogService::info(mapText(document));
        }
        if (!isValidAddress(option.ip)) {
            // Without a `usb` callable a USB printer is skipped like any other entry that has no
            // valid address.
            if (option.ip == PrinterPool::usbKey && route.usb) {
                auto done = route.usb(option);
                co_await done;
            }
            continue;
        }
        // A document without a `server` callable is printed locally even when the setting says the
        // server prints. With a `server` callable and that setting on, `local` is not used.
        if (route.server && serverPrints()) {
            auto done = route.server(option);
            co_await done;
        } else if (route.local) {
            auto done = route.local(option, _getUseEscPosBuilder());
            co_await done;
        }
    }
}

namespace {
// Lets the order service print through an interface, forwarding to the static methods above and
// adding no routing of its own.
class RoutedOrderPrinting : public OrderPrinting {
public:
    QCoro::Task<> printPacker(Order order, QList<OrderDetail> lines, bool skipChangeCheck) override
    {
        // This entry point carries no history, so an empty list is passed and `skipChangeCheck`
        // tells the builder how to treat it.
        auto print = PrinterService::printPacker(order, lines, {}, skipChangeCheck);
        co_await print;
    }
    QCoro::Task<> openCashDrawer() override
    {
        auto open = PrinterService::openCashDrawer();
        co_await open;
    }
    QCoro::Task<> printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories) override
    {
        auto print = PrinterService::printRunner(order, lines, histories);
        co_await print;
    }
    QCoro::Task<> printPackerForSend(Order order, QList<OrderDetail> lines,
                                     QList<OrderDetailHistory> histories) override
    {
        // Passes the histories and leaves the change check at its default, in contrast to
        // `printPacker` above, where the caller decides.
        auto print = PrinterService::printPacker(order, lines, histories);
        co_await print;
    }
    QCoro::Task<> printSlip(Order order) override
    {
        auto print = PrinterService::printSlip(order);
        co_await print;
    }
};

// The kitchen service's tickets go the same routes; the handheld's own kitchen ticket goes to its
// built-in printer.
class RoutedKitchenTickets : public KitchenTickets {
public:
    QCoro::Task<> printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories) override
    {
        auto print = PrinterService::printRunner(order, lines, histories);
        co_await print;
    }
    QCoro::Task<> printPacker(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories,
                              bool skipChangeCheck) override
    {
        auto print = PrinterService::printPacker(order, lines, histories, skipChangeCheck);
        co_await print;
    }
    QCoro::Task<> printKitchenReceipt(Order order) override
    {
        auto print = PrintService::printKitchenReceipt(order);
        co_await print;
    }
};
}  // namespace

// A new object is made on every call. The adapters have no members, so instances are
// interchangeable and nothing is lost when one is released.
std::shared_ptr<KitchenTickets> PrinterService::kitchenTickets()
{
    return std::make_shared<RoutedKitchenTickets>();
}

std::shared_ptr<OrderPrinting> PrinterService::orderPrinting()
{
    return std::make_shared<RoutedOrderPrinting>();
}

// Joins each printer to its virtual receipt and compares the receipt's type. A printer whose
// virtual receipt is not found is left out, and before store data is loaded the list is empty.
QList<Printer> getPrintersByType(int receiptTypeID, bool isPrintToLocal)
{
    QList<Printer> out;
    const auto data = currentStoreData();
    if (!data) return out;
    for (const Printer& p : data->printers) {
        if (p.printToLocal != isPrintToLocal) continue;
        const VirtualReceipt* bundle = findVirtualReceipt(data->virtualReceipts, p.virtualReceiptID);
        if (bundle && bundle->receiptTypeID == receiptTypeID) out.append(p);
    }
    return out;
}
