#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

// A promotion the order server applied to an order or a line.
struct OrderPromotionDetail {
    QString name;
    std::optional<QString> promotionType;
    std::optional<QString> promotionID;
    std::optional<QString> promotionCode;
    double amount = 0;
    std::optional<double> rate;
    std::optional<double> maxValue;
    std::optional<int> buyQuantity;
    std::optional<int> getQuantity;

    bool operator==(const OrderPromotionDetail&) const = default;
    KV_RECORD_DECL(OrderPromotionDetail)
};

// An adjustment the order server made after payment. Compared by identity only.
struct Adjustment {
    std::optional<QString> adjustmentBy;
    std::optional<QString> name;
    double amount = 0;
    std::optional<QString> adjustmentType;

    // The printed label: the name, "Adjustment" when there is none.
    QString displayName() const;

    KV_RECORD_DECL(Adjustment)
};

// What the discount and surcharge dialogs return.
struct DiscountSurcharge {
    QString type;                // "percent" or "amount"
    std::optional<double> rate;  // a fraction for "percent", money for "amount"
    QString name;

    // A keypad entry: 15 as a percent is the rate 0.15, as an amount 15.
    static DiscountSurcharge fromEntry(const QString& type, double entry, const QString& name);

    bool operator==(const DiscountSurcharge&) const = default;
    KV_WRITER_DECL(DiscountSurcharge)
};
