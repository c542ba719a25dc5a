#pragma once

// Quantity changes and removals of one order line, one at a time: a change asked for while the
// line's previous request is still out waits for it, and works out its quantity from the order
// as it is when its turn comes. A line the order no longer holds is left alone. The order's holder
// makes each change (the demo's at once, so nothing waits).

#include <functional>

#include <QString>

#include <qcorotask.h>

class ProviderContainer;

namespace linechanges {

// One request of a line, started when its turn comes.
using Step = std::function<QCoro::Task<>()>;
// Runs `step` once the line's earlier requests have ended, whether they failed or not. Lines
// other than this one go on meanwhile. Nothing runs once the container is gone.
void queue(ProviderContainer& container, const QString& lineId, Step step);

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
