#include "models/general/menu/promotion.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/menu_item.h"

bool PromotionMenuItem::operator==(const PromotionMenuItem& o) const
{
    return promotionID == o.promotionID && menuItemID == o.menuItemID && parentPromotionId == o.parentPromotionId
        && parentMenuItemId == o.parentMenuItemId && promotion == o.promotion && menuItem == o.menuItem;
}

bool PromotionMenuCategory::operator==(const PromotionMenuCategory& o) const
{
    return promotionID == o.promotionID && menuCategoryID == o.menuCategoryID
        && parentPromotionId == o.parentPromotionId && parentMenuCategoryId == o.parentMenuCategoryId
        && promotion == o.promotion && menuCategory == o.menuCategory;
}

KV_RECORD(PromotionDay,
          KV_FIELD(id, "id"),
          KV_FIELD(promotionID, "promotionID"),
          KV_FIELD(day, "day"),
          KV_FIELD(startTime, "startTime"),
          KV_FIELD(endTime, "endTime"),
          KV_FIELD(enabled, "enabled"))

KV_RECORD(PromotionName,
          KV_FIELD(id, "id"),
          KV_FIELD(promotionID, "promotionID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(name, "name"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(PromotionMenuItem,
          KV_FIELD(promotionID, "promotionID"),
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(parentPromotionId, "parentPromotionId"),
          KV_FIELD(parentMenuItemId, "parentMenuItemId"),
          KV_FIELD(promotion, "promotion"),
          KV_FIELD(menuItem, "menuItem"))

KV_RECORD(PromotionMenuCategory,
          KV_FIELD(promotionID, "promotionID"),
          KV_FIELD(menuCategoryID, "menuCategoryID"),
          KV_FIELD(parentPromotionId, "parentPromotionId"),
          KV_FIELD(parentMenuCategoryId, "parentMenuCategoryId"),
          KV_FIELD(promotion, "promotion"),
          KV_FIELD(menuCategory, "menuCategory"))

KV_RECORD(Promotion,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(type, "type"),
          KV_FIELD(startDate, "startDate"),
          KV_FIELD(endDate, "endDate"),
          KV_FIELD(isSchedule, "isSchedule"),
          KV_FIELD(buyAmt, "buyAmt"),
          KV_FIELD(getAmt, "getAmt"),
          KV_FIELD(isDollar, "isDollar"),
          KV_FIELD(pValue, "pValue"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(description, "description"),
          KV_FIELD(nameList, "nameList"),
          KV_FIELD(dayList, "dayList"),
          KV_FIELD(menuCategories, "menuCategories"),
          KV_FIELD(menuItems, "menuItems"))
