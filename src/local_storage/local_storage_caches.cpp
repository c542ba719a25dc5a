/*
 * Holds the applied configuration in function-local statics that the static getters expose, mostly
 * by reference. The six catalogue lists and maps kept as optionals throw CacheNotReady until their
 * setter has run, while the menu-book rows, name tables, staff and printers just read as empty.
 * Each setter replaces its own cache and touches no other, so whoever applies a configuration has
 * to call all of them to keep the caches in step. Nothing here locks, which is why filling and
 * reading belong on one thread.
 */
#include "local_storage/local_storage_caches.h"

#include "models/general/menu/menu.h"
#include "models/general/menu/menu_category.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/special_request_prefix.h"

#if __has_include("models/general/staff/staff.h") && __has_include("models/general/staff/staff_type.h")
#include "models/general/staff/staff.h"
#include "models/general/staff/staff_type.h"
// Staff support is built only when both headers exist, since the maps need the complete types.
// Without them the class still declares the staff methods but they have no definition, so a call
// to one fails at link time.
#define KORVESSA_HAS_STAFF 1
#endif
#if __has_include("models/general/printer/printer.h")
#include "models/general/printer/printer.h"
// The printer cache depends on its own header in the same way, separately from staff.
#define KORVESSA_HAS_PRINTER 1
#endif

namespace {

// Separates "never set" from "set but empty": an empty menu list that was set is returned
// normally, and only an absent one throws. The name goes into the error text, so keep it equal to
// the getter's.
template <class T>
const T& require(const std::optional<T>& v, const char* name)
{
    if (!v) throw CacheNotReady(std::string("LocalStorage.") + name + " read before a configuration was applied");
    return *v;
}

// The optional members go through require; the plain ones need no such check because empty is a
// valid answer for them.
struct CatalogueCaches {
    std::optional<QList<MenuPtr>> menus;
    std::optional<QList<MenuItemPtr>> menuItems;
    std::optional<OrderedMap<int, MenuItemPtr>> menuItemMap;
    std::optional<OrderedMap<int, MenuCategory>> menuCategories;
    std::optional<QList<SpecialRequestPrefix>> specialRequestPrefixes;
    std::optional<QList<ModifierGroup>> specialRequestGroups;
    OrderedMap<int, OrderedMap<int, MenuMenuItemPtr>> menuBookItems;
    NameTable menuItemNames;
    NameTable variantNames;
    NameTable modifierGroupNames;
    NameTable modifierItemNames;
};

// One instance serves all callers, so a reference from a getter shows the new contents after the
// next set and must not be kept across resetCaches.
CatalogueCaches& caches()
{
    static CatalogueCaches c;
    return c;
}

#ifdef KORVESSA_HAS_STAFF
OrderedMap<int, Staff>& staffMap()
{
    static OrderedMap<int, Staff> m;
    return m;
}
OrderedMap<int, StaffType>& staffTypeMap()
{
    static OrderedMap<int, StaffType> m;
    return m;
}
#endif

#ifdef KORVESSA_HAS_PRINTER
OrderedMap<QString, Printer>& printerMap()
{
    static OrderedMap<QString, Printer> m;
    return m;
}
#endif

}  // namespace

const QList<MenuPtr>& LocalStorageCaches::menus() { return require(caches().menus, "menus"); }
void LocalStorageCaches::setMenus(QList<MenuPtr> menus) { caches().menus = std::move(menus); }

const QList<MenuItemPtr>& LocalStorageCaches::menuItems() { return require(caches().menuItems, "menuItems"); }
void LocalStorageCaches::setMenuItems(QList<MenuItemPtr> items) { caches().menuItems = std::move(items); }

const OrderedMap<int, MenuItemPtr>& LocalStorageCaches::menuItemMap()
{
    return require(caches().menuItemMap, "menuItemMap");
}
// The map is stored as given and is not derived from menuItems(), so setting one leaves the other
// as it was.
void LocalStorageCaches::setMenuItemMap(OrderedMap<int, MenuItemPtr> map) { caches().menuItemMap = std::move(map); }

const OrderedMap<int, MenuCategory>& LocalStorageCaches::menuCategories()
{
    return require(caches().menuCategories, "menuCategories");
}
void LocalStorageCaches::setMenuCategories(OrderedMap<int, MenuCategory> map)
{
    caches().menuCategories = std::move(map);
}

const QList<SpecialRequestPrefix>& LocalStorageCaches::specialRequestPrefixes()
{
    return require(caches().specialRequestPrefixes, "specialRequestPrefixes");
}
void LocalStorageCaches::setSpecialRequestPrefixes(QList<SpecialRequestPrefix> prefixes)
{
    caches().specialRequestPrefixes = std::move(prefixes);
}

const QList<ModifierGroup>& LocalStorageCaches::specialRequestGroups()
{
    return require(caches().specialRequestGroups, "specialRequestGroups");
}
void LocalStorageCaches::setSpecialRequestGroups(QList<ModifierGroup> groups)
{
    caches().specialRequestGroups = std::move(groups);
}

