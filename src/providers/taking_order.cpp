/*
 * Holds the one order this terminal has open and carries out the operations on it. Most of them
 * send a request, await the answer and pass it to _tryUpdateState, which decides whether it still
 * applies, publishes it and mirrors the result to the other screens. A Ticket taken before a
 * request remembers which order was held, since the user may let go of it during the wait; m_takes
 * guards a release in the same way. Without an order server, several operations instead change a
 * local copy, which the demo book keeps.
 */
#include "providers/taking_order.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

#include "constants/order_status.h"
#include "models/general/order/party.h"
#include "models/orvo/reservation/reservation_requests.h"
#include "platform/ui_feedback.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order_parts.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/api_service/promotion_api/promotion_api.h"
#include "services/http/api_service/reservation_api/reservation_api.h"
#include "services/http/client/network_guard.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/demo_order.h"
#include "services/orvo/demo_order_book.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/party_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/secondary_screen_service.h"
#include "services/orvo/staff_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

// A demo order lives only while it is held: one with unpaid lines that is let go says so.
void tellDemoOrderDropped(ProviderContainer& container, const OrderPtr& held)
{
    // Nothing is lost by dropping an order that has no lines, is paid or is void, so no message is
    // shown.
    if (!held || held->detailList().isEmpty() || orderPaid(*held) || orderStatusOf(*held) == OrderStatus::Void) return;
    // An order at a table stays in the demo's book: its table opens it again.
    if (held->tableName && !held->tableName->isEmpty()) return;
    if (const auto ui = container.read(uiFeedbackProvider))
        ui->showMessage(Translator::tr(QStringLiteral("demoMode.orderNotKept")).arg(held->orderNumber));
}

// Every selected entry sits on a line the order still has (the entry's outermost line).
bool selectionStillOn(const QList<SelectedOrderItem>& selection, const Order& order)
{
    QSet<QString> lines;
    for (const OrderDetail& line : order.detailList())
        if (line.id) lines.insert(*line.id);
    return std::all_of(selection.begin(), selection.end(), [&](const SelectedOrderItem& e) {
        // parentIds is a comma-separated path with the outermost line first: "L1,M2" gives "L1".
        // An entry without parents is itself the line. An empty selection passes, since all_of
        // holds for an empty list.
        const QString root =
            e.parentIds && !e.parentIds->isEmpty() ? e.parentIds->section(QLatin1Char(','), 0, 0) : e.id;
        return lines.contains(root);
    });
}

}  // namespace

TakingOrder::TakingOrder() = default;

OrderPtr TakingOrder::build()
{
    // The callback may run after the container is gone; QPointer then turns null and the order
    // type reads as empty. It reads the provider at each call, so it gives the type of the order
    // held at that time.
    QPointer<ProviderContainer> window = &ref().container();
    window->set(openOrderTypeProvider, OpenOrderType([window]() -> QString {
                    const OrderPtr open = window ? window->read(takingOrderProvider) : nullptr;
                    return open ? open->orderType : QString();
                }));
    // Null means that no order is held, which is the starting state.
    return nullptr;
}

// ---- the update routine and what every operation shares ----

TakingOrder::Ticket TakingOrder::ticket() const
{
    Ticket t;
    // With nothing held, heldId stays as the Ticket was built, so holding nothing can be compared
    // later too.
    if (const OrderPtr& held = state()) t.heldId = held->id;
    return t;
}

bool TakingOrder::stillHeld(const Ticket& t) const
{
    // A switching ticket accepts whatever is held now. ticket() sets heldId only.
    if (t.switching) return true;
    const OrderPtr& held = state();
    // Two empty optionals are equal, so a ticket taken while nothing was held still matches if
    // nothing is held now.
    const std::optional<QString> now = held ? std::optional<QString>(held->id) : std::nullopt;
    return now == t.heldId;
}

