// The held order of the kiosk and the table side: the order `OrderService` holds for this
// terminal, recorded on and sent to the kitchen through the order server.

#include "providers/held_orders.h"

#include <algorithm>
#include <exception>

#include "platform/provider/provider.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/outcome_check.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

class OrderServiceHeldOrder final : public WindowHeldOrder {
public:
    explicit OrderServiceHeldOrder(ProviderContainer& container)
        : WindowHeldOrder(container),
          m_orders(container.notifier(orderServiceProvider)),
          m_kitchen(container.notifier(kitchenServiceProvider)),
          m_locks(container.notifier(lockServiceProvider)),
          m_selection(container.notifier(selectedOrderDetailsProvider))
    {
    }

    std::optional<Order> order() const override
    {
        if (!m_orders->holdsOrder()) return std::nullopt;
        return m_orders->state();
    }

    QCoro::Task<std::optional<Order>> reload() override
    {
        auto orders = m_orders;
        const Order before = orders->state();
        const QString id = before.id;
        if (id.isEmpty()) co_return std::nullopt;
        std::optional<Order> answer;
        try {
            // The lock is ours already; reading does not take it again.
            auto reading = orders->getOrderById(id, false);
            answer = co_await reading;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Order %1 not read again: %2").arg(id, exceptionText(e)));
        }
        if (answer && answer->id != id) {
            // Not the order asked for: it tells nothing of ours, and the holder keeps ours.
            LogService::error(QStringLiteral("Order %1 read again as another order").arg(id));
            orders->setState(before);
            answer.reset();
        }
        co_return answer;
    }

    QCoro::Task<std::optional<bool>> holdsCardPayment(QString reference) override
    {
        std::optional<bool> held;
        try {
            auto looking = CreditCardService::isRecordedOnOrder(reference);
            held = co_await looking;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Card payments of the order not read: ") + exceptionText(e));
        }
        co_return held;
    }

    QCoro::Task<std::optional<Order>> recordCard(CreditCardTransaction transaction) override
    {
        auto orders = m_orders;
        const QString reference = transaction.ecrRefNum.value_or(QString());
        // A record whose answer was lost is there when the order read back lists it.
        const auto recorded = outcomecheck::cardRecorded(transaction, orders->state());
        std::optional<Order> answer;
        try {
            // The self-order screens tell a record not made themselves (the cashier card).
            auto posting = outcomecheck::orReloaded(OrderPaymentApi().creditCard(transaction, true), recorded, false);
            answer = co_await posting;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Card payment %1 not recorded: %2").arg(reference, exceptionText(e)));
        }
        if (answer) orders->setState(*answer);
        co_return answer;
    }

    QCoro::Task<bool> sendToKitchen(KitchenSend which) override
    {
        auto kitchen = m_kitchen;
        bool sent = false;
        try {
            switch (which) {
                case KitchenSend::NewLines: {
                    auto sending = kitchen->sendNew();
                    sent = co_await sending;
                    break;
                }
                case KitchenSend::AllLines: {
                    auto sending = kitchen->sendAll();
                    sent = co_await sending;
                    break;
                }
                case KitchenSend::UnsentUnlessScheduled: {
                    // sendUnsent leaves out the lines whose sending waits for a later time.
                    auto sending = kitchen->sendUnsent();
                    sent = co_await sending;
                    break;
                }
            }
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Kitchen send failed: ") + exceptionText(e));
        }
        co_return sent;
    }

    QCoro::Task<> release() override
    {
        auto orders = m_orders;
        auto locks = m_locks;
        // Forgotten first: whatever the unlock answers, the next guest's road never acts on it. The
        // unlock goes out also with nothing held: the server may keep a lock of this terminal.
        const QString id = orders->state().id;
        if (orders->holdsOrder()) orders->setState(Order{});
        try {
            auto unlocking = locks->unlockOrder();
            co_await unlocking;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Order %1 not unlocked: %2").arg(id, exceptionText(e)));
        }
    }

    QCoro::Task<std::optional<Order>> payHere(QString tender, qint64 cents, qint64 tipCents) override
    {
        if (!m_orders->holdsOrder()) co_return std::nullopt;
        co_return m_orders->demoPay(tender, cents, tipCents);
    }

    // The order-server client tells the user of a failed request; the order stays as it was.
    QCoro::Task<bool> addItem(MenuMenuItem row, int, AddItemArgs args) override
    {
        auto orders = m_orders;
        try {
            auto adding = orders->addItem(std::move(row), args.ignoreGrouping.value_or(false));
            co_await adding;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Item not added: ") + exceptionText(e));
            co_return false;
        }
        co_return true;
    }

    QCoro::Task<bool> raiseQuantity(OrderDetail line) override
    {
        auto orders = m_orders;
        // The quantity is set on the selected line.
        m_selection->setState({line});
        try {
            auto setting = orders->setQuantity(line.quantity + 1);
            co_await setting;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Line not raised: ") + exceptionText(e));
            co_return false;
        }
        co_return true;
    }

    // The demo's completion starts the window's counter order afresh, whichever order it completed.
    QCoro::Task<> holdNewOrder() override
    {
        if (!m_window) co_return;
        auto creating = m_window->notifier(takingOrderProvider)->createDemoOrder();
        co_await creating;
    }

private:
    NotifierHandle<OrderService> m_orders;
    NotifierHandle<KitchenService> m_kitchen;
    NotifierHandle<LockService> m_locks;
    NotifierHandle<SelectedOrderDetails> m_selection;
};

}  // namespace

std::shared_ptr<HeldOrder> heldOrderService(ProviderContainer& container)
{
    return std::make_shared<OrderServiceHeldOrder>(container);
}
