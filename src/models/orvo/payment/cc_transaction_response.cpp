/*
 * Maps card transactions to and from their record form, converts a terminal's payment result into
 * such a transaction, and totals transactions for a batch summary. For the summary,
 * detailsByCardType splits the rows by card type and hands each group to the BatchSummaryDetail
 * constructor, which does the adding up. Rows are held by shared pointer, so the groups refer to
 * the same transactions instead of copying them. Null rows are skipped throughout.
 */
#include "models/orvo/payment/cc_transaction_response.h"

#include "models/orvo/payment/payment_response.h"
#include "models/record_impl.h"

// Card number, holder, expiry and signature never reach a log line.
KV_RECORD(CcTransactionResponse, KV_FIELD(posReferenceNumber, "POSReferenceNumber"), KV_FIELD(orderID),
          KV_FIELD(invoiceID), KV_FIELD(posName), KV_FIELD(invoiceNumber), KV_FIELD(numOfGuest), KV_FIELD(cashierName),
          KV_FIELD(serverName), KV_FIELD(tableName), KV_FIELD(orderType), KV_FIELD(ebtFoodBalance),
          KV_FIELD(ebtCashBalance), KV_FIELD(saleAmount), KV_FIELD(tipAmount), KV_FIELD(gratuityAmount),
          KV_FIELD(taxAmount), KV_FIELD(creditCardSurchargeCharge), KV_FIELD(totalAmount), KV_FIELD(authCode),
          KV_FIELD(nameOnCard).hidden(), KV_FIELD(cardNum).last4(), KV_FIELD(cardType), KV_FIELD(expDate).hidden(),
          KV_FIELD(signature).hidden(), KV_FIELD(additionalInfo), KV_FIELD(ebtType), KV_FIELD(transactionType),
          KV_FIELD(status), KV_FIELD(isBatchClosed), KV_FIELD(isReturned), KV_FIELD(transactionTime),
          KV_FIELD(terminalIP), KV_FIELD(terminalPort), KV_FIELD(creditTerminalType), KV_FIELD(lastModified),
          KV_FIELD(ecrRefNum), KV_FIELD(refNum, "RefNum"), KV_FIELD(message), KV_FIELD(transactionInfo))

KV_RECORD(TransactionResponse, KV_FIELD(posReferenceNumber, "POSReferenceNumber"), KV_FIELD(orderId),
          KV_FIELD(invoiceId), KV_FIELD(posName), KV_FIELD(invoiceNumber), KV_FIELD(numOfGuest), KV_FIELD(serverName),
          KV_FIELD(tableName), KV_FIELD(ebtFoodBalance), KV_FIELD(ebtCashBalance), KV_FIELD(saleAmount),
          KV_FIELD(tipAmount), KV_FIELD(gratuityAmount), KV_FIELD(taxAmount), KV_FIELD(creditCardSurchargeCharge),
          KV_FIELD(totalAmount), KV_FIELD(authCode), KV_FIELD(refNum, "RefNum"), KV_FIELD(nameOnCard).hidden(),
          KV_FIELD(cardNum).last4(), KV_FIELD(cardType), KV_FIELD(expDate).hidden(), KV_FIELD(signature).hidden(),
          KV_FIELD(status), KV_FIELD(isBatchClosed), KV_FIELD(isPendingCapture), KV_FIELD(isReturned),
          KV_FIELD(transactionTime), KV_FIELD(terminalIp, "terminalIP"), KV_FIELD(creditTerminalType))

KV_WRITER(BatchCloseResponse, KV_FIELD(terminalIP), KV_FIELD(isSuccessful), KV_FIELD(message))

CcTransactionResponse CcTransactionResponse::fromPaymentResponse(const PaymentResponse& r)
{
    // Fields not assigned below keep their defaults: the order and invoice identifiers stay empty
    // and isBatchClosed stays false.
    CcTransactionResponse t;
    // The target is a plain string, so an absent reference becomes an empty one. The same optional
    // is copied into ecrRefNum further down, where absence is preserved.
    t.posReferenceNumber = r.ecrRefNum.value_or(QString());
    t.saleAmount = r.saleAmount;
    t.tipAmount = r.tipAmount;
    // The terminal's fee is recorded as the surcharge. It is always set here, so a payment without
    // a fee gives 0 rather than an absent value.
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
    // Three cases: no time given takes the current clock time, a readable time is used as it is,
    // and an unreadable one leaves transactionTime empty instead of passing off the current time
    // as the terminal's.
    if (!r.transactionTime)
        t.transactionTime = Clock::current().now();
    else if (auto parsed = DateTime::parse(*r.transactionTime))
        t.transactionTime = *parsed;
    t.terminalIP = r.terminalIP;
    t.terminalPort = r.terminalPort;
    t.creditTerminalType = r.creditTerminalType;
    t.ecrRefNum = r.ecrRefNum;
    // The two types name this differently: the terminal's transactionNumber becomes refNum.
    t.refNum = r.transactionNumber;
    return t;
}

namespace {
// Both spellings count as money given back. The comparison is exact and case-sensitive.
bool isReturnRow(const QString& status)
{
    return status == QLatin1String("Refund") || status == QLatin1String("Return");
}
bool isVoidRow(const QString& status)
{
    return status == QLatin1String("Void");
}
}  // namespace

BatchSummaryDetail::BatchSummaryDetail(const QList<std::shared_ptr<const CcTransactionResponse>>& rows)
{
    // The name comes from the first row even if that row is voided. "Other" is used for an empty
    // list or a null first row, neither of which detailsByCardType passes in.
    name = rows.isEmpty() || !rows.first() ? QStringLiteral("Other") : rows.first()->cardType;
    for (const auto& row : rows)
        if (row && !isVoidRow(row->status)) transactions.push_back(row);
    // Counts refunds as well as sales, but not voided rows, so it matches the transactions list.
    count = int(transactions.size());
    // A refund adds its total to returnAmount only; it is not subtracted from the sales. An
    // approved row with sale 20, tip 3 and fee 1, a refund of 5 and a voided sale of 8 give sales
    // 20, tips 3, fees 1, returns 5 and a count of 2.
    for (const auto& row : rows) {
        if (!row) continue;
        if (isReturnRow(row->status)) {
            returnAmount += row->totalAmount;
        } else if (!isVoidRow(row->status)) {
            // Reached by every status that is neither a return nor a void, including pending ones.
            saleAmount += row->saleAmount;
            tipAmount += row->tipAmount;
            feeAmount += row->creditCardSurchargeCharge.value_or(0.0);
        }
    }
}

QList<BatchSummaryDetail> BatchSummary::detailsByCardType(
    const QList<std::shared_ptr<const CcTransactionResponse>>& rows)
{
    // Parallel lists: types[i] is the card type of the rows in groups[i], so both must grow
    // together. Lists are used rather than a sorted map to keep the order of first occurrence.
    QList<QString> types;
    QList<QList<std::shared_ptr<const CcTransactionResponse>>> groups;
    for (const auto& row : rows) {
        if (!row) continue;
        // Exact match, so "Visa" and "VISA" form separate groups.
        qsizetype at = types.indexOf(row->cardType);
        if (at < 0) {
            types.push_back(row->cardType);
            groups.push_back({});
            at = types.size() - 1;
        }
        // Voided rows are grouped too. A type with nothing but voided rows therefore still gets a
        // detail, with a count of 0 and zero amounts.
        groups[at].push_back(row);
    }
    QList<BatchSummaryDetail> details;
    for (const auto& g : groups) details.push_back(BatchSummaryDetail(g));
    return details;
}
