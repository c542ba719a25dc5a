/*
 * Maps the numeric typeID of a payment button to the payment type text that payments carry, and
 * lists the record fields of the branch's buttons and the store's custom tenders.
 */
#include "models/general/order/payment_type_sort.h"

#include "models/record_impl.h"

KV_RECORD(PaymentTypeSort, KV_FIELD(branchID), KV_FIELD(companyID), KV_FIELD(name), KV_FIELD(icon), KV_FIELD(unicode),
          KV_FIELD(typeID), KV_FIELD(index))

KV_RECORD(CustomPaymentType, KV_FIELD(name), KV_FIELD(icon), KV_FIELD(unicode), KV_FIELD(index))

QString PaymentTypeSort::paymentType() const
{
    // Apart from "ebt", these texts are spelled exactly as PaymentDetail compares them, so a
    // changed spelling here would miss its labels there. Numbers without a case, 0 and 1 included,
    // give "cash".
    switch (typeID) {
        case 2:
            return QStringLiteral("voucher");
        case 3:
            return QStringLiteral("credit");
        case 4:
            return QStringLiteral("certificate");
        case 5:
            return QStringLiteral("gift card");
        case 6:
            return QStringLiteral("coupon");
        case 7:
            return QStringLiteral("house comp");
        case 8:
            return QStringLiteral("third party account");
        case 9:
            return QStringLiteral("membership");
        case 10:
            return QStringLiteral("house account");
        case 11:
            return QStringLiteral("citcon");
        case 12:
            return QStringLiteral("ebt");
        default:
            return QStringLiteral("cash");
    }
}
