/*
 * Changes the held order through the order server: promotion codes, and lines composed with their
 * modifiers and combos. A server call answers with the full order, which replaces the state of
 * orderServiceProvider. Promotion changes go further and also update the secondary screen and the
 * payment notifier. Without an order server, codes are refused or need no removal, and lines are
 * composed locally by the order notifier.
 */
#include "services/orvo/promotion_service.h"

#include <stdexcept>

#include <QPointer>

#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/api_service/promotion_api/promotion_api.h"
#include "services/http/client/network_guard.h"
#include "services/orvo/order_entry_state.h"
#include "services/orvo/order_holding.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/order_service.h"

namespace {

// Holds the window through a QPointer, which turns null when the window's container is destroyed.
// A refresh that arrives later then does nothing instead of touching a dead object.
class NotifierRefresh : public PaymentRefresh {
public:
    explicit NotifierRefresh(ProviderContainer& window) : m_window(&window) {}
    void setPayment(const Order& order) override
    {
        if (m_window) m_window->notifier(paymentNotifierProvider)->setPayment(order);
    }

private:
    QPointer<ProviderContainer> m_window;
};

}  // namespace

const StateProvider<std::shared_ptr<PaymentRefresh>> paymentRefreshProvider(
    QStringLiteral("paymentRefreshProvider"),
    [](Ref& ref) -> std::shared_ptr<PaymentRefresh> { return std::make_shared<NotifierRefresh>(ref.container()); });

// ---- promotion codes ----

void PromotionService::showOrderInSecondaryScreen(const Order& order)
{
    OrderService::mirror(ref().container(), order);
}

void PromotionService::take(const Order& order)
{
    // The held order is replaced first, then mirrored, and the payment notifier comes last, so by
    // the time it is told the new order is already in place. A null refresher is skipped.
    ProviderContainer& window = ref().container();
    window.notifier(orderServiceProvider)->setState(order);
    showOrderInSecondaryScreen(order);
    if (const auto payment = window.read(paymentRefreshProvider)) payment->setPayment(order);
}

QCoro::Task<QVariantMap> PromotionService::setPromoCode(QString code)
{
    // Held until the coroutine ends, so it spans the wait for the server, after which ref() is
    // used again.
    const auto alive = keepAlive();
    // The demo's store has no promotions to look a code up in: the guest is told so.
    if (!hasOrderServer())
        co_return QVariantMap{{QStringLiteral("result"), false},
                              {QStringLiteral("message"), networkguard::refusalText()}};
    auto call = PromotionApi().setPromotionCode(code);
    const CustomResponse response = co_await call;
    // Any code but 200 counts as a refusal: the held order stays as it was and the server's
    // message is returned, or empty text if it sent none.
    if (response.code != 200)
        co_return QVariantMap{{QStringLiteral("result"), false},
                              {QStringLiteral("message"), response.message.value_or(QString())}};
    // Success without an order cannot be shown to the guest as a refusal, so it is thrown as an
    // error.
    if (!response.data) throw std::runtime_error("an accepted promotion code came without its order");
    take(Order::fromJson(*response.data));
    co_return QVariantMap{{QStringLiteral("result"), true},
                          {QStringLiteral("message"), QStringLiteral("Promotion code applied")}};
}

// Both normal returns give true; false is never an outcome here.
QCoro::Task<bool> PromotionService::removePromoCode()
{
    const auto alive = keepAlive();
    // A demo order never holds a code.
    if (!hasOrderServer()) co_return true;
    auto call = PromotionApi().removePromoCode();
    const Order answer = co_await call;
    take(answer);
    co_return true;
}

const AsyncNotifierProvider<PromotionService> promotionServiceProvider(QStringLiteral("promotionServiceProvider"));

// ---- composed lines ----

QCoro::Task<> OrderDetailService::createOrderDetail(OrderDetailReqBody body)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    if (!hasOrderServer()) {
        // The empty line id asks for a new line, whereas replaceOrderDetail passes the id of an
        // existing one.
        if (!window.notifier(orderServiceProvider)->composeDemoLine({}, body))
            throw std::invalid_argument("the line's item is not on the menu");
        co_return;
    }
    // Order and seat are read before the staff lookup suspends, so the line uses the values from
    // the moment of the call even if they change during the wait.
    const Order held = window.read(orderServiceProvider);
    const int seat = window.read(seatNumberProvider);
    auto staff = OrderService::staffText(window);
    const std::optional<QString> staffName = co_await staff;
    // A missing sign-in is reported before a faulty body, and both checks come before anything is
    // sent. The second one also guards the dereferences of menuItemId and menuId below.
    if (!staffName) throw NoStaffSignedIn();
    if (!body.menuItemId || !body.menuId) throw std::invalid_argument("the line has no menu item or menu");
    FullDetailRequest r;
    r.menuItemId = *body.menuItemId;
    r.variantId = body.variantId;
    r.quantity = body.quantity;
    r.seat = seat;
    r.orderType = held.orderType;
    r.menuId = *body.menuId;
    r.addedBy = staffName;
    r.modifierList = body.modifierList;
    r.comboDetailsList = body.comboDetailsList;
    auto call = OrderDetailApi().createOrderDetails({r});
    const Order answer = co_await call;
    // Only the held order is set here; unlike take, this neither mirrors it nor refreshes the
    // payment notifier.
    ref().container().notifier(orderServiceProvider)->setState(answer);
}

QCoro::Task<> OrderDetailService::replaceOrderDetail(QString lineId, OrderDetailReqBody body)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        ref().container().notifier(orderServiceProvider)->composeDemoLine(lineId, body);
        co_return;
    }
    // The body is sent as it came: seat, order type and staff name are not added, and no signed-in
    // staff member is required here.
    auto call = OrderDetailApi().replaceOrderDetail(lineId, body);
    const Order answer = co_await call;
    ref().container().notifier(orderServiceProvider)->setState(answer);
}

const AsyncNotifierProvider<OrderDetailService> orderDetailServiceProvider(
    QStringLiteral("orderDetailServiceProvider"));