// Returns the order held after the call, which need not be the answer: an answer that no longer
// applies yields the present state. An empty answer clears the state only with allowNullState and
// a matching ticket; otherwise the held order stays.
OrderPtr TakingOrder::_tryUpdateState(std::optional<Order> order, bool allowNullState, Ticket t)
{
    // An answer about an order this terminal let go of in the meantime changes nothing. One about
    // the order held now is taken, though nothing or another order was held when it was asked
    // (a dish tapped while the new order was still being made).
    // A refusal's body read as an order has no id: the held order stays as the server last gave
    // it, and the caller gets the refusal, an order that is not the one it asked about.
    if (order && order->id.isEmpty()) {
        mirror(state());
        return std::make_shared<const Order>(std::move(*order));
    }
    const OrderPtr& now = state();
    // Worked out before the order is moved from. If nothing was held at the time of asking and
    // order A has been taken since, an answer about A fails the ticket check but passes here by
    // its id.
    const bool aboutHeld = order && now && order->id == now->id;
    if ((stillHeld(t) || aboutHeld) && (order || allowNullState)) {
        // The book first: a screen that opens the order again while it redraws finds this state.
        if (order && !hasOrderServer()) demoorder::Book::instance().keep(*order);
        setState(order ? std::make_shared<const Order>(std::move(*order)) : nullptr);
    }
    // Read again, because setState may just have replaced the order.
    OrderPtr held = state();
    // No order server keeps the demo's orders: the book does, for the tables that show them.
    if (held && !hasOrderServer()) demoorder::Book::instance().keep(*held);
    mirror(held);
    return held;
}

// The secondary screen calls are detached, so no caller waits for a display. Without an order both
// displays go back to their idle view. The relay may be null and is checked before each use.
void TakingOrder::mirror(const OrderPtr& held)
{
    ProviderContainer& c = ref().container();
    const auto relay = c.read(customerFacingDisplayRelayProvider);
    auto screens = c.notifier(secondaryScreenServiceProvider);
    if (!held) {
        detachTask(screens->showSecondaryScreenMainPage(), "secondary screen main page");
        if (relay) relay->resetSecondDisplay();
    } else {
        detachTask(screens->showSecondaryScreenOrderPage(*held), "secondary screen order page");
        if (relay) relay->showOrderOnSecondDisplay(*held);
    }
}

// Turns a null result into NoOrderHeld, for operations whose callers need an order to go on with.
OrderPtr TakingOrder::required(OrderPtr held) const
{
    if (!held) throw NoOrderHeld();
    return held;
}

void TakingOrder::resetSelectionAndSeat()
{
    ProviderContainer& c = ref().container();
    c.notifier(seatNumberProvider)->resetSeatNumber();
    c.notifier(selectedOrderItemsProvider)->resetSelection();
}

QCoro::Task<std::optional<Staff>> TakingOrder::signedInStaff()
{
    auto staff = ref().container().notifier(staffServiceProvider);
    // Awaits the provider's future rather than reading its value, so a call made while the staff
    // record is still loading waits for it.
    auto pending = staff->future();
    std::optional<Staff> signedIn = co_await pending;
    co_return signedIn;
}

QCoro::Task<Staff> TakingOrder::requireStaff()
{
    auto pending = signedInStaff();
    std::optional<Staff> staff = co_await pending;
    // Throwing here keeps callers from sending a request without a staff name.
    if (!staff) throw NoStaffSignedIn();
    co_return *staff;
}

int TakingOrder::seatNumber() const
{
    return ref().container().read(seatNumberProvider);
}

QList<SelectedOrderItem> TakingOrder::selection() const
{
    return ref().container().read(selectedOrderItemsProvider);
}

void TakingOrder::selectNewestLine(int seat)
{
    const OrderPtr held = state();
    if (!held) return;
    // Kept in a named variable because newest returns a pointer into this list, which has to stay
    // valid until the selection is built.
    const QList<OrderDetail> lines = held->detailList();
    // Without any line, or when the newest one has no id, the selection is left as it is.
    if (const OrderDetail* line = newest(lines, &OrderDetail::lastAddedTime); line && line->id)
        ref()
            .container()
            .notifier(selectedOrderItemsProvider)
            ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(seat, *line));
}

// An edit of the held order: its request is already on its way, the answer replaces the state.
QCoro::Task<OrderPtr> TakingOrder::edit(QCoro::Task<Order> request)
{
    const auto alive = keepAlive();
    // Taken before the first suspension, so it names the order that was held when the request was
    // made.
    const Ticket t = ticket();
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::demoEdit(std::function<void(Order&)> change)
{
    const OrderPtr held = state();
    if (!held) co_return held;
    // The published order is shared and const, so the change goes into a copy that then replaces
    // it.
    Order order = *held;
    change(order);
    co_return _tryUpdateState(std::move(order));
}

// ---- holding and releasing ----

QCoro::Task<OrderPtr> TakingOrder::subscribeToOrder(QString orderId)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        // Nothing to lock: the demo's orders are this terminal's own.
        std::optional<Order> kept = demoorder::Book::instance().find(orderId);
        // An unknown id changes nothing: the held order, the selection and the seat all stay.
        if (!kept) co_return state();
        OrderPtr held = _tryUpdateState(std::move(kept), true);
        resetSelectionAndSeat();
        co_return held;
    }
    auto request = m_api.order().lockOrderById(orderId);
    Order answer = co_await request;
    // A refused lock (the order open on another terminal) answers with no order of that id: this
    // terminal holds nothing new then, rather than an empty order.
    if (answer.id != orderId) {
        LogService::info(QStringLiteral("Lock refused for order ") + orderId);
        co_return OrderPtr();
    }
    // Counted so that a release still waiting for its answer can tell that an order was taken
    // meanwhile.
    ++m_takes;
    OrderPtr held = _tryUpdateState(std::move(answer), true);
    resetSelectionAndSeat();
    co_return held;
}

