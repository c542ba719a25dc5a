/*
 * Holds one order as the notifier's state and runs the operations on it, by requests to the order
 * server or, on the demo store, by working the order out with `demoorder`. A typical edit reads
 * the selection, awaits the request, makes the answered order the state, points the selection at
 * the edited line in it and often mirrors the order to the customer-side screens. Selected lines
 * are copies and grow stale with each answer, so they are looked up again by id. `OrderService2`
 * runs requests about orders without making them the held one.
 */
#include "services/orvo/order_service.h"

#include <QDebug>

#include "constants/order_status.h"
#include "local_storage/device_role.h"
#include "local_storage/local_storage.h"
#include "models/general/customer/customer.h"
#include "platform/usage_analytics.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/demo_order.h"
#include "services/orvo/demo_order_book.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_entry_state.h"
#include "services/orvo/order_holding.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/secondary_screen_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

const QString kDetail = QStringLiteral("detail");
const QString kComboDetail = QStringLiteral("combo_detail");

// The pointer leads into `lines`, so the caller must keep that list alive and unchanged while
// using it. A line without an id matches nothing.
const OrderDetail* firstWithId(const QList<OrderDetail>& lines, const QString& id)
{
    for (const auto& line : lines)
        if (line.id == id) return &line;
    return nullptr;
}

const OrderComboDetail* comboWithId(const OrderDetail& line, const std::optional<QString>& id)
{
    for (const auto& combo : line.comboDetailsList)
        if (combo.id == id) return &combo;
    return nullptr;
}

QList<OrderDetail> withId(const QList<OrderDetail>& lines, const std::optional<QString>& id)
{
    QList<OrderDetail> out;
    for (const auto& line : lines)
        if (line.id == id) out.append(line);
    return out;
}

// Stops an edit of a line the server could not find by id, before the request is sent.
QString requiredId(const OrderDetail& line)
{
    if (!line.id) throw std::invalid_argument("the selected line has no identifier");
    return *line.id;
}

// The row that edits a selected line or combo line, and what it edits; none when the item's line
// (or combo line) is not among these lines, or the item is of another kind.
struct ItemEdit {
    UpdateDetailRequest row;
    // Both pointers lead into the list given to `itemEdit` and must not outlive it. `combo` stays
    // null when a whole line is edited.
    const OrderDetail* line = nullptr;
    const OrderComboDetail* combo = nullptr;
};
// A selected line "A" gives a row with `itemID` "A". A combo line "c1" inside it gives `itemID`
// "c1" and `detailParentID` "A", as the row has to name the line that contains it.
std::optional<ItemEdit> itemEdit(const SelectedDetailItem& item, const QList<OrderDetail>& lines)
{
    ItemEdit edit;
    edit.line = firstWithId(lines, item.detailId);
    if (!edit.line) return std::nullopt;
    if (item.type == kDetail) {
        edit.row.itemID = item.detailId;
        edit.row.itemType = kDetail;
    } else if (item.type == kComboDetail) {
        edit.combo = comboWithId(*edit.line, item.comboDetailId);
        if (!edit.combo) return std::nullopt;
        edit.row.itemID = item.comboDetailId;
        edit.row.itemType = kComboDetail;
        edit.row.detailParentID = item.detailId;
    } else {
        return std::nullopt;
    }
    return edit;
}

// Builds the selection entry from the line as it now stands, so its quantity and its copy of the
// line agree.
SelectedDetailItem detailItem(const OrderDetail& line)
{
    SelectedDetailItem item;
    item.detailId = line.id.value_or(QString());
    item.detail = line;
    item.quantity = line.quantity;
    item.type = kDetail;
    return item;
}

}  // namespace

// ---- what the operations share ----

void OrderService::showOnSecondaryScreen(ProviderContainer& window, const Order& order)
{
    // Detached, so that no order operation waits for the screen.
    detachTask(window.notifier(secondaryScreenServiceProvider)->showSecondaryScreenOrderPage(order),
               "secondary screen order page");
}

void OrderService::mirror(ProviderContainer& window, const Order& order)
{
    showOnSecondaryScreen(window, order);
    // The relay can be absent; then only the secondary screen gets the order.
    if (const auto relay = window.read(customerFacingDisplayRelayProvider)) relay->showOrderOnSecondDisplay(order);
}

