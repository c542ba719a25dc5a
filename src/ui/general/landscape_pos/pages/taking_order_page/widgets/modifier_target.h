#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/order/order.h"
#include "models/selected_detail_item/selected_order_item.h"

class StoreSnapshot;

// An order line ("detail") or a choice inside a combo line ("combo_detail").
bool isLineOrChoice(const SelectedOrderItem& entry);

// The selected entry the modifier panels work on: one line or one combo choice, when the page
// has no Modifier action, the modifier toggle is on, or the item needs a choice (in `store`'s
// catalogue).
std::optional<SelectedOrderItem> _modifierTarget(const QList<SelectedOrderItem>& selection, bool modifierToggle,
                                                 const QString& activeOrderActions, const StoreSnapshot* store);

// What the panels read of the target in the held order and the catalogue.
struct ModifierSubject {
    bool found = false;  // the line (and for a choice, the choice) is in the order
    std::optional<OrderDetail> line;
    std::optional<OrderComboDetail> choice;
    MenuItemPtr item;              // the item of the line, or of the choice
    MenuItemPtr parentItem;        // for a choice: the line's item
    std::optional<int> variantId;  // chosen now
    QList<int> modifierIds;        // chosen now

    static ModifierSubject of(const Order* order, const SelectedOrderItem& entry, const StoreSnapshot& store);
    // The variant ids offered, in price-row order; `orEnabled` lets enabled rows count on a line.
    QList<int> offeredVariants(const StoreSnapshot& store, bool orEnabled) const;
    bool hasOptionGroups() const;
};
