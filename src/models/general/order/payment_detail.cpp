/*
 * Turns the tenders stored on an order into the texts and totals shown for it. One group of
 * methods labels a single payment, choosing by the exact lower-case text in paymentType; the other
 * reduces a whole list of payments to a summary, a tip total or a yes/no answer. Types without a
 * case of their own end in PaymentConstants::getPaymentString. Apart from demo(), which builds a
 * payment, the methods only read their data.
 */
#include "models/general/order/payment_detail.h"

#include "constants/order_status.h"
#include "constants/payment_constants.h"
#include "extensions/double_extension.h"
#include "models/record_impl.h"
#include "utils/math_utils.h"

KV_RECORD(PaymentDetail, KV_FIELD(paymentTime), KV_FIELD(paymentType), KV_FIELD(paymentTypeNote), KV_FIELD(note),
          KV_FIELD(posReferenceNumber), KV_FIELD(cardNumber).last4(), KV_FIELD(orderAmount), KV_FIELD(eBTType),
          KV_FIELD(paidAmount), KV_FIELD(taxAmount), KV_FIELD(tipsAmount), KV_FIELD(gratuityAmount),
          KV_FIELD(serviceChargeAmount), KV_FIELD(isDeposit), KV_FIELD(membershipBalanceSnapshot), KV_FIELD(customerID),
          KV_FIELD(giftCardNumber).last4(), KV_FIELD(giftCardBalance), KV_FIELD(usedCreditSnapshot),
          KV_FIELD(remainingCreditSnapshot), KV_FIELD(rate), KV_FIELD(couponType), KV_FIELD(reservationId))

PaymentDetail PaymentDetail::demo(const QString& paymentType, double paidAmount)
{
    // Fields not set here keep their defaults, so tips, tax and orderAmount are 0 and the notes
    // are empty.
    PaymentDetail p;
    p.paymentTime = Clock::current().now();
    p.paymentType = paymentType;
    p.paidAmount = paidAmount;
    return p;
}

QString PaymentDetail::getPaymentName() const
{
    const QString& type = paymentType;
    if (type == QLatin1String("credit")) {
        QString label = paymentTypeNote;
        // These two notes are left out of the label, so a payment with one of them and no card
        // number reads just "Credit Card".
        if (label == QLatin1String("Online Order") || label == QLatin1String("QR Order")) label.clear();
        // Note and number are joined by a blank: "Visa" and "1234" give "Visa 1234", which ends as
        // "Credit Card - Visa 1234".
        if (!cardNumber.isEmpty()) label = label.isEmpty() ? cardNumber : label + QLatin1Char(' ') + cardNumber;
        // With an EBT type set, the label stands alone, without the "Credit Card" prefix.
        if (eBTType && !eBTType->isEmpty()) return label;
        return label.isEmpty() ? QStringLiteral("Credit Card") : QStringLiteral("Credit Card - ") + label;
    }
    if (type == QLatin1String("gift card")) {
        if (giftCardNumber.isEmpty()) return QStringLiteral("Gift Card");
        return QStringLiteral("Gift Card - ") + giftCardNumber.right(4);
    }
    if (type == QLatin1String("coupon")) {
        if (rate <= 0 || !couponType || couponType->isEmpty()) return QStringLiteral("Coupon");
        // The rate of a percent coupon is a fraction. 0.07 * 100 gives 7.000000000000001 in binary
        // floating point, so the product is rounded before it becomes text. Other coupon types
        // read the rate as a money amount.
        if (*couponType == QLatin1String("percent"))
            return QStringLiteral("Coupon - ") + kv::realText(DoubleExtension::roundToPrecision(rate * 100)) +
                   QLatin1Char('%');
        return QStringLiteral("Coupon - ") + MathUtils::currencyFormat(rate);
    }
    if (type == QLatin1String("house comp") || type == QLatin1String("citcon") || type == QLatin1String("membership") ||
        type == QLatin1String("house account")) {
        const QString name = PaymentConstants::getPaymentString(type);
        return paymentTypeNote.isEmpty() ? name : name + QStringLiteral(" - ") + paymentTypeNote;
    }
    // Here a note replaces the type name instead of following it.
    if (type == QLatin1String("third party account") || type == QLatin1String("certificate") ||
        type == QLatin1String("voucher"))
        return paymentTypeNote.isEmpty() ? PaymentConstants::getPaymentString(type) : paymentTypeNote;
    return PaymentConstants::getPaymentString(type);
}

QString PaymentDetail::getCapitalizedPaymentType() const
{
    static const QHash<QString, QString> words{
        {QStringLiteral("cash"), QStringLiteral("Cash")},
        {QStringLiteral("credit"), QStringLiteral("Credit Card")},
        {QStringLiteral("gift card"), QStringLiteral("Gift Card")},
        {QStringLiteral("coupon"), QStringLiteral("Coupon")},
        {QStringLiteral("house comp"), QStringLiteral("House Comp")},
        {QStringLiteral("membership"), QStringLiteral("Membership")},
        {QStringLiteral("citcon"), QStringLiteral("Citcon")},
        {QStringLiteral("voucher"), QStringLiteral("Voucher")},
        {QStringLiteral("certificate"), QStringLiteral("Certificate")},
        {QStringLiteral("house account"), QStringLiteral("House Account")},
    };
    if (paymentType == QLatin1String("third party account")) return paymentTypeNote;
    // A type missing from the table, such as "ebt", reads "Payment".
    return words.value(paymentType, QStringLiteral("Payment"));
}

QString PaymentDetail::summaryOf(OrderStatus status, const QList<PaymentDetail>& payments)
{
    // Tested first, so an open order gives an empty text even when it already holds payments.
    if (status == OrderStatus::Open) return QString();
    // Payments are counted, not types: two cash payments are "Multi-Payment" too.
    if (payments.size() > 1) return QStringLiteral("Multi-Payment");
    // Must come before front() below, which needs at least one element.
    if (payments.isEmpty()) return QStringLiteral("Free");
    return PaymentConstants::getPaymentString(payments.front().paymentType);
}

double PaymentDetail::tipsOf(const QList<PaymentDetail>& payments)
{
    double sum = 0;
    // gratuityAmount is a field of its own and stays out of this sum.
    for (const auto& p : payments) sum += p.tipsAmount;
    return sum;
}

bool PaymentDetail::holdsCard(const QList<PaymentDetail>& payments, const QString& reference)
{
    // Type and reference must both match; a voucher with the same reference does not count.
    for (const auto& p : payments)
        if (p.paymentType == QLatin1String("credit") && p.posReferenceNumber == reference) return true;
    return false;
}

bool PaymentDetail::anyOfType(const QList<PaymentDetail>& payments, const QString& paymentType)
{
    for (const auto& p : payments)
        if (p.paymentType == paymentType) return true;
    return false;
}
