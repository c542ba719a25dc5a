#include "providers/taking_order.h"

#include <algorithm>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/order/party.h"
#include "models/temporary/menu_menu_item_price.h"
#include "models/orvo/reservation/reservation_requests.h"
#include "providers/demo_order.h"
#include "providers/demo_order_book.h"
#include "providers/order_server_mode.h"
#include "providers/selected_order_items.h"
#include "services/http/api_service/combo_detail_api/combo_detail_api.h"
#include "services/http/api_service/detail_history_api/detail_history_api.h"
#include "services/http/api_service/modifier_api/modifier_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/api_service/promotion_api/promotion_api.h"
#include "services/http/api_service/reservation_api/reservation_api.h"
#include "services/http/client/network_guard.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/outcome_check.h"
#include "services/orvo/printer_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"
#include "platform/ui_feedback.h"
#include "models/orvo/data/data.h"
#include "services/orvo/secondary_screen_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"

namespace {

const QString kDetail = QStringLiteral("detail");

QList<SelectedOrderItem> ofKind(const QList<SelectedOrderItem>& entries, const QString& kind)
{
    QList<SelectedOrderItem> out;
    for (const auto& e : entries)
        if (e.type == kind) out.append(e);
    return out;
}

// "itemID", "itemType" and "detailParentID" of an entry, its own id whatever its kind.
UpdateDetailRequest ownIdEdit(const SelectedOrderItem& e)
{
    UpdateDetailRequest r;
    r.itemID = e.id;
    r.itemType = e.type;
    r.detailParentID = e.parentIds;
    return r;
}

// The line a combo choice goes into: the first selected line, or the line of the first
// selected choice.
std::optional<QString> comboParentOf(const QList<SelectedOrderItem>& selected)
{
    if (selected.isEmpty()) return std::nullopt;
    const SelectedOrderItem& first = selected.first();
    if (first.type == QLatin1String("detail")) return first.id;
    if (first.type == QLatin1String("combo_detail")) return first.parentIds;
    return std::nullopt;
}

// The newest of a list by a time field; the last of equal times wins.
template <class T, class Time>
const T* newest(const QList<T>& items, Time T::*field)
{
    const T* best = nullptr;
    for (const auto& item : items)
        if (!best || !(item.*field < best->*field)) best = &item;
    return best;
}

// A demo order lives only while it is held: one with unpaid lines that is let go says so.
void tellDemoOrderDropped(ProviderContainer& container, const OrderPtr& held)
{
    if (!held || held->detailList().isEmpty() || held->orderStatus == QLatin1String("paid") ||
        held->orderStatus == QLatin1String("void"))
        return;
    // An order at a table stays in the demo's book: its table opens it again.
    if (held->tableName && !held->tableName->isEmpty()) return;
    if (const auto ui = container.read(uiFeedbackProvider))
        ui->showMessage(Translator::tr(QStringLiteral("demoMode.orderNotKept")).arg(held->orderNumber));
}


}  // namespace

const StateProvider<std::shared_ptr<OrderPrinting>> orderPrintingProvider(QStringLiteral("orderPrintingProvider"),
                                                                          PrinterService::orderPrinting());

QCoro::Task<> OrderPrinting::printRunner(Order, QList<OrderDetail>, QList<OrderDetailHistory>)
{
    co_return;
}

QCoro::Task<> OrderPrinting::printPackerForSend(Order, QList<OrderDetail>, QList<OrderDetailHistory>)
{
    co_return;
}

QCoro::Task<> OrderPrinting::printSlip(Order)
{
    co_return;
}

TakingOrder::TakingOrder() = default;

// ---- the update routine and what every operation shares ----

TakingOrder::Ticket TakingOrder::ticket() const
{
    Ticket t;
    if (const OrderPtr& held = state()) t.heldId = held->id;
    return t;
}

bool TakingOrder::stillHeld(const Ticket& t) const
{
    if (t.switching) return true;
    const OrderPtr& held = state();
    const std::optional<QString> now = held ? std::optional<QString>(held->id) : std::nullopt;
    return now == t.heldId;
}

OrderPtr TakingOrder::_tryUpdateState(std::optional<Order> order, bool allowNullState, Ticket t)
{
    // An answer about an order this terminal let go of in the meantime changes nothing.
    if (stillHeld(t) && (order || allowNullState)) {
        // The book first: a screen that opens the order again while it redraws finds this state.
        if (order && !hasOrderServer()) demoorder::Book::instance().keep(*order);
        setState(order ? std::make_shared<const Order>(std::move(*order)) : nullptr);
    }
    OrderPtr held = state();
    // No order server keeps the demo's orders: the book does, for the tables that show them.
    if (held && !hasOrderServer()) demoorder::Book::instance().keep(*held);
    mirror(held);
    return held;
}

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
    auto pending = staff->future();
    std::optional<Staff> signedIn = co_await pending;
    co_return signedIn;
}

QCoro::Task<Staff> TakingOrder::requireStaff()
{
    auto pending = signedInStaff();
    std::optional<Staff> staff = co_await pending;
    if (!staff) throw NoStaffSignedIn();
    co_return *staff;
}

int TakingOrder::seatNumber() const { return ref().container().read(seatNumberProvider); }

QList<SelectedOrderItem> TakingOrder::selection() const { return ref().container().read(selectedOrderItemsProvider); }

void TakingOrder::selectNewestLine(int seat)
{
    const OrderPtr held = state();
    if (!held) return;
    const QList<OrderDetail> lines = held->detailList();
    if (const OrderDetail* line = newest(lines, &OrderDetail::lastAddedTime); line && line->id)
        ref().container().notifier(selectedOrderItemsProvider)->replaceSelectionWithOne(
            SelectedOrderItem::fromOrderDetail(seat, *line));
}

