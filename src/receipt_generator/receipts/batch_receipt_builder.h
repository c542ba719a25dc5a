#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"
#include "utils/date_time.h"

// The card transactions of a period: the record of a batch close ("Batch Summary") or an interim
// report ("Credit Summary"), with totals, a row per card type and each card type's transactions.
class BatchReceiptBuilder {
public:
    // True once the job is queued; false when the pool refused it.
    static QCoro::Task<bool> printBatch(QString address, QList<CcTransactionResponse> transactions, QString staffName,
                                        bool isBatch, DateTime from, DateTime to, bool useEscPosBuilder);
    // The report as pictures for a system printer; nothing for another address.
    static QCoro::Task<> printBatchUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                       QList<CcTransactionResponse> transactions, QString staffName, bool isBatch,
                                       DateTime from, DateTime to);

    // "Approved", "Tip Adjust" and "Pending Adjust" are sales; "Refund" and "Return" refunds.
    static bool isSale(const CcTransactionResponse& t);
    static bool isRefund(const CcTransactionResponse& t);

    static QCoro::Task<> _getBatchImage(tillprint::IReceiptBuilder& builder, QList<CcTransactionResponse> transactions,
                                        QString staffName, bool isBatch, DateTime from, DateTime to);
};
