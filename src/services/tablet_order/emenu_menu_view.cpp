/*
 * Filters, sorts and lays out the menu data, then turns scrolling into category changes. The three
 * list functions drop null links and anything not offered before they sort, so their results can
 * be dereferenced without checks, which categoryAfterJump relies on. overScrollMove decides from
 * one scroll notification whether a jump is wanted, and categoryAfterJump turns a jump into an
 * index. Only overScrollMove keeps anything between calls, in the ScrollWatch its caller owns.
 */
#include "services/tablet_order/emenu_menu_view.h"

#include <algorithm>
#include <climits>

#include "models/general/menu/menu_category.h"
#include "models/general/menu/menu_item.h"
#include "services/kiosk/kiosk_catalogue.h"

namespace emenu {

namespace {

// A missing flag counts as off, so an item without isSoldOut can be shown while one without active
// cannot.
bool isOn(const std::optional<bool>& flag)
{
    return flag.value_or(false);
}

// Dereferences every row, so callers must remove nulls first. Rows without orderIndex go last, and
// equal rows keep their incoming order.
template <class P>
void sortByOrder(QList<P>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const P& a, const P& b) {
        return a->orderIndex.value_or(INT_MAX) < b->orderIndex.value_or(INT_MAX);
    });
}

}  // namespace

QString pictureUrl(const MenuItem& item)
{
    if (!item.imageID || !item.image) return {};
    return item.image->imageUrl.value_or(QString());
}

QList<MenuPtr> offeredMenus(const QList<MenuPtr>& menus)
{
    QList<MenuPtr> out;
    for (const auto& menu : menus)
        if (menu && isSelfOrderMenuOn(*menu)) out << menu;
    sortByOrder(out);
    return out;
}

QList<MenuMenuCategoryPtr> shownCategories(const Menu& menu)
{
    QList<MenuMenuCategoryPtr> out;
    for (const auto& link : menu.menuCategories) {
        if (!link || !link->menuCategory) continue;
        const MenuCategory& c = *link->menuCategory;
        if (isOn(c.active) && isOn(c.localVisible) && isOn(c.isForSelfOrder)) out << link;
    }
    sortByOrder(out);
    return out;
}

QList<MenuMenuItemPtr> shownItems(const MenuMenuCategory& link)
{
    QList<MenuMenuItemPtr> out;
    for (const auto& row : link.items) {
        if (!row || !row->menuItem) continue;
        const MenuItem& item = *row->menuItem;
        if (isOn(item.active) && !isOn(item.isSoldOut) && row->isAvailableInSelfOrder()) out << row;
    }
    sortByOrder(out);
    return out;
}

bool isFeature(const MenuMenuCategory& link)
{
    return link.menuCategory && link.menuCategory->isFeature;
}

std::optional<int> categoryAfterJump(const QList<MenuMenuCategoryPtr>& categories, std::optional<int> selected,
                                     Jump jump)
{
    if (categories.isEmpty()) return std::nullopt;
    // Stays -1 when nothing is selected or the selection is not in this list; Down then gives 0
    // and Up gives none.
    int at = -1;
    for (int i = 0; i < categories.size(); ++i)
        if (selected && categories[i]->menuCategoryID == selected) {
            at = i;
            break;
        }
    if (jump == Jump::Down) {
        if (at < 0) return 0;
        return at + 1 < categories.size() ? std::optional<int>(at + 1) : std::nullopt;
    }
    // Up from a category of another menu stays where it is, as up from the first one does.
    return at > 0 ? std::optional<int>(at - 1) : std::nullopt;
}

std::optional<Jump> overScrollMove(ScrollWatch& watch, const ScrollNote& note, bool firstCategory,
                                   const QString& pending)
{
    using Kind = ScrollNote::Kind;
    // A drag hands control back to the guest even in the middle of a jump; its End note does not.
    if (note.byDrag && note.kind != Kind::End) watch.jumping = false;
    const double p = note.offset;
    const double m = note.maxOffset;
    const double last = watch.lastOffset;
    // Stored even while jumping, so the first note after a jump is compared with where the list
    // really is.
    watch.lastOffset = p;
    if (watch.jumping) return std::nullopt;
    bool previous = false;
    bool next = false;
    if (note.kind == Kind::Update) {
        // Reaching the top asks once: from 5 to 0 it fires, and a repeat at 0 does not. Each
        // offset below 0 fires again, and `pending` then holds back the repeats.
        if ((p <= 0 && last > 0) || p < 0)
            previous = true;
        else if ((p >= m && last < m) || p > m)
            next = true;
    } else if (note.kind == Kind::Overscroll) {
        previous = note.overscroll < 0;
        next = note.overscroll > 0;
    }
    if (previous && !firstCategory && pending != kJumpUp) return Jump::Up;
    if (next && pending != kJumpDown) return Jump::Down;
    return std::nullopt;
}

// Seven cards give {0,1}, {2,3,4}, {5,6}, or {0,1}, {2,3}, {4,5}, {6} for a feature category. The
// last row may be short, and no cards give no rows.
QList<GridRow> gridRows(int cardCount, bool feature)
{
    QList<GridRow> rows;
    if (cardCount <= 0) return rows;
    GridRow first{{}, true};
    for (int i = 0; i < std::min(2, cardCount); ++i) first.cards << i;
    rows << first;
    const int per = feature ? 2 : 3;
    for (int i = 2; i < cardCount; i += per) {
        GridRow row{{}, feature};
        for (int j = i; j < std::min(cardCount, i + per); ++j) row.cards << j;
        rows << row;
    }
    return rows;
}

}  // namespace emenu
