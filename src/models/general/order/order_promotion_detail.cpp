/*
 * Lists the fields of promotions and adjustments, and turns a dialog entry into the rate that is
 * sent.
 */
#include "models/general/order/order_promotion_detail.h"

#include "models/record_impl.h"

KV_RECORD(OrderPromotionDetail, KV_FIELD(name), KV_FIELD(promotionType), KV_FIELD(promotionID), KV_FIELD(promotionCode),
          KV_FIELD(amount), KV_FIELD(rate), KV_FIELD(maxValue), KV_FIELD(buyQuantity), KV_FIELD(getQuantity))

KV_RECORD(Adjustment, KV_FIELD(adjustmentBy), KV_FIELD(name), KV_FIELD(amount), KV_FIELD(adjustmentType))

KV_WRITER(DiscountSurcharge, KV_FIELD(type), KV_FIELD(rate), KV_FIELD(name))

QString Adjustment::displayName() const
{
    // Only an absent name gets the fallback; a name that is present but empty is returned empty.
    return name.value_or(QStringLiteral("Adjustment"));
}

// Just the exact text "percent" triggers the division; with another type the entry passes through
// unchanged.
DiscountSurcharge DiscountSurcharge::fromEntry(const QString& type, double entry, const QString& name)
{
    // A percent is keyed in as 15 and sent as the fraction 0.15.
    const double rate = type == QLatin1String("percent") ? entry / 100 : entry;
    return DiscountSurcharge{type, rate, name};
}
