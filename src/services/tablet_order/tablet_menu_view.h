#pragma once

// What the table-side menu offers, worked out from an applied store configuration: the
// self-order menus on now, each with its category links in display order (listed or not), and
// every item a guest may order. The configuration is left as it is: menus, links and items here
// are copies whose category and item are filled in, sharing the configuration's item records.

#include <memory>
#include <optional>

#include <QList>

#include "models/general/menu/menu.h"
#include "models/general/menu/menu_category.h"

struct Data;

class TabletMenuView {
public:
    struct CategoryRow {
        MenuMenuCategoryPtr link;  // a copy with its category filled in
        bool listed = false;       // the category is active and for self order
    };
    struct MenuBlock {
        MenuPtr menu;
        QList<CategoryRow> categories;  // by orderIndex
        QList<CategoryRow> listed() const;
    };

    // The menus' schedules are read against Clock::current(). A category or item link that names
    // no record of the configuration is skipped and logged.
    static TabletMenuView build(const Data& data);

    const QList<MenuBlock>& menus() const { return m_menus; }
    // Every item that may be shown in a listed category, by orderIndex (sold-out ones too).
    const QList<MenuMenuItemPtr>& allItems() const { return m_items; }
    // The first category link of the first menu, listed or not.
    std::optional<int> firstCategoryId() const;
    MenuMenuCategoryPtr firstCategoryLink() const;

    // The items of one category link: the link's menu and category, not sold out, for self order.
    QList<MenuMenuItemPtr> pick(const MenuMenuCategory& link) const;

    // The link's prices that are on, in list order.
    static QList<MenuMenuItemPricePtr> activePrices(const MenuMenuItem& row);
    // The prices a card shows: the active ones when there are one to three, else the default.
    static QList<double> cardPrices(const MenuMenuItem& row);
    // The prices a detail shows: every active one, else the default.
    static QList<double> detailPrices(const MenuMenuItem& row);
    // The variant groups of the configuration the item links to, in the configuration's order.
    static QList<VariantGroupPtr> variantGroupsOf(const Data& data, const MenuItem& item);

private:
    QList<MenuBlock> m_menus;
    QList<MenuMenuItemPtr> m_items;
};