QList<OrderDetail> OrderService::seatLines(const Order& order, int seat)
{
    // Seats count from 0. For an order with two seats, seat 2 gives an empty list instead of
    // reading past the end, so callers only have to handle an empty result.
    if (seat < 0 || seat >= order.seatList.size()) return {};
    return order.seatList[seat].detailsList;
}

QCoro::Task<std::optional<QString>> OrderService::staffText(ProviderContainer& window)
{
    auto staff = window.notifier(staffServiceProvider);
    // Waits for the staff notifier's result instead of reading what it holds at the moment, so a
    // sign-in state still being loaded is not taken for nobody.
    auto pending = staff->future();
    const std::optional<Staff> signedIn = co_await pending;
    if (!signedIn) co_return std::nullopt;
    co_return signedIn->nickName;
}

int OrderService::seat() const
{
    return ref().container().read(seatNumberProvider);
}

void OrderService::selectLines(QList<OrderDetail> lines)
{
    ref().container().notifier(selectedOrderDetailsProvider)->setState(std::move(lines));
}

// ---- taking orders ----

QCoro::Task<Order> OrderService::createOrder(CreateOrderRequest request)
{
    const auto alive = keepAlive();
    auto staff = staffText(ref().container());
    // Replaces whatever staff name the caller put into the request, with none when nobody is
    // signed in.
    request.staff = co_await staff;
    if (!hasOrderServer()) {
        // The order of the kind the guest chose ("Eat In" is a stay order), for the staff signed in.
        const Order order = demoorder::opened(createDemoOrder(), request, Clock::current().now());
        setState(order);
        mirror(ref().container(), order);
        co_return state();
    }
    auto call = OrderApi().createOrder(request);
    Order answer = co_await call;
    setState(answer);
    mirror(ref().container(), answer);
    co_return state();
}

QCoro::Task<std::optional<Order>> OrderService::getOrderById(QString orderId, bool lockOrder)
{
    const auto alive = keepAlive();
    std::optional<Order> answer;
    if (!hasOrderServer()) {
        // The demo's orders live on this terminal, and nothing locks them.
        answer = demoorder::Book::instance().find(orderId);
        // The held order is the second place to look, for one the book does not list. The empty id
        // is excluded because a state without an order has an empty id as well and would count as
        // found.
        if (!answer && state().id == orderId && !orderId.isEmpty()) answer = state();
        if (answer) setState(*answer);
        co_return answer;
    }
    auto call = OrderApi().getOrderById(orderId);
    answer = co_await call;
    // An unknown order leaves the held one as it was, and nothing is locked.
    if (!answer) co_return std::nullopt;
    setState(*answer);
    // The order is held before the lock is asked for, so it stays held if locking throws. The
    // order that the lock request answers with is not used.
    if (lockOrder) {
        auto locks = ref().container().notifier(lockServiceProvider);
        auto lock = locks->lockOrder(answer->id);
        co_await lock;
    }
    co_return answer;
}

QCoro::Task<std::optional<Order>> OrderService::getOrderFromOrvo()
{
    const auto alive = keepAlive();
    auto call = OrderApi().getOrder();
    std::optional<Order> answer = co_await call;
    // Without an answer the previous order stays held.
    if (answer) setState(*answer);
    co_return answer;
}

// ---- line edits ----

QCoro::Task<Order> OrderService::addItem(MenuMenuItem item, bool ignoreGrouping)
{
    const auto alive = keepAlive();
    // The options pages find the item being added here, on either road.
    ref().container().notifier(selectedMenuItemProvider)->setState(item);
    if (!hasOrderServer()) co_return addDemoItem(std::move(item));
    // Read once, before the awaits: the request and the search for the new line must use the same
    // seat even if another is chosen in the meantime.
    const int s = seat();
    auto staff = staffText(ref().container());
    const std::optional<QString> staffName = co_await staff;
    AddItemRequest r;
    r.staffName = staffName;
    r.menuId = item.menuId;
    r.menuItemId = item.menuItemId;
    r.seatNumber = s;
    r.ignoreGrouping = ignoreGrouping;
    auto call = OrderDetailApi().addItem(r);
    Order answer = co_await call;
    setState(answer);
    // The last line of the seat is taken for the added one. If the seat had A and B and the answer
    // has A, B and C, then C is selected; a seat without lines clears the selection.
    const QList<OrderDetail> lines = seatLines(answer, s);
    if (!lines.isEmpty()) FirebaseAnalyticsUtils::selectItem(lines.last());
    selectLines(lines.isEmpty() ? QList<OrderDetail>{} : QList<OrderDetail>{lines.last()});
    co_return state();
}

