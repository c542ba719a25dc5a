#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/general/order/order.h"
#include "models/general/printer/printer.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "utils/date_time.h"

// How an order's receipt reaches paper on this device: drawn here for a built-in printer, as a
// picture for a system printer, through the store's printers, or by the order server. Reads the
// role, the handheld's printer setting and the device make each time; keeps no state.
class PrintService {
public:
    // Every path, even one that prints nothing, then counts the print on the order server.
    static QCoro::Task<> printOrder(Order order, bool cashDrawer = false,
                                    std::optional<QList<CcTransactionResponse>> creditCardTransactions = std::nullopt);
    // The handheld's kitchen ticket of the lines not yet sent, on its built-in printer.
    static QCoro::Task<> printKitchenReceipt(Order order);
    static QCoro::Task<> printCardOrder(CardOrder cardOrder, bool cashDrawer = false,
                                        bool includeCCTransactions = false, bool printBalance = false);
    // Starts the batch summary's print and returns; handhelds and kiosks print none.
    static void printCreditCardTransactionSummary(QList<BatchSummaryDetail> details, DateTime from, bool isBatch,
                                                  QString staffName, DateTime to);

    // The order with its creation and due times in local time; it must have a creation time.
    static Order localTimeCopy(const Order& order);
    // The PNG files of a picture text that may hold several Base64 parts one after another.
    static QList<QByteArray> pictureParts(const QString& image);

    static QCoro::Task<> _kioskPrint(Order order, std::optional<QList<CcTransactionResponse>> transactions);
    static QCoro::Task<> _printToServer(Order order, bool cashDrawer,
                                        std::optional<QList<CcTransactionResponse>> transactions);
    static QCoro::Task<> _printImageFromServer(Order order, std::optional<CcTransactionResponse> creditCardTransaction,
                                               std::optional<Printer> printer);
    static void _printToPrinter(QString image, std::optional<QString> printerName);
    // Queues every part of the picture, in order, on the pool's system-printer queue.
    static void _printToWindowPrinter(QString image, std::optional<QString> printerName);
};
