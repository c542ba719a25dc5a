/*
 * Binds the surcharge presets to their record form and hands value and label to the same helpers
 * as the discounts. The member autoApply goes under "auto", a C++ keyword that cannot name a
 * member.
 */
#include "models/general/setting/surcharge_setting.h"

#include "models/record_impl.h"

KV_RECORD(SurchargeSettingOrderType, KV_FIELD(surchargeSettingId), KV_FIELD(orderTypeId))

KV_RECORD(SurchargeSettingPaymentType, KV_FIELD(surchargeSettingId), KV_FIELD(paymentTypeId))

KV_RECORD(SurchargeSetting, KV_FIELD(id), KV_FIELD(companyId), KV_FIELD(branchId), KV_FIELD(name), KV_FIELD(rate),
          KV_FIELD(rateType), ::kv::makeField(&KvSelf::autoApply, "auto", "auto"), KV_FIELD(index),
          KV_FIELD(orderTypes), KV_FIELD(paymentTypes))

double SurchargeSetting::appliedValue() const
{
    // An unset rate counts as 0; 3 percent gives 0.03.
    return presetAppliedValue(rate.value_or(0), isPercent());
}

QString SurchargeSetting::label(const MoneyFormatter& money) const
{
    return presetLabel(name.value_or(QString()), rate.value_or(0), isPercent(), money);
}
