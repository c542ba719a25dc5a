#include "models/general/setting/membership_price_setting.h"

#include "models/record_impl.h"

KV_RECORD(DynamicMembershipPrice,
          KV_FIELD(rewardLvId, "rewardLvId").required(),
          KV_FIELD(discountType, "discountType"),
          KV_FIELD(discountValue, "discountValue"))

KV_RECORD(CustomMembershipPrice,
          KV_FIELD(rewardLvId, "rewardLvId").required(),
          KV_FIELD(price, "price").required(),
          KV_FIELD(variantId, "variantId"))

KV_RECORD(MembershipPriceSettingItem,
          KV_FIELD(menuBookId, "menuBookId"),
          KV_FIELD(menuCatetoryId, "menuCatetoryId"),
          KV_FIELD(menuItemId, "menuItemId"),
          KV_FIELD(isMultiPrice, "isMultiPrice"),
          KV_FIELD(isPermanent, "isPermanent"),
          KV_FIELD(pricingType, "pricingType"),
          KV_FIELD(isDynamic, "isDynamic"),
          KV_FIELD(startDate, "startDate"),
          KV_FIELD(endDate, "endDate"),
          KV_FIELD(dynamicMembershipPrices, "dynamicMembershipPrices"),
          KV_FIELD(customMembershipPrices, "customMembershipPrices"))

KV_RECORD(MembershipPriceSetting,
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(enabled, "enabled").required(),
          KV_FIELD(items, "items"))

bool MembershipPriceSetting::isMemberShipPriceAvailableForItem(int menuId, int menuItemId) const
{
    return isMemberShipPriceAvailableForItem(menuId, menuItemId, Clock::current().now());
}

bool MembershipPriceSetting::isMemberShipPriceAvailableForItem(int menuId, int menuItemId, const DateTime& now) const
{
    if (!enabled) return false;
    const MembershipPriceSettingItem* match = nullptr;
    for (const auto& item : items) {
        if (item.menuItemId != menuItemId || item.menuBookId != menuId) continue;
        if (match) return false;  // two items for one menu item: ambiguous
        match = &item;
    }
    if (!match) return false;
    if (match->startDate && now.isBefore(*match->startDate)) return false;
    return !match->endDate || match->endDate->isAfter(now);
}