// Gives false when the server refuses, or when nothing is held and forceUnlock is not set. With
// forceUnlock the request goes out even if this terminal holds no order.
QCoro::Task<bool> TakingOrder::unsubscribeFromOrder(bool forceUnlock)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        // No server keeps a demo order once it is let go: the next road starts a fresh one
        // (a pickup or delivery with its own customer), and an unpaid order says it is gone.
        if (const OrderPtr held = state()) {
            tellDemoOrderDropped(ref().container(), held);
            _tryUpdateState(std::nullopt, true);
            resetSelectionAndSeat();
        }
        co_return true;
    }
    if (!state() && !forceUnlock) co_return false;
    // If m_takes is 3 here and a lock succeeds during the wait, it is 4 afterwards; the late
    // release then reports success without clearing the newly taken order.
    const quint64 takesBefore = m_takes;
    auto request = m_api.order().unlockOrder();
    const bool released = co_await request;
    if (!released) co_return false;
    // An order locked again (or a new one) while the release was on its way stays held.
    if (m_takes != takesBefore) co_return true;
    _tryUpdateState(std::nullopt, true);
    resetSelectionAndSeat();
    co_return true;
}

QCoro::Task<OrderPtr> TakingOrder::createOrder(QString orderType, CreateOrderArgs args)
{
    const auto alive = keepAlive();
    CreateOrderRequest r;
    r.orderType = orderType;
    r.guests = args.guests;
    r.tableName = args.tableName;
    r.customerId = args.customerId;
    r.customerName = args.customerName;
    r.customerPhone = args.customerPhone;
    r.customerAddress = args.customerAddress;
    r.deliveryFee = args.deliveryFee;
    if (!hasOrderServer()) {
        // Every order type runs locally, keeping its table and customer.
        tellDemoOrderDropped(ref().container(), state());
        // The counter moves on with each call, so every demo order is built from a different
        // value.
        co_return _tryUpdateState(demoorder::opened(demoorder::newOrder(m_demoCounter++), r, Clock::current().now()));
    }
    // The staff is settled before the request; if nobody is signed in, the exception leaves the
    // held order untouched.
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    r.staff = staff.nickName;
    auto request = m_api.order().createOrder(r);
    Order answer = co_await request;
    // A new order counts as taken just like a locked one, which protects it from a release still
    // on its way.
    ++m_takes;
    co_return _tryUpdateState(std::move(answer));
}

QCoro::Task<std::optional<OrderInvalidResponse>> TakingOrder::validateOrder()
{
    if (!hasOrderServer()) co_return OrderInvalidResponse{};
    auto request = m_api.order().isValid();
    std::optional<OrderInvalidResponse> answer = co_await request;
    co_return answer;
}

// Replaces the held order by the server's, or clears it when the server has none. Selection and
// seat are reset each time; refreshFromOrvo is the variant that tries to keep them.
QCoro::Task<OrderPtr> TakingOrder::getOrderFromOrvo()
{
    const auto alive = keepAlive();
    // The demo's held order is its only copy.
    if (!hasOrderServer()) co_return state();
    auto request = m_api.order().getOrder();
    std::optional<Order> answer = co_await request;
    OrderPtr held = _tryUpdateState(std::move(answer), true);
    resetSelectionAndSeat();
    co_return held;
}

