#pragma once

// The texts of a table-side cart or sent line: its title with the variant, its modifiers in a
// short list, its combo lines, and its promotion amounts.

#include <QString>
#include <QStringList>

#include "models/general/menu/catalogue_fwd.h"

struct OrderDetail;
class StoreSnapshot;

namespace tabletcart {

// The item's name, with " (<variant>)" when the line has a variant.
QString title(const StoreSnapshot& store, const OrderDetail& line, int languageId);
// The modifiers' names ("* <n>" after one of two or more) joined by ", "; past 80 characters the
// middle ones give way to one "...", keeping at least the first three and the last two; no
// parentheses anywhere.
QString modifiers(const StoreSnapshot& store, const OrderDetail& line, int languageId);
QString shortList(const QStringList& entries);
// One text per combo line: its name, with " x<n>" from two on.
QStringList combos(const StoreSnapshot& store, const OrderDetail& line, int languageId);
// "- $ <amount>" per promotion when the first promotion's amount is above 0 ("" for one of 0 or
// less); none otherwise.
QStringList promotionAmounts(const OrderDetail& line);

// The menu-book row the line was ordered from (same menu and item); none when the menu no longer
// has it.
MenuMenuItemPtr menuBookRow(const StoreSnapshot* store, const OrderDetail& line);
// True when the line's options can be chosen again: its row has several prices, modifier groups
// or combo sections. A line without a row is not editable.
bool isEditable(const StoreSnapshot* store, const OrderDetail& line);
// The address of the row's item picture; empty when the item has none.
QString pictureUrl(const MenuMenuItem& row);

}  // namespace tabletcart
