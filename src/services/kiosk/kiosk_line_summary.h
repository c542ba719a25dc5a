#pragma once

// What the kiosk's item card says about the line being set up: its variant, one text per
// modifier group, and its combo entries with their up-charges, variants and modifiers.

#include <QList>
#include <QString>

#include "models/general/order/order.h"

class StoreSnapshot;

namespace kioskoptions {

struct ComboEntryText {
    QString name;       // the item's name, " *" and the quantity from 2 on
    QString upCharge;   // "+ $" and the amount with two decimals; "" at 0
    QString variant;    // the entry's variant name; "" without a variant
    QString modifiers;  // "(" the modifiers joined by ", " ")"; "" without modifiers
};

struct LineSummary {
    QString variant;              // "" without a variant
    QStringList modifierGroups;   // "<group>: <a>, <b>* 2", groups in the order of their first entry
    QList<ComboEntryText> combo;  // ascending orderIndex
};

LineSummary lineSummary(const OrderDetail& line, const StoreSnapshot& store, int language);

}  // namespace kioskoptions