QCoro::Task<QList<SimpleOrder>> TakingOrder::invoices()
{
    const auto alive = keepAlive();
    const OrderPtr held = state();
    if (!held) co_return {};
    // The demo's checks are in its book.
    if (!hasOrderServer()) co_return demoorder::Book::instance().invoicesOf(*held);
    // Split checks are looked up by their group id; an order without a group is looked up by its
    // own id.
    const QString group = held->orderGroupID.value_or(QString());
    QList<SimpleOrder> list;
    // A failure here is only logged: the list stays empty and the single order below is returned
    // instead. A failure of that second request does reach the caller.
    try {
        auto splits = m_api.order().getSplitOrders(group.isEmpty() ? held->id : group);
        list = co_await splits;
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Split orders not read: ") + exceptionText(e));
    }
    if (!list.isEmpty()) co_return list;
    auto single = m_api.order().getSimpleOrder(held->id);
    const SimpleOrder one = co_await single;
    co_return QList<SimpleOrder>{one};
}

QCoro::Task<OrderPtr> TakingOrder::refreshFromOrvo()
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) co_return state();
    const Ticket t = ticket();
    auto request = m_api.order().getOrder();
    std::optional<Order> answer = co_await request;
    // Decided before the update, while the ticket can still be compared with the old state and the
    // answer has not been moved away. The selection survives only if the same order is held and
    // every selected line is still on it; one removed line resets selection and seat.
    const bool keep = answer && stillHeld(t) && selectionStillOn(selection(), *answer);
    OrderPtr held = _tryUpdateState(std::move(answer), true, t);
    if (!keep) resetSelectionAndSeat();
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::setOrder(Order order)
{
    co_return required(_tryUpdateState(std::move(order)));
}

QCoro::Task<OrderPtr> TakingOrder::reopenOrder()
{
    return edit(m_api.order().reopenOrder());
}

QCoro::Task<OrderPtr> TakingOrder::combineOrder(QList<QString> orderIds)
{
    const auto alive = keepAlive();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    // The server is given the staff member's nickname, as in createOrder.
    auto request = m_api.order().combineOrder(orderIds, staff.nickName);
    std::optional<Order> answer = co_await request;
    // A missing answer leaves the held order in place, so NoOrderHeld is thrown only if nothing is
    // held either.
    co_return required(_tryUpdateState(std::move(answer)));
}

QCoro::Task<OrderPtr> TakingOrder::setOrderType(QString orderType, std::optional<QString> tableName)
{
    // The type is stored on the order and on each line, so the demo has to change both. Without a
    // tableName the present table is kept.
    if (!hasOrderServer())
        return demoEdit([orderType, tableName](Order& o) {
            o.orderType = orderType;
            if (tableName) o.tableName = tableName;
            for (auto& seat : o.seatList)
                for (auto& line : seat.detailsList) line.orderType = orderType;
        });
    return edit(m_api.order().setOrderType(orderType, tableName));
}

QCoro::Task<OrderPtr> TakingOrder::itemOrderType(QList<SelectedOrderItem> entries)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    QList<QString> ids;
    // Only entries of kind kDetail are sent; other selected entries are left out of the request.
    for (const auto& e : ofKind(entries, kDetail)) ids.append(e.id);
    auto request = m_api.orderDetail().setOrderType(ids);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

// ---- order-level settings ----

QCoro::Task<OrderPtr> TakingOrder::setStaff(QString staffName)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().setStaff(staffName);
    const bool done = co_await request;
    // The server answers with a mere yes or no, so the new name is written into a copy of the held
    // order, provided it is still the same one.
    if (done && state() && stillHeld(t)) {
        Order changed = *state();
        changed.serverName = staffName;
        co_return required(_tryUpdateState(std::move(changed)));
    }
    // Passing no order changes nothing here; it returns the held order, or throws when there is
    // none.
    co_return required(_tryUpdateState(std::nullopt));
}

QCoro::Task<OrderPtr> TakingOrder::setTable(QString tableName)
{
    const auto alive = keepAlive();
    const OrderPtr held = state();
    if (!held || !held->isTableOrder()) co_return held;
    const Ticket t = ticket();
    // The table is assigned through the order's party, so the party has to be found first; without
    // one the order stays as it is.
    auto lookup = m_api.order().getPartyByOrderId(held->id);
    const std::optional<Party> party = co_await lookup;
    if (!party) co_return state();
    const QString partyId = party->id.value_or(QString());
    bool done = false;
    // Bar orders use a different request from other table orders, with the same arguments.
    if (held->orderType == QLatin1String("bar")) {
        auto request = m_api.party().createBarTable(partyId, tableName);
        done = co_await request;
    } else {
        auto request = m_api.party().createTable(partyId, tableName);
        done = co_await request;
    }
    // Two requests have been awaited since held was read, so the state may be empty or another
    // order by now. This has to come before state() is dereferenced.
    if (!done || !state() || !stillHeld(t)) co_return state();
    Order changed = *state();
    changed.tableName = tableName;
    co_return _tryUpdateState(std::move(changed));
}

