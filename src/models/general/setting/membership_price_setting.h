#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct DynamicMembershipPrice {
    QString rewardLvId;
    std::optional<QString> discountType;
    std::optional<double> discountValue;

    bool operator==(const DynamicMembershipPrice&) const = default;
    KV_RECORD_DECL(DynamicMembershipPrice)
};

struct CustomMembershipPrice {
    QString rewardLvId;
    double price = 0;
    std::optional<int> variantId;

    bool operator==(const CustomMembershipPrice&) const = default;
    KV_RECORD_DECL(CustomMembershipPrice)
};

struct MembershipPriceSettingItem {
    std::optional<int> menuBookId;
    std::optional<int> menuCatetoryId;
    std::optional<int> menuItemId;
    std::optional<bool> isMultiPrice;
    std::optional<bool> isPermanent;
    std::optional<QString> pricingType;
    std::optional<bool> isDynamic;
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;
    QList<DynamicMembershipPrice> dynamicMembershipPrices;
    QList<CustomMembershipPrice> customMembershipPrices;

    bool operator==(const MembershipPriceSettingItem&) const = default;
    KV_RECORD_DECL(MembershipPriceSettingItem)
};

struct MembershipPriceSetting {
    std::optional<QString> branchId;
    bool enabled = false;
    QList<MembershipPriceSettingItem> items;

    // A member price applies while the setting is enabled, exactly one item names the menu and the
    // menu item, and now lies within the item's dates (no end date: it does not end).
    bool isMemberShipPriceAvailableForItem(int menuId, int menuItemId) const;
    bool isMemberShipPriceAvailableForItem(int menuId, int menuItemId, const DateTime& now) const;

    bool operator==(const MembershipPriceSetting&) const = default;
    KV_RECORD_DECL(MembershipPriceSetting)
};
