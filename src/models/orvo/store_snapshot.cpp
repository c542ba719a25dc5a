#include "models/orvo/store_snapshot.h"

#include "models/general/menu/menu.h"
#include "models/orvo/data/data.h"

StoreSnapshot::MenuBook StoreSnapshot::menuBookOf(const QList<MenuMenuItemPtr>& rows)
{
    MenuBook book;
    for (const auto& row : rows) {
        // A row without both identifiers cannot be looked up; keeping it under a made-up key
        // would only hide it from getMenuBookItem while showing it in the list.
        if (!row || !row->menuId || !row->menuItemId) continue;
        book[*row->menuId].insert(*row->menuItemId, row);
    }
    return book;
}

StoreSnapshot::StoreSnapshot(Parts parts) : StoreSnapshot(std::move(parts), MenuBook())
{
    m_menuBook = menuBookOf(m_parts.menuBookRows);
}

StoreSnapshot::StoreSnapshot(Parts parts, MenuBook menuBook)
    : m_parts(std::move(parts)), m_menuBook(std::move(menuBook))
{
    for (const auto& s : m_parts.staffs)
        if (s.id) m_staff.insert(*s.id, s);
    for (const auto& t : m_parts.staffTypes)
        if (t.id) m_staffTypes.insert(*t.id, t);
}

QList<MenuMenuItemPtr> StoreSnapshot::menuBookItems() const
{
    QList<MenuMenuItemPtr> out;
    for (const auto& [menuId, rows] : m_menuBook)
        for (const auto& [itemId, row] : rows) out.push_back(row);
    return out;
}

MenuMenuItemPtr StoreSnapshot::getMenuBookItem(int menuId, int menuItemId) const
{
    const auto* rows = m_menuBook.find(menuId);
    if (!rows) return nullptr;
    const auto* row = rows->find(menuItemId);
    return row ? *row : nullptr;
}

std::optional<Staff> StoreSnapshot::getStaff(int id) const
{
    const Staff* s = m_staff.find(id);
    return s ? std::optional<Staff>(*s) : std::nullopt;
}

std::optional<StaffType> StoreSnapshot::getStaffType(int id) const
{
    const StaffType* t = m_staffTypes.find(id);
    return t ? std::optional<StaffType>(*t) : std::nullopt;
}

std::optional<Staff> StoreSnapshot::getStaffByNickName(const QString& nickName) const
{
    for (const auto& [id, s] : m_staff)
        if (s.nickName == nickName) return s;
    return std::nullopt;
}

const StoreSnapshot& StoreLookups::snapshot() const
{
    if (!store) throw CacheNotReady("The store configuration was read before one was applied");
    return *store;
}

const TipsSetting* tipsSettingOf(const StoreSnapshotPtr& store)
{
    const auto& data = store ? store->data() : nullptr;
    return data && data->tipsSetting ? &*data->tipsSetting : nullptr;
}

const Data* StoreLookups::data() const { return store ? store->data().get() : nullptr; }
