#include "services/orvo/credit_card_service.h"

#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"

QCoro::Task<QList<CcTransactionResponse>> CreditCardService::getOrderCreditCardTransactions()
{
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
