#pragma once

// The name block of one unit on the item split: the item (with its variant) and, on lines of
// their own, its modifiers, special requests and combo items.

#include <QString>
#include <QStringList>

struct OrderDetail;
class StoreSnapshot;

namespace splitunit {

// Longest joined line before its middle parts give way to "...".
constexpr int kMaxJoinedLength = 80;

// `parts` joined with ", ". Past the limit the middle parts become one "...": the first three
// and the last two always stay, and as many further leading parts as still fit. Parentheses are
// dropped afterwards (the limit is measured before).
QString joinParts(const QStringList& parts, int limit = kMaxJoinedLength);

// The block's lines: the item name line first, then the modifiers, the special requests and the
// combo items, each line only when the line has any.
QStringList nameBlock(const OrderDetail& line, const StoreSnapshot& store, int languageId);

}  // namespace splitunit
