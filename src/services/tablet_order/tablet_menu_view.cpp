/*
 * Builds the table-side menu in one pass over the store configuration and then answers queries
 * from the result. build indexes categories and items by id, takes the self-order menus that are
 * on, and joins each category link and item link to its record. Category rows stay grouped by
 * menu, while the orderable items of all menus go into one flat list, from which pick selects by
 * menu and category. The price and variant helpers are static and use nothing of the built view.
 */
#include "services/tablet_order/tablet_menu_view.h"

#include <algorithm>
#include <climits>

#include <QHash>

#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/variant_group.h"
#include "models/orvo/data/data.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/kiosk/kiosk_catalogue.h"
#include "utils/log_service.h"

namespace {

bool isOn(const std::optional<bool>& flag)
{
    return flag.value_or(false);
}
int orderOf(const std::optional<int>& index)
{
    // A record without an index sorts after the numbered ones.
    return index.value_or(INT_MAX);
}

template <class P>
void sortByOrder(QList<P>& rows)
{
    // Stable, so records with equal or missing indexes keep the order of the configuration.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const P& a, const P& b) { return orderOf(a->orderIndex) < orderOf(b->orderIndex); });
}

}  // namespace

QList<TabletMenuView::CategoryRow> TabletMenuView::MenuBlock::listed() const
{
    QList<CategoryRow> out;
    for (const auto& row : categories)
        if (row.listed) out << row;
    return out;
}

TabletMenuView TabletMenuView::build(const Data& data)
{
    TabletMenuView view;
    QHash<int, const MenuCategory*> categories;
    // The first record with an id wins and later duplicates are ignored. The hash holds plain
    // pointers into data.menuCategories, so that list must not change while build runs.
    for (const auto& c : data.menuCategories)
        if (c.id && !categories.contains(*c.id)) categories.insert(*c.id, &c);
    QHash<int, MenuItemPtr> items;
    for (const auto& item : data.menuItems)
        if (item && item->id && !items.contains(*item->id)) items.insert(*item->id, item);

    QList<MenuPtr> menus;
    if (data.menus)
        for (const auto& menu : *data.menus)
            if (menu && isSelfOrderMenuOn(*menu)) menus << menu;
    sortByOrder(menus);

    for (const auto& menu : menus) {
        MenuBlock block;
        block.menu = std::make_shared<Menu>(*menu);
        QList<MenuMenuCategoryPtr> links;
        // Links are copied before they are sorted and given a category, which keeps the
        // configuration's own links untouched.
        for (const auto& link : menu->menuCategories)
            if (link) links << std::make_shared<MenuMenuCategory>(*link);
        sortByOrder(links);
        for (const auto& link : links) {
            const MenuCategory* category = link->menuCategoryID ? categories.value(*link->menuCategoryID) : nullptr;
            if (!category) {
                // The configuration names a category it does not hold: nothing to show for it.
                LogService::info(QStringLiteral("menu %1: category %2 is not in the store configuration")
                                     .arg(menu->id.value_or(0))
                                     .arg(link->menuCategoryID.value_or(0)));
                continue;
            }
            link->menuCategory = *category;
            const bool listed = isOn(category->active) && isOn(category->isForSelfOrder);
            block.categories << CategoryRow{link, listed};
            // An unlisted category keeps its row in the block, and can therefore be the first
            // category link, but its items are left out.
            if (!listed) continue;
            for (const auto& row : link->items) {
                if (!row) continue;
                const MenuItemPtr item = row->menuItemId ? items.value(*row->menuItemId) : nullptr;
                if (!item) {
                    LogService::info(QStringLiteral("menu %1: item %2 is not in the store configuration")
                                         .arg(menu->id.value_or(0))
                                         .arg(row->menuItemId.value_or(0)));
                    continue;
                }
                auto copy = std::make_shared<MenuMenuItem>(*row);
                // The item is filled in before the checks below, so the copy is complete when it
                // is asked whether its modifiers and combos are available.
                copy->menuItem = item;
                if (!isOn(item->active) || !isOn(item->isForSelfOrder) || !copy->isModifiersAvailableInSelfOrder() ||
                    !copy->isComboAvailableInSelfOrder())
                    continue;
                view.m_items << copy;
            }
        }
        view.m_menus << block;
    }
    // Sorted once across all menus and categories. pick walks this list from front to back, so its
    // results are in display order without another sort.
    sortByOrder(view.m_items);
    return view;
}

MenuMenuCategoryPtr TabletMenuView::firstCategoryLink() const
{
    if (m_menus.isEmpty() || m_menus.first().categories.isEmpty()) return nullptr;
    return m_menus.first().categories.first().link;
}

std::optional<int> TabletMenuView::firstCategoryId() const
{
    const auto link = firstCategoryLink();
    return link ? link->menuCategoryID : std::nullopt;
}

QList<MenuMenuItemPtr> TabletMenuView::pick(const MenuMenuCategory& link) const
{
    QList<MenuMenuItemPtr> out;
    for (const auto& row : m_items) {
        if (row->menuCategoryId != link.menuCategoryID || row->menuId != link.menuID) continue;
        // Sold-out state is read at each call from the item record shared with the configuration,
        // not stored in the view when it is built.
        if (!row->menuItem || isOn(row->menuItem->isSoldOut) || !isOn(row->menuItem->isForSelfOrder)) continue;
        out << row;
    }
    return out;
}

QList<MenuMenuItemPricePtr> TabletMenuView::activePrices(const MenuMenuItem& row)
{
    QList<MenuMenuItemPricePtr> out;
    for (const auto& price : row.prices)
        if (price && isOn(price->isActived)) out << price;
    return out;
}

QList<double> TabletMenuView::cardPrices(const MenuMenuItem& row)
{
    const auto active = activePrices(row);
    // One to three active prices are shown as they are. With four or more the card falls back to
    // the single default price, while detailPrices still lists all of them.
    if (active.isEmpty() || active.size() > 3) return {row.defaultPrice};
    QList<double> out;
    for (const auto& p : active) out << p->price.value_or(0);
    return out;
}

QList<double> TabletMenuView::detailPrices(const MenuMenuItem& row)
{
    const auto active = activePrices(row);
    if (active.isEmpty()) return {row.defaultPrice};
    QList<double> out;
    for (const auto& p : active) out << p->price.value_or(0);
    return out;
}

QList<VariantGroupPtr> TabletMenuView::variantGroupsOf(const Data& data, const MenuItem& item)
{
    QList<VariantGroupPtr> out;
    for (const auto& group : data.variantGroups) {
        if (!group || !group->id) continue;
        for (const auto& link : item.variantGroups)
            if (link && link->variantGroupID == *group->id) {
                out << group;
                // Stops at the first matching link, so an item linked twice to a group does not
                // get that group twice.
                break;
            }
    }
    return out;
}
