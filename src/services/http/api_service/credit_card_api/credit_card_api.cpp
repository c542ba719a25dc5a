#include "services/http/api_service/credit_card_api/credit_card_api.h"

#include "services/http/client/http_environment.h"

namespace {
const QString kBase = QStringLiteral("/v2/creditcard");
}

CreditCardApi::CreditCardApi() : ApiFamily(orderserver::makeStandardClient(orderserver::kOrderPort, false)) {}

QCoro::Task<std::optional<CcTransactionResponse>> CreditCardApi::getTransaction(QString transactionId)
{
    HttpRequest r = HttpRequest::get(kBase + "/transaction/" + http::pathSegment(transactionId));
    co_return apiresult::recordIff200<CcTransactionResponse>(co_await send(std::move(r)));
}

QCoro::Task<HttpResponse> CreditCardApi::batchTransaction(QString transactionId)
{
    return send(jsonRequest("POST", kBase + "/batch/reference",
                            Json{{"transactionID", transactionId.toStdString()}, {"markTipsCaptured", true}}));
}

QCoro::Task<HttpResponse> CreditCardApi::voidTransaction(QString transactionId)
{
    const QString staff = QStringLiteral("sunmi-") + HttpEnvironment::deviceId();
    return send(jsonRequest("POST", kBase + "/void",
                            Json{{"transactionID", transactionId.toStdString()}, {"staff", staff.toStdString()}}));
}

QCoro::Task<HttpResponse> CreditCardApi::getUnbatchedTransactions()
{
    return send(HttpRequest::get(kBase + "/transactions/unbatched", {{"terminal_ip", HttpEnvironment::deviceId()}}));
}
