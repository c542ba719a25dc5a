#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

// One tax of an order, a line or a combo line.
struct OrderTax {
    std::optional<int> taxID;
    std::optional<QString> name;
    double taxRate = 0;  // percent: 8.875 is 8.875 %
    double amount = 0;
    bool inclusiveTax = false;

    // The name, "Tax" when there is none; an inclusive tax is marked with "*".
    QString getName() const;

    bool operator==(const OrderTax&) const = default;
    KV_RECORD_DECL(OrderTax)
};

// One discount applied to an order or a line.
struct OrderDiscount {
    std::optional<QString> id;
    std::optional<int> discountID;
    std::optional<QString> discountCategory;  // "cash_discount", "member_price_discount", ...
    std::optional<double> maxDiscount;
    double amount = 0;
    std::optional<QString> discountBy;
    QString name;
    std::optional<double> rate;
    std::optional<QString> discountType;  // "percent" or "amount"
    std::optional<double> rateModifier;

    bool operator==(const OrderDiscount&) const = default;
    KV_RECORD_DECL(OrderDiscount)
};

// One surcharge applied to an order or a line.
struct OrderSurcharge {
    std::optional<QString> surchargeID;
    std::optional<QString> surchargeBy;
    QString name;
    std::optional<double> rate;
    double amount = 0;
    std::optional<QString> surchargeType;                  // "percent" or "amount"
    std::optional<QString> creditCardSurchargeIdentifier;  // present and not empty on the card surcharge

    bool isCardSurcharge() const { return creditCardSurchargeIdentifier && !creditCardSurchargeIdentifier->isEmpty(); }

    bool operator==(const OrderSurcharge&) const = default;
    KV_RECORD_DECL(OrderSurcharge)
};
