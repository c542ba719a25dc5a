#pragma once

// What the e-menu offers and how its item grid moves, as plain functions the menu page and its
// grid call: the offered menus, the shown categories and items of each, the rows of the grid,
// the move to a neighbouring category and when scrolling past a category's ends asks for one.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/menu.h"

namespace emenu {

// Active, on now when it follows a schedule, and for self order; sorted by orderIndex.
QList<MenuPtr> offeredMenus(const QList<MenuPtr>& menus);
// The links whose category is active, visible here and for self order; sorted by orderIndex.
QList<MenuMenuCategoryPtr> shownCategories(const Menu& menu);
// The links whose item is active, not sold out and available in self order; sorted by orderIndex.
QList<MenuMenuItemPtr> shownItems(const MenuMenuCategory& link);
bool isFeature(const MenuMenuCategory& link);
// The address of the item's picture; empty without an imageID or without an address, where the
// name stands in the picture's place.
QString pictureUrl(const MenuItem& item);

enum class Jump { Up, Down };
inline const QString kJumpUp = QStringLiteral("up");
inline const QString kJumpDown = QStringLiteral("down");

// The index in `categories` a move leads to; none when it stays. Only "down" leaves a category
// that is not among them (another menu's), for the first one.
std::optional<int> categoryAfterJump(const QList<MenuMenuCategoryPtr>& categories, std::optional<int> selected,
                                     Jump jump);

// One notification of the item list's scrolling.
struct ScrollNote {
    enum class Kind { Start, Update, Overscroll, End };
    Kind kind = Kind::Update;
    bool byDrag = false;    // caused by the guest's finger
    double offset = 0;      // the list's offset now
    double maxOffset = 0;   // its largest offset
    double overscroll = 0;  // how far past an end a drag or wheel went (negative: above the top)
};
// What the grid keeps between notifications.
struct ScrollWatch {
    double lastOffset = 0;
    bool jumping = false;  // the grid is moving the list itself
};
// Looks at one notification and says which move it asks for, if any; `pending` is what the jump
// holder holds now ("", "up" or "down"). On the first category of the first menu nothing asks
// for the previous one.
std::optional<Jump> overScrollMove(ScrollWatch& watch, const ScrollNote& note, bool firstCategory,
                                   const QString& pending);

// The grid's rows: the first two cards large, then rows of 2 large cards for a feature category
// or 3 small ones otherwise. Entries are indexes into the shown cards.
struct GridRow {
    QList<int> cards;
    bool large = false;
};
QList<GridRow> gridRows(int cardCount, bool feature);

}  // namespace emenu
