#include "models/orvo/store_snapshot.h"

#include <algorithm>

#include "models/general/menu/menu.h"
#include "models/orvo/data/data.h"

namespace {

quint64 bookKey(int menuId, int menuItemId)
{
    return (quint64(quint32(menuId)) << 32) | quint32(menuItemId);
}

}  // namespace

StoreSnapshot::MenuBook StoreSnapshot::menuBookOf(const QList<MenuMenuItemPtr>& rows)
{
    // Rows by key, then by place: a key's rows side by side, a menu's keys side by side.
    std::vector<std::pair<quint64, int>> all;
    all.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // A row without both identifiers cannot be looked up; keeping it under a made-up key
        // would only hide it from getMenuBookItem while showing it in the list.
        if (!row || !row->menuId || !row->menuItemId) continue;
        all.emplace_back(bookKey(*row->menuId, *row->menuItemId), int(i));
    }
    std::sort(all.begin(), all.end());
    struct Key {
        quint64 key;
        int first;      // where the key was first added: its place in book order
        int last;       // the row that holds it: a later row replaces an earlier one
        int menuFirst;  // where its menu was first added
    };
    std::vector<Key> keys;
    for (const auto& [key, place] : all) {
        if (!keys.empty() && keys.back().key == key)
            keys.back().last = place;
        else
            keys.push_back({key, place, place, 0});
    }
    for (std::size_t a = 0, b = 0; a < keys.size(); a = b) {
        int first = keys[a].first;
        for (b = a; b < keys.size() && keys[b].key >> 32 == keys[a].key >> 32; ++b)
            first = std::min(first, keys[b].first);
        for (std::size_t k = a; k < b; ++k) keys[k].menuFirst = first;
    }
    MenuBook book;
    book.m_rows = rows.size();
    book.m_byKey.reserve(keys.size());
    for (const Key& k : keys) book.m_byKey.emplace_back(k.key, k.last);
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::pair(a.menuFirst, a.first) < std::pair(b.menuFirst, b.first);
    });
    book.m_order.reserve(keys.size());
    for (const Key& k : keys) book.m_order.push_back(k.last);
    return book;
}

qsizetype StoreSnapshot::MenuBook::find(int menuId, int menuItemId) const
{
    const quint64 key = bookKey(menuId, menuItemId);
    const auto at = std::lower_bound(m_byKey.begin(), m_byKey.end(), key,
                                     [](const std::pair<quint64, int>& e, quint64 k) { return e.first < k; });
    return at != m_byKey.end() && at->first == key ? at->second : -1;
}

// An empty book fits no rows but none: the other constructor makes it of the rows.
StoreSnapshot::StoreSnapshot(Parts parts) : StoreSnapshot(std::move(parts), MenuBook()) {}

StoreSnapshot::StoreSnapshot(Parts parts, MenuBook menuBook)
    : m_parts(std::move(parts)), m_menuBook(std::move(menuBook))
{
    // A book holds places in the rows it was made of: one made of other rows is made again.
    if (m_menuBook.m_rows != m_parts.menuBookRows.size()) m_menuBook = menuBookOf(m_parts.menuBookRows);
    for (const auto& s : m_parts.staffs)
        if (s.id) m_staff.insert(*s.id, s);
    for (const auto& t : m_parts.staffTypes)
        if (t.id) m_staffTypes.insert(*t.id, t);
}

QList<MenuMenuItemPtr> StoreSnapshot::menuBookItems() const
{
    QList<MenuMenuItemPtr> out;
    out.reserve(qsizetype(m_menuBook.inOrder().size()));
    for (const int place : m_menuBook.inOrder()) out.push_back(m_parts.menuBookRows[place]);
    return out;
}

MenuMenuItemPtr StoreSnapshot::getMenuBookItem(int menuId, int menuItemId) const
{
    const qsizetype place = m_menuBook.find(menuId, menuItemId);
    return place < 0 ? nullptr : m_parts.menuBookRows[place];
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

const Data* StoreLookups::data() const
{
    return store ? store->data().get() : nullptr;
}
