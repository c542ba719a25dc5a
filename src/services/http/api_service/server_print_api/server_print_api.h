/*
 * Offers one call per kind of receipt, plus one that opens the drawer, each giving a task of bool.
 * The public methods take the printer's address and id first and then the data to print; the
 * private post takes a kind name, the same printer pair and optional JSON content. Arguments
 * travel by value, so a pending task does not depend on the caller's own objects staying alive.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/closeout/closeout.h"
#include "models/general/order/card_order.h"
#include "models/general/order/order.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/payout/payout.h"
#include "models/orvo/shift/shift.h"
#include "models/orvo/summary/summary_order.h"
#include "services/http/api_service/api_family.h"
#include "utils/date_time.h"

// Asks the order server to print one receipt of a kind on one network printer. Every status up
// to 599 is an answer here (false unless 200), so server-side errors do not fail the call.
class ServerPrintApi : public ApiFamily {
public:
    ServerPrintApi();

    // Both printer arguments are QString, so swapping them still compiles. With the last two left
    // out, the call carries no card transaction.
    QCoro::Task<bool> printOrder(QString printerIp, QString printerId, Order order,
                                 std::optional<CcTransactionResponse> creditCardTransaction = std::nullopt,
                                 bool isCustomerCC = false);
    // printBalance has no default, so each caller has to decide it.
    QCoro::Task<bool> printCardOrder(QString printerIp, QString printerId, CardOrder order, bool printBalance,
                                     std::optional<CcTransactionResponse> creditCardTransaction = std::nullopt,
                                     bool isCustomerCC = false);
    QCoro::Task<bool> printRunner(QString printerIp, QString printerId, Order order, QList<QString> detailIds);
    QCoro::Task<bool> printPacker(QString printerIp, QString printerId);
    QCoro::Task<bool> printSlip(QString printerIp, QString printerId, Order order);
    // The two copy flags are independent of each other, and subtotal and tax come from the caller
    // beside the transaction.
    QCoro::Task<bool> printCredit(QString printerIp, QString printerId, CcTransactionResponse transaction,
                                  bool forceCustomerCopy, bool forceMerchantCopy, double subtotal, double tax);
    QCoro::Task<bool> openDrawer(QString printerIp, QString printerId);
    QCoro::Task<bool> printAttendance(QString printerIp, QString printerId, Attendance attendance,
                                      std::optional<Shift> shift = std::nullopt);
    // from and to share one type, so only the caller can keep them in order.
    QCoro::Task<bool> printBatch(QString printerIp, QString printerId, QList<CcTransactionResponse> transactions,
                                 QString staffName, bool isBatch, DateTime from, DateTime to);
    QCoro::Task<bool> printPayout(QString printerIp, QString printerId, Payout payout);
    QCoro::Task<bool> printSummary(QString printerIp, QString printerId, PrintOrderSummaryReq summary);
    QCoro::Task<bool> printCloseout(QString printerIp, QString printerId, Closeout closeout);

private:
    // An absent content is distinct from an empty JSON object, which lets a kind without data be
    // posted.
    QCoro::Task<bool> post(QString kind, QString printerIp, QString printerId, std::optional<Json> content);
};
