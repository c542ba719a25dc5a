/*
 * Posts payments, tips, vouchers and similar credits for the held order and reads the resulting
 * order from the answer. Methods build one request each and send it through the class-wide client,
 * which carries this family's own timeouts. Some tenders are split in two layers: an inner method
 * returns the raw response, so that a caller can inspect a refusal, and an outer one awaits it and
 * converts the result. Credit cards can bypass the shared client's interceptors by going through a
 * private copy. Each call sends a new request, so repeating one may repeat the payment.
 */
#include "services/http/api_service/order_payment_api/order_payment_api.h"

namespace {

// The order detail source has a constant of the same name with another path; the unnamed
// namespaces keep the two apart.
const QString kV2 = QStringLiteral("/v2/payment");

// Sets the connect, send and receive limits together from kTimeoutMs, 15000 ms. The status limit
// stays as makeStandardClient left it: the methods returning raw answers need a 4xx to arrive as a
// response, which a limit of 299, as used for order details, would turn into a failure.
std::shared_ptr<HttpClient> paymentClient()
{
    return orderserver::classWideClient(QStringLiteral("OrderPaymentApi"), [] {
        auto client = orderserver::makeStandardClient(orderserver::kOrderPort);
        auto o = client->options();
        o.connectTimeoutMs = o.sendTimeoutMs = o.receiveTimeoutMs = OrderPaymentApi::kTimeoutMs;
        client->setOptions(o);
        return client;
    });
}

}  // namespace

OrderPaymentApi::OrderPaymentApi() : ApiFamily(paymentClient()) {}