void LocalStorageCaches::setMenuBookItems(const QList<MenuMenuItemPtr>& rows)
{
    auto& byMenu = caches().menuBookItems;
    // Clearing first drops rows of menus that the new configuration no longer has.
    byMenu.clear();
    for (const auto& row : rows) {
        // A row without both identifiers cannot be looked up; keeping it under a made-up key
        // would only hide it from getMenuBookItem while showing it in the list.
        if (!row || !row->menuId || !row->menuItemId) continue;
        // The first row of a menu creates its inner map. As incomplete rows were skipped above, no
        // menu is left with an empty map.
        byMenu[*row->menuId].insert(*row->menuItemId, row);
    }
}

// Builds a new list on each call. Rows added as menu 2 item 5, menu 1 item 7, menu 2 item 6 come
// out as 2/5, 2/6, 1/7: grouped by menu, not in the order they arrived.
QList<MenuMenuItemPtr> LocalStorageCaches::menuBookItems()
{
    QList<MenuMenuItemPtr> out;
    for (const auto& [menuId, rows] : caches().menuBookItems)
        for (const auto& [itemId, row] : rows) out.push_back(row);
    return out;
}

// An unknown menu and an unknown item both give nullptr, so callers must check the result. The
// lookup uses find, not the index operator, so asking for a missing menu does not add one.
MenuMenuItemPtr LocalStorageCaches::getMenuBookItem(int menuId, int menuItemId)
{
    const auto* rows = caches().menuBookItems.find(menuId);
    if (!rows) return nullptr;
    const auto* row = rows->find(menuItemId);
    return row ? *row : nullptr;
}

const NameTable& LocalStorageCaches::menuItemNameList() { return caches().menuItemNames; }
void LocalStorageCaches::setMenuItemNameList(NameTable table) { caches().menuItemNames = std::move(table); }
const NameTable& LocalStorageCaches::variantsNameList() { return caches().variantNames; }
void LocalStorageCaches::setVariantsNameList(NameTable table) { caches().variantNames = std::move(table); }
const NameTable& LocalStorageCaches::modifierGroupNameList() { return caches().modifierGroupNames; }
void LocalStorageCaches::setModifierGroupNameList(NameTable table) { caches().modifierGroupNames = std::move(table); }
const NameTable& LocalStorageCaches::modifierItemNameList() { return caches().modifierItemNames; }
void LocalStorageCaches::setModifierItemNameList(NameTable table) { caches().modifierItemNames = std::move(table); }

#ifdef KORVESSA_HAS_STAFF
// The records are copied into the map, so later changes to the caller's list do not reach the
// cache.
void LocalStorageCaches::setStaffMapper(const QList<Staff>& staffs)
{
    auto& map = staffMap();
    map.clear();
    for (const auto& s : staffs)
        if (s.id) map.insert(*s.id, s);
}

void LocalStorageCaches::setStaffTypeMapper(const QList<StaffType>& types)
{
    auto& map = staffTypeMap();
    map.clear();
    for (const auto& t : types)
        if (t.id) map.insert(*t.id, t);
}

// Returns a copy, which stays valid when the staff map is rebuilt; a missing identifier gives
// nullopt, not an exception.
std::optional<Staff> LocalStorageCaches::getStaff(int id)
{
    const Staff* s = staffMap().find(id);
    return s ? std::optional<Staff>(*s) : std::nullopt;
}

std::optional<StaffType> LocalStorageCaches::getStaffType(int id)
{
    const StaffType* t = staffTypeMap().find(id);
    return t ? std::optional<StaffType>(*t) : std::nullopt;
}

// Scans the whole map, as it is keyed by identifier. The comparison is exact, including case, and
// when two members share a nick name the earlier one is returned.
std::optional<Staff> LocalStorageCaches::getStaffByNickName(const QString& nickName)
{
    for (const auto& [id, s] : staffMap())
        if (s.nickName == nickName) return s;
    return std::nullopt;
}

const OrderedMap<int, Staff>& LocalStorageCaches::staffMapper() { return staffMap(); }
const OrderedMap<int, StaffType>& LocalStorageCaches::staffTypeMapper() { return staffTypeMap(); }
#endif

#ifdef KORVESSA_HAS_PRINTER
const OrderedMap<QString, Printer>& LocalStorageCaches::printers() { return printerMap(); }
void LocalStorageCaches::setPrinters(OrderedMap<QString, Printer> printers) { printerMap() = std::move(printers); }
#endif

void LocalStorageCaches::resetCaches()
{
    // A fresh object empties the optionals too, so the catalogue getters throw again until they
    // are set, as at program start.
    caches() = CatalogueCaches{};
#ifdef KORVESSA_HAS_STAFF
    staffMap().clear();
    staffTypeMap().clear();
#endif
#ifdef KORVESSA_HAS_PRINTER
    printerMap().clear();
#endif
}
