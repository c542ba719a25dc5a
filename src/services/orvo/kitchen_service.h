#pragma once

#include <memory>
#include <optional>

#include <QList>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/order_detail/order_history.h"
#include "platform/provider/provider.h"
#include "services/orvo/stateless_service.h"

// The tickets this terminal prints when it sends lines: runner and packer tickets through the
// print routing, and the handheld's own kitchen ticket. None is installed until the print
// routing is; then nothing prints.
class KitchenTickets {
public:
    virtual ~KitchenTickets() = default;
    virtual QCoro::Task<> printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories) = 0;
    virtual QCoro::Task<> printPacker(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories,
                                      bool skipChangeCheck) = 0;
    virtual QCoro::Task<> printKitchenReceipt(Order order) = 0;
};
extern const StateProvider<std::shared_ptr<KitchenTickets>> kitchenTicketsProvider;

// Sends the lines of the order held by `OrderService` to the kitchen. The answers tell whether
// the lines went (or there was nothing to send); no operation shows a message. A failure after
// the lines went and the holder took the answer still counts as sent.
class KitchenService : public StatelessService {
public:
    QCoro::Task<bool> sendNew(bool unlockOrder = true);
    // Every line not yet sent; the lock stays.
    QCoro::Task<bool> sendUnsent();
    QCoro::Task<bool> sendAll();

    // "modified" lines, and "new" lines whose sending is not delayed.
    static QList<OrderDetail> sendableLines(const Order& order);

private:
    // The holder's order; none until it took an order with an identifier.
    std::optional<Order> heldOrder() const;
};

extern const AsyncNotifierProvider<KitchenService> kitchenServiceProvider;