QCoro::Task<> OrderService::deleteItem()
{
    const auto alive = keepAlive();
    const QList<OrderDetail> selected = ref().container().read(selectedOrderDetailsProvider);
    if (selected.isEmpty()) co_return;
    // Only the first selected line is deleted. The copy is still needed after the request, when
    // the selection is replaced.
    const OrderDetail line = selected.first();
    if (!hasOrderServer()) {
        deleteDemoItem(line);
        co_return;
    }
    const QString lineId = requiredId(line);
    std::optional<Order> answer;
    // A break line has its own request, which takes no staff name and no reason.
    if (line.breakLine) {
        auto call = OrderDetailApi().deleteBreakLineV2(lineId);
        answer = co_await call;
    } else {
        auto staff = staffText(ref().container());
        DeleteItemRequest r;
        r.deletedBy = co_await staff;
        r.detailIDs = QList<QString>{lineId};
        r.deleteReason = QStringLiteral("Not a right one");
        auto call = OrderDetailApi().deleteItem(r);
        answer = co_await call;
    }
    FirebaseAnalyticsUtils::removeItem(line);
    // Deleted lines can remain in the answer with `deletedBy` set, so they are skipped. With A
    // kept and B and C deleted, A becomes the selected line; with none kept the selection is
    // emptied.
    QList<OrderDetail> kept;
    for (const auto& l : seatLines(*answer, seat()))
        if (!l.deletedBy) kept.append(l);
    selectLines(kept.isEmpty() ? QList<OrderDetail>{} : QList<OrderDetail>{kept.last()});
    setState(*answer);
    mirror(ref().container(), *answer);
}

QCoro::Task<> OrderService::setQuantity(int quantity)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        const QList<OrderDetail> selected = ref().container().read(selectedOrderDetailsProvider);
        if (!selected.isEmpty()) setDemoItemQuantity(selected.first(), quantity);
        co_return;
    }
    if (roleOf(ref().container()) == Role::Pos) {
        // The POS edits its own multiple selection. The task is detached, so this method ends
        // before the answer arrives, and an exception in the request does not reach its caller.
        detachTask(updatePosQuantity(quantity), "line quantities");
        co_return;
    }
    const QList<OrderDetail> selected = ref().container().read(selectedOrderDetailsProvider);
    if (selected.isEmpty()) co_return;
    const QString lineId = requiredId(selected.first());
    auto call = OrderDetailApi().setQuantity(quantity, lineId);
    Order answer = co_await call;
    // The line is looked up again in the answer, since the selected copy has the old quantity. If
    // the seat no longer has it, the selection becomes empty.
    selectLines(withId(seatLines(answer, seat()), lineId));
    setState(answer);
}

