/*
 * Lets the flows work on the window's `TakingOrder` through the `HeldOrder` port, turning its
 * shared order pointers into optional copies. Reloading, recording a card, sending to the kitchen
 * and releasing log a failure and go on with "none", false or nothing. Adding items, paying and
 * reversing let exceptions through to the flow. The window's own choices are read through a
 * guarded pointer and fall back to defaults once the window is gone.
 */
#include "providers/held_orders.h"

#include "extensions/cents.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "platform/provider/async_value.h"
#include "platform/provider/provider.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/order_server_mode.h"
#include "utils/log_service.h"

namespace {

// None has two meanings here, no scheduled time or a failed request; only the log tells them
// apart, and sendToKitchen treats both as "send now".
QCoro::Task<std::optional<DateTime>> scheduledTime(QString orderId)
{
    std::exception_ptr error;
    std::optional<DateTime> scheduled;
    try {
        OrderApi api;
        auto asking = api.getScheduleOrderTime(orderId);
        scheduled = co_await asking;
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        LogService::error(QStringLiteral("Schedule of order %1 not read: %2").arg(orderId, exceptionText(error)));
    co_return scheduled;
}

// Copies the order out, so the flow's value does not change when the notifier moves on to another
// one.
std::optional<Order> held(const OrderPtr& order)
{
    if (!order) return std::nullopt;
    return *order;
}

// The counter's and the handheld's order: `TakingOrder` throws where the order server refused
// (its client has told the user); here that becomes "none" for the flows.
class HeldTakingOrder final : public WindowHeldOrder {
public:
    explicit HeldTakingOrder(ProviderContainer& window)
        : WindowHeldOrder(window), m_orders(window.notifier(takingOrderProvider))
    {
    }

    std::optional<Order> order() const override
    {
        const OrderPtr held = m_orders->state();
        if (!held) return std::nullopt;
        return *held;
    }

    QCoro::Task<std::optional<Order>> reload() override
    {
        // The handle is copied into the coroutine's frame, so nothing after the wait reaches
        // through this object. The other coroutines here that wait on the notifier begin the same
        // way.
        auto orders = m_orders;
        std::exception_ptr error;
        OrderPtr answer;
        try {
            auto reloading = orders->getOrderFromOrvo();
            answer = co_await reloading;
        } catch (...) {
            error = std::current_exception();
        }
        if (error) LogService::error(QStringLiteral("Order not reloaded: ") + exceptionText(error));
        // Reached after a failure and also when the notifier answered with no order; the flow sees
        // "none" for both.
        if (!answer) co_return std::nullopt;
        co_return *answer;
    }

    QCoro::Task<std::optional<bool>> holdsCardPayment(QString reference) override
    {
        // Nothing is caught here, so an exception from the lookup reaches the caller.
        auto looking = CreditCardService::isRecordedOnOrder(std::move(reference));
        co_return co_await looking;
    }

    QCoro::Task<std::optional<Order>> recordCard(CreditCardTransaction transaction) override
    {
        auto orders = m_orders;
        std::exception_ptr error;
        OrderPtr answer;
        try {
            // Passed without a move, because the error text below still needs the transaction's
            // reference.
            auto recording = orders->payCreditCard(transaction);
            answer = co_await recording;
        } catch (...) {
            error = std::current_exception();
        }
        if (error)
            LogService::error(QStringLiteral("Card payment %1 not recorded: %2")
                                  .arg(transaction.ecrRefNum.value_or(QString()), exceptionText(error)));
        if (!answer) co_return std::nullopt;
        co_return *answer;
    }

    // True means that nothing failed, not that lines went out: it is also the answer for a
    // scheduled order that is held back. False means that a call threw or, for
    // UnsentUnlessScheduled, that no order is held.
    QCoro::Task<bool> sendToKitchen(KitchenSend which) override
    {
        auto orders = m_orders;
        std::exception_ptr error;
        try {
            if (which == KitchenSend::UnsentUnlessScheduled) {
                const OrderPtr held = orders->state();
                if (!held) co_return false;
                // A scheduled order goes to the kitchen at its time, not now; when the server
                // cannot say, the lines go now rather than never.
                auto asking = scheduledTime(held->id);
                const std::optional<DateTime> scheduled = co_await asking;
                // Holding the lines back is the right outcome for a scheduled order, so the flow
                // is told of success and not of a failed send.
                if (scheduled) co_return true;
            }
            auto sending = which == KitchenSend::NewLines ? orders->sendNew() : orders->sendUnsent();
            co_await sending;
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) co_return true;
        LogService::error(QStringLiteral("Kitchen send failed: ") + exceptionText(error));
        co_return false;
    }

    // An unlock that is refused and one that throws are both only logged, so a flow that awaits
    // this carries on either way.
    QCoro::Task<> release() override
    {
        auto orders = m_orders;
        std::exception_ptr error;
        try {
            auto releasing = orders->unsubscribeFromOrder();
            const bool released = co_await releasing;
            if (!released) LogService::error(QStringLiteral("Order not unlocked"));
        } catch (...) {
            error = std::current_exception();
        }
        if (error) LogService::error(QStringLiteral("Order not unlocked: ") + exceptionText(error));
    }

    QCoro::Task<std::optional<Order>> payHere(QString tender, qint64 cents, qint64 tipCents) override
    {
        auto orders = m_orders;
        auto paying = orders->demoPay(tender, Cents::toAmount(cents), Cents::toAmount(tipCents));
        co_await paying;
        // The order is read again after the payment, so the flow gets the state the payment left.
        // This goes through the object itself, which must therefore outlive the wait.
        co_return order();
    }

    // The order notifier's own failures go on to the flow, as they always have.
    QCoro::Task<std::optional<OrderInvalidResponse>> checkBeforeAdding() override
    {
        auto orders = m_orders;
        auto checking = orders->validateOrder();
        co_return co_await checking;
    }

    // Never answers false: a refused item arrives at the flow as the notifier's exception. The
    // same holds for addComboItem, raiseQuantity and payCash.
    QCoro::Task<bool> addItem(MenuMenuItem row, int quantity, AddItemArgs args) override
    {
        auto orders = m_orders;
        auto adding = orders->addItem(std::move(row), quantity, std::move(args));
        co_await adding;
        co_return true;
    }

    QCoro::Task<bool> addComboItem(ComboItem item, std::optional<double> amount) override
    {
        auto orders = m_orders;
        auto adding = orders->addComboItem(std::move(item), amount);
        co_await adding;
        co_return true;
    }

    QCoro::Task<bool> raiseQuantity(OrderDetail line) override
    {
        auto orders = m_orders;
        UpdateDetailRequest request;
        request.itemID = line.id;
        request.itemType = QStringLiteral("detail");
        // The request carries the new total, not a step: a line of 2 is sent as 3. It is worked
        // out from the line passed in, so that line must be current, or a newer quantity is
        // overwritten.
        request.quantity = line.quantity + 1;
        auto setting = orders->setItemQuantityByUpdateDetailRequests({request});
        co_await setting;
        co_return true;
    }

    // The tenders and reversals let the order notifier's failures go on too: the flows tell a
    // refusal from the error.
    QCoro::Task<bool> payCash(qint64 cents) override
    {
        auto orders = m_orders;
        // The port counts in whole cents and the notifier in amounts, so the conversion happens
        // here, at the border between them.
        auto paying = orders->payCash(Cents::toAmount(cents));
        co_await paying;
        co_return true;
    }

    QCoro::Task<std::optional<Order>> voidOrder(QString reason, QString approvedBy) override
    {
        auto orders = m_orders;
        auto voiding = orders->voidOrder(reason, approvedBy, true);
        const OrderPtr answer = co_await voiding;
        // A null answer becomes "none", while a refusal that throws never gets this far; callers
        // can tell the two apart. reopen() works alike.
        co_return held(answer);
    }

    QCoro::Task<std::optional<Order>> reopen() override
    {
        auto orders = m_orders;
        auto reopening = orders->reopenOrder();
        const OrderPtr answer = co_await reopening;
        co_return held(answer);
    }

    QCoro::Task<> holdNewOrder() override
    {
        auto orders = m_orders;
        auto creating = orders->createDemoOrder();
        co_await creating;
    }

private:
    NotifierHandle<TakingOrder> m_orders;
};

}  // namespace

bool WindowHeldOrder::workedOutHere() const
{
    return !hasOrderServer();
}

// None means either that no choice was made or that the window is gone.
std::optional<bool> WindowHeldOrder::receiptChoice() const
{
    return m_window ? m_window->read(isNoReceiptProvider) : std::nullopt;
}

// Once the window is gone the list is empty, which looks the same as nothing selected;
// selectedLines() does likewise.
QList<SelectedOrderItem> WindowHeldOrder::selection() const
{
    return m_window ? m_window->read(selectedOrderItemsProvider) : QList<SelectedOrderItem>();
}

QList<OrderDetail> WindowHeldOrder::selectedLines() const
{
    return m_window ? m_window->read(selectedOrderDetailsProvider) : QList<OrderDetail>();
}

int WindowHeldOrder::menuLanguage() const
{
    // Without a window the base class's default language is used.
    return m_window ? m_window->read(languageCodeProvider) : HeldOrder::menuLanguage();
}

// Each call makes a new adapter, but the order itself lives in the window's notifier, so adapters
// of one window see the same order.
std::shared_ptr<HeldOrder> heldTakingOrder(ProviderContainer& container)
{
    return std::make_shared<HeldTakingOrder>(container);
}
