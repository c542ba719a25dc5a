/*
 * Turns a store configuration into the kiosk's offer: it indexes categories and items by id, picks
 * and sorts the menus, walks their category links to collect item rows, and finally deals those
 * rows out to the categories. The full row list has to be sorted before that last step, because
 * each category takes its order from it. The categories and the full list share the same row
 * objects. An unset flag counts as off throughout.
 */
#include "services/kiosk/kiosk_catalogue.h"

#include <algorithm>
#include <climits>

#include <QHash>

#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"

namespace {

bool isOn(const std::optional<bool>& flag)
{
    return flag.value_or(false);
}

// A missing index sorts after every real one.
int orderOf(const std::optional<int>& index)
{
    return index.value_or(INT_MAX);
}

}  // namespace

bool isSelfOrderMenuOn(const Menu& menu)
{
    if (!isOn(menu.active) || !isOn(menu.isForSelfOrder)) return false;
    if (!isOn(menu.isUsingSchedule)) return true;
    // With scheduling on and no schedules listed, nothing matches and the menu is off.
    return std::any_of(menu.schedules.begin(), menu.schedules.end(),
                       [](const MenuSchedule& s) { return MenuScheduleExtension::isActive(s); });
}

KioskCatalogue KioskCatalogue::build(const StoreSnapshot& store)
{
    if (!store.data()) return {};
    return build(*store.data());
}

KioskCatalogue KioskCatalogue::build(const Data& data)
{
    KioskCatalogue out;

    // The first record with a given id wins. The pointers lead into `data`, so they serve only
    // during this call, and the category is copied into the result.
    QHash<int, const MenuCategory*> categories;
    for (const auto& c : data.menuCategories)
        if (c.id && !categories.contains(*c.id)) categories.insert(*c.id, &c);
    QHash<int, MenuItemPtr> items;
    for (const auto& item : data.menuItems)
        if (item && item->id && !items.contains(*item->id)) items.insert(*item->id, item);

    QList<const Menu*> menus;
    if (data.menus)
        for (const auto& menu : *data.menus)
            if (menu && isSelfOrderMenuOn(*menu)) menus << menu.get();
    std::stable_sort(menus.begin(), menus.end(),
                     [](const Menu* a, const Menu* b) { return orderOf(a->orderIndex) < orderOf(b->orderIndex); });

    for (const Menu* menu : menus) {
        QList<MenuMenuCategoryPtr> links;
        for (const auto& link : menu->menuCategories)
            if (link) links << link;
        std::stable_sort(links.begin(), links.end(), [](const MenuMenuCategoryPtr& a, const MenuMenuCategoryPtr& b) {
            return orderOf(a->orderIndex) < orderOf(b->orderIndex);
        });
        for (const auto& link : links) {
            const MenuCategory* category = link->menuCategoryID ? categories.value(*link->menuCategoryID) : nullptr;
            if (!category || !isOn(category->active) || !isOn(category->isForSelfOrder)) continue;
            KioskCategory shown;
            // The link's own menu id comes first, then the menu's, then 0. The filter further down
            // compares rows with this value, so changing it here changes which rows a category
            // receives.
            shown.menuId = link->menuID.value_or(menu->id.value_or(0));
            shown.menuCategoryId = *link->menuCategoryID;
            shown.category = *category;
            out.m_categories << shown;
            for (const auto& row : link->items) {
                if (!row || !row->menuItemId) continue;
                const MenuItemPtr item = items.value(*row->menuItemId);
                // useScale works the other way round from the flags before it: an item is dropped
                // when it is on and kept when it is unset.
                if (!item || !isOn(item->active) || !isOn(item->isForSelfOrder) || isOn(item->useScale)) continue;
                auto copy = std::make_shared<MenuMenuItem>(*row);
                copy->menuItem = item;
                out.m_items << copy;
            }
        }
    }
    std::stable_sort(out.m_items.begin(), out.m_items.end(), [](const MenuMenuItemPtr& a, const MenuMenuItemPtr& b) {
        return orderOf(a->orderIndex) < orderOf(b->orderIndex);
    });
    // Rows are matched by their own menu and category ids, not by the link they were collected
    // from.
    for (auto& category : out.m_categories)
        for (const auto& row : out.m_items)
            if (row->menuCategoryId == category.menuCategoryId && row->menuId == category.menuId) category.items << row;

    out.m_groups = data.modificationGroups;
    // A group not marked for self order keeps all its options. A marked one may end up with none,
    // yet it stays in the list.
    for (auto& group : out.m_groups) {
        if (!isOn(group.isSelfOrder)) continue;
        QList<ModifierItem> kept;
        for (const auto& option : group.modifierItems)
            if (option.isSelfOrder) kept << option;
        group.modifierItems = kept;
    }
    return out;
}

// The pointer leads into this catalogue's own list, so it must not outlive the catalogue; null
// means no group has that id.
const ModifierGroup* KioskCatalogue::modifierGroup(int id) const
{
    for (const auto& group : m_groups)
        if (group.id == id) return &group;
    return nullptr;
}

const StateProvider<KioskCataloguePtr> kioskCatalogueProvider(QStringLiteral("kioskCatalogueProvider"),
                                                              KioskCataloguePtr{});
