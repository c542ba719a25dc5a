#pragma once

// Menu books: their names, schedules, categories and the item links with the book's prices.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/menu_category.h"
#include "models/record.h"

struct StoreLookups;

struct MenuName {
    std::optional<int> id;
    std::optional<int> menuID;
    std::optional<int> languageID;
    std::optional<QString> localName;
    std::optional<QString> onlineName;
    std::optional<QString> shortName;
    std::optional<int> orderIndex;
    bool operator==(const MenuName&) const = default;
    KV_RECORD_DECL(MenuName)
};

// One period of a day, "HH:mm" texts; an end before the start runs past midnight.
struct TimePeriod {
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    bool operator==(const TimePeriod&) const = default;
    KV_RECORD_DECL(TimePeriod)
};

struct MenuSchedule {
    std::optional<int> menuId;
    std::optional<QString> dayOfWeek;  // "monday" … "sunday"
    std::optional<QList<TimePeriod>> timePeriods;
    bool operator==(const MenuSchedule&) const = default;
    KV_RECORD_DECL(MenuSchedule)
};

struct MenuScheduleExtension {
    // The schedule admits the current local time (Clock::current()).
    static bool isActive(const MenuSchedule& schedule);
};

struct MembershipPrice {
    QString rewardLvId;
    std::optional<int> variantId;
    double price = 0;
    bool operator==(const MembershipPrice&) const = default;
    KV_RECORD_DECL(MembershipPrice)
};

struct MenuItemTag {
    QString tagId;
    int menuId = 0;
    int menuCategoryId = 0;
    int menuItemId = 0;
    bool operator==(const MenuItemTag&) const = default;
    KV_RECORD_DECL(MenuItemTag)
};

// An item inside a category of a book, with the book's prices. Shared: compared by identity.
struct MenuMenuItem {
    std::optional<int> menuId;
    std::optional<int> menuItemId;
    std::optional<int> orderIndex;
    std::optional<int> parentMenuId;
    std::optional<int> parentMenuItemId;
    std::optional<int> menuCategoryId;
    QList<MenuItemTag> tags;
    double defaultPrice = 0;
    bool multiPrice = false;
    MenuItemPtr menuItem;
    QList<MembershipPrice> membershipPrices;
    QList<MenuMenuItemPricePtr> prices;

    // The price for a member of that reward level (empty: no member) in that variant; member
    // prices count only where the store's member-price setting offers them for this row.
    double getPrice(const StoreLookups& store, const std::optional<QString>& rewardLevelId,
                    std::optional<int> variantId) const;
    QList<MenuMenuItemPricePtr> getEnabledPrices() const;
    bool isAvailableInSelfOrder() const;
    bool isModifiersAvailableInSelfOrder() const;
    bool isComboAvailableInSelfOrder() const;
    QList<MenuItemModifierGroupPtr> modifierGroupForSelfOrder() const;

    KV_RECORD_DECL(MenuMenuItem)
};

// A category inside a book. Shared: compared by identity.
struct MenuMenuCategory {
    std::optional<int> menuID;
    std::optional<int> menuCategoryID;
    std::optional<int> orderIndex;
    std::optional<int> parentMenuId;
    std::optional<int> parentMenuCategoryId;
    std::optional<MenuCategory> menuCategory;
    QList<MenuMenuItemPtr> items;
    KV_RECORD_DECL(MenuMenuCategory)
};

// A menu book. Shared: compared by identity.
struct Menu {
    std::optional<int> id;
    std::optional<int> parentId;
    std::optional<bool> isParent;
    std::optional<bool> onlineVisible;
    std::optional<bool> localVisible;
    std::optional<bool> active;
    std::optional<bool> isDeleted;
    std::optional<bool> isForSelfOrder;
    std::optional<QString> branchID;
    std::optional<QString> companyID;
    std::optional<int> orderIndex;
    std::optional<QString> colorCode;
    std::optional<QString> icon;
    std::optional<bool> isUsingSchedule;
    std::optional<bool> is3LevelMenu;
    std::optional<QString> unicode;
    QList<MenuName> nameList;
    QList<MenuSchedule> schedules;
    QList<MenuMenuCategoryPtr> menuCategories;
    QList<MenuMenuItemPtr> menuItems;
    KV_RECORD_DECL(Menu)
};
