/*
 * Lists the fields of card orders and their lines for the record macros, and answers questions
 * about an order's payments by handing paymentList to PaymentDetail.
 */
#include "models/general/order/card_order.h"

#include "models/record_impl.h"

KV_RECORD(CardOrderDetail, KV_FIELD(id), KV_FIELD(cardNumber).last4(), KV_FIELD(displayedCardNumber).last4(),
          KV_FIELD(quantity), KV_FIELD(subtotalAmount), KV_FIELD(totalAmount), KV_FIELD(cardBalance),
          KV_FIELD(accountBalance), KV_FIELD(isNewCard))

KV_RECORD(CardOrder, KV_FIELD(id), KV_FIELD(customerID), KV_FIELD(cardOrderType), KV_FIELD(createdBy),
          KV_FIELD(terminal), KV_FIELD(voidBy), KV_FIELD(voidReason), KV_FIELD(customerName).hidden(),
          KV_FIELD(customerPhone).hidden(), KV_FIELD(subtotalAmount), KV_FIELD(tipsAmount), KV_FIELD(totalAmount),
          KV_FIELD(paidAmount), KV_FIELD(changeAmount), KV_FIELD(balanceAmount), KV_FIELD(orderStatus),
          KV_FIELD(created), KV_FIELD(paymentList), KV_FIELD(detailsList))

QString CardOrder::getPaymentString() const
{
    return PaymentDetail::summaryOf(orderStatus.status(), paymentList);
}

// Follows detailsList in order: lines with 1111 and 2222 give "1111, 2222", and an order without
// lines gives an empty string.
QString CardOrder::getCardNumbers() const
{
    QStringList numbers;
    for (const auto& d : detailsList) numbers << d.cardNumber;
    return numbers.join(QStringLiteral(", "));
}

bool CardOrder::hasCashPayment() const
{
    return PaymentDetail::anyOfType(paymentList, QStringLiteral("cash"));
}

// With 5.00 in tipsAmount and 3.00 reported by tipsOf, 2.00 remains.
double CardOrder::getTipsRemaining() const
{
    return tipsAmount - PaymentDetail::tipsOf(paymentList);
}