QCoro::Task<> OrderService::updatePosQuantity(int quantity)
{
    const auto alive = keepAlive();
    const QList<SelectedDetailItem> items = ref().container().read(selectedDetailItemsProvider);
    // The lines of every seat are taken, so selected items from different seats can change in one
    // request. Items whose line is gone give no row.
    const QList<OrderDetail> present = state().detailList();
    QList<UpdateDetailRequest> rows;
    for (const auto& item : items)
        if (auto edit = itemEdit(item, present)) {
            const int now = edit->combo ? edit->combo->quantity : edit->line->quantity;
            // A negative `quantity` means one fewer of each item, counted from its own current
            // quantity: with -1, lines of 3 and 5 are sent as 2 and 4. With 4, both are sent as 4.
            edit->row.quantity = quantity >= 0 ? quantity : now - 1;
            rows.append(edit->row);
        }
    auto call = OrderApi().updateQuantities(rows);
    Order answer = co_await call;
    setState(answer);
    mirror(ref().container(), answer);

    const QList<OrderDetail> lines = answer.detailList();
    auto selection = ref().container().notifier(selectedDetailItemsProvider);
    // One missing line clears the whole selection: if A and B were selected and B is gone, A is
    // not kept either.
    for (const auto& item : items)
        if (!firstWithId(lines, item.detailId)) {
            selection->reset();
            co_return;
        }
    if (items.isEmpty()) co_return;
    const SelectedDetailItem& first = items.first();
    // Cannot be null, because the loop above returned if the line of any item was missing.
    const OrderDetail* line = firstWithId(lines, first.detailId);
    if (first.type == kDetail) {
        // After the edit only the first item stays selected, with the quantity from the answer.
        selection->setState({detailItem(*line)});
    } else if (first.type == kComboDetail) {
        // Starts as the containing line and becomes the combo line only if that is still there;
        // otherwise the containing line is what stays selected.
        SelectedDetailItem chosen = detailItem(*line);
        if (const OrderComboDetail* combo = comboWithId(*line, first.comboDetailId)) {
            chosen.comboDetailId = combo->id;
            chosen.quantity = combo->quantity;
            chosen.type = kComboDetail;
        }
        selection->setState({chosen});
    }
}

QCoro::Task<> OrderService::setNote(QString lineId, QString note)
{
    const auto alive = keepAlive();
    // The role is tested before the demo question, and on the POS `lineId` plays no part: the note
    // goes to the selected items.
    if (roleOf(ref().container()) == Role::Pos) {
        detachTask(updatePosNotes(note), "line notes");
        co_return;
    }
    Order answer;
    if (hasOrderServer()) {
        auto call = OrderDetailApi().setNote(note, lineId);
        answer = co_await call;
    } else {
        // The lambda holds `note` by reference, which is sound because `demoLineEdited` runs it
        // before returning.
        answer = demoLineEdited(lineId, [&](OrderDetail& line) { line.note = note; });
    }
    selectLines(withId(seatLines(answer, seat()), lineId));
    setState(answer);
    mirror(ref().container(), answer);
}

QCoro::Task<> OrderService::updatePosNotes(QString note)
{
    const auto alive = keepAlive();
    QList<SelectedDetailItem> items = ref().container().read(selectedDetailItemsProvider);
    // Unlike the quantity edit, this covers the current seat only; selected items of other seats
    // give no row.
    const QList<OrderDetail> present = seatLines(state(), seat());
    QList<UpdateDetailRequest> rows;
    for (const auto& item : items)
        if (auto edit = itemEdit(item, present)) {
            edit->row.note = note;
            edit->row.price = 0.0;
            rows.append(edit->row);
        }
    auto call = OrderApi().updatePosNotes(rows);
    Order answer = co_await call;
    setState(answer);
    mirror(ref().container(), answer);
    const QList<OrderDetail> lines = answer.detailList();
    // The selection keeps all its items, and whole lines get their fresh copy from the answer.
    // Combo items, and items whose line is missing, stay as they were.
    for (auto& item : items)
        if (item.type == kDetail)
            if (const OrderDetail* line = firstWithId(lines, item.detailId)) item.detail = *line;
    ref().container().notifier(selectedDetailItemsProvider)->setState(items);
}

// ---- order-level requests ----

QCoro::Task<Order> OrderService::setTip(double tip)
{
    const auto alive = keepAlive();
    auto call = OrderApi().setTips(tip);
    Order answer = co_await call;
    setState(answer);
    co_return answer;
}

QCoro::Task<bool> OrderService::holdOrder()
{
    return OrderApi().holdOrder();
}

QCoro::Task<> OrderService::trackingNumber(QString number)
{
    const auto alive = keepAlive();
    auto call = OrderApi().tracking(number);
    // A refused number leaves the held order untouched.
    if (!co_await call) co_return;
    // Copied after the await, so changes made to the held order during the request are not
    // overwritten.
    Order copy = state();
    copy.trackingNumber = number;
    setState(copy);
}

