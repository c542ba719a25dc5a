#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/orvo/order_detail/order_history.h"
#include "models/orvo/payment/cc_transaction_response.h"

class KitchenTickets;

class OrderPrinting;

// Where each document of an order prints: which of this terminal's printers take part, and for
// each whether the receipt is laid out here (ESC/POS text or a picture) or the order server is
// asked to print it.
class PrinterService {
public:
    static QList<PosTerminalLocalPrinterSettingOption> getSalesPrinters();
    static QList<PosTerminalLocalPrinterSettingOption> getRunnerPrinters();
    static bool _getUseEscPosBuilder();

    static QCoro::Task<> printOrder(Order order, bool cashDrawer = false,
                                    std::optional<QList<CcTransactionResponse>> ccTransactions = std::nullopt);
    static QCoro::Task<> _printSalesReceipt(PosTerminalLocalPrinterSettingOption option, Order order,
                                            std::optional<CcTransactionResponse> ccTransaction = std::nullopt,
                                            bool isCustomerCC = false);
    static QCoro::Task<> printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories);
    static QCoro::Task<> printPacker(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> history = {},
                                     bool ignoreChangeCheck = false);
    static QCoro::Task<> printSlip(Order order);
    static QCoro::Task<> openCashDrawer();

    // This terminal's report printers, whatever the role.
    static QList<PosTerminalLocalPrinterSettingOption> getReportPrinters();

    // How one report or slip reaches a printer. `logged` are the documents logged after the
    // option (none: not even the option is logged); without `server` the document is laid out here even with the server-print switch on.
    struct DocumentRoute {
        std::optional<QList<Json>> logged = QList<Json>{};
        std::function<QCoro::Task<>(const PosTerminalLocalPrinterSettingOption&)> usb;
        std::function<QCoro::Task<>(const PosTerminalLocalPrinterSettingOption&, bool escPos)> local;
        std::function<QCoro::Task<>(const PosTerminalLocalPrinterSettingOption&)> server;
    };
    // The routing every report and slip shares, printers served one after another: a printer that
    // is not a known store printer is skipped, "USB" goes to the system printer, any other text
    // that is not an address prints nothing.
    static QCoro::Task<> printDocument(QList<PosTerminalLocalPrinterSettingOption> printers, DocumentRoute route);

    // A whole IPv4 or IPv6 address; "USB" is not one.
    static bool isValidAddress(const QString& ip);
    // A JSON object as a map's text: {key: value, key: value}.
    static QString mapText(const Json& value);

    // The routing's part in the order notifier's voids and deletions.
    static std::shared_ptr<OrderPrinting> orderPrinting();
    // The same for the kitchen service of the self-order and handheld flows.
    static std::shared_ptr<KitchenTickets> kitchenTickets();
};
