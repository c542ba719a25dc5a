#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/setting/preset_label.h"
#include "models/record.h"

struct DiscountSettingOrderType {
    std::optional<QString> discountSettingId;
    std::optional<int> orderTypeId;

    bool operator==(const DiscountSettingOrderType&) const = default;
    KV_RECORD_DECL(DiscountSettingOrderType)
};

struct DiscountSettingPaymentType {
    std::optional<QString> discountSettingId;
    std::optional<int> paymentTypeId;

    bool operator==(const DiscountSettingPaymentType&) const = default;
    KV_RECORD_DECL(DiscountSettingPaymentType)
};

struct DiscountSetting {
    std::optional<QString> id;
    std::optional<QString> companyId;
    std::optional<QString> branchId;
    std::optional<QString> name;
    std::optional<double> rate;
    std::optional<int> rateType;
    std::optional<bool> autoApply;
    std::optional<int> index;
    QList<DiscountSettingOrderType> orderTypes;
    QList<DiscountSettingPaymentType> paymentTypes;

    bool isPercent() const { return rateType == 1; }
    // The value a tap applies: the rate as a fraction for a percent preset, else the money amount.
    double appliedValue() const;
    // "<name> (<rate>)": "12.5 %" for a percent preset, the money text otherwise.
    QString label(const MoneyFormatter& money) const;

    bool operator==(const DiscountSetting&) const = default;
    KV_RECORD_DECL(DiscountSetting)
};