QCoro::Task<> OrderService::clearData()
{
    const auto alive = keepAlive();
    {
        // The lock goes first, so an exception here leaves the selections in place. A false answer
        // does not stop the clearing.
        auto locks = ref().container().notifier(lockServiceProvider);
        auto unlock = locks->unlockOrder();
        co_await unlock;
    }
    ProviderContainer& window = ref().container();
    // Only the choices around the order are reset; the held order itself stays in the state.
    window.notifier(selectedOrderDetailsProvider)->resetOrderDetails();
    window.notifier(seatNumberProvider)->resetSeatNumber();
    window.set(isMultiSelectProvider, false);
    window.notifier(selectedDetailItemsProvider)->reset();
    window.notifier(currentCustomerProvider)->clear();
    auto mainPage = showSecondaryScreenMainPage();
    co_await mainPage;
}

QCoro::Task<bool> OrderService::combineOrder(QList<QString> orderIds)
{
    const auto alive = keepAlive();
    auto staff = staffText(ref().container());
    const std::optional<QString> staffName = co_await staff;
    if (!staffName) throw NoStaffSignedIn();
    auto call = OrderApi().combineOrder(orderIds, *staffName);
    const std::optional<Order> combined = co_await call;
    // The combined order is not taken into the state; the caller only learns whether one came
    // back.
    co_return combined.has_value();
}

// Voids the order held in the state and then releases the lock. The state is not emptied, so the
// voided order is still readable afterwards.
QCoro::Task<> OrderService::deleteOrder(QString reason)
{
    const auto alive = keepAlive();
    auto staff = staffText(ref().container());
    DeleteOrderRequest r;
    r.voidBy = co_await staff;
    r.orderId = state().id;
    r.voidReason = reason;
    try {
        // The kiosk voids its checkout quietly.
        auto call = OrderApi().deleteOrder(r, roleOf(ref().container()) == Role::Kiosk);
        co_await call;
    } catch (const std::exception& e) {
        // The lock is released all the same.
        qDebug() << "void of the held order failed:" << exceptionText(e);
    }
    auto locks = ref().container().notifier(lockServiceProvider);
    auto unlock = locks->unlockOrder();
    co_await unlock;
}

QCoro::Task<std::optional<OrderInvalidResponse>> OrderService::isValidOrder()
{
    // The demo builds its lines from the menu itself: nothing on them can be invalid.
    if (!hasOrderServer()) co_return OrderInvalidResponse{};
    auto asking = OrderApi().isValid();
    co_return co_await asking;
}

QCoro::Task<bool> OrderService::isOrderPaid(QString orderId)
{
    const auto alive = keepAlive();
    // Loading goes through `getOrderById`, so an order that is found also becomes the held one,
    // though without a lock. One that is not found counts as unpaid.
    auto load = getOrderById(orderId, false);
    const std::optional<Order> order = co_await load;
    co_return order&& orderPaid(*order);
}

QCoro::Task<std::optional<int>> OrderService::getPrepTime()
{
    return OrderApi().getPrepTime();
}

QCoro::Task<QList<SimpleOrder>> OrderService::getSimpleOrders(DateTime start, DateTime end)
{
    return OrderApi().getSimpleOrders(start, end);
}

QCoro::Task<QList<SimpleOrder>> OrderService::getSimpleScheduledOrders(DateTime start, DateTime end)
{
    return OrderApi().getSimpleScheduledOrders(start, end);
}

QCoro::Task<QList<SimpleOrder>> OrderService::getOrdersByDate(QString end, QString search, QString start)
{
    if (!hasOrderServer()) {
        // The demo's orders are this run's: all of them, narrowed by the search text.
        QList<SimpleOrder> rows;
        for (const Order& order : demoorder::Book::instance().all()) {
            const SimpleOrder row = demoorder::simpleOf(order);
            const QString table = row.tableName.value_or(QString());
            // One match among three fields is enough, ignoring case: "12" keeps order number "112"
            // and also table "T12". An empty search keeps every row.
            if (!search.isEmpty() && !row.orderNumber.contains(search, Qt::CaseInsensitive) &&
                !table.contains(search, Qt::CaseInsensitive) && !row.customerName.contains(search, Qt::CaseInsensitive))
                continue;
            rows.append(row);
        }
        co_return rows;
    }
    // The parameters arrive as end, search, start and are passed on as start, end, search. The
    // first two dates and the search are all `QString`, so the compiler would not notice a swap.
    auto asking = OrderApi().getOrdersByDate(start, end, search);
    co_return co_await asking;
}

