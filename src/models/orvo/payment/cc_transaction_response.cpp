#include "models/orvo/payment/cc_transaction_response.h"

#include "models/orvo/payment/payment_response.h"
#include "models/record_impl.h"

// Card number, holder, expiry and signature never reach a log line.
KV_RECORD(CcTransactionResponse,
          KV_FIELD(posReferenceNumber, "POSReferenceNumber"),
          KV_FIELD(orderID, "orderID"),
          KV_FIELD(invoiceID, "invoiceID"),
          KV_FIELD(posName, "posName"),
          KV_FIELD(invoiceNumber, "invoiceNumber"),
          KV_FIELD(numOfGuest, "numOfGuest"),
          KV_FIELD(cashierName, "cashierName"),
          KV_FIELD(serverName, "serverName"),
          KV_FIELD(tableName, "tableName"),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(ebtFoodBalance, "ebtFoodBalance"),
          KV_FIELD(ebtCashBalance, "ebtCashBalance"),
          KV_FIELD(saleAmount, "saleAmount"),
          KV_FIELD(tipAmount, "tipAmount"),
          KV_FIELD(gratuityAmount, "gratuityAmount"),
          KV_FIELD(taxAmount, "taxAmount"),
          KV_FIELD(creditCardSurchargeCharge, "creditCardSurchargeCharge"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(authCode, "authCode"),
          KV_FIELD(nameOnCard, "nameOnCard").hidden(),
          KV_FIELD(cardNum, "cardNum").last4(),
          KV_FIELD(cardType, "cardType"),
          KV_FIELD(expDate, "expDate").hidden(),
          KV_FIELD(signature, "signature").hidden(),
          KV_FIELD(additionalInfo, "additionalInfo"),
          KV_FIELD(ebtType, "ebtType"),
          KV_FIELD(transactionType, "transactionType"),
          KV_FIELD(status, "status"),
          KV_FIELD(isBatchClosed, "isBatchClosed"),
          KV_FIELD(isReturned, "isReturned"),
          KV_FIELD(transactionTime, "transactionTime"),
          KV_FIELD(terminalIP, "terminalIP"),
          KV_FIELD(terminalPort, "terminalPort"),
          KV_FIELD(creditTerminalType, "creditTerminalType"),
          KV_FIELD(lastModified, "lastModified"),
          KV_FIELD(ecrRefNum, "ecrRefNum"),
          KV_FIELD(refNum, "RefNum"),
          KV_FIELD(message, "message"),
          KV_FIELD(transactionInfo, "transactionInfo"))

KV_RECORD(TransactionResponse,
          KV_FIELD(posReferenceNumber, "POSReferenceNumber"),
          KV_FIELD(orderId, "orderId"),
          KV_FIELD(invoiceId, "invoiceId"),
          KV_FIELD(posName, "posName"),
          KV_FIELD(invoiceNumber, "invoiceNumber"),
          KV_FIELD(numOfGuest, "numOfGuest"),
          KV_FIELD(serverName, "serverName"),
          KV_FIELD(tableName, "tableName"),
          KV_FIELD(ebtFoodBalance, "ebtFoodBalance"),
          KV_FIELD(ebtCashBalance, "ebtCashBalance"),
          KV_FIELD(saleAmount, "saleAmount"),
          KV_FIELD(tipAmount, "tipAmount"),
          KV_FIELD(gratuityAmount, "gratuityAmount"),
          KV_FIELD(taxAmount, "taxAmount"),
          KV_FIELD(creditCardSurchargeCharge, "creditCardSurchargeCharge"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(authCode, "authCode"),
          KV_FIELD(refNum, "RefNum"),
          KV_FIELD(nameOnCard, "nameOnCard").hidden(),
          KV_FIELD(cardNum, "cardNum").last4(),
          KV_FIELD(cardType, "cardType"),
          KV_FIELD(expDate, "expDate").hidden(),
          KV_FIELD(signature, "signature").hidden(),
          KV_FIELD(status, "status"),
          KV_FIELD(isBatchClosed, "isBatchClosed"),
          KV_FIELD(isPendingCapture, "isPendingCapture"),
          KV_FIELD(isReturned, "isReturned"),
          KV_FIELD(transactionTime, "transactionTime"),
          KV_FIELD(terminalIp, "terminalIP"),
          KV_FIELD(creditTerminalType, "creditTerminalType"))

KV_WRITER(BatchCloseResponse,
          KV_FIELD(terminalIP, "terminalIP"),
          KV_FIELD(isSuccessful, "isSuccessful"),
          KV_FIELD(message, "message"))

CcTransactionResponse CcTransactionResponse::fromPaymentResponse(const PaymentResponse& r)
{
    CcTransactionResponse t;
    t.posReferenceNumber = r.ecrRefNum.value_or(QString());
    t.saleAmount = r.saleAmount;
    t.tipAmount = r.tipAmount;
    t.creditCardSurchargeCharge = r.feeAmount;
    t.totalAmount = r.totalAmount;
    t.authCode = r.authCode.value_or(QString());
    t.nameOnCard = r.nameOnCard.value_or(QString());
    t.cardNum = r.cardNum.value_or(QString());
    t.cardType = r.cardType.value_or(QString());
    t.expDate = r.expDate;
    t.signature = r.signature;
    t.additionalInfo = r.additionalInfo;
    t.transactionType = r.transactionType;
    t.status = r.status.value_or(QStringLiteral("Approved"));
    if (!r.transactionTime) t.transactionTime = Clock::current().now();
    else if (auto parsed = DateTime::parse(*r.transactionTime)) t.transactionTime = *parsed;
    t.terminalIP = r.terminalIP;
    t.terminalPort = r.terminalPort;
    t.creditTerminalType = r.creditTerminalType;
    t.ecrRefNum = r.ecrRefNum;
    t.refNum = r.transactionNumber;
    return t;
}

namespace {
bool isReturnRow(const QString& status) { return status == QLatin1String("Refund") || status == QLatin1String("Return"); }
bool isVoidRow(const QString& status) { return status == QLatin1String("Void"); }
}  // namespace

BatchSummaryDetail::BatchSummaryDetail(const QList<std::shared_ptr<const CcTransactionResponse>>& rows)
{
    name = rows.isEmpty() || !rows.first() ? QStringLiteral("Other") : rows.first()->cardType;
    for (const auto& row : rows)
        if (row && !isVoidRow(row->status)) transactions.push_back(row);
    count = int(transactions.size());
    for (const auto& row : rows) {
        if (!row) continue;
        if (isReturnRow(row->status)) {
            returnAmount += row->totalAmount;
        } else if (!isVoidRow(row->status)) {
            saleAmount += row->saleAmount;
            tipAmount += row->tipAmount;
            feeAmount += row->creditCardSurchargeCharge.value_or(0.0);
        }
    }
}

QList<BatchSummaryDetail> BatchSummary::detailsByCardType(const QList<std::shared_ptr<const CcTransactionResponse>>& rows)
{
    QList<QString> types;
    QList<QList<std::shared_ptr<const CcTransactionResponse>>> groups;
    for (const auto& row : rows) {
        if (!row) continue;
        qsizetype at = types.indexOf(row->cardType);
        if (at < 0) {
            types.push_back(row->cardType);
            groups.push_back({});
            at = types.size() - 1;
        }
        groups[at].push_back(row);
    }
    QList<BatchSummaryDetail> details;
    for (const auto& g : groups) details.push_back(BatchSummaryDetail(g));
    return details;
}
