/*
 * Binds the discount presets to their record form and hands value and label to the shared preset
 * helpers. The member autoApply goes under "auto", a C++ keyword that cannot name a member.
 */
#include "models/general/setting/discount_setting.h"

#include "models/record_impl.h"

KV_RECORD(DiscountSettingOrderType, KV_FIELD(discountSettingId), KV_FIELD(orderTypeId))

KV_RECORD(DiscountSettingPaymentType, KV_FIELD(discountSettingId), KV_FIELD(paymentTypeId))

KV_RECORD(DiscountSetting, KV_FIELD(id), KV_FIELD(companyId), KV_FIELD(branchId), KV_FIELD(name), KV_FIELD(rate),
          KV_FIELD(rateType), ::kv::makeField(&KvSelf::autoApply, "auto", "auto"), KV_FIELD(index),
          KV_FIELD(orderTypes), KV_FIELD(paymentTypes))

double DiscountSetting::appliedValue() const
{
    // An unset rate counts as 0.
    return presetAppliedValue(rate.value_or(0), isPercent());
}

QString DiscountSetting::label(const MoneyFormatter& money) const
{
    return presetLabel(name.value_or(QString()), rate.value_or(0), isPercent(), money);
}