// An edit of the held order: its request is already on its way, the answer replaces the state.
QCoro::Task<OrderPtr> TakingOrder::edit(QCoro::Task<Order> request)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::demoEdit(std::function<void(Order&)> change)
{
    const OrderPtr held = state();
    if (!held) co_return held;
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
        if (!kept) co_return state();
        OrderPtr held = _tryUpdateState(std::move(kept), true);
        resetSelectionAndSeat();
        co_return held;
    }
    auto request = m_api.order().lockOrderById(orderId);
    Order answer = co_await request;
    OrderPtr held = _tryUpdateState(std::move(answer), true);
    resetSelectionAndSeat();
    co_return held;
}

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
    auto request = m_api.order().unlockOrder();
    const bool released = co_await request;
    if (!released) co_return false;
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
        co_return _tryUpdateState(demoorder::opened(demoorder::newOrder(m_demoCounter++), r, Clock::current().now()));
    }
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    r.staff = staff.nickName;
    auto request = m_api.order().createOrder(r);
    Order answer = co_await request;
    co_return _tryUpdateState(std::move(answer));
}

QCoro::Task<std::optional<OrderInvalidResponse>> TakingOrder::validateOrder()
{
    if (!hasOrderServer()) co_return OrderInvalidResponse{};
    auto request = m_api.order().isValid();
    std::optional<OrderInvalidResponse> answer = co_await request;
    co_return answer;
}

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

QCoro::Task<OrderPtr> TakingOrder::setOrder(Order order) { co_return required(_tryUpdateState(std::move(order))); }

QCoro::Task<OrderPtr> TakingOrder::reopenOrder()
{
    return edit(m_api.order().reopenOrder());
}

QCoro::Task<OrderPtr> TakingOrder::combineOrder(QList<QString> orderIds)
{
    const auto alive = keepAlive();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.order().combineOrder(orderIds, staff.nickName);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer)));
}

QCoro::Task<OrderPtr> TakingOrder::setOrderType(QString orderType, std::optional<QString> tableName)
{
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
    for (const auto& e : ofKind(entries, kDetail)) ids.append(e.id);
    auto request = m_api.orderDetail().setOrderType(ids);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

// ---- adding items ----

QCoro::Task<OrderPtr> TakingOrder::addItem(MenuMenuItem row, int quantity, AddItemArgs args)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        // Demo lines are priced here: an entered price is the line's price.
        auto adding = addDemoLine(std::move(row), args.openFoodPrice);
        co_await adding;
        co_return state();
    }
    const Ticket t = ticket();
    auto pending = signedInStaff();
    const std::optional<Staff> staff = co_await pending;
    const int seat = seatNumber();
    std::optional<int> index;
    if (const OrderPtr held = state(); held && args.selectedDetailId && !args.selectedDetailId->isEmpty() && seat >= 0 &&
                                       seat < held->seatList.size()) {
        const auto& lines = held->seatList[seat].detailsList;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].id == args.selectedDetailId) {
                index = int(i) + 1;
                break;
            }
    }
    AddItemRequest r;
    if (staff) r.staffName = staff->nickName;
    r.menuId = row.menuId;
    r.menuItemId = row.menuItemId;
    r.seatNumber = seat;
    r.index = index;
    r.openFoodPrice = args.openFoodPrice;
    r.ignoreGrouping = args.ignoreGrouping;
    r.name = args.name;
    r.quantity = quantity;
    r.weight = args.weight;
    r.note = args.note;
    auto request = m_api.orderDetail().addItem(r);
    Order answer = co_await request;
    OrderPtr held = take(t, std::move(answer));
    selectNewestLine(seatNumber());
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::addComboItem(ComboItem item, std::optional<double> amount)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        auto adding = addDemoComboItem(std::move(item), amount);
        co_await adding;
        co_return state();
    }
    const Ticket t = ticket();
    const std::optional<QString> parent = comboParentOf(selection());
    if (!parent) co_return state();
    auto request = m_api.comboDetail().addComboItem(*parent, item.menuItemId.value_or(0),
                                                   item.sectionId.value_or(QString()), amount);
    Order answer = co_await request;
    OrderPtr held = take(t, std::move(answer));
    for (const auto& line : held->getDetails()) {
        if (line.id != parent) continue;
        if (const OrderComboDetail* part = newest(line.comboDetailsList, &OrderComboDetail::addedTime))
            ref().container().notifier(selectedOrderItemsProvider)->replaceSelectionWithOne(
                SelectedOrderItem::fromOrderComboDetail(*parent, line.menuItemID, *part));
        break;
    }
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::addModifier(SelectedOrderItem entry, int modifierItemId)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        auto toggling = toggleDemoModifier(entry, modifierItemId);
        co_await toggling;
        co_return state();
    }
    auto editing = edit(m_api.modifier().toggleModifier(entry.id, modifierItemId, entry.type == QLatin1String("combo_detail")));
    co_return co_await editing;
}

