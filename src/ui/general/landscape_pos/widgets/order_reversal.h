#pragma once

// Taking back what was paid on the held order before it is voided or reopened: its card
// transactions voided one by one on their terminals and recorded on the order server, a bar
// tab's pre-authorisation, and the house-account payments refunded in the cloud. Each step shows
// its own success or failure alert and answers whether it fully succeeded.

#include <QObject>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/store_snapshot.h"
#include "ui/kit/page_context.h"

namespace orderreversal {

// Every card transaction of the held order, in the server's order. Stops at the first card whose
// terminal refuses the void or whose void the order server does not record, and names the cards
// already reversed in that alert. False then, or when the transactions could not be listed.
QCoro::Task<bool> reverseCards(QObject* owner, PageContext context, QString staffNick);

// The bar tab's pre-authorisation, when the order has one (true when it has none).
QCoro::Task<bool> voidBarTabAuth(QObject* owner, PageContext context, Order order);

// One refund per house-account payment with a customer, posted together (true when none).
QCoro::Task<bool> refundHouseAccount(QObject* owner, PageContext context, Order order, StoreLookups store);

// "voidOrder.fail" / "voidOrder.success" with the card number in place.
QString withCard(const QString& key, const QString& cardNum);

}  // namespace orderreversal