QCoro::Task<BusinessDay> OrderService::businessDay(BusinessDay stored, DateTime now)
{
    // The demo keeps the stored period as it is, since there is no server to refresh it from.
    if (!hasOrderServer()) co_return stored;
    auto period = BusinessDay::refreshed(std::move(stored), now);
    co_return co_await period;
}

QCoro::Task<> OrderService::showOrderInSecondaryScreen()
{
    mirror(ref().container(), state());
    co_return;
}

QCoro::Task<> OrderService::showSecondaryScreenMainPage()
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    auto screens = window.notifier(secondaryScreenServiceProvider);
    auto mainPage = screens->showSecondaryScreenMainPage();
    co_await mainPage;
    // The second display is reset only once the secondary screen's task has finished.
    if (const auto relay = ref().container().read(customerFacingDisplayRelayProvider)) relay->resetSecondDisplay();
}

// ---- the table side's steps ----

bool OrderService::offersGuestChoices() const
{
    return hasOrderServer();
}

QCoro::Task<> OrderService::startSelfOrder()
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        // Makes the new order directly, without the staff name and order type that `createOrder`
        // would apply.
        createDemoOrder();
        co_return;
    }
    LogService::info(QStringLiteral("start page new order"));
    CreateOrderRequest request;
    request.orderType = QStringLiteral("to go");
    request.guests = 1;
    request.deliveryFee = 0;
    auto creating = createOrder(request);
    co_await creating;
}

bool OrderService::asksBeforeDelete() const
{
    return hasOrderServer();
}

QCoro::Task<> OrderService::changeLine(QString lineId, int delta)
{
    const auto alive = keepAlive();
    const QList<OrderDetail> lines = state().detailList();
    const OrderDetail* found = firstWithId(lines, lineId);
    if (!found) co_return;
    // Copied because the steps below replace the state and the selection while the line is still
    // in use.
    const OrderDetail line = *found;
    if (!hasOrderServer()) {
        // A `delta` of 0 means delete, not "no change". For a line of 2, a delta of 1 sets 3 and a
        // delta of -1 sets 1.
        if (delta == 0)
            deleteDemoItem(line);
        else
            setDemoItemQuantity(line, line.quantity + delta);
        co_return;
    }
    // `deleteItem`, and `setQuantity` outside the POS role, act on the first selected line, so the
    // line has to be selected before either is called.
    selectLines({line});
    if (delta == 0) {
        auto removing = deleteItem();
        co_await removing;
    } else {
        auto setting = setQuantity(line.quantity + delta);
        co_await setting;
    }
}

QCoro::Task<> OrderService::reloadHeld()
{
    const auto alive = keepAlive();
    const QString id = state().id;
    // An order without an id cannot be asked for, and a demo order has no server copy to read.
    if (!hasOrderServer() || id.isEmpty()) co_return;
    auto reading = getOrderById(id);
    co_await reading;
}

// ---- demo mode ----

Order OrderService::createDemoOrder()
{
    // The counter's value is used before it goes up, so each demo order is made from a different
    // number.
    setState(demoorder::newOrder(m_demoCounter++));
    return state();
}

Order OrderService::addDemoItem(MenuMenuItem row)
{
    const Order& held = state();
    QList<OrderDetail> lines = held.detailList();
    // The new line is made from the order as it was, before `setState` below replaces it.
    const OrderDetail line = demoorder::newLine(row, held, Clock::current().now());
    lines.append(line);
    setState(_calculateDemoOrder(lines));
    ProviderContainer& window = ref().container();
    window.set(isAddingItemProvider, true);
    selectLines({line});
    return state();
}

void OrderService::deleteDemoItem(OrderDetail line)
{
    // Works on a copy of the first seat's lines; the state changes only through `setState`, once
    // the totals have been worked out from the lines that are left.
    QList<OrderDetail> lines = seatLines(state(), 0);
    lines.removeIf([&](const OrderDetail& l) { return l.id == line.id; });
    setState(_calculateDemoOrder(lines));
}

