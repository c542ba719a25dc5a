#include "models/general/order/card_order.h"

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

QString CardOrder::getPaymentString() const { return PaymentDetail::summaryOf(orderStatus, paymentList); }

QString CardOrder::getCardNumbers() const
{
    QStringList numbers;
    for (const auto& d : detailsList) numbers << d.cardNumber;
    return numbers.join(QStringLiteral(", "));
}

bool CardOrder::hasCashPayment() const { return PaymentDetail::anyOfType(paymentList, QStringLiteral("cash")); }

double CardOrder::getTipsRemaining() const { return tipsAmount - PaymentDetail::tipsOf(paymentList); }