QCoro::Task<Order> OrderPaymentApi::cash(double paidAmount)
{
    HttpRequest r = HttpRequest::post(kV2 + "/cash", {{"paid_amount", paidAmount}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderPaymentApi::cashTip(double tips)
{
    HttpRequest r = HttpRequest::post(kV2 + "/adjust/cash-tips", {{"tips", tips}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderPaymentApi::citcon(double paidAmount)
{
    HttpRequest r = HttpRequest::post(kV2 + "/citcon", {{"paid_amount", paidAmount}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

// Sends the transaction's own fields plus two copies under other key names; the original keys stay
// in the body. With ecrRefNum "12" and no refNum, the body gains "POSReferenceNumber": "12" and
// "RefNum": null.
QCoro::Task<Order> OrderPaymentApi::creditCard(CreditCardTransaction transaction, bool disableInterceptor)
{
    Json body = transaction.toJson();
    // contains() is asked first because operator[] on a mutable Json object inserts a missing key
    // as null, which would add an "ecrRefNum" the transaction never had.
    body["POSReferenceNumber"] = body.contains("ecrRefNum") ? body["ecrRefNum"] : Json();
    body["RefNum"] = body.contains("refNum") ? body["refNum"] : Json();
    std::shared_ptr<HttpClient> client = m_client;
    if (disableInterceptor) {
        // Interceptors are cleared on a copy, since m_client is shared by the whole class and
        // clearing them there would silence failures for other payments too.
        client = m_client->copy();
        client->clearInterceptors();
    }
    HttpRequest r = jsonRequest("POST", kV2 + "/credit-card", body);
    // Calls send on the chosen client directly, as the inherited send() takes no client argument.
    // The local shared_ptr lives in the coroutine frame and keeps a copied client alive until the
    // answer is in.
    co_return apiresult::record<Order>(co_await client->send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderPaymentApi::payCreditCard(Json body)
{
    // The body goes out as given: unlike creditCard, nothing adds "POSReferenceNumber" or
    // "RefNum", so the caller has to supply them where they are needed.
    HttpRequest r = jsonRequest("POST", kV2 + "/credit-card", body);
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderPaymentApi::savedCC(QString transactionNumber, std::optional<QString> staff, double finalAmount,
                                            double feesAmount)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/authorized-card",
                                Json{{"transactionNumber", transactionNumber.toStdString()},
                                     {"finalAmount", finalAmount},
                                     {"feesAmount", feesAmount},
                                     {"staff", apijson::value(staff)}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderPaymentApi::houseAccount(QString customerId, int staffId, double paidAmount)
{
    // The request is made by houseAccountAnswer, so both methods post the same payment. A caller
    // uses one or the other; calling both for one payment would post it twice.
    auto sending = houseAccountAnswer(std::move(customerId), staffId, paidAmount);
    co_return apiresult::recordIff200<Order>(co_await sending);
}

QCoro::Task<HttpResponse> OrderPaymentApi::houseAccountAnswer(QString customerId, int staffId, double paidAmount)
{
    HttpRequest r =
        jsonRequest("POST", kV2 + "/house-account",
                    Json{{"customerId", customerId.toStdString()}, {"paidAmount", paidAmount}, {"staffId", staffId}});
    co_return co_await send(std::move(r));
}

QCoro::Task<Order> OrderPaymentApi::membership(QString customerId, int staffId, double paidAmount)
{
    auto sending = membershipAnswer(std::move(customerId), staffId, paidAmount);
    // Shares its request with membershipAnswer in the same way, but returns a plain Order, so
    // there is no empty result for the caller to check.
    co_return apiresult::record<Order>(co_await sending);
}

QCoro::Task<HttpResponse> OrderPaymentApi::membershipAnswer(QString customerId, int staffId, double paidAmount)
{
    HttpRequest r =
        jsonRequest("POST", kV2 + "/membership",
                    Json{{"customerId", customerId.toStdString()}, {"paidAmount", paidAmount}, {"staffId", staffId}});
    co_return co_await send(std::move(r));
}

QCoro::Task<Order> OrderPaymentApi::account(QString accountName, double paidAmount)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/third-party-account",
                                Json{{"accountName", accountName.toStdString()}, {"paidAmount", paidAmount}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderPaymentApi::houseComp(QString reason, double paidAmount)
{
    HttpRequest r =
        jsonRequest("POST", kV2 + "/house-comp", Json{{"reason", reason.toStdString()}, {"paidAmount", paidAmount}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderPaymentApi::giftCard(QString giftCardNumber, double paidAmount)
{
    auto sending = giftCardAnswer(std::move(giftCardNumber), paidAmount);
    co_return apiresult::recordIff200<Order>(co_await sending);
}

QCoro::Task<HttpResponse> OrderPaymentApi::giftCardAnswer(QString giftCardNumber, double paidAmount)
{
    // The duplicate flag is fixed at false, so callers cannot ask for the amount to be added to a
    // gift card payment that is already there.
    HttpRequest r = jsonRequest("POST", kV2 + "/gift-card",
                                Json{{"giftCardNumber", giftCardNumber.toStdString()},
                                     {"paidAmount", paidAmount},
                                     {"addPaidAmountIfGiftCardIsDuplicate", false}});
    co_return co_await send(std::move(r));
}

QCoro::Task<Order> OrderPaymentApi::voucher(QString voucher)
{
    HttpRequest r = HttpRequest::post(kV2 + "/voucher", {{"voucher", voucher}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderPaymentApi::removeVoucher(QString voucher)
{
    // Same path and parameter as voucher(); only the HTTP method tells removal from redemption.
    HttpRequest r = HttpRequest::withMethod("DELETE", kV2 + "/voucher", {{"voucher", voucher}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderPaymentApi::certificate(Json certificates, QString staff)
{
    // Certificates that are not an array are sent as [], and the request still goes out with the
    // staff name. A single certificate object must be wrapped by the caller.
    HttpRequest r = jsonRequest(
        "POST", kV2 + "/certificate",
        Json{{"certificates", certificates.is_array() ? certificates : Json::array()}, {"staff", staff.toStdString()}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderPaymentApi::coupon(QString couponType, double value)
{
    HttpRequest r =
        jsonRequest("POST", kV2 + "/coupon", Json{{"couponType", couponType.toStdString()}, {"value", value}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderPaymentApi::reservation(QList<QString> reservationIds, QString staff)
{
    // This route is under /v3 and written out in full, so a change to kV2 does not reach it.
    HttpRequest r =
        jsonRequest("POST", QStringLiteral("/v3/payment/reservation"),
                    Json{{"reservationIds", apijson::texts(reservationIds)}, {"staff", staff.toStdString()}});
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}
