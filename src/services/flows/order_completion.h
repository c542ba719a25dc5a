#pragma once

// The completion of a paid order, whichever role and screen saw it paid: the held order is read
// back, a pre-authorisation no payment used is voided, the drawer opens for cash, lines go to the
// kitchen, the table is cleared, the sales receipt prints, a delivery quote is accepted and the
// order is let go; which of these a role runs is its `Steps`. A failed print, drawer or unlock
// is logged and the completion carries on: the order is paid whatever happens to its paper.
// One run per order at a time in the window: a trigger while it runs only brings the order up to
// date. Without an order server the demo order is closed and a new one begun.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QSet>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "platform/provider/provider.h"
#include "services/flows/held_order.h"

class ProviderContainer;

class OrderCompletion : public std::enable_shared_from_this<OrderCompletion> {
public:
    // What the screen draws while the completion runs.
    struct Screen {
        std::function<void()> showPrinting;  // the printing tile
        std::function<void()> clearPrinting;
        std::function<void(QString key)> alert;  // a failure notice, by its translation key
        // Whether the screen is still there: the run ends quietly once it is gone.
        std::function<bool()> present;
        // Asks what next once the paid order is completed; the run holds the order till it ends.
        std::function<QCoro::Task<>(Order order)> whatNext;
    };

    // A role's steps, as data.
    struct Steps {
        bool voidUnusedPreAuth = true;
        bool drawer = true;  // opens for a cash payment
        // Which lines go to the kitchen; none sends nothing.
        std::optional<HeldOrder::KitchenSend> kitchen = HeldOrder::KitchenSend::UnsentUnlessScheduled;
        bool clearTable = false;            // the order's table is free again (its party cleared)
        bool clearOnlyWhenAllPaid = false;  // with `clearTable`: only once every order of the party is paid
        bool print = true;                  // the sales receipt, unless the store or the cashier said none
        bool printAsked = false;     // the receipt the user asked for, as the order stands, whatever the store says
        bool acceptDispatch = true;  // a delivery quote on the order is accepted
        bool release = false;        // the order is unlocked and let go once done
        // An order not paid in full is let go too (it stays open on the order server): the asked
        // receipt, the table rule and the release run, nothing else.
        bool unpaidToo = false;
        QString next;               // where the role goes once done (its router's path)
        bool closedIsPaid = false;  // an order the server answers "closed" is paid too

        // Whether `order` counts as paid for these steps.
        bool paid(const Order& order) const;

        // The counter: everything but the table and the release; `doPrint` false (the order was
        // reopened elsewhere) skips the drawer, kitchen and paper steps.
        static Steps counter(bool doPrint);
        // The handheld's completion dialog: its new lines went to the kitchen when it opened; a
        // button prints when asked, clears the table once the whole party has paid, and lets
        // the order go, paid or not.
        static Steps handheld(bool print, bool clearTable);
    };

    enum class Next {
        Nothing,   // not paid, or another run of the order holds it
        Complete,  // the paid order is completed: the screen asks what next
        NewOrder,  // the order worked out here is closed, a new one held: the screen takes its orders
        Released,  // not paid in full, let go as the steps say (`unpaidToo`)
    };
    struct Result {
        Next next = Next::Nothing;
        std::optional<Order> order;  // the paid order, with Complete; the order let go, with Released
        QString route;               // the steps' next place, with Complete and Released
    };

    // Runs the completion of the held order.
    QCoro::Task<Result> complete(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held, Steps steps,
                                 Screen screen);

    bool isCompleting(const QString& orderId) const { return m_running.contains(orderId); }

    // How long the demo's printing tile stays (1 s; tests shorten it).
    static void setLocalPrintDelayForTesting(int ms);

private:
    QCoro::Task<Result> completeLocally(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held,
                                        Screen screen);
    QCoro::Task<> voidUnusedPreAuth(QPointer<ProviderContainer> container, Order order, Screen screen);
    QCoro::Task<> acceptDispatch(Order order, Screen screen);
    QCoro::Task<> clearTableOf(QPointer<ProviderContainer> container, Order order, bool onlyWhenAllPaid);
    // The steps on `order`: all of them once it is paid, those of `unpaidToo` when it is let go unpaid.
    QCoro::Task<Result> runSteps(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held, Order order,
                                 Steps steps, Screen screen, bool paid);

    QSet<QString> m_running;
};

// The window's completions.
extern const Provider<std::shared_ptr<OrderCompletion>> orderCompletionProvider;
