#pragma once

// Courier dispatch of delivery orders through the zapiro relay: accepting the chosen quote once
// the order is paid, cancelling it when the order is voided, the couriers' progress, and the
// split of a one-line address. No operation fails: false, an empty list or none instead.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/service/delivery_dispatch/delivery_dispatch.h"
#include "platform/provider/provider.h"

class DeliverectService : public AsyncNotifier<std::optional<DispatchStatus2>> {
public:
    QCoro::Task<std::optional<DispatchStatus2>> build() override { co_return std::nullopt; }

    static QCoro::Task<bool> acceptQuote(QString validationId, Order order);
    static QCoro::Task<bool> cancelDispatch(Order order);
    static QCoro::Task<QList<DispatchStatus2>> getDispatchStatuses(QStringList orderIds);
    static std::optional<DispatchAddress> parseFullAddress(const QString& text);

    // The request body of accept and cancel; none when the order lacks its times.
    static std::optional<DispatchAcceptQuote> dispatchOrder(const QString& validationId, const Order& order);
};

extern const AsyncNotifierProvider<DeliverectService> deliverectServiceProvider;
