/*
 * Holds the field tables of promotions and their rows, and the comparisons of the two kinds of
 * link. A promotion lists links and a link may hold a promotion, so comparing either goes as deep
 * as the records are nested.
 */
#include "models/general/menu/promotion.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/menu_item.h"

// Written out by hand, so a new field must be added here too, or links that differ only in it
// would count as equal.
bool PromotionMenuItem::operator==(const PromotionMenuItem& o) const
{
    // The ids come first, so most differences are settled before the nested promotions are
    // compared by value. The item is compared by identity: two separate items with the same
    // content make the links unequal.
    return promotionID == o.promotionID && menuItemID == o.menuItemID && parentPromotionId == o.parentPromotionId &&
           parentMenuItemId == o.parentMenuItemId && promotion == o.promotion && menuItem == o.menuItem;
}

bool PromotionMenuCategory::operator==(const PromotionMenuCategory& o) const
{
    // Here the nested category is held by value, so its content is compared, unlike the item in
    // the link above.
    return promotionID == o.promotionID && menuCategoryID == o.menuCategoryID &&
           parentPromotionId == o.parentPromotionId && parentMenuCategoryId == o.parentMenuCategoryId &&
           promotion == o.promotion && menuCategory == o.menuCategory;
}

KV_RECORD(PromotionDay, KV_FIELD(id), KV_FIELD(promotionID), KV_FIELD(day), KV_FIELD(startTime), KV_FIELD(endTime),
          KV_FIELD(enabled))

KV_RECORD(PromotionName, KV_FIELD(id), KV_FIELD(promotionID), KV_FIELD(languageID), KV_FIELD(name),
          KV_FIELD(orderIndex))

KV_RECORD(PromotionMenuItem, KV_FIELD(promotionID), KV_FIELD(menuItemID), KV_FIELD(parentPromotionId),
          KV_FIELD(parentMenuItemId), KV_FIELD(promotion), KV_FIELD(menuItem))

KV_RECORD(PromotionMenuCategory, KV_FIELD(promotionID), KV_FIELD(menuCategoryID), KV_FIELD(parentPromotionId),
          KV_FIELD(parentMenuCategoryId), KV_FIELD(promotion), KV_FIELD(menuCategory))

KV_RECORD(Promotion, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(type), KV_FIELD(startDate), KV_FIELD(endDate),
          KV_FIELD(isSchedule), KV_FIELD(buyAmt), KV_FIELD(getAmt), KV_FIELD(isDollar), KV_FIELD(pValue),
          KV_FIELD(isDeleted), KV_FIELD(description), KV_FIELD(nameList), KV_FIELD(dayList), KV_FIELD(menuCategories),
          KV_FIELD(menuItems))
