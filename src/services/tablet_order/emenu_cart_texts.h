#pragma once

// What the e-menu's cart shows of the held order: the lines of each tab, the count on the
// header's cart button, and the sub-rows under a line (modifiers, combo choices, reductions,
// the note).

#include <QList>
#include <QString>

struct Order;
struct OrderDetail;
struct OrderModifierDetail;
struct OrderComboDetail;
class StoreSnapshot;

namespace emenucart {

// The first seat's lines: the unsent ("new") ones for the cart tab, every other one for the
// order tab; in the seat's order. None without an order or a seat.
QList<OrderDetail> tabLines(const Order* order, bool cartTab);
// The quantities of the first seat's unsent lines added up.
int pendingQuantity(const Order* order);
int totalQuantity(const QList<OrderDetail>& lines);

// "<name>", " (<money>)" when it costs something, " x<n>" from two on.
QString modifierName(const StoreSnapshot& store, const OrderModifierDetail& modifier, int languageId);
// "<item>", " (<variant>)" when the choice names a variant, " x<n>" from two on.
QString comboName(const StoreSnapshot& store, const OrderComboDetail& combo, int languageId);
// "<name>: -<amount>", the amount as a plain number (2.0, 1.25), not as money.
QString reductionText(const QString& name, double amount);

struct SubRow {
    enum class Kind { Modifier, Combo, ComboModifier, Reduction, Note };
    Kind kind;
    QString text;
    bool operator==(const SubRow&) const = default;
};
// The rows under a line in order: modifiers, each combo choice with its own modifiers, line
// discounts, line promotions, and "<noteLabel>: <note>" when the line has a note.
QList<SubRow> subRows(const StoreSnapshot* store, const OrderDetail& line, int languageId, const QString& noteLabel);

}  // namespace emenucart
