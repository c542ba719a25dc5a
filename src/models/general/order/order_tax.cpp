#include "models/general/order/order_tax.h"

#include "models/record_impl.h"

KV_RECORD(OrderTax,
          KV_FIELD(taxID, "taxID"),
          KV_FIELD(name, "name"),
          KV_FIELD(taxRate, "taxRate"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(inclusiveTax, "inclusiveTax"))

KV_RECORD(OrderDiscount,
          KV_FIELD(id, "id"),
          KV_FIELD(discountID, "discountID"),
          KV_FIELD(discountCategory, "discountCategory"),
          KV_FIELD(maxDiscount, "maxDiscount"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(discountBy, "discountBy"),
          KV_FIELD(name, "name"),
          KV_FIELD(rate, "rate"),
          KV_FIELD(discountType, "discountType"),
          KV_FIELD(rateModifier, "rateModifier"))

KV_RECORD(OrderSurcharge,
          KV_FIELD(surchargeID, "surchargeID"),
          KV_FIELD(surchargeBy, "surchargeBy"),
          KV_FIELD(name, "name"),
          KV_FIELD(rate, "rate"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(surchargeType, "surchargeType"),
          KV_FIELD(creditCardSurchargeIdentifier, "creditCardSurchargeIdentifier"))

QString OrderTax::getName() const
{
    QString s = name.value_or(QStringLiteral("Tax"));
    if (inclusiveTax) s += QLatin1Char('*');
    return s;
}
