#include "models/general/setting/surcharge_setting.h"

#include "models/record_impl.h"

KV_RECORD(SurchargeSettingOrderType,
          KV_FIELD(surchargeSettingId, "surchargeSettingId"),
          KV_FIELD(orderTypeId, "orderTypeId"))

KV_RECORD(SurchargeSettingPaymentType,
          KV_FIELD(surchargeSettingId, "surchargeSettingId"),
          KV_FIELD(paymentTypeId, "paymentTypeId"))

KV_RECORD(SurchargeSetting,
          KV_FIELD(id, "id"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(name, "name"),
          KV_FIELD(rate, "rate"),
          KV_FIELD(rateType, "rateType"),
          ::kv::makeField(&KvSelf::autoApply, "auto", "auto"),
          KV_FIELD(index, "index"),
          KV_FIELD(orderTypes, "orderTypes"),
          KV_FIELD(paymentTypes, "paymentTypes"))

double SurchargeSetting::appliedValue() const { return presetAppliedValue(rate.value_or(0), isPercent()); }

QString SurchargeSetting::label(const MoneyFormatter& money) const
{
    return presetLabel(name.value_or(QString()), rate.value_or(0), isPercent(), money);
}
