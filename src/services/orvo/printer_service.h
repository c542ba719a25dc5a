#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/closeout/closeout.h"
#include "models/general/order/card_order.h"
#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/printer/printer.h"
#include "models/general/reservation/reservation.h"
#include "models/general/tip_pool/tip_pool.h"
#include "models/orvo/order_detail/order_history.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/payout/payout.h"
#include "models/orvo/shift/shift.h"
#include "models/orvo/summary/summary_order.h"
#include "utils/date_time.h"

class QImage;

// The store printers a list offers for a kind of receipt bundle (1 sales, 2 kitchen, 3 report,
// 4 label, 5 packer), in configuration order.
QList<Printer> getPrintersByType(int receiptTypeID, bool isPrintToLocal = false);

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
    // The same kick, telling whether every sales printer's drawer took it: false when there is
    // no sales printer to kick or one of them failed (each failure is logged).
    static QCoro::Task<bool> kickCashDrawer();

    // This terminal's report printers, whatever the role.
    static QList<PosTerminalLocalPrinterSettingOption> getReportPrinters();
    // This terminal's sales printers, whatever the role.
    static QList<PosTerminalLocalPrinterSettingOption> getTerminalSalesPrinters();
    static bool isKnownPrinter(const QString& printerId);

    // How one report or slip reaches a printer. `logged` are the documents logged after the
    // option (none: not even the option is logged); without `server` the document is laid out here even with the
    // server-print switch on.
    struct DocumentRoute {
        std::optional<QList<Json>> logged = QList<Json>{};
        std::function<QCoro::Task<>(const PosTerminalLocalPrinterSettingOption&)> usb;
        std::function<QCoro::Task<>(const PosTerminalLocalPrinterSettingOption&, bool escPos)> local;
        std::function<QCoro::Task<>(const PosTerminalLocalPrinterSettingOption&)> server;
        // A printer that is not a known store printer; without it such a printer is skipped.
        std::function<QCoro::Task<>(const PosTerminalLocalPrinterSettingOption&)> unknown;
    };
    // The routing every report and slip shares, printers served one after another: a printer that
    // is not a known store printer is skipped, "USB" goes to the system printer, any other text
    // that is not an address prints nothing.
    static QCoro::Task<> printDocument(QList<PosTerminalLocalPrinterSettingOption> printers, DocumentRoute route);

    // A whole IPv4 or IPv6 address; "USB" is not one.
    static bool isValidAddress(const QString& ip);
    // A JSON object as a map's text: {key: value, key: value}.
    static QString mapText(const Json& value);

    // Card slips, card batches, card-order sales and reservation deposits.
    static QCoro::Task<> printCreditCardTransaction(CcTransactionResponse transaction, bool forcePrintCustomer = false,
                                                    bool forcePrintMerchant = false, double subtotal = 0,
                                                    double tax = 0);
    static QCoro::Task<> printCreditCardTransactionSummary(DateTime from, bool isBatch, QString staffName, DateTime to,
                                                           QList<CcTransactionResponse> transactions);
    static QCoro::Task<> printCardOrder(bool cashDrawer, QList<CcTransactionResponse> transactions, CardOrder cardOrder,
                                        bool printBalance);
    static QCoro::Task<> printReservationReceipt(Reservation reservation,
                                                 std::optional<CcTransactionResponse> transaction);
    // The card slip drawn for a handheld's built-in printer, as Base64 PNG text (empty: nothing
    // to print). The canvas card slip unless a test installs another; an empty one restores it.
    using CardSlipPainter = std::function<QCoro::Task<QString>(CcTransactionResponse)>;
    static void setCardSlipPainter(CardSlipPainter painter);

    // The close-out report, given as the order server's map, and its preview pictures.
    static QCoro::Task<> printCloseOut(Json closeout);
    static QCoro::Task<QList<QImage>> getCloseoutImage(Closeout closeout);

    // Tip pools, tip shares, attendance at clock-out, pay-outs and the sales summary.
    static QCoro::Task<> printTipPool(TipPool pool);
    static QCoro::Task<> printTipPoolDistributions(TipPoolDistribution distribution);
    static QCoro::Task<> printTipShares(int staffId, QList<TipSharingResponse> shares);
    static QCoro::Task<> printAttendance(ShiftResponse shiftResponse);
    static QCoro::Task<> printPayout(Payout payout);
    static QCoro::Task<> printSummary(PrintOrderSummaryReq request);

    // The routing's part in the order notifier's voids and deletions.
    static std::shared_ptr<OrderPrinting> orderPrinting();
    // The same for the kitchen service of the self-order and handheld flows.
    static std::shared_ptr<KitchenTickets> kitchenTickets();
};
