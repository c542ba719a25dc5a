/*
 * Keeps a queue of steps for each order line and runs one step per line at a time. The public
 * functions wrap a change as a step and pass it to queue(), which starts it if the line is idle.
 * When a step ends, start() removes it and next() starts the one behind it. A step for the held
 * order reads the line only when it runs, so it builds on what earlier steps left in the order.
 */
#include "ui/general/tablet_order/widgets/menu/line_changes.h"

#include <functional>

#include <QHash>
#include <QList>
#include <QPointer>

#include "models/orvo/order_detail/update_detail_request.h"
#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/orvo/order_service.h"

namespace linechanges {

namespace {

const QString kSelfOrder = QStringLiteral("Self order");

struct Change {
    int delta = 0;      // 0: remove
    bool held = false;  // the held order's line, not the self order's
};

// The queues by line id. The first step of a list is the one running and the others wait behind
// it. An entry is removed with its last step, and busy() relies on that because it only asks
// whether the entry exists. The key is the line id alone, so changes to the self order and the
// held order share this map.
QHash<QString, QList<Step>>& waiting()
{
    static QHash<QString, QList<Step>> queues;
    return queues;
}

std::optional<OrderDetail> lineOf(const Order& order, const QString& lineId)
{
    for (const auto& line : order.detailList())
        if (line.id == lineId) return line;
    return std::nullopt;
}

void next(QPointer<ProviderContainer> container, QString lineId);

// Parameters are taken by value because a coroutine outlives its caller at the first co_await, and
// references could then dangle. apply() has checked the container just before.
QCoro::Task<> applyHeld(QPointer<ProviderContainer> container, QString lineId, Change change)
{
    const OrderPtr order = container->read(takingOrderProvider);
    const auto line = order ? lineOf(*order, lineId) : std::nullopt;
    if (!line) co_return;
    auto taking = container->notifier(takingOrderProvider);
    UpdateDetailRequest request;
    request.itemID = lineId;
    request.itemType = QStringLiteral("detail");
    // With quantity 2, a delta of -1 sets 1; with quantity 1 it reaches 0 and the line is removed.
    // A delta of 0 means removal whatever the quantity is, so it is tested first.
    const int quantity = line->quantity + change.delta;
    // A line lowered to nothing is removed: the order server is never asked for quantity 0.
    if (change.delta == 0 || quantity <= 0) {
        request.deletedBy = kSelfOrder;
        auto removing = taking->deleteItemByUpdateDetailRequest(request);
        co_await removing;  // unguarded: not a member; nothing is touched after the request
    } else {
        request.quantity = quantity;
        auto setting = taking->setItemQuantityByUpdateDetailRequests({request});
        co_await setting;  // unguarded: not a member; nothing is touched after the request
    }
}

QCoro::Task<> apply(QPointer<ProviderContainer> container, QString lineId, Change change)
{
    if (!container) co_return;
    if (change.held) {
        auto applying = applyHeld(container, lineId, change);
        co_await applying;  // unguarded: not a member; nothing is touched after the request
        co_return;
    }
    // The delta is passed on as it is, including 0 for a removal; no quantity is worked out here.
    auto changing = container->notifier(orderServiceProvider)->changeLine(lineId, change.delta);
    co_await changing;  // unguarded: not a member; nothing is touched after the request
}

// Success and failure both end in `done`, so a failed request does not hold up the line's later
// steps.
void start(QPointer<ProviderContainer> container, QString lineId, Step step)
{
    auto done = [container, lineId] {
        auto& queue = waiting()[lineId];
        if (!queue.isEmpty()) queue.removeFirst();
        if (queue.isEmpty()) {
            waiting().remove(lineId);
            return;
        }
        next(container, lineId);
    };
    runFor(
        container.data(), std::move(step), [done] { done(); }, [done](const RunFailure&) { done(); },
        {.what = QStringLiteral("line change")});
}

void next(QPointer<ProviderContainer> container, QString lineId)
{
    if (!container) {
        waiting().remove(lineId);
        return;
    }
    const auto queue = waiting().value(lineId);
    if (!queue.isEmpty()) start(container, lineId, queue.first());
}

void enqueue(ProviderContainer& container, const QString& lineId, Change change)
{
    QPointer<ProviderContainer> c(&container);
    queue(container, lineId, [c, lineId, change] { return apply(c, lineId, change); });
}

}  // namespace

void queue(ProviderContainer& container, const QString& lineId, Step step)
{
    auto& steps = waiting()[lineId];
    steps.append(std::move(step));
    // A size of 1 means the line was idle. Nothing may use `steps` after start(), because a step
    // that ends at once can remove the entry it refers to.
    if (steps.size() == 1) start(QPointer<ProviderContainer>(&container), lineId, steps.first());
}

void changeQuantity(ProviderContainer& container, const QString& lineId, int delta)
{
    // A delta of 0 has to stop here, since further on it would mean removing the line.
    if (delta != 0) enqueue(container, lineId, {delta});
}

void remove(ProviderContainer& container, const QString& lineId)
{
    enqueue(container, lineId, {0});
}

void changeHeldQuantity(ProviderContainer& container, const QString& lineId, int delta)
{
    if (delta != 0) enqueue(container, lineId, {delta, true});
}

void removeHeld(ProviderContainer& container, const QString& lineId)
{
    enqueue(container, lineId, {0, true});
}

bool busy(const QString& lineId)
{
    return waiting().contains(lineId);
}

}  // namespace linechanges
