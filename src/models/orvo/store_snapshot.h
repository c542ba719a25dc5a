#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/menu_category.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/printer/printer.h"
#include "models/general/staff/staff.h"
#include "models/orvo/name_table.h"
#include "utils/ordered_map.h"

struct Data;
struct TipsSetting;

// The store configuration was read before one was applied.
class CacheNotReady : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One applied store configuration with its lookup tables. The apply builds it whole and nothing
// changes it afterwards: readers share it as StoreSnapshotPtr. The cached records are the
// configuration's own objects, shared, not copies.
class StoreSnapshot {
public:
    // What an apply hands over; the constructor indexes it.
    struct Parts {
        std::shared_ptr<const Data> data;
        QList<MenuPtr> menus;
        QList<MenuItemPtr> menuItems;
        OrderedMap<int, MenuItemPtr> menuItemMap;
        OrderedMap<int, MenuCategory> menuCategories;
        QList<SpecialRequestPrefix> specialRequestPrefixes;
        QList<ModifierGroup> specialRequestGroups;
        // Menu-book rows in walk order.
        QList<MenuMenuItemPtr> menuBookRows;
        ItemNameTable menuItemNames;
        VariantNameTable variantNames;
        GroupNameTable modifierGroupNames;
        OptionNameTable modifierItemNames;
        OrderedMap<QString, Printer> printers;
        QList<Staff> staffs;
        QList<StaffType> staffTypes;
    };

    // Menu-book rows by menu, then by item (see menuBookItems), as places in the rows it was
    // made of: a large store's 20,000 rows cost a map per menu with a hash each otherwise.
    class MenuBook {
    public:
        // The place of the row under (menu, item), or -1.
        qsizetype find(int menuId, int menuItemId) const;
        // Every row's place in book order.
        const std::vector<int>& inOrder() const { return m_order; }

    private:
        friend class StoreSnapshot;
        std::vector<std::pair<quint64, int>> m_byKey;  // (menu, item) -> place, by key
        std::vector<int> m_order;
        qsizetype m_rows = 0;  // how many rows it was made of
    };
    static MenuBook menuBookOf(const QList<MenuMenuItemPtr>& rows);

    explicit StoreSnapshot(Parts parts);
    // With the menu book of parts.menuBookRows made already (an apply makes it beside its other
    // tables).
    StoreSnapshot(Parts parts, MenuBook menuBook);

    const Parts& parts() const { return m_parts; }
    // The configuration document; none only in snapshots built without one (tests).
    const std::shared_ptr<const Data>& data() const { return m_parts.data; }

    const QList<MenuPtr>& menus() const { return m_parts.menus; }
    const QList<MenuItemPtr>& menuItems() const { return m_parts.menuItems; }
    const OrderedMap<int, MenuItemPtr>& menuItemMap() const { return m_parts.menuItemMap; }
    const OrderedMap<int, MenuCategory>& menuCategories() const { return m_parts.menuCategories; }
    const QList<SpecialRequestPrefix>& specialRequestPrefixes() const { return m_parts.specialRequestPrefixes; }
    const QList<ModifierGroup>& specialRequestGroups() const { return m_parts.specialRequestGroups; }

    // Menu-book rows by menu, then by item: a later row of the same item replaces the earlier
    // one in its place. Rows without a menu or item identifier are left out. Every row: menus in
    // the order first added, each menu's rows in the order first added.
    QList<MenuMenuItemPtr> menuBookItems() const;
    MenuMenuItemPtr getMenuBookItem(int menuId, int menuItemId) const;

    const ItemNameTable& menuItemNameList() const { return m_parts.menuItemNames; }
    const VariantNameTable& variantsNameList() const { return m_parts.variantNames; }
    const GroupNameTable& modifierGroupNameList() const { return m_parts.modifierGroupNames; }
    const OptionNameTable& modifierItemNameList() const { return m_parts.modifierItemNames; }

    // Staff and staff types by identifier; records without one are skipped.
    std::optional<Staff> getStaff(int id) const;
    std::optional<StaffType> getStaffType(int id) const;
    // The first staff member, in map order, with exactly this nick name.
    std::optional<Staff> getStaffByNickName(const QString& nickName) const;
    const OrderedMap<int, Staff>& staffMapper() const { return m_staff; }
    const OrderedMap<int, StaffType>& staffTypeMapper() const { return m_staffTypes; }

    // Store printers by identifier.
    const OrderedMap<QString, Printer>& printers() const { return m_parts.printers; }

private:
    Parts m_parts;
    MenuBook m_menuBook;
    OrderedMap<int, Staff> m_staff;
    OrderedMap<int, StaffType> m_staffTypes;
};

using StoreSnapshotPtr = std::shared_ptr<const StoreSnapshot>;

// The store's tips setting (the card surcharge and tip rules); none without a snapshot, a
// configuration or tips settings. Lives as long as the snapshot.
const TipsSetting* tipsSettingOf(const StoreSnapshotPtr& store);

// What records read from the running store, handed in by their caller: the applied
// configuration (none before the first apply) and the preferences that records show or stamp.
struct StoreLookups {
    StoreSnapshotPtr store;
    int language = 1;  // the current language: 1 English names, 2 the store's second language
    QString terminalName;
    QString companyId;
    QString branchId;
    QString branchName;

    // Throws CacheNotReady without a store.
    const StoreSnapshot& snapshot() const;
    // The configuration document; null without one.
    const Data* data() const;
};
