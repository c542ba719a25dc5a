#pragma once

#include <QList>

#include "models/general/order/order.h"
#include "models/general/printer/printer.h"
#include "models/orvo/order_detail/order_history.h"
#include "receipt_generator/model/packer_changes.h"

// The packer ticket, from which an order is bagged.
class PackerReceiptBuilder {
public:
    // Which lines of the order the kitchen knows and which this send adds, for one packer printer.
    // `details` are the lines of the send, `histories` what the kitchen last received.
    static PackerChanges _getChanges(const Printer& printer, const Order& order, const QList<OrderDetail>& details,
                                     const QList<OrderDetailHistory>& histories);
};