QCoro::Task<OrderPtr> TakingOrder::setGuests(int count)
{
    if (!hasOrderServer()) return demoEdit([count](Order& o) { o.numOfGuest = count; });
    return edit(m_api.order().setGuestNumber(count));
}

QCoro::Task<OrderPtr> TakingOrder::setCustomerDetails(std::optional<QString> id, std::optional<QString> name,
                                                      std::optional<QString> phone, std::optional<QString> address)
{
    // All four fields are overwritten, so a value that is not given clears the earlier one.
    if (!hasOrderServer())
        return demoEdit([id, name, phone, address](Order& o) {
            o.customerID = id;
            o.customerName = name;
            o.customerPhone = phone;
            o.customerAddress = address;
        });
    return edit(m_api.order().setCustomerDetails(id, name, phone, address));
}

QCoro::Task<OrderPtr> TakingOrder::setDeliveryFee(double fee)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().setDeliveryFee(fee);
    std::optional<Order> answer = co_await request;
    // With false, a missing answer keeps the held order instead of clearing it.
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::setDueTime(DateTime time, int prepMinutes)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        // The demo stores the due time only; prepMinutes goes to the server alone.
        auto setting = demoEdit([time](Order& o) { o.timeDue = time; });
        co_return co_await setting;
    }
    const Ticket t = ticket();
    auto request = m_api.order().setDueTime(time, prepMinutes);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<std::optional<Order>> TakingOrder::setDispatch(QString validationId, DateTime expiresAt)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().setDispatch(validationId, expiresAt);
    std::optional<Order> answer = co_await request;
    // Passes a copy, because the caller gets the server's own answer back: it sees an empty result
    // even while an order is still held.
    _tryUpdateState(answer, false, t);
    co_return answer;
}

QCoro::Task<OrderPtr> TakingOrder::setTaxExemptID(QString taxId)
{
    return edit(m_api.order().setTaxExempt(taxId));
}

// handleExceptionManually decides how a refusal is reported: true throws it with a message, false
// returns the held order unchanged.
QCoro::Task<OrderPtr> TakingOrder::setPromotionCode(QString code, bool handleExceptionManually)
{
    const auto alive = keepAlive();
    // The demo's store has no promotions to look a code up in.
    if (!hasOrderServer()) {
        if (handleExceptionManually) throw networkguard::Refused();
        co_return state();
    }
    const Ticket t = ticket();
    // The fallback text, used when the server refuses without giving a message.
    QString message = QString::fromLatin1(PromotionApi::kCannotApply);
    try {
        auto request = m_api.promotion().setPromotionCode(code, handleExceptionManually);
        const CustomResponse answer = co_await request;
        // Reading the body happens inside the try, so an exception from it is treated like a
        // failed request.
        if (answer.isSuccess() && answer.data) co_return take(t, Order::fromJson(*answer.data));
        if (answer.message && !answer.message->isEmpty()) message = *answer.message;
    } catch (const std::exception& e) {
        message = exceptionText(e);
    }
    // Refused answers and caught exceptions both arrive here, so they are reported in the same
    // way.
    if (handleExceptionManually) throw std::runtime_error(message.toStdString());
    co_return state();
}

QCoro::Task<OrderPtr> TakingOrder::removePromotionCode()
{
    // A demo order never holds a code.
    if (!hasOrderServer()) co_return state();
    auto editing = edit(m_api.promotion().removePromoCode());
    co_return co_await editing;
}

QCoro::Task<OrderPtr> TakingOrder::unassignReservations(QList<QString> reservationIds)
{
    const auto alive = keepAlive();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    // Each request is awaited before the next one is sent, so the reservations are handled in the
    // order given.
    for (const auto& id : reservationIds) {
        CompleteReservationRequest body;
        body.staff = staff.nickName;
        auto request = ReservationApi().unassignReservation(id, body);
        co_await request;
    }
    // None of the answers above is used to update the state, so the order is fetched afresh, which
    // also resets selection and seat.
    auto reload = getOrderFromOrvo();
    OrderPtr held = co_await reload;
    co_return held;
}

const NotifierProvider<TakingOrder> takingOrderProvider(QStringLiteral("takingOrderProvider"));

// ---- order-entry page: hold ----

QCoro::Task<OrderPtr> TakingOrder::getSeqNumber()
{
    // The request yields a whole Order, so edit can replace the state with it instead of patching
    // one field as setStaff does.
    return edit(m_api.order().getSeqNumber());
}
