#include "models/general/order/card_order.h"

#include "models/general/order/order_text_support.h"
#include "models/record_impl.h"

KV_RECORD(CardOrderDetail,
          KV_FIELD(id, "id"),
          KV_FIELD(cardNumber, "cardNumber").last4(),
          KV_FIELD(displayedCardNumber, "displayedCardNumber").last4(),
          KV_FIELD(quantity, "quantity"),
          KV_FIELD(subtotalAmount, "subtotalAmount"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(cardBalance, "cardBalance"),
          KV_FIELD(accountBalance, "accountBalance"),
          KV_FIELD(isNewCard, "isNewCard"))

KV_RECORD(CardOrder,
          KV_FIELD(id, "id"),
          KV_FIELD(customerID, "customerID"),
          KV_FIELD(cardOrderType, "cardOrderType"),
          KV_FIELD(createdBy, "createdBy"),
          KV_FIELD(terminal, "terminal"),
          KV_FIELD(voidBy, "voidBy"),
          KV_FIELD(voidReason, "voidReason"),
          KV_FIELD(customerName, "customerName").hidden(),
          KV_FIELD(customerPhone, "customerPhone").hidden(),
          KV_FIELD(subtotalAmount, "subtotalAmount"),
          KV_FIELD(tipsAmount, "tipsAmount"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(paidAmount, "paidAmount"),
          KV_FIELD(changeAmount, "changeAmount"),
          KV_FIELD(balanceAmount, "balanceAmount"),
          KV_FIELD(orderStatus, "orderStatus"),
          KV_FIELD(created, "created"),
          KV_FIELD(paymentList, "paymentList"),
          KV_FIELD(detailsList, "detailsList"))

QString CardOrder::getPaymentString() const
{
    if (orderStatus == QLatin1String("open")) return QString();
    if (paymentList.size() > 1) return QStringLiteral("Multi-Payment");
    if (paymentList.isEmpty()) return QStringLiteral("Free");
    return order_text::paymentString(paymentList.front().paymentType);
}

QString CardOrder::getCardNumbers() const
{
    QStringList numbers;
    for (const auto& d : detailsList) numbers << d.cardNumber;
    return numbers.join(QStringLiteral(", "));
}

bool CardOrder::hasCashPayment() const
{
    for (const auto& p : paymentList)
        if (p.paymentType == QLatin1String("cash")) return true;
    return false;
}

double CardOrder::getTipsRemaining() const
{
    double paid = 0;
    for (const auto& p : paymentList) paid += p.tipsAmount;
    return tipsAmount - paid;
}
