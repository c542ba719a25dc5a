#pragma once

// What the order holders (`TakingOrder`, `OrderService`) and the flows and printing under them
// share: the held order's pointer, the optional arguments of creating and adding, the errors, and
// the printing port the holders call.

#include <memory>
#include <optional>
#include <stdexcept>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/order_detail/order_history.h"
#include "platform/provider/provider.h"

using OrderPtr = std::shared_ptr<const Order>;

// The print routing's part in voiding and deleting: packer tickets and the cash drawer. None is
// installed until the print routing is; then nothing prints.
class OrderPrinting {
public:
    virtual ~OrderPrinting() = default;
    virtual QCoro::Task<> printPacker(Order order, QList<OrderDetail> lines, bool skipChangeCheck) = 0;
    virtual QCoro::Task<> openCashDrawer() = 0;
    // Sending: the runner and packer tickets of the lines being sent, and the number slip.
    virtual QCoro::Task<> printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories);
    virtual QCoro::Task<> printPackerForSend(Order order, QList<OrderDetail> lines,
                                             QList<OrderDetailHistory> histories);
    virtual QCoro::Task<> printSlip(Order order);
};
extern const StateProvider<std::shared_ptr<OrderPrinting>> orderPrintingProvider;

// Thrown before any request when an operation needs a signed-in staff member and nobody is.
class NoStaffSignedIn : public std::runtime_error {
public:
    NoStaffSignedIn() : std::runtime_error("nobody is signed in") {}
};
// Thrown when an operation that must leave an order held ends with none.
class NoOrderHeld : public std::runtime_error {
public:
    NoOrderHeld() : std::runtime_error("no order is held") {}
};

// The optional arguments of creating an order and of adding an item.
struct CreateOrderArgs {
    std::optional<QString> customerAddress;
    std::optional<QString> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    double deliveryFee = 0;
    int guests = 1;
    std::optional<QString> tableName;
};
struct AddItemArgs {
    std::optional<bool> ignoreGrouping;
    std::optional<QString> name;
    std::optional<QString> note;
    std::optional<double> openFoodPrice;
    std::optional<QString> selectedDetailId;
    std::optional<double> weight;
};