QCoro::Task<OrderPtr> TakingOrder::setVariant(SelectedOrderItem entry, int variantId)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        auto choosing = setDemoVariant(entry, variantId);
        co_await choosing;
        co_return state();
    }
    const Ticket t = ticket();
    std::optional<Order> answer;
    if (entry.type == kDetail) {
        auto request = m_api.orderDetail().setVariant(variantId, entry.id);
        answer = co_await request;
    } else if (entry.type == QLatin1String("combo_detail")) {
        auto request = m_api.comboDetail().setVariant(variantId, entry.parentIds.value_or(QString()), entry.id);
        answer = co_await request;
    }
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::addSpecialRequest(QList<SelectedOrderItem> entries, QString prefix, int requestId,
                                                     std::optional<double> price)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        for (const auto& e : ofKind(entries, kDetail))
            changeDemoLine(e.id, [&](OrderDetail& line) {
                OrderSpecialRequest request;
                request.id = demoorder::nextId();
                request.orderDetailsID = line.id;
                request.prefix = prefix;
                request.requestID = requestId;
                request.price = price.value_or(0);
                request.totalAmount = request.price;
                line.specialRequestList.append(request);
            });
        co_return state();
    }
    const Ticket t = ticket();
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        UpdateDetailRequest r = UpdateDetailRequest::createSetSpecialRequestRequest(e, prefix, requestId, price);
        if (r.requestType) rows.append(r);
    }
    auto request = m_api.orderDetail().setSpecialRequests(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

namespace {

// A combo part as the line-create and line-replace requests send it.
OrderDetailReqBodyComboDetail sentComboPart(const OrderDetailReqBodyComboDetail& part)
{
    OrderDetailReqBodyComboDetail out;
    out.menuItemId = part.menuItemId;
    out.variantId = part.variantId;
    out.quantity = part.quantity;
    out.priceOverride = part.priceOverride;
    out.basePrice = part.basePrice;
    out.total = part.total;
    out.comboSectionId = part.comboSectionId;
    out.orderIndex = part.orderIndex;
    out.modifierList = FullDetailRequest::mergeModifiers(part.modifierList);
    out.weight = 0;
    return out;
}

QList<OrderDetailReqBodyComboDetail> sentComboParts(const QList<OrderDetailReqBodyComboDetail>& parts)
{
    QList<OrderDetailReqBodyComboDetail> out;
    for (const auto& part : parts) out.append(sentComboPart(part));
    return out;
}

}  // namespace

QCoro::Task<OrderPtr> TakingOrder::createOrderDetail(OrderDetailReqBody body)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    const int seat = seatNumber();
    if (!body.menuItemId || !body.menuId) throw std::invalid_argument("the line has no menu item or menu");
    const OrderPtr held = required(state());
    if (!hasOrderServer()) {
        std::optional<demoorder::Composed> composed = demoorder::withComposedLine(*held, body, Clock::current().now());
        if (!composed) throw std::invalid_argument("the line's item is not on the menu");
        OrderPtr updated = _tryUpdateState(std::move(composed->order));
        selectNewestLine(seat);
        co_return updated;
    }
    FullDetailRequest r;
    r.menuItemId = *body.menuItemId;
    r.menuId = *body.menuId;
    r.name = body.name;
    r.variantId = body.variantId;
    r.quantity = body.quantity;
    r.weight = body.weight;
    r.priceOverride = body.priceOverride;
    r.note = body.note;
    r.seat = seat;
    r.orderType = held->orderType;
    r.addedBy = staff.nickName;
    r.modifierList = FullDetailRequest::mergeModifiers(body.modifierList);
    r.comboDetailsList = sentComboParts(body.comboDetailsList);
    auto request = m_api.orderDetail().createOrderDetails({r});
    Order answer = co_await request;
    OrderPtr updated = take(t, std::move(answer));
    selectNewestLine(seatNumber());
    co_return updated;
}

QCoro::Task<OrderPtr> TakingOrder::replaceOrderDetail(QString lineId, OrderDetailReqBody body)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = signedInStaff();
    co_await pending;
    const int seat = seatNumber();
    if (!hasOrderServer()) {
        const OrderPtr held = required(state());
        std::optional<demoorder::Composed> composed = demoorder::withComposedLine(*held, body, Clock::current().now(), lineId);
        if (!composed) throw std::invalid_argument("the line's item is not on the menu");
        co_return _tryUpdateState(std::move(composed->order));
    }
    OrderDetailReqBody sent;
    sent.variantId = body.variantId;
    sent.name = body.name;
    sent.quantity = body.quantity;
    sent.weight = body.weight;
    sent.priceOverride = body.priceOverride;
    sent.basePrice = body.basePrice;
    sent.modifierTotal = body.modifierTotal;
    sent.total = body.total;
    sent.menuId = body.menuId;
    sent.menuItemId = body.menuItemId;
    sent.note = body.note;
    sent.modifierList = FullDetailRequest::mergeModifiers(body.modifierList);
    sent.comboDetailsList = sentComboParts(body.comboDetailsList);
    sent.seat = 0;
    sent.comboTotal = 0;
    auto request = m_api.orderDetail().replaceOrderDetail(lineId, sent);
    Order answer = co_await request;
    OrderPtr held = take(t, std::move(answer));
    const OrderDetail* found = nullptr;
    int matches = 0;
    for (const auto& line : held->getDetails())
        if (line.id == lineId) {
            found = &line;
            ++matches;
        }
    if (matches == 1)
        ref().container().notifier(selectedOrderItemsProvider)->replaceSelectionWithOne(
            SelectedOrderItem::fromOrderDetail(seat, *found));
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::reorder(QString orderId, bool remark)
{
    const auto alive = keepAlive();
    auto pending = signedInStaff();
    const std::optional<Staff> staff = co_await pending;
    auto request = m_api.order().reorderByOrderId(orderId, remark ? QStringLiteral("true") : QStringLiteral("false"),
                                                  staff ? staff->nickName : QString());
    std::optional<Order> answer = co_await request;
    OrderPtr held = _tryUpdateState(std::move(answer), true);
    resetSelectionAndSeat();
    co_return held;
}

// ---- line edits ----

