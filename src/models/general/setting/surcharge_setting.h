#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/setting/preset_label.h"
#include "models/record.h"

struct SurchargeSettingOrderType {
    std::optional<QString> surchargeSettingId;
    std::optional<int> orderTypeId;

    bool operator==(const SurchargeSettingOrderType&) const = default;
    KV_RECORD_DECL(SurchargeSettingOrderType)
};

struct SurchargeSettingPaymentType {
    std::optional<QString> surchargeSettingId;
    std::optional<int> paymentTypeId;

    bool operator==(const SurchargeSettingPaymentType&) const = default;
    KV_RECORD_DECL(SurchargeSettingPaymentType)
};

struct SurchargeSetting {
    std::optional<QString> id;
    std::optional<QString> companyId;
    std::optional<QString> branchId;
    std::optional<QString> name;
    std::optional<double> rate;
    std::optional<int> rateType;
    std::optional<bool> autoApply;
    std::optional<int> index;
    QList<SurchargeSettingOrderType> orderTypes;
    QList<SurchargeSettingPaymentType> paymentTypes;

    bool isPercent() const { return rateType == 1; }
    // The value a tap applies: the rate as a fraction for a percent preset, else the money amount.
    double appliedValue() const;
    // "<name> (<rate>)": "12.5 %" for a percent preset, the money text otherwise.
    QString label(const MoneyFormatter& money) const;

    bool operator==(const SurchargeSetting&) const = default;
    KV_RECORD_DECL(SurchargeSetting)
};
