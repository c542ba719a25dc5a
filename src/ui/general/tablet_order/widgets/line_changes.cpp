/*
 * Keeps one queue of steps per order line in a map shared by the whole process. The head of a
 * queue is the step now running; it stays there until it ends, and then done removes it and starts
 * the next. Steps of different lines don't wait for each other.
 */
#include "ui/general/tablet_order/widgets/line_changes.h"

#include <functional>

#include <QHash>
#include <QList>
#include <QPointer>

#include "local_storage/local_storage.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "services/orvo/order_service.h"

namespace linechanges {

namespace {

struct Change {
    int delta = 0;  // 0: remove
};

// A line has an entry only while it has steps, and busy relies on that.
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

// The quantity is worked out here and not at the tap: with 2 in the order, two taps of +1 send 3
// and then, once the order holds 3, 4.
QCoro::Task<> apply(QPointer<ProviderContainer> container, QString lineId, Change change)
{
    if (!container) co_return;
    auto orders = container->notifier(orderServiceProvider);
    const auto line = lineOf(orders->state(), lineId);
    if (!line) co_return;
    // deleteItem and setQuantity take no line, so the line has to be selected first.
    container->notifier(selectedOrderDetailsProvider)->setState({*line});
    if (change.delta == 0) {
        auto removing = orders->deleteItem();
        co_await removing;  // unguarded: nothing is touched after the request
    } else {
        auto setting = orders->setQuantity(line->quantity + change.delta);
        co_await setting;  // unguarded: nothing is touched after the request
    }
}

void start(QPointer<ProviderContainer> container, QString lineId, Step step)
{
    auto done = [container, lineId] {
        auto& queue = waiting()[lineId];
        if (!queue.isEmpty()) queue.removeFirst();
        if (queue.isEmpty()) {
            // Removes the entry that operator[] may just have created, too.
            waiting().remove(lineId);
            return;
        }
        next(container, lineId);
    };
    // Failure also ends in done, so a failed step doesn't block those behind it.
    runFor(container.data(), std::move(step), [done] { done(); }, [done](const RunFailure&) { done(); },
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
    if (LocalStorage::isDemoMode()) {
        auto orders = container.notifier(orderServiceProvider);
        const auto line = lineOf(orders->state(), lineId);
        if (!line) return;
        if (change.delta == 0)
            orders->deleteDemoItem(*line);
        else
            orders->setDemoItemQuantity(*line, line->quantity + change.delta);
        return;
    }
    QPointer<ProviderContainer> c(&container);
    queue(container, lineId, [c, lineId, change] { return apply(c, lineId, change); });
}

}  // namespace

void queue(ProviderContainer& container, const QString& lineId, Step step)
{
    auto& steps = waiting()[lineId];
    steps.append(std::move(step));
    // A size of 1 means that nothing was running; otherwise done gets to this step later.
    if (steps.size() == 1) start(QPointer<ProviderContainer>(&container), lineId, steps.first());
}

void changeQuantity(ProviderContainer& container, const QString& lineId, int delta)
{
    // Zero is dropped because in Change it means removal.
    if (delta != 0) enqueue(container, lineId, {delta});
}

void remove(ProviderContainer& container, const QString& lineId) { enqueue(container, lineId, {0}); }

bool busy(const QString& lineId) { return waiting().contains(lineId); }

}  // namespace linechanges
