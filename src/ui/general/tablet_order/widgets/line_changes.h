#pragma once

// Quantity changes and removals of one order line, one at a time: a change asked for while the
// line's previous request is still out waits for it, and works out its quantity from the order
// as it is when its turn comes. A line the order no longer holds is left alone. Demo tablets
// change the local demo order at once.

#include <QString>

class ProviderContainer;

namespace linechanges {

// Raises (delta > 0) or lowers the line's quantity by `delta`.
void changeQuantity(ProviderContainer& container, const QString& lineId, int delta);
// Removes the line.
void remove(ProviderContainer& container, const QString& lineId);
// The same for the held order.
void changeHeldQuantity(ProviderContainer& container, const QString& lineId, int delta);
void removeHeld(ProviderContainer& container, const QString& lineId);
// True while a request of the line is out or waiting.
bool busy(const QString& lineId);

}  // namespace linechanges
