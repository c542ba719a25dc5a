/*
 * Binds the member price records and decides whether a member price applies to a menu item at a
 * given moment.
 */
#include "models/general/setting/membership_price_setting.h"

#include "models/record_impl.h"

// A level id is required for both kinds of price, and the custom kind needs its price too.
KV_RECORD(DynamicMembershipPrice, KV_FIELD(rewardLvId).required(), KV_FIELD(discountType), KV_FIELD(discountValue))

KV_RECORD(CustomMembershipPrice, KV_FIELD(rewardLvId).required(), KV_FIELD(price).required(), KV_FIELD(variantId))

KV_RECORD(MembershipPriceSettingItem, KV_FIELD(menuBookId), KV_FIELD(menuCatetoryId), KV_FIELD(menuItemId),
          KV_FIELD(isMultiPrice), KV_FIELD(isPermanent), KV_FIELD(pricingType), KV_FIELD(isDynamic),
          KV_FIELD(startDate), KV_FIELD(endDate), KV_FIELD(dynamicMembershipPrices), KV_FIELD(customMembershipPrices))

KV_RECORD(MembershipPriceSetting, KV_FIELD(branchId), KV_FIELD(enabled).required(), KV_FIELD(items))

bool MembershipPriceSetting::isMemberShipPriceAvailableForItem(int menuId, int menuItemId) const
{
    // Reads the clock once, so both date checks see the same moment.
    return isMemberShipPriceAvailableForItem(menuId, menuItemId, Clock::current().now());
}

bool MembershipPriceSetting::isMemberShipPriceAvailableForItem(int menuId, int menuItemId, const DateTime& now) const
{
    if (!enabled) return false;
    const MembershipPriceSettingItem* match = nullptr;
    for (const auto& item : items) {
        // An unset id equals no number, so an item without a menu or menu item id is passed over.
        if (item.menuItemId != menuItemId || item.menuBookId != menuId) continue;
        if (match) return false;  // two items for one menu item: ambiguous
        match = &item;
    }
    if (!match) return false;
    // An unset start date sets no lower limit.
    if (match->startDate && now.isBefore(*match->startDate)) return false;
    return !match->endDate || match->endDate->isAfter(now);
}
