/*
 * Turns each step of a card sale into one HTTP request to the order server and reads the answer by
 * its status. Most changes send their values as query parameters through the private post helper,
 * while a few routes take a JSON body and build their request themselves. Calls that change the
 * sale mostly return the updated card order, and the simpler ones return just success or failure.
 * Card payments pass an approval check first, and a payment that fails it causes no request.
 */
#include "services/http/api_service/card_order_api/card_order_api.h"

#include "extensions/string_extension.h"
#include "services/http/client/http_environment.h"

namespace {
// Two route generations are in use side by side: adding a gift card and paying by gift card or
// membership go to the v2 prefix, the rest to the older one. Moving a call between them also means
// checking whether it sends a query or a JSON body.
const QString kApi = QStringLiteral("/api/cardorder");
const QString kV2 = QStringLiteral("/v2/cardorder");
}  // namespace

// The parameters are taken by value on purpose: the callers return this task without awaiting it,
// so their own locals and temporaries are gone while the request is still running. References here
// would dangle.
QCoro::Task<std::optional<CardOrder>> CardOrderApi::post(QString path, QueryParams query)
{
    HttpRequest r = HttpRequest::post(std::move(path), std::move(query));
    co_return apiresult::recordIff200<CardOrder>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::getOrder()
{
    co_return apiresult::recordIff200<CardOrder>(co_await send(HttpRequest::get(kApi)));
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::lockOrder(QString cardOrderId)
{
    // The id becomes part of the path, so it goes through http::pathSegment first; a raw "/" or
    // "?" in it would change which route is asked.
    co_return apiresult::recordIff200<CardOrder>(
        co_await send(HttpRequest::get(kApi + "/lock/" + http::pathSegment(cardOrderId))));
}

QCoro::Task<bool> CardOrderApi::unlockOrder()
{
    co_return apiresult::trueIff200(co_await send(HttpRequest::post(kApi + "/unlock")));
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::createOrder(int staffId, QString cardOrderType,
                                                                std::optional<QString> customerID,
                                                                std::optional<QString> customerName,
                                                                std::optional<QString> customerPhone)
{
    // The three customer keys are in the body even when the caller gave no value, because
    // apijson::value also turns an empty optional into something to send.
    HttpRequest r = jsonRequest("POST", kApi,
                                Json{{"staff", staffId},
                                     {"cardOrderType", cardOrderType.toStdString()},
                                     {"customerId", apijson::value(customerID)},
                                     {"customerName", apijson::value(customerName)},
                                     {"customerPhone", apijson::value(customerPhone)}});
    co_return apiresult::recordIff200<CardOrder>(co_await send(std::move(r)));
}

QCoro::Task<bool> CardOrderApi::voidCardOrder(QString voidBy, QString voidReason)
{
    HttpRequest r = HttpRequest::post(kApi + "/void", {{"void_by", voidBy}, {"void_reason", voidReason}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::createGiftCardDetail(QString cardNumber, double reloadAmount)
{
    // Not a coroutine itself: it passes its values into post and returns that task. The other
    // methods that end in "return post" work the same way.
    return post(kV2 + "/detail/gift-card", {{"card_number", cardNumber}, {"reload_amount", reloadAmount}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::createCertificateDetail(int certificateId)
{
    return post(kApi + "/detail/certificate", {{"certificate_id", certificateId}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::createHouseAccountDetail(double balance, double reloadAmount,
                                                                             double creditLimit)
{
    return post(kApi + "/detail/house-account",
                {{"balance", balance}, {"reload_amount", reloadAmount}, {"credit_limit", creditLimit}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::createMembershipDetail(double balance, double reloadAmount)
{
    return post(kApi + "/detail/membership", {{"balance", balance}, {"reload_amount", reloadAmount}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::setCardDetailQuantity(QString detailId, int quantity)
{
    return post(kApi + "/detail/quantity", {{"detail_id", detailId}, {"quantity", quantity}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::setCardDetailPriceOverride(QString detailId, double amount)
{
    // The price override is sent to the reload_amount route: for a card detail, the amount being
    // overridden is its reload amount.
    return post(kApi + "/detail/reload_amount", {{"detail_id", detailId}, {"amount", amount}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::removeExtraneousGiftCardDetails()
{
    // Built by hand because the post helper fixes the method to POST and this route needs DELETE.
    co_return apiresult::recordIff200<CardOrder>(
        co_await send(HttpRequest::withMethod("DELETE", kApi + "/detail/extraneous")));
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrderCash(double paidAmount)
{
    return post(kApi + "/payment/cash", {{"paid_amount", paidAmount}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrderCitcon(double paidAmount)
{
    return post(kApi + "/payment/citcon", {{"paid_amount", paidAmount}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrderCoupon(QString couponType, double value)
{
    return post(kApi + "/payment/coupon", {{"coupon_type", couponType}, {"value", value}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrderHouseComp(QString compReason, double paidAmount)
{
    return post(kApi + "/payment/house-comp", {{"paid_amount", paidAmount}, {"comp_reason", compReason}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrder3rdParty(QString accountName, double paidAmount)
{
    return post(kApi + "/payment/third-party-account", {{"account_name", accountName}, {"paid_amount", paidAmount}});
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrderGiftCard(QString giftCardNumber, double paidAmount)
{
    // This route reads a JSON body with camelCase keys, unlike the snake_case query parameters of
    // the cash and coupon payments, so it can't go through post.
    HttpRequest r = jsonRequest("POST", kV2 + "/payment/gift-card",
                                Json{{"giftCardNumber", giftCardNumber.toStdString()}, {"paidAmount", paidAmount}});
    co_return apiresult::recordIff200<CardOrder>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrderMembership(int staffId, QString customerId,
                                                                           double paidAmount)
{
    HttpRequest r =
        jsonRequest("POST", kV2 + "/payment/membership",
                    Json{{"staffId", staffId}, {"customerId", customerId.toStdString()}, {"paidAmount", paidAmount}});
    co_return apiresult::recordIff200<CardOrder>(co_await send(std::move(r)));
}

bool CardOrderApi::isApproved(const PaymentResponse& response)
{
    // The order of the checks decides conflicting answers. An explicit false wins even over the
    // status "Approved". Next, a non-empty status decides alone: "APPROVED" passes, while
    // "Authorized" is refused even with isSuccess true.
    if (response.isSuccess == false) return false;
    // Some terminals answer an approval with an empty status text: no status of their own.
    if (response.status && !response.status->isEmpty())
        return response.status->compare(QLatin1String("approved"), Qt::CaseInsensitive) == 0;
    // Reached when the status is missing or empty. An unset isSuccess doesn't equal true, so a
    // response that says nothing at all counts as not approved.
    return response.isSuccess == true;
}

QCoro::Task<std::optional<CardOrder>> CardOrderApi::payCardOrderCreditCard(PaymentResponse response)
{
    // Since this is a coroutine, the exception reaches the caller when the task is awaited, not at
    // the call itself.
    if (!isApproved(response)) {
        throw PaymentNotApprovedError("The card payment was not approved, so it was not recorded on the card order");
    }
    // The masked card number: a terminal that reports the whole number never sends it on.
    if (response.cardNum) response.cardNum = StringExtension::cardLastFour(*response.cardNum);
    // Must come after the card number has been shortened, because the body takes its fields from
    // response at this moment. The response is a by-value copy, so the caller's object keeps its
    // number.
    Json body = response.toJson();
    // These two assignments come after toJson so that they win over any value it wrote under the
    // same keys.
    body["POSReferenceNumber"] = apijson::value(response.ecrRefNum);
    body["RefNum"] = apijson::value(response.transactionNumber);
    // With no terminal type configured, nothing is written under this key here.
    if (const auto type = HttpEnvironment::current().creditTerminalType())
        body["creditTerminalType"] = type->toStdString();
    HttpRequest r = jsonRequest("POST", kApi + "/payment/credit-card", body);
    // The query carries a fixed 0, as this method is given no staff id; the payment itself travels
    // in the body.
    r.query.add("staffId", 0);
    co_return apiresult::recordIff200<CardOrder>(co_await send(std::move(r)));
}

QCoro::Task<bool> CardOrderApi::setCardOrderTips(double tips)
{
    // The answer is reduced to yes or no, so a caller that needs the order with its new tips must
    // fetch it again, for example with getOrder.
    HttpRequest r = HttpRequest::post(kApi + "/tips", {{"tips", tips}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> CardOrderApi::setCardOrderCashTips(double tips)
{
    HttpRequest r = HttpRequest::post(kApi + "/adjust/cash-tips", {{"tips", tips}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<QList<CardOrder>> CardOrderApi::getGiftCardOrders(DateTime day)
{
    // The time of day is kept, not cut to midnight: a value of 14:30 asks for 14:30 until 14:30 on
    // the next day. For a whole calendar day the caller must pass local midnight.
    const DateTime start = day.toLocal();
    // Calendar arithmetic: a day with a daylight-saving change is 23 or 25 hours long.
    const DateTime end = start.addDays(1);
    HttpRequest r = HttpRequest::get(kApi + "/gift-card/orders",
                                     {{"start", start.toIso8601String()}, {"end", end.toIso8601String()}});
    co_return apiresult::listIff200<CardOrder>(co_await send(std::move(r)));
}
