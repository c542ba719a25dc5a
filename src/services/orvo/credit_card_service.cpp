/*
 * Reads and writes the order server's card-transaction records, and answers whether a payment is
 * already among them. The plain calls start one API request and await it, letting errors through.
 * The two isRecorded methods feed a listing into holds, which turns a failed lookup into none
 * instead of an error.
 */
#include "services/orvo/credit_card_service.h"

#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

// Three answers: with references A1 and A2 listed, A2 gives true and A3 false, while a listing
// that fails gives none. A caller must not read none as false, or a payment already saved could be
// recorded twice.
QCoro::Task<std::optional<bool>> holds(QCoro::Task<QList<CcTransactionResponse>> listing, QString posReferenceNumber)
{
    // Stays empty when the listing throws, which keeps a failure apart from a list that came back
    // empty.
    std::optional<QList<CcTransactionResponse>> transactions;
    try {
        // The listing is a coroutine's task, so its error surfaces at this await, inside the try,
        // and not where the task was made.
        transactions = co_await listing;
    } catch (const std::exception& e) {
        LogService::error(
            QStringLiteral("Card payment %1 not looked up: %2").arg(posReferenceNumber, exceptionText(e)));
    }
    if (!transactions) co_return std::nullopt;
    for (const CcTransactionResponse& t : *transactions)
        if (t.posReferenceNumber == posReferenceNumber) co_return true;
    co_return false;
}

}  // namespace

QCoro::Task<QList<CcTransactionResponse>> CreditCardService::getOrderCreditCardTransactions()
{
    // The request is made in its own statement and kept in a named task; the temporary ApiService
    // is gone before the await.
    auto call = ApiService().ccTransaction().getOrderCreditCardTransactions();
    co_return co_await call;
}

QCoro::Task<QList<CcTransactionResponse>> CreditCardService::getCurrentCardOrderCreditCardTransactions()
{
    auto call = ApiService().ccTransaction().getCurrentCardOrderCreditCardTransactions();
    co_return co_await call;
}

QCoro::Task<QList<CcTransactionResponse>> CreditCardService::getCardOrderCreditCardTransactions(QString cardOrderId)
{
    auto call = ApiService().ccTransaction().getCardOrderCreditCardTransactions(cardOrderId);
    co_return co_await call;
}

QCoro::Task<CcTransactionResponse> CreditCardService::voidCC(QString staff, QString transactionId)
{
    auto call = ApiService().ccTransaction().remove(staff, transactionId);
    co_return co_await call;
}

QCoro::Task<CcTransactionResponse> CreditCardService::refundCC(QString staff, PaymentResponse response)
{
    auto call = ApiService().ccTransaction().refund(staff, response);
    co_return co_await call;
}

QCoro::Task<std::optional<CcTransactionResponse>> CreditCardService::recordVoid(QString staff, QString transactionId)
{
    auto call = ApiService().ccTransaction().voidRecord(staff, transactionId);
    co_return co_await call;
}

QCoro::Task<std::optional<CcTransactionResponse>> CreditCardService::recordRefund(QString staff,
                                                                                  PaymentResponse response)
{
    auto call = ApiService().ccTransaction().refundRecord(staff, response);
    std::optional<CcTransactionResponse> record = co_await call;
    // A record without its reference is not one the list can show.
    if (record && record->posReferenceNumber.isEmpty()) record.reset();
    co_return record;
}

QCoro::Task<std::optional<bool>> CreditCardService::isRecordedOnOrder(QString posReferenceNumber)
{
    // A payment without a reference (an offline one) cannot be told apart from another.
    if (posReferenceNumber.isEmpty()) co_return false;
    auto listing = holds(getOrderCreditCardTransactions(), posReferenceNumber);
    co_return co_await listing;
}

QCoro::Task<std::optional<bool>> CreditCardService::isRecordedOnCardOrder(QString posReferenceNumber)
{
    // Without a reference the order server is not asked: an empty text could match another
    // payment's empty reference and wrongly give true.
    if (posReferenceNumber.isEmpty()) co_return false;
    auto listing = holds(getCurrentCardOrderCreditCardTransactions(), posReferenceNumber);
    co_return co_await listing;
}
