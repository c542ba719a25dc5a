/*
 * Forwards each card-order call to one request on the order server's card-order API and hands its
 * answer back unchanged. The public methods are not coroutines themselves: each packs its
 * arguments into a lambda and returns the task of onCardOrders, which makes the client, starts the
 * request and awaits it. Nothing is kept between calls, so the card order being worked on is the
 * one the order server holds for this terminal. Errors thrown by a request reach whoever awaits
 * the returned task.
 */
#include "services/orvo/card_order_service.h"

#include "services/http/api_service/api_service.h"
#include "services/http/api_service/card_order_api/card_order_api.h"

namespace {

// One request on a fresh client; the family may go before the answer comes.
template <class T, class Call>
QCoro::Task<T> onCardOrders(Call call)
{
    // The ApiService made here is gone at the end of this statement, while the request runs on in
    // the named task. A request must therefore own whatever it still needs after its first
    // suspension. T cannot be deduced from the lambda, so each caller spells out the answer type.
    auto request = call(ApiService().cardOrder());
    co_return co_await request;
}

using MaybeOrder = std::optional<CardOrder>;

}  // namespace

QCoro::Task<MaybeOrder> CardOrderService::getOrder()
{
    return onCardOrders<MaybeOrder>([](CardOrderApi api) { return api.getOrder(); });
}

// The one call here that names a card order by its id; the later ones rely on the order held.
QCoro::Task<MaybeOrder> CardOrderService::lockOrder(QString cardOrderId)
{
    // The id is captured by copy because this method returns while the request may still be
    // pending, and its parameters end with it. A capture by reference would dangle; the same holds
    // for the [=] lambdas below.
    return onCardOrders<MaybeOrder>([cardOrderId](CardOrderApi api) { return api.lockOrder(cardOrderId); });
}

QCoro::Task<bool> CardOrderService::unlockOrder()
{
    return onCardOrders<bool>([](CardOrderApi api) { return api.unlockOrder(); });
}

QCoro::Task<MaybeOrder> CardOrderService::createGiftCardOrder(int staff)
{
    // The kind text is what tells the order server which sort of card order to open; this and the
    // certificate order pass no customer.
    return onCardOrders<MaybeOrder>(
        [staff](CardOrderApi api) { return api.createOrder(staff, QStringLiteral("gift card")); });
}

QCoro::Task<MaybeOrder> CardOrderService::createCertificateOrder(int staff)
{
    return onCardOrders<MaybeOrder>(
        [staff](CardOrderApi api) { return api.createOrder(staff, QStringLiteral("certificate")); });
}

QCoro::Task<MaybeOrder> CardOrderService::createHouseAccountOrder(int staff, QString customerId, QString customerName,
                                                                  QString customerPhone)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) {
        // A house account belongs to a customer, so the customer's id, name and phone go along
        // with the kind. The three are all QStrings: swapping two of them would still compile.
        return api.createOrder(staff, QStringLiteral("house account"), customerId, customerName, customerPhone);
    });
}

QCoro::Task<MaybeOrder> CardOrderService::createMembershipOrder(int staff, QString customerId, QString customerName,
                                                                QString customerPhone)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) {
        return api.createOrder(staff, QStringLiteral("membership"), customerId, customerName, customerPhone);
    });
}

QCoro::Task<MaybeOrder> CardOrderService::createGiftCardDetail(QString cardNumber, double reloadAmount)
{
    // The detail goes onto the held card order, as no order id is passed; an order has to be
    // created or locked first.
    return onCardOrders<MaybeOrder>(
        [=](CardOrderApi api) { return api.createGiftCardDetail(cardNumber, reloadAmount); });
}

QCoro::Task<MaybeOrder> CardOrderService::createCertificateDetail(int certificateId)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.createCertificateDetail(certificateId); });
}

QCoro::Task<MaybeOrder> CardOrderService::createHouseAccountDetail(double balance, double reloadAmount,
                                                                   double creditLimit)
{
    return onCardOrders<MaybeOrder>(
        [=](CardOrderApi api) { return api.createHouseAccountDetail(balance, reloadAmount, creditLimit); });
}

