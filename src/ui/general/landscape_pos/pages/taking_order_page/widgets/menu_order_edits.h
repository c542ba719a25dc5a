#pragma once

#include <optional>

#include <qcorotask.h>

#include "models/general/menu/combo_section.h"
#include "models/selected_detail_item/selected_order_item.h"

class ProviderContainer;

// The menu panels' line edits: the order server's operation, or in demo mode the one computed
// on this terminal.
namespace menuedits {

QCoro::Task<> setVariant(ProviderContainer& container, SelectedOrderItem entry, int variantId);
QCoro::Task<> toggleModifier(ProviderContainer& container, SelectedOrderItem entry, int modifierItemId);
QCoro::Task<> addComboItem(ProviderContainer& container, ComboItem choice, std::optional<double> value);

}  // namespace menuedits
