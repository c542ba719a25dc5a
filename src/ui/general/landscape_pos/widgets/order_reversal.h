#pragma once

// Taking back what was paid on the held order before it is voided or reopened, on the counter:
// the order-void flow's card and pre-authorisation steps with the counter's alerts, and the
// house-account payments refunded in the cloud. Each step answers whether it fully succeeded.

#include <QObject>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/store_snapshot.h"
#include "services/flows/order_void.h"
#include "ui/kit/page_context.h"

namespace orderreversal {

// The counter's alerts for the flow: each card voided, and a refused one with those voided before it.
// Nothing shows once `owner` is gone.
OrderVoid::Screen alerts(QObject* owner, PageContext context);

// Every card transaction of the held order, in the server's order. Stops at the first card whose
// terminal refuses the void or whose void the order server does not record, and names the cards
// already reversed in that alert. False then, or when the transactions could not be listed.
QCoro::Task<bool> reverseCards(QObject* owner, PageContext context);

// The bar tab's pre-authorisation, when the order has one (true when it has none).
QCoro::Task<bool> voidBarTabAuth(QObject* owner, PageContext context, Order order);

// One refund per house-account payment with a customer, posted together (true when none).
QCoro::Task<bool> refundHouseAccount(QObject* owner, PageContext context, Order order, StoreLookups store);

// "voidOrder.fail" / "voidOrder.success" with the card number in place.
QString withCard(const QString& key, const QString& cardNum);

}  // namespace orderreversal
