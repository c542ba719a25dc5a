#pragma once

// What the self-order kiosk offers, worked out once from an applied store configuration: the
// self-order menus that are on now, their self-order categories (a category linked by two
// menus is listed for each), the items a guest may order, and the modifier groups narrowed to
// their self-order options. The configuration itself is left as it is: the rows here are copies
// whose item and category links are filled in, sharing the configuration's item records.

#include <memory>
#include <optional>

#include <QList>

#include "models/general/menu/menu.h"
#include "models/general/menu/menu_category.h"
#include "models/general/menu/modifier_group.h"
#include "platform/provider/provider.h"

class StoreSnapshot;
struct Data;

struct KioskCategory {
    int menuId = 0;
    int menuCategoryId = 0;
    MenuCategory category;
    // The category's items: the kiosk's item list filtered to this menu and category.
    QList<MenuMenuItemPtr> items;
};

// A menu for self order, active, and without a schedule or with one on now (Clock::current()).
bool isSelfOrderMenuOn(const Menu& menu);

class KioskCatalogue {
public:
    // The menus' schedules are read against Clock::current().
    static KioskCatalogue build(const Data& data);
    static KioskCatalogue build(const StoreSnapshot& store);

    const QList<KioskCategory>& categories() const { return m_categories; }
    // Every item shown, all categories together, in ascending orderIndex (ties keep menu,
    // category and link order).
    const QList<MenuMenuItemPtr>& items() const { return m_items; }
    // Every modifier group of the configuration; self-order groups hold only their self-order
    // options.
    const QList<ModifierGroup>& modifierGroups() const { return m_groups; }
    const ModifierGroup* modifierGroup(int id) const;

    bool isEmpty() const { return m_categories.isEmpty(); }

private:
    QList<KioskCategory> m_categories;
    QList<MenuMenuItemPtr> m_items;
    QList<ModifierGroup> m_groups;
};

using KioskCataloguePtr = std::shared_ptr<const KioskCatalogue>;

// The catalogue the kiosk's menu page worked out when it opened, for the option pages that
// follow it; none before the menu page first opened.
extern const StateProvider<KioskCataloguePtr> kioskCatalogueProvider;
