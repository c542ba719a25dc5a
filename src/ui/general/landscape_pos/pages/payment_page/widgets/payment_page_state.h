#pragma once

// The payment page's own values, shared with its three columns: the orders of the paid order's
// split group, the tendered amount and the completion guard. The page fills in its two routines
// (`onOrderCompleted`, `fetchSplitOrders`) so the columns can run them.

#include <functional>

#include <QList>
#include <QObject>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/simple_order.h"
#include "ui/general/landscape_pos/widgets/amount_controller.h"

class PaymentPageState : public QObject {
    Q_OBJECT
public:
    explicit PaymentPageState(QObject* parent = nullptr) : QObject(parent), m_amount(new PaymentAmountController(this))
    {
    }

    // The group's orders as the order server lists them, in its order; empty without splits.
    const QList<SimpleOrder>& splitOrders() const { return m_splitOrders; }
    void setSplitOrders(QList<SimpleOrder> orders)
    {
        m_splitOrders = std::move(orders);
        emit splitOrdersChanged();
    }

    // The amount the next tender uses; the page resets it to the balance on every drawing.
    PaymentAmountController* amountController() const { return m_amount; }

    // True from the moment the completion dialog is about to open until it has closed.
    bool isCompleteDialogShown = false;

    // Completion of a paid order (print steps included). Set by the page.
    std::function<QCoro::Task<>()> onOrderCompleted;
    // Refreshes `splitOrders`: the group given, or the held order's group when empty. Set by the page.
    std::function<QCoro::Task<>(QString groupId)> fetchSplitOrders;

signals:
    void splitOrdersChanged();

private:
    QList<SimpleOrder> m_splitOrders;
    PaymentAmountController* m_amount;
};