QCoro::Task<OrderPtr> TakingOrder::setItemQuantity(QList<std::pair<SelectedOrderItem, int>> quantities)
{
    const auto alive = keepAlive();
    if (quantities.isEmpty()) co_return state();
    if (!hasOrderServer()) {
        auto changing = setDemoItemQuantity(std::move(quantities));
        co_await changing;
        co_return state();
    }
    const Ticket t = ticket();
    auto pending = requireStaff();
    co_await pending;
    QList<UpdateDetailRequest> rows;
    for (const auto& [entry, quantity] : quantities)
        rows.append(UpdateDetailRequest::createSetQuantityRequest(entry, quantity));
    auto request = m_api.order().updateQuantities(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::setItemQuantityByUpdateDetailRequests(QList<UpdateDetailRequest> requests)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = signedInStaff();
    co_await pending;
    auto request = m_api.order().updateQuantities(requests);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

// Lines deleted with a reason get their packer tickets.
QCoro::Task<> TakingOrder::printAfterDelete(OrderPtr held, std::optional<QString> reason)
{
    if (!reason || reason->isEmpty()) co_return;
    const auto printing = ref().container().read(orderPrintingProvider);
    if (!printing) co_return;
    auto print = printing->printPacker(*held, held->detailList(), true);
    co_await print;
}

QCoro::Task<OrderPtr> TakingOrder::deleteItems(QList<SelectedOrderItem> entries, std::optional<QString> deleteReason)
{
    const auto alive = keepAlive();
    if (entries.isEmpty()) co_return state();
    // A demo line at quantity 0 is taken off the order.
    if (!hasOrderServer()) {
        QList<std::pair<SelectedOrderItem, int>> removed;
        for (const auto& e : entries) removed.append({e, 0});
        auto removing = setDemoItemQuantity(std::move(removed));
        co_await removing;
        co_return state();
    }
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        UpdateDetailRequest r = UpdateDetailRequest::createDeleteRequest(e, staff.nickName, QString());
        r.deleteReason = deleteReason;
        rows.append(r);
    }
    auto request = m_api.order().deleteItems(rows);
    Order answer = co_await request;
    OrderPtr held = take(t, std::move(answer));
    auto print = printAfterDelete(held, deleteReason);
    co_await print;
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::deleteItemByUpdateDetailRequest(UpdateDetailRequest request)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = signedInStaff();
    co_await pending;
    const std::optional<QString> reason = request.deleteReason;
    auto send = m_api.order().deleteItems({request});
    Order answer = co_await send;
    OrderPtr held = take(t, std::move(answer));
    auto print = printAfterDelete(held, reason);
    co_await print;
    co_return held;
}

// One row per order line among the entries, with the signed-in staff member, who is required
// once there is a line; "itemType" only where the request names it.
QCoro::Task<QList<UpdateDetailRequest>> TakingOrder::lineRows(QList<SelectedOrderItem> entries, bool withType)
{
    const auto alive = keepAlive();
    const QList<SelectedOrderItem> lines = ofKind(entries, kDetail);
    QList<UpdateDetailRequest> rows;
    if (lines.isEmpty()) co_return rows;
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    for (const auto& e : lines) {
        UpdateDetailRequest r;
        r.itemID = e.id;
        if (withType) r.itemType = kDetail;
        r.staff = staff.nickName;
        rows.append(r);
    }
    co_return rows;
}

QCoro::Task<OrderPtr> TakingOrder::discountItems(QList<SelectedOrderItem> entries, QString name, QString type, double rate)
{
    const auto alive = keepAlive();
    auto pending = lineRows(entries, true);
    QList<UpdateDetailRequest> rows = co_await pending;
    for (auto& r : rows) {
        r.discountType = type;
        r.value = rate;
        r.name = name;
    }
    auto update = edit(m_api.order().updatePosDiscounts(rows));
    co_return co_await update;
}

QCoro::Task<OrderPtr> TakingOrder::surchargeItems(QList<SelectedOrderItem> entries, QString name, QString type, double rate)
{
    const auto alive = keepAlive();
    auto pending = lineRows(entries, true);
    QList<UpdateDetailRequest> rows = co_await pending;
    for (auto& r : rows) {
        r.surchargeType = type;
        r.value = rate;
        r.surchargeName = name;
    }
    auto update = edit(m_api.order().updatePosSurcharges(rows));
    co_return co_await update;
}

QCoro::Task<OrderPtr> TakingOrder::compItems(QList<SelectedOrderItem> entries)
{
    const auto alive = keepAlive();
    auto pending = lineRows(entries, false);
    QList<UpdateDetailRequest> rows = co_await pending;
    for (auto& r : rows) r.name = QStringLiteral("Comp Item");
    auto update = edit(m_api.order().updatePosComps(rows));
    co_return co_await update;
}

QCoro::Task<OrderPtr> TakingOrder::priceOverrideItems(QList<SelectedOrderItem> entries, double price,
                                                      std::optional<QString> staffName)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    if (!staffName) {
        auto pending = requireStaff();
        co_await pending;
    }
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        UpdateDetailRequest r = UpdateDetailRequest::createPriceOverrideRequest(e, price, QString());
        r.staff.reset();
        rows.append(r);
    }
    auto request = m_api.order().updatePrices(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::priceOverrideItemsByUpdateDetailRequest(QList<UpdateDetailRequest> requests)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = signedInStaff();
    co_await pending;
    auto request = m_api.order().updatePrices(requests);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::weightOverrideItems(QList<SelectedOrderItem> entries, double weight)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    if (!entries.isEmpty()) {
        auto pending = requireStaff();
        co_await pending;
    }
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        UpdateDetailRequest r = ownIdEdit(e);
        r.ptn = weight;
        rows.append(r);
    }
    auto request = m_api.order().updateWeights(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::addItemNote(QList<SelectedOrderItem> entries, QString note, std::optional<double> price)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    static const QStringList kinds{kDetail, QStringLiteral("combo_detail"), QStringLiteral("modifier"),
                                   QStringLiteral("combo_modifier")};
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        if (!kinds.contains(e.type)) continue;
        UpdateDetailRequest r = ownIdEdit(e);
        r.note = note;
        r.price = price.value_or(0.0);
        rows.append(r);
    }
    auto request = m_api.order().updatePosNotes(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::addItemNoteByUpdateDetailRequest(UpdateDetailRequest request)
{
    return edit(m_api.order().updatePosNotes({request}));
}

QCoro::Task<OrderPtr> TakingOrder::reseatItems(QList<SelectedOrderItem> entries, int seat)
{
    const auto alive = keepAlive();
    auto pending = lineRows(entries, true);
    QList<UpdateDetailRequest> rows = co_await pending;
    for (auto& r : rows) r.seat = seat;
    auto update = edit(m_api.order().assignItemToSeat(rows));
    co_return co_await update;
}

QCoro::Task<OrderPtr> TakingOrder::breakLine(QList<SelectedOrderItem> entries)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    QList<BreakLineRequest> rows;
    for (const auto& e : ofKind(entries, kDetail)) {
        BreakLineRequest r;
        r.detailId = e.id;
        r.seat = e.seatNumber.value_or(0);
        rows.append(r);
    }
    auto request = m_api.orderDetail().breakLine(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::discountOrder(QString name, QString type, double rate)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.order().setDiscount(staff.nickName, name, type, rate);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::surcharge(QString name, QString type, double rate)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.order().setSurcharge(staff.nickName, name, type, rate);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::compOrder()
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.order().setComp(staff.nickName);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::setOrderNote(QString note)
{
    if (!hasOrderServer()) return demoEdit([note](Order& o) { o.note = note; });
    return edit(m_api.order().setNote(note));
}

QCoro::Task<OrderPtr> TakingOrder::orderBySeat()
{
    return edit(m_api.order().setSeats());
}

QCoro::Task<bool> TakingOrder::transferItems(QString transferOrderID, QList<QString> transferedItems,
                                             QList<QString> receivedItems)
{
    OrderTransferDetailRequest r{transferOrderID, transferedItems, receivedItems};
    auto request = m_api.order().transferItems(r);
    const bool done = co_await request;
    co_return done;
}

QCoro::Task<bool> TakingOrder::transferBarItems(QString transferOrderID, QList<QString> transferedItems,
                                                QList<QString> receivedItems)
{
    OrderTransferDetailRequest r{transferOrderID, transferedItems, receivedItems};
    auto request = m_api.order().transferBarItems(r);
    const bool done = co_await request;
    co_return done;
}

// ---- order-level settings ----

QCoro::Task<OrderPtr> TakingOrder::setStaff(QString staffName)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().setStaff(staffName);
    const bool done = co_await request;
    if (done && state() && stillHeld(t)) {
        Order changed = *state();
        changed.serverName = staffName;
        co_return required(_tryUpdateState(std::move(changed)));
    }
    co_return required(_tryUpdateState(std::nullopt));
}

QCoro::Task<OrderPtr> TakingOrder::setTable(QString tableName)
{
    const auto alive = keepAlive();
    const OrderPtr held = state();
    if (!held || !held->isTableOrder()) co_return held;
    const Ticket t = ticket();
    auto lookup = m_api.order().getPartyByOrderId(held->id);
    const std::optional<Party> party = co_await lookup;
    if (!party) co_return state();
    const QString partyId = party->id.value_or(QString());
    bool done = false;
    if (held->orderType == QLatin1String("bar")) {
        auto request = m_api.party().createBarTable(partyId, tableName);
        done = co_await request;
    } else {
        auto request = m_api.party().createTable(partyId, tableName);
        done = co_await request;
    }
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
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::setDueTime(DateTime time, int prepMinutes)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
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
    _tryUpdateState(answer, false, t);
    co_return answer;
}

QCoro::Task<OrderPtr> TakingOrder::setTaxExemptID(QString taxId)
{
    return edit(m_api.order().setTaxExempt(taxId));
}

QCoro::Task<OrderPtr> TakingOrder::setPromotionCode(QString code, bool handleExceptionManually)
{
    const auto alive = keepAlive();
    // The demo's store has no promotions to look a code up in.
    if (!hasOrderServer()) {
        if (handleExceptionManually) throw std::runtime_error(networkguard::refusalText().toStdString());
        co_return state();
    }
    const Ticket t = ticket();
    QString message = QString::fromLatin1(PromotionApi::kCannotApply);
    try {
        auto request = m_api.promotion().setPromotionCode(code, handleExceptionManually);
        const CustomResponse answer = co_await request;
        if (answer.isSuccess() && answer.data) co_return take(t, Order::fromJson(*answer.data));
        if (answer.message && !answer.message->isEmpty()) message = *answer.message;
    } catch (const std::exception& e) {
        message = exceptionText(e);
    }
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
    for (const auto& id : reservationIds) {
        CompleteReservationRequest body;
        body.staff = staff.nickName;
        auto request = ReservationApi().unassignReservation(id, body);
        co_await request;
    }
    auto reload = getOrderFromOrvo();
    OrderPtr held = co_await reload;
    co_return held;
}

// ---- payments and voiding ----

QCoro::Task<OrderPtr> TakingOrder::payCash(double amount)
{
    // A payment whose answer was lost was taken when the order read back has one cash payment more.
    const OrderPtr held = state();
    const auto cashCount = [](const Order& order) {
        return std::count_if(order.paymentList.begin(), order.paymentList.end(),
                             [](const PaymentDetail& p) { return p.paymentType == QLatin1String("cash"); });
    };
    const auto before = held ? cashCount(*held) : 0;
    return edit(outcomecheck::orReloaded(m_api.orderPayment().cash(amount),
                                         [=](const Order& now) { return cashCount(now) > before; }));
}

QCoro::Task<OrderPtr> TakingOrder::payCreditCard(CreditCardTransaction transaction)
{
    return edit(m_api.orderPayment().creditCard(transaction));
}

QCoro::Task<OrderPtr> TakingOrder::paySavedCC(QString transactionNumber, double finalAmount, double feesAmount)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = signedInStaff();
    const std::optional<Staff> staff = co_await pending;
    auto request = m_api.orderPayment().savedCC(
        transactionNumber, staff ? std::optional<QString>(staff->nickName) : std::nullopt, finalAmount, feesAmount);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::payGiftCard(QString giftCardNumber, double amount)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.orderPayment().giftCard(giftCardNumber, amount);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::payHouseAccount(QString accountId, double amount)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.orderPayment().houseAccount(accountId, staff.id.value_or(0), amount);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::payMembership(QString customerId, double amount)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.orderPayment().membership(customerId, staff.id.value_or(0), amount);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::payCustom(QString accountName, double amount)
{
    return edit(m_api.orderPayment().account(accountName, amount));
}

QCoro::Task<OrderPtr> TakingOrder::payComp(QString reason, double amount)
{
    return edit(m_api.orderPayment().houseComp(reason, amount));
}

QCoro::Task<OrderPtr> TakingOrder::payCitcon(double amount)
{
    return edit(m_api.orderPayment().citcon(amount));
}

QCoro::Task<OrderPtr> TakingOrder::payCertificate(QList<int> certificateIds)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    Json ids = Json::array();
    for (int id : certificateIds) ids.push_back(id);
    auto request = m_api.orderPayment().certificate(ids, staff.nickName);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::payCoupon(QString couponType, double value)
{
    return edit(m_api.orderPayment().coupon(couponType, value));
}

QCoro::Task<OrderPtr> TakingOrder::payVoucher(QString voucher)
{
    return edit(m_api.orderPayment().voucher(voucher));
}

QCoro::Task<OrderPtr> TakingOrder::removeVoucher(QString voucher)
{
    return edit(m_api.orderPayment().removeVoucher(voucher));
}

QCoro::Task<OrderPtr> TakingOrder::payReservation(QList<QString> reservationIds)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.orderPayment().reservation(reservationIds, staff.nickName);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::setAuth(CcTransactionResponse authTransaction)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().setAuth(authTransaction);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::clearAuth()
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().clearAuth();
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::setTips(double tips)
{
    const auto alive = keepAlive();
    const OrderPtr held = required(state());
    const Ticket t = ticket();
    if (held->orderStatus == QLatin1String("open")) {
        auto request = m_api.order().setTips(tips);
        Order answer = co_await request;
        co_return take(t, std::move(answer));
    }
    if (held->orderStatus == QLatin1String("paid")) {
        auto request = m_api.orderPayment().cashTip(tips);
        Order answer = co_await request;
        co_return take(t, std::move(answer));
    }
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::setGratuity(double rate)
{
    const auto alive = keepAlive();
    const OrderPtr held = required(state());
    if (held->orderStatus != QLatin1String("open")) co_return held;
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.order().setGratuity(rate, staff.nickName);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::voidOrder(QString reason, std::optional<QString> approvedBy, bool doPrint)
{
    const auto alive = keepAlive();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    const OrderPtr held = required(state());
    const Ticket t = ticket();
    const auto voidedCopy = [&] {
        Order voided = *held;
        voided.orderStatus = QStringLiteral("void");
        voided.voidedByName = staff.nickName;
        voided.voidReason = reason;
        return voided;
    };
    // A demo order is voided here; demo prints nothing.
    if (!hasOrderServer()) co_return _tryUpdateState(voidedCopy());
    auto request = m_api.order().voidOrder(held->id, staff.nickName, approvedBy.value_or(staff.nickName), reason, doPrint);
    const bool done = co_await request;
    if (!done || !stillHeld(t)) co_return state();
    const Order voided = voidedCopy();
    const OrderPtr updated = _tryUpdateState(voided);
    if (doPrint) {
        const auto printing = ref().container().read(orderPrintingProvider);
        if (printing && voided.containsPaymentType()) {
            auto drawer = printing->openCashDrawer();
            co_await drawer;
        }
        if (printing) {
            auto print = printing->printPacker(voided, voided.detailList(), false);
            co_await print;
        }
        auto count = m_api.order().incrementPrintCount(voided.id);
        co_await count;
    }
    co_return state();
}

// ---- demo mode ----


Order TakingOrder::_calculateDemoOrder(const QList<OrderDetail>& lines) const
{
    Order order = demoorder::recalculated(state() ? *state() : Order{}, lines);
    demoorder::settleBalance(order);
    return order;
}

QCoro::Task<> TakingOrder::createDemoOrder()
{
    _tryUpdateState(demoorder::newOrder(m_demoCounter++));
    co_return;
}

QCoro::Task<> TakingOrder::addDemoItem(MenuMenuItem row)
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines = held->detailList();
    lines.append(demoorder::newLine(row, *held, Clock::current().now()));
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<> TakingOrder::deleteDemoItem()
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines = held->detailList();
    const auto selectionState = ref().container().notifier(selectedOrderItemsProvider);
    for (const auto& entry : selectionState->state())
        if (selectionState->reference<OrderDetail>(entry.id))
            lines.removeIf([&](const OrderDetail& line) { return line.id == entry.id; });
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<> TakingOrder::setDemoItemQuantity(QList<std::pair<SelectedOrderItem, int>> quantities)
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines;
    for (const auto& line : held->detailList()) {
        const auto it = std::find_if(quantities.cbegin(), quantities.cend(),
                                     [&](const auto& q) { return line.id == q.first.id; });
        if (it == quantities.cend()) {
            lines.append(line);
            continue;
        }
        if (it->second == 0) continue;
        lines.append(demoorder::withQuantity(line, it->second, false));
    }
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<bool> TakingOrder::demoPay(QString tender, double amount)
{
    const OrderPtr held = state();
    if (!held) co_return true;
    _tryUpdateState(demoorder::withPayment(*held, tender, Cents::fromAmount(amount), Clock::current().now()));
    co_return true;
}

QCoro::Task<> TakingOrder::demoSendAll()
{
    const OrderPtr held = state();
    if (!held) co_return;
    _tryUpdateState(demoorder::allSent(*held, Clock::current().now()));
}

bool TakingOrder::demoSplitByItem(const QList<QList<SplitItemRequest>>& checks)
{
    const OrderPtr held = state();
    const bool placed = std::any_of(checks.begin(), checks.end(), [](const auto& check) { return !check.isEmpty(); });
    return held && placed && holdSplit(demoorder::splitByItem(*held, checks));
}

bool TakingOrder::demoSplitEvenly(int count)
{
    const OrderPtr held = state();
    return held && count >= 2 && holdSplit(demoorder::splitEvenly(*held, count));
}

bool TakingOrder::holdSplit(const QList<Order>& checks)
{
    if (checks.isEmpty()) return false;
    for (const Order& check : checks.mid(1)) demoorder::Book::instance().keep(check);
    _tryUpdateState(checks.first());
    resetSelectionAndSeat();
    return true;
}

const NotifierProvider<TakingOrder> takingOrderProvider(QStringLiteral("takingOrderProvider"));

// ---- sending lines to the kitchen ----

namespace {
// The lines as the kitchen last got them, for the whole run.
QHash<QString, OrderDetail>& detailsSnapshot()
{
    static QHash<QString, OrderDetail> snapshot;
    return snapshot;
}
}  // namespace

QCoro::Task<OrderPtr> TakingOrder::sendNew()
{
    return send(SendKind::New, {});
}

QCoro::Task<OrderPtr> TakingOrder::sendUnsent()
{
    return send(SendKind::Unsent, {});
}

QCoro::Task<OrderPtr> TakingOrder::sendSelected(QList<SelectedOrderItem> entries)
{
    return send(SendKind::Selected, std::move(entries));
}

QCoro::Task<OrderPtr> TakingOrder::delaySend(QList<DelaySendReq> rows)
{
    return edit(m_api.orderDetail().delaySend(std::move(rows)));
}

QCoro::Task<OrderPtr> TakingOrder::send(SendKind kind, QList<SelectedOrderItem> entries)
{
    const auto alive = keepAlive();
    const OrderPtr held = state();
    if (!held) throw NoOrderHeld();
    // The demo kitchen takes every line at once.
    if (!hasOrderServer()) {
        auto sending = demoSendAll();
        co_await sending;
        co_return state();
    }
    const Ticket t = ticket();

    QList<OrderDetail> lines;
    QList<QString> lineIds;
    for (const OrderDetail& line : held->getDetails()) {
        const QString status = line.sendStatus.value_or(QString());
        bool take = false;
        if (kind == SendKind::New)
            take = status == QLatin1String("modified") || (status == QLatin1String("new") && !line.sendTime);
        else if (kind == SendKind::Unsent)
            take = status != QLatin1String("sent");
        else
            take = line.id && std::any_of(entries.begin(), entries.end(),
                                          [&](const SelectedOrderItem& e) { return e.id == *line.id; });
        if (!take) continue;
        lines << line;
        if (line.id) lineIds << *line.id;
    }

    // The tickets carry the order's number, so a new order gets it first.
    std::optional<Order> target;
    if (!held->orderNumber.isEmpty()) {
        target = *held;
    } else {
        auto numbered = m_api.order().getSeqNumber();
        target = co_await numbered;
    }

    const auto printing = ref().container().read(orderPrintingProvider);
    if (!lines.isEmpty() && printing) {
        QList<OrderDetailHistory> histories;
        try {
            auto request = m_api.detailHistory().getHistory(target->id);
            histories = co_await request;
        } catch (const std::exception& e) {
            // Without the kitchen's copies every line prints as never sent.
            LogService::error(QStringLiteral("Detail history: ") + exceptionText(e));
        }
        // A send that failed after its tickets printed is sent again by hand: the kitchen and
        // the packers have those tickets already.
        const QList<OrderDetail> unprinted = m_runnerTickets.without(lines);
        if (!unprinted.isEmpty()) {
            auto runner = printing->printRunner(*target, unprinted, histories);
            co_await runner;
            m_runnerTickets.printed(unprinted);
        }
        const QList<OrderDetail> unpacked = m_packerTickets.without(lines);
        if (!unpacked.isEmpty()) {
            auto packer = printing->printPackerForSend(*target, unpacked, histories);
            co_await packer;
            m_packerTickets.printed(unpacked);
        }
    }

    // A send whose answer was lost counts as done when the order read back (this order, not
    // another or an empty one) has none of its lines waiting.
    const auto carriedOut = [lineIds, heldId = held->id](const Order& now) {
        if (now.id != heldId) return false;
        for (const OrderDetail& line : now.getDetails()) {
            const QString status = line.sendStatus.value_or(QString());
            if (line.id && lineIds.contains(*line.id) && (status == QLatin1String("new") || status == QLatin1String("modified")))
                return false;
        }
        return true;
    };
    if (kind == SendKind::Unsent) {
        auto request = outcomecheck::orReloaded(m_api.orderDetail().sendUnsent(), carriedOut);
        target = co_await request;
    } else {
        auto request = outcomecheck::orReloaded(
            kind == SendKind::New ? m_api.orderDetail().sendNew() : m_api.orderDetail().sendSelected(lineIds), carriedOut);
        std::optional<Order> answer = co_await request;
        if (answer) target = std::move(answer);
        const std::shared_ptr<const Data> data = currentStoreData();
        const bool slips = data && data->printerSetting && data->printerSetting->printerNumSlip;
        if (slips && target->orderType == QLatin1String("to go") && printing) {
            auto slip = printing->printSlip(*target);
            co_await slip;
        }
    }

    if (target) {
        m_runnerTickets.delivered(*target, lines);
        m_packerTickets.delivered(*target, lines);
    }
    OrderPtr updated = take(t, std::move(target));
    if (kind == SendKind::Selected) {
        QList<QString> ids;
        for (const SelectedOrderItem& e : entries) ids << e.id;
        takeSnapshotOfOrderDetails(ids);
    } else {
        takeSnapshotOfOrderDetails();
    }
    co_return updated;
}

namespace {
QByteArray ticketText(const OrderDetail& line) { return QByteArray::fromStdString(line.toJson().dump()); }
}  // namespace

QList<OrderDetail> TakingOrder::PrintedTickets::without(const QList<OrderDetail>& lines) const
{
    // A line changed since its ticket printed is printed again.
    QList<OrderDetail> out;
    for (const OrderDetail& line : lines) {
        const auto it = line.id ? m_lines.constFind(*line.id) : m_lines.constEnd();
        if (it == m_lines.constEnd() || *it != ticketText(line)) out << line;
    }
    return out;
}

void TakingOrder::PrintedTickets::printed(const QList<OrderDetail>& lines)
{
    for (const OrderDetail& line : lines)
        if (line.id) m_lines.insert(*line.id, ticketText(line));
}

void TakingOrder::PrintedTickets::delivered(const Order& answer, const QList<OrderDetail>& lines)
{
    // Once the kitchen has a line, a later change of it is a new ticket.
    for (const OrderDetail& line : lines) {
        if (!line.id) continue;
        const OrderDetail* now = answer.getDetail(*line.id);
        if (!now || now->sendStatus == QLatin1String("sent")) m_lines.remove(*line.id);
    }
}

void TakingOrder::takeSnapshotOfOrderDetails(std::optional<QList<QString>> ids)
{
    const OrderPtr held = state();
    if (!held) return;
    QHash<QString, OrderDetail>& snapshot = detailsSnapshot();
    if (ids) {
        QHash<QString, const OrderDetail*> byId;
        for (const OrderDetail& line : held->getDetails())
            if (line.id) byId.insert(*line.id, &line);
        for (const QString& id : *ids)
            if (const OrderDetail* line = byId.value(id)) snapshot.insert(id, *line);
        return;
    }
    QHash<QString, OrderDetail> full;
    for (const OrderDetail& line : held->getDetails()) {
        const QString status = line.sendStatus.value_or(QString());
        if (status == QLatin1String("new") || status == QLatin1String("no print") || !line.id) continue;
        full.insert(*line.id, line);
    }
    snapshot = std::move(full);
}

std::optional<OrderDetail> TakingOrder::getOrderDetailFromSnapshot(const QString& lineId)
{
    const auto it = detailsSnapshot().constFind(lineId);
    if (it == detailsSnapshot().constEnd()) return std::nullopt;
    return *it;
}

// ---- menu panel, demo mode ----

void TakingOrder::changeDemoLine(const QString& lineId, const std::function<void(OrderDetail&)>& change)
{
    const OrderPtr held = state();
    if (!held) return;
    QList<OrderDetail> lines = held->detailList();
    for (auto& line : lines)
        if (line.id == lineId) {
            change(line);
            line = demoorder::repriced(line);
        }
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<> TakingOrder::addDemoLine(MenuMenuItem row, std::optional<double> price)
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines = held->detailList();
    OrderDetail line = demoorder::newLine(row, *held, Clock::current().now());
    if (price) {
        line.price = *price;
        line.priceOverride = *price;
        line = demoorder::repriced(line);
    }
    lines.append(line);
    _tryUpdateState(_calculateDemoOrder(lines));
    selectNewestLine(seatNumber());
}

QCoro::Task<> TakingOrder::setDemoVariant(SelectedOrderItem entry, int variantId)
{
    if (!state()) co_return;
    if (entry.type == kDetail)
        changeDemoLine(entry.id, [&](OrderDetail& line) { demoorder::setVariant(line, variantId); });
    else if (entry.type == QLatin1String("combo_detail"))
        changeDemoLine(entry.parentIds.value_or(QString()),
                       [&](OrderDetail& line) { demoorder::setPartVariant(line, entry.id, variantId); });
}

QCoro::Task<> TakingOrder::toggleDemoModifier(SelectedOrderItem entry, int modifierItemId)
{
    if (entry.type == kDetail)
        changeDemoLine(entry.id, [&](OrderDetail& line) { demoorder::toggleModifier(line, modifierItemId); });
    else if (entry.type == QLatin1String("combo_detail"))
        changeDemoLine(entry.parentIds.value_or(QString()),
                       [&](OrderDetail& line) { demoorder::togglePartModifier(line, entry.id, modifierItemId); });
    co_return;
}

QCoro::Task<> TakingOrder::addDemoComboItem(ComboItem item, std::optional<double> amount)
{
    const std::optional<QString> parent = comboParentOf(selection());
    if (!parent || !state()) co_return;
    const OrderComboDetail part = demoorder::newComboPart(item, amount, *parent, Clock::current().now());
    changeDemoLine(*parent, [&](OrderDetail& line) { line.comboDetailsList.append(part); });
    const OrderPtr held = state();
    if (const OrderDetail* line = held ? held->getDetail(*parent) : nullptr)
        ref().container().notifier(selectedOrderItemsProvider)->replaceSelectionWithOne(
            SelectedOrderItem::fromOrderComboDetail(*parent, line->menuItemID, part));
}

// ---- order-entry page: hold ----

QCoro::Task<OrderPtr> TakingOrder::getSeqNumber()
{
    return edit(m_api.order().getSeqNumber());
}
