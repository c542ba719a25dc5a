/*
 * Finds a payment key's English name by a linear scan of a small static table: "house comp" gives
 * "Comp", while "CASH" stays "CASH".
 */
#include "utils/payment_type_utils.h"

#include <utility>

QString PaymentTypeUtils::getPaymentType(const QString& key)
{
    static const std::pair<const char*, const char*> names[] = {
        {"cash", "Cash"},       {"credit", "Credit Card"}, {"gift card", "Gift Card"},         {"coupon", "Coupon"},
        {"house comp", "Comp"}, {"voucher", "Voucher"},    {"certificate", "Gift Certificate"}};
    for (const auto& [k, name] : names)
        if (key == QLatin1String(k)) return QString::fromLatin1(name);
    return key;
}
