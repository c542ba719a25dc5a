/*
 * Value records for a promotion, its names, its days and its links to items and categories. The
 * types form a circle, since a promotion lists its links and a link may hold its promotion; a
 * ValueBox on the heap breaks it. That is why the links are declared first and Promotion last.
 */
#pragma once

// Store promotions as the order server configures them. The server evaluates promotions; these
// records are read with the configuration and written back unchanged.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/menu_category.h"
#include "models/general/menu/record_refs.h"
#include "models/record.h"
#include "utils/date_time.h"

// Enough for the links below: ValueBox keeps only a pointer, so Promotion need not be complete
// yet.
struct Promotion;

// The fields are optional so that an absent one stays distinct from 0 or false when the record is
// written back.
struct PromotionDay {
    std::optional<int> id;
    std::optional<int> promotionID;
    std::optional<int> day;
    std::optional<DateTime> startTime;
    std::optional<DateTime> endTime;
    std::optional<bool> enabled;
    bool operator==(const PromotionDay&) const = default;
    KV_RECORD_DECL(PromotionDay)
};

struct PromotionName {
    std::optional<int> id;
    std::optional<int> promotionID;
    std::optional<int> languageID;
    std::optional<QString> name;
    std::optional<int> orderIndex;
    bool operator==(const PromotionName&) const = default;
    KV_RECORD_DECL(PromotionName)
};

// Menu items use this same record under the name MenuItemPromotion, so a change here also changes
// what an item holds.
struct PromotionMenuItem {
    std::optional<int> promotionID;
    std::optional<int> menuItemID;
    std::optional<int> parentPromotionId;
    std::optional<int> parentMenuItemId;
    // Copies of the link share this promotion and cannot change it in place; assign a new box
    // instead.
    ValueBox<Promotion> promotion;
    MenuItemPtr menuItem;
    bool operator==(const PromotionMenuItem&) const;
    KV_RECORD_DECL(PromotionMenuItem)
};

struct PromotionMenuCategory {
    std::optional<int> promotionID;
    std::optional<int> menuCategoryID;
    std::optional<int> parentPromotionId;
    std::optional<int> parentMenuCategoryId;
    ValueBox<Promotion> promotion;
    // Held by value, so the full type is needed here and a forward declaration would not do.
    std::optional<MenuCategory> menuCategory;
    bool operator==(const PromotionMenuCategory&) const;
    KV_RECORD_DECL(PromotionMenuCategory)
};

struct Promotion {
    std::optional<int> id;
    std::optional<QString> companyID;
    std::optional<int> type;
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;
    std::optional<bool> isSchedule;
    std::optional<int> buyAmt;
    std::optional<int> getAmt;
    std::optional<bool> isDollar;
    std::optional<double> pValue;
    std::optional<bool> isDeleted;
    std::optional<QString> description;
    QList<PromotionName> nameList;
    QList<PromotionDay> dayList;
    QList<PromotionMenuCategory> menuCategories;
    QList<PromotionMenuItem> menuItems;
    // Lists are compared in order, so the same rows in another order make two promotions unequal.
    bool operator==(const Promotion&) const = default;
    KV_RECORD_DECL(Promotion)
};