void OrderService::setDemoItemQuantity(OrderDetail line, int quantity)
{
    QList<OrderDetail> lines = seatLines(state(), 0);
    for (auto& l : lines)
        if (l.id == line.id) {
            // Replaces the whole line with the one `demoorder` works out, instead of writing the
            // quantity alone, so that what depends on the quantity can follow it. An unknown id
            // changes no line.
            l = demoorder::withQuantity(l, quantity, true);
            break;
        }
    setState(_calculateDemoOrder(lines));
}

Order OrderService::demoPay(const QString& tender, qint64 cents, qint64 tipCents)
{
    // Amounts are whole cents, so 1250 stands for 12.50.
    setState(demoorder::withPayment(state(), tender, cents, tipCents, Clock::current().now()));
    return state();
}

bool OrderService::composeDemoLine(const QString& lineId, const OrderDetailReqBody& body)
{
    std::optional<demoorder::Composed> composed =
        demoorder::withComposedLine(state(), body, Clock::current().now(), lineId);
    // When no line could be composed, neither the order nor the selection changes.
    if (!composed) return false;
    // Only the `order` member is moved from; `lineId` is still valid for the selection below.
    setState(std::move(composed->order));
    if (lineId.isEmpty()) {
        // A new line, as the add button's: the one selected.
        ref().container().set(isAddingItemProvider, true);
        selectLines(withId(seatLines(state(), 0), composed->lineId));
    }
    return true;
}

void OrderService::demoSendAll()
{
    setState(demoorder::allSent(state(), Clock::current().now()));
}

// Acts as well as answers: true means the lines have just been marked as sent in the held order,
// so the caller must not send them again. With an order server it changes nothing.
bool OrderService::sendsToKitchenHere()
{
    if (hasOrderServer()) return false;
    demoSendAll();
    return true;
}

Order OrderService::_calculateDemoOrder(const QList<OrderDetail>& lines) const
{
    // Returns the new order without holding it; the caller passes it to `setState`.
    return demoorder::recalculated(state(), lines);
}

Order OrderService::demoLineEdited(const QString& lineId, const std::function<void(OrderDetail&)>& change) const
{
    QList<OrderDetail> lines = state().detailList();
    for (auto& line : lines)
        if (line.id == lineId) {
            change(line);
            // Priced again after the change, since the change may touch something the price
            // depends on. The order's own totals are then worked out from the repriced lines.
            line = demoorder::repriced(line);
        }
    return _calculateDemoOrder(lines);
}

const NotifierProvider<OrderService> orderServiceProvider(QStringLiteral("orderServiceProvider"));

// ---- orders no holder keeps ----

QCoro::Task<bool> OrderService2::updateDueTime(DateTime dueTime, int prepMinutes)
{
    return OrderApi().updateDueTime(dueTime, prepMinutes);
}

QCoro::Task<std::optional<Order>> OrderService2::getOrder(std::optional<QString> orderId)
{
    // An empty id is treated like no id and asks for the order without naming one.
    if (orderId && !orderId->isEmpty()) return OrderApi().getOrderById(*orderId);
    return OrderApi().getOrder();
}

QCoro::Task<bool> OrderService2::voidOrder(QString orderId, QString staff, QString reason)
{
    DeleteOrderRequest r;
    r.orderId = orderId;
    r.voidBy = staff;
    // The same person is recorded as voiding and as authorizing the void.
    r.authorizedBy = staff;
    r.voidReason = reason;
    return OrderApi().deleteOrder(r);
}

QCoro::Task<std::optional<Order>> OrderService2::subscribeToOrder(QString orderId)
{
    // Subscribing is done by taking the terminal's lock. The lock request answers with an order,
    // so the result has a value whenever nothing is thrown.
    auto call = OrderApi().lockOrderById(orderId);
    co_return co_await call;
}

QCoro::Task<QList<SimpleOrder>> OrderService2::getSplitOrders(QString groupId)
{
    QList<SimpleOrder> orders;
    if (!hasOrderServer()) co_return orders;
    try {
        OrderApi api;
        auto listing = api.getSplitOrders(groupId);
        orders = co_await listing;
    } catch (const std::exception&) {
        // A failed request gives the same empty list as an order without splits, so the caller has
        // no exception to handle.
        orders.clear();
    }
    co_return orders;
}
