/*
 * Puts one gate before each card-order payment that is not made by card. A tender wraps its
 * request in a lambda and hands it to gated(), which checks for card money still out and only then
 * calls the lambda, so a refusal sends nothing. The caller gets what CardOrderService answers,
 * which may be no card order.
 */
#include "services/flows/card_order_tender.h"

#include "platform/ui_feedback.h"
#include "services/flows/order_tender.h"

namespace {

// The gate, then the one request.
template <class Send>
QCoro::Task<CardOrderTender::MaybeOrder> gated(CardOrderTender::For order, Send send)
{
    // Refuses by throwing, so the request below is not even built; the caller meets the exception
    // when it awaits the task.
    OrderTender::refuseWhileCardMoneyOut(order.cardOrderId, true, order.ui);
    auto paying = send();
    co_return co_await paying;
}

}  // namespace

QCoro::Task<CardOrderTender::MaybeOrder> CardOrderTender::cash(For order, double amount)
{
    // The closure holds copies, and gated() keeps it in its own frame: a captured reference would
    // dangle once this function has returned the task.
    return gated(std::move(order), [=] { return CardOrderService::payCardOrderCash(amount); });
}

QCoro::Task<CardOrderTender::MaybeOrder> CardOrderTender::giftCard(For order, QString giftCardNumber, double amount)
{
    // The card order's id serves the gate alone; the request carries just the card number and
    // amount.
    return gated(std::move(order), [=] { return CardOrderService::payCardOrderGiftCard(giftCardNumber, amount); });
}

QCoro::Task<CardOrderTender::MaybeOrder> CardOrderTender::houseComp(For order, QString reason, double amount)
{
    return gated(std::move(order), [=] { return CardOrderService::payCardOrderHouseComp(reason, amount); });
}

QCoro::Task<CardOrderTender::MaybeOrder> CardOrderTender::membership(For order, int staffId, QString customerId,
                                                                     double amount)
{
    return gated(std::move(order),
                 [=] { return CardOrderService::payCardOrderMembership(staffId, customerId, amount); });
}

QCoro::Task<CardOrderTender::MaybeOrder> CardOrderTender::thirdParty(For order, QString accountName, double amount)
{
    return gated(std::move(order), [=] { return CardOrderService::payCardOrder3rdParty(accountName, amount); });
}

QCoro::Task<CardOrderTender::MaybeOrder> CardOrderTender::citcon(For order, double amount)
{
    return gated(std::move(order), [=] { return CardOrderService::payCardOrderCitcon(amount); });
}

QCoro::Task<CardOrderTender::MaybeOrder> CardOrderTender::coupon(For order, CouponPaymentResponse coupon)
{
    return gated(std::move(order), [=] { return CardOrderService::PayCardOrderCoupon(coupon); });
}
