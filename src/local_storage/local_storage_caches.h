#pragma once

// In-memory caches of the applied store configuration (catalogue, printers, staff). LocalStorage
// derives from this class, so callers reach the caches as LocalStorage::menuItemMap() and so on.
// They are filled and read on the UI thread; every applied configuration rebuilds them. The
// cached records are the configuration's own objects, shared, not copies.

#include <optional>
#include <stdexcept>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "utils/ordered_map.h"

struct MenuCategory;
struct ModifierGroup;
struct SpecialRequestPrefix;
struct Staff;
struct StaffType;
struct Printer;

// A cache was read before the first configuration filled it.
class CacheNotReady : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Record identifier → (language identifier → name), both in insertion order.
using NameTable = OrderedMap<int, OrderedMap<int, QString>>;

class LocalStorageCaches {
public:
    // Lists and maps that fail (CacheNotReady) when read before they were set.
    static const QList<MenuPtr>& menus();
    static void setMenus(QList<MenuPtr> menus);
    static const QList<MenuItemPtr>& menuItems();
    static void setMenuItems(QList<MenuItemPtr> items);
    static const OrderedMap<int, MenuItemPtr>& menuItemMap();
    static void setMenuItemMap(OrderedMap<int, MenuItemPtr> map);
    static const OrderedMap<int, MenuCategory>& menuCategories();
    static void setMenuCategories(OrderedMap<int, MenuCategory> map);
    static const QList<SpecialRequestPrefix>& specialRequestPrefixes();
    static void setSpecialRequestPrefixes(QList<SpecialRequestPrefix> prefixes);
    static const QList<ModifierGroup>& specialRequestGroups();
    static void setSpecialRequestGroups(QList<ModifierGroup> groups);

    // Menu-book rows by menu, then by item: a later row of the same item replaces the earlier
    // one in its place. Rows without a menu or item identifier are left out.
    static void setMenuBookItems(const QList<MenuMenuItemPtr>& rows);
    // Every row: menus in the order first added, each menu's rows in the order first added.
    static QList<MenuMenuItemPtr> menuBookItems();
    static MenuMenuItemPtr getMenuBookItem(int menuId, int menuItemId);

    // Name tables (empty until set).
    static const NameTable& menuItemNameList();
    static void setMenuItemNameList(NameTable table);
    static const NameTable& variantsNameList();
    static void setVariantsNameList(NameTable table);
    static const NameTable& modifierGroupNameList();
    static void setModifierGroupNameList(NameTable table);
    static const NameTable& modifierItemNameList();
    static void setModifierItemNameList(NameTable table);

    // Staff and staff types by identifier; records without one are skipped.
    static void setStaffMapper(const QList<Staff>& staffs);
    static void setStaffTypeMapper(const QList<StaffType>& types);
    static std::optional<Staff> getStaff(int id);
    static std::optional<StaffType> getStaffType(int id);
    // The first staff member, in map order, with exactly this nick name.
    static std::optional<Staff> getStaffByNickName(const QString& nickName);
    static const OrderedMap<int, Staff>& staffMapper();
    static const OrderedMap<int, StaffType>& staffTypeMapper();

    // Store printers by identifier, replaced as a whole.
    static const OrderedMap<QString, Printer>& printers();
    static void setPrinters(OrderedMap<QString, Printer> printers);

    // Forgets every cache (start of a test).
    static void resetCaches();
};