QCoro::Task<MaybeOrder> CardOrderService::createMembershipDetail(double balance, double reloadAmount)
{
    return onCardOrders<MaybeOrder>(
        [=](CardOrderApi api) { return api.createMembershipDetail(balance, reloadAmount); });
}

QCoro::Task<MaybeOrder> CardOrderService::setCardDetailQuantity(QString detailId, int quantity)
{
    // The detail is named by its own id, within the held card order.
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.setCardDetailQuantity(detailId, quantity); });
}

QCoro::Task<MaybeOrder> CardOrderService::setCardDetailPriceOverride(QString detailId, double amount)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.setCardDetailPriceOverride(detailId, amount); });
}

QCoro::Task<MaybeOrder> CardOrderService::removeExtraneousGiftCardDetails()
{
    return onCardOrders<MaybeOrder>([](CardOrderApi api) { return api.removeExtraneousGiftCardDetails(); });
}

QCoro::Task<bool> CardOrderService::setCardOrderTips(double tips)
{
    // The answer is a plain flag, so a caller that needs the card order with its new tips has to
    // ask getOrder for it.
    return onCardOrders<bool>([=](CardOrderApi api) { return api.setCardOrderTips(tips); });
}

QCoro::Task<bool> CardOrderService::setCardOrderCashTips(double tips)
{
    return onCardOrders<bool>([=](CardOrderApi api) { return api.setCardOrderCashTips(tips); });
}

QCoro::Task<bool> CardOrderService::voidCardOrder(QString voidBy, QString reason)
{
    // Answers a flag as well, not the voided card order.
    return onCardOrders<bool>([=](CardOrderApi api) { return api.voidCardOrder(voidBy, reason); });
}

QCoro::Task<QList<CardOrder>> CardOrderService::getGiftCardOrders(DateTime day)
{
    // Answers a list and not an optional, and reads by day instead of from the held card order.
    return onCardOrders<QList<CardOrder>>([=](CardOrderApi api) { return api.getGiftCardOrders(day); });
}

QCoro::Task<MaybeOrder> CardOrderService::payCardOrderCash(double amount)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.payCardOrderCash(amount); });
}

QCoro::Task<MaybeOrder> CardOrderService::payCardOrderCreditCard(PaymentResponse response)
{
    // The whole terminal response is copied into the lambda, since the API needs more of it than
    // an amount: its approval and status decide whether the payment is recorded.
    return onCardOrders<MaybeOrder>([response](CardOrderApi api) { return api.payCardOrderCreditCard(response); });
}

QCoro::Task<MaybeOrder> CardOrderService::payCardOrderGiftCard(QString giftCardNumber, double amount)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.payCardOrderGiftCard(giftCardNumber, amount); });
}

QCoro::Task<MaybeOrder> CardOrderService::payCardOrderHouseComp(QString reason, double amount)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.payCardOrderHouseComp(reason, amount); });
}

QCoro::Task<MaybeOrder> CardOrderService::payCardOrderMembership(int staffId, QString customerId, double amount)
{
    return onCardOrders<MaybeOrder>(
        [=](CardOrderApi api) { return api.payCardOrderMembership(staffId, customerId, amount); });
}

QCoro::Task<MaybeOrder> CardOrderService::payCardOrder3rdParty(QString accountName, double amount)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.payCardOrder3rdParty(accountName, amount); });
}

QCoro::Task<MaybeOrder> CardOrderService::payCardOrderCitcon(double amount)
{
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.payCardOrderCitcon(amount); });
}

QCoro::Task<MaybeOrder> CardOrderService::PayCardOrderCoupon(CouponPaymentResponse coupon)
{
    // The API takes the kind as a text beside the number. The value is passed on unscaled: a 15 %
    // coupon goes out as "percent" with 0.15, a coupon of 5.00 as "amount" with 5.
    const QString type = coupon.isPercent ? QStringLiteral("percent") : QStringLiteral("amount");
    return onCardOrders<MaybeOrder>([=](CardOrderApi api) { return api.payCardOrderCoupon(type, coupon.value); });
}
