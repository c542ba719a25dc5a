/*
 * Limits a gift-card payment to the card's balance, words the message for a shortfall and looks
 * for an earlier payment by the same card.
 */
#include "ui/general/portrait_pos/pages/payment_page/handheld_gift_card_charge.h"

#include <algorithm>

#include "extensions/cents.h"
#include "utils/math_utils.h"

HandheldGiftCardCharge HandheldGiftCardCharge::of(const Order& order, const QString& cardNumber, qint64 amountCents,
                                                  qint64 balanceCents)
{
    HandheldGiftCardCharge out;
    // 50.00 asked of a card holding 30.00 sets this message and goes on to charge 3000.
    if (amountCents > balanceCents)
        out.toast = QStringLiteral("Insufficient funds, Account Balance ") +
                    MathUtils::currencyFormat(Cents::toAmount(balanceCents)) + QStringLiteral(" is Paid.");
    // An empty card replaces the message above and leaves the charge at 0.
    if (balanceCents <= 0) {
        out.toast = QStringLiteral("Insufficient funds.");
        return out;
    }
    out.chargeCents = std::max<qint64>(0, std::min(amountCents, balanceCents));
    // An amount of zero or less ends here, before earlier payments are searched.
    if (out.chargeCents == 0) return out;
    for (const PaymentDetail& p : order.paymentList)
        if (p.paymentType == QLatin1String("gift card") && p.giftCardNumber == cardNumber) {
            // Takes the first payment in list order that matches both type and card number.
            out.earlierCents = Cents::fromAmount(p.paidAmount);
            break;
        }
    return out;
}

QString HandheldGiftCardCharge::earlierPaymentQuestion(qint64 amountCents)
{
    return QStringLiteral(
               "A membership payment is already associated with this order. How would you like to proceed "
               "with the new charge (") +
           MathUtils::currencyFormat(Cents::toAmount(amountCents)) + QStringLiteral(")?");
}
