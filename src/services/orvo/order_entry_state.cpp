/*
 * Defines the providers behind the order-entry selections and flags. The customer header is needed
 * in full here because `CurrentCustomer` holds a `Customer`.
 */
#include "services/orvo/order_entry_state.h"

#include <nlohmann/json.hpp>

#include "models/general/customer/customer.h"

// `#name` makes the variable's identifier the provider's name, as in "seatNumberProvider", so the
// two cannot differ.
#define HOLDER(name, type) const NotifierProvider<type> name(QStringLiteral(#name))
HOLDER(seatNumberProvider, SeatNumber);
HOLDER(selectedOrderDetailsProvider, SelectedOrderDetails);
HOLDER(selectedComboDetailsProvider, SelectedComboDetails);
HOLDER(selectedDetailItemsProvider, SelectedDetailItems);
HOLDER(currentCustomerProvider, CurrentCustomer);
HOLDER(selectedMenuItemProvider, SelectedMenuItem);
HOLDER(paymentNotifierProvider, PaymentNotifier);
#undef HOLDER

const StateProvider<bool> isAddingItemProvider(QStringLiteral("isAddingItemProvider"), false);
const StateProvider<bool> isMultiSelectProvider(QStringLiteral("isMultiSelectProvider"), false);
