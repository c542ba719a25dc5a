#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/name_rows.h"
#include "models/record.h"

// A menu category: tab names, colour, icon and flags. A category built without arguments has
// absent name and item lists (the loader's stand-in for a missing category); one read from JSON
// has empty lists.
struct MenuCategory {
    std::optional<int> id;
    std::optional<int> parentId;
    std::optional<bool> isParent;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    std::optional<int> salesCategoryID;
    std::optional<QString> icon;
    std::optional<QString> colorCode;
    std::optional<int> menuItemSorting;
    std::optional<bool> active;
    std::optional<bool> isUsingSchedule;
    std::optional<bool> onlineVisible;
    std::optional<bool> localVisible;
    std::optional<bool> isNoPrinter;
    bool isFeature = false;
    std::optional<bool> isInventoryCategory;
    std::optional<bool> isUsingNote;
    std::optional<bool> isUsingPickUpDate;
    std::optional<QString> unicode;
    std::optional<bool> isDeleted;
    std::optional<int> orderIndex;
    std::optional<bool> isForSelfOrder;
    bool showOnSalesReceipt = false;
    std::optional<QString> imageUrl;
    std::optional<QList<MenuCategoryName>> nameList;
    std::optional<QList<MenuItemPtr>> menuItems;
    std::optional<int> imageID;

    bool operator==(const MenuCategory&) const = default;
    KV_RECORD_DECL(MenuCategory)
};
