#pragma once

// Where a guest goes to pay, from the cart's check-out and from the table-number page: the
// payment choice, the tip page of a card payment, or a cash settlement and its completion page.

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/kit/page_context.h"

namespace kioskcheckoutui {

// The settlement runs when the kiosk takes no cards; a refused one leaves the guest where they are.
QCoro::Task<> routeToPayment(PageContext context, Order order);

}  // namespace kioskcheckoutui
