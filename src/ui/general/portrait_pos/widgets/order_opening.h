#pragma once

// Opening an order on the handheld: locked for this terminal when the order server allows it,
// else fetched without the lock and held read-only. The handheld never unlocks an order it did
// not lock: the order pages look at `handposOrderReadOnlyProvider` before they edit or release.

#include <QString>

#include <qcorotask.h>

#include "platform/provider/provider.h"
#include "ui/kit/page_context.h"

// True while the held order was opened without this terminal's lock.
extern const StateProvider<bool> handposOrderReadOnlyProvider;

namespace handpos {

// Holds the order (locked, or read-only); false, with the toast "Order Not Found", when it can be
// neither locked nor fetched, or when `toastOnFailure` is off, without the toast.
QCoro::Task<bool> openOrderForEditing(PageContext context, QString orderId, bool toastOnFailure = true);

}  // namespace handpos
