/*
 * Turns edits of the held order's lines, and a few of the whole order, into order server requests,
 * and puts each returned order in place of the held one. The usual path is to note the held order
 * with ticket(), wait for the staff member, build one row per entry, send, and hand the answer to
 * take(), which accepts it only while that order is still held. Methods with a demo branch compute
 * the result locally instead. Adding a line or combo choice also moves the selection to it, after
 * the update. The two transfers only report success and leave the held order alone.
 */
#include "providers/taking_order.h"

#include "models/general/menu/combo_section.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order_parts.h"
#include "services/http/api_service/combo_detail_api/combo_detail_api.h"
#include "services/http/api_service/modifier_api/modifier_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/demo_order.h"
#include "services/orvo/order_server_mode.h"

namespace {

// "itemID", "itemType" and "detailParentID" of an entry, its own id whatever its kind.
UpdateDetailRequest ownIdEdit(const SelectedOrderItem& e)
{
    // Callers add the value being changed: weightOverrideItems the weight, addItemNote the note
    // and its price.
    UpdateDetailRequest r;
    r.itemID = e.id;
    r.itemType = e.type;
    r.detailParentID = e.parentIds;
    return r;
}

}  // namespace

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
    // Taken before the first wait, because another order may be held by the time the staff lookup
    // or the server answers. A ticket taken later would describe that other order, and an answer
    // meant for the first one would replace it.
    const Ticket t = ticket();
    auto pending = signedInStaff();
    const std::optional<Staff> staff = co_await pending;
    const int seat = seatNumber();
    std::optional<int> index;
    // A position is worked out only when a selected line is given and the current seat exists in
    // the seat list. Otherwise, or when the line is not at that seat, the index stays unset in the
    // request.
    if (const OrderPtr held = state(); held && args.selectedDetailId && !args.selectedDetailId->isEmpty() &&
                                       seat >= 0 && seat < held->seatList.size()) {
        const auto& lines = held->seatList[seat].detailsList;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].id == args.selectedDetailId) {
                // One more than the line's zero-based place within its seat, not within the whole
                // order: the seat's first line gives 1, its third gives 3.
                index = int(i) + 1;
                break;
            }
    }
    AddItemRequest r;
    // A line can be added with nobody signed in; the request then carries no staff name.
    // createOrderDetail, by contrast, requires one.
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
    // The seat is read again because it may have changed while the request was under way. The
    // selection has to follow take(), since the new line exists only in the answer.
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
    // Without a selected line or choice there is nothing to add the choice to, so no request is
    // made and the held order is returned unchanged.
    if (!parent) co_return state();
    // A choice with no menu item id is sent with 0, and one with no section with an empty section
    // id.
    auto request = m_api.comboDetail().addComboItem(*parent, item.menuItemId.value_or(0),
                                                    item.sectionId.value_or(QString()), amount);
    Order answer = co_await request;
    OrderPtr held = take(t, std::move(answer));
    for (const auto& line : held->getDetails()) {
        if (line.id != parent) continue;
        // The answer is a whole order and does not say which choice is new, so the one with the
        // latest added time on the parent line is taken as the one just added. If the line has no
        // choices, the selection stays.
        if (const OrderComboDetail* part = newest(line.comboDetailsList, &OrderComboDetail::addedTime))
            ref()
                .container()
                .notifier(selectedOrderItemsProvider)
                ->replaceSelectionWithOne(SelectedOrderItem::fromOrderComboDetail(*parent, line.menuItemID, *part));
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
    // The entry's own id is sent for a line and for a combo choice alike; the last argument tells
    // the server which of the two it is. The request is a toggle, so repeating it with the same
    // modifier takes the modifier off again.
    auto editing =
        edit(m_api.modifier().toggleModifier(entry.id, modifierItemId, entry.type == QLatin1String("combo_detail")));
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
    // Stays empty for an entry that is neither a line nor a combo choice: no request is sent, and
    // take() is handed no answer.
    std::optional<Order> answer;
    if (entry.type == kDetail) {
        auto request = m_api.orderDetail().setVariant(variantId, entry.id);
        answer = co_await request;
    } else if (entry.type == QLatin1String("combo_detail")) {
        // A combo choice needs two ids, first that of its parent line and then its own.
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
        // Each line goes through changeDemoLine on its own, so three selected lines mean three
        // recalculated orders put in place one after the other. Entries that are not lines are
        // left out.
        for (const auto& e : ofKind(entries, kDetail))
            changeDemoLine(e.id, [&](OrderDetail& line) {
                OrderSpecialRequest request;
                request.id = demoorder::nextId();
                request.orderDetailsID = line.id;
                request.prefix = prefix;
                request.requestID = requestId;
                // With no price given the request is free. The total is the price itself, not
                // multiplied by the line's quantity: 1.50 on a line of two is recorded here as
                // 1.50.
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
        // A row for which the factory set no request type is dropped, so an entry it has no
        // request for does not reach the server.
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
    // Built from an empty part rather than copied, so only the fields named here are sent. A field
    // added to the part later has to be added here too, or it goes out at its default. The weight
    // is sent as 0 whatever the part holds, and the modifiers go through the same merge as the
    // line's own.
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
    // The staff member is required before the demo branch, so composing a new line needs one with
    // or without an order server.
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    const int seat = seatNumber();
    // Both ids are dereferenced below for the server request, so they are tested first. The test
    // applies to the demo order as well, and nothing has been sent or changed when it throws.
    if (!body.menuItemId || !body.menuId) throw std::invalid_argument("the line has no menu item or menu");
    // Read after the wait for the staff member, so it is the order held now. Its order type goes
    // into the request, and the demo branch builds the new order from it.
    const OrderPtr held = required(state());
    if (!hasOrderServer()) {
        std::optional<demoorder::Composed> composed = demoorder::withComposedLine(*held, body, Clock::current().now());
        if (!composed) throw std::invalid_argument("the line's item is not on the menu");
        // No ticket is needed here: nothing waits between reading the held order and replacing it,
        // so no other order can come in between.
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
    // The request takes a list of lines; a composed line is sent as a list of one.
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
    // Read before the request goes out, so the entry selected again at the end carries the seat
    // that was current when the replacement began.
    const int seat = seatNumber();
    if (!hasOrderServer()) {
        const OrderPtr held = required(state());
        // The same composing as in createOrderDetail, but with the line's id passed along, which
        // makes it a replacement of that line instead of an addition.
        std::optional<demoorder::Composed> composed =
            demoorder::withComposedLine(*held, body, Clock::current().now(), lineId);
        if (!composed) throw std::invalid_argument("the line's item is not on the menu");
        co_return _tryUpdateState(std::move(composed->order));
    }
    // The request is filled field by field instead of passing the body on. Seat and combo total go
    // out as 0 even if the body has values, while the base price, modifier total and total are
    // sent as the caller worked them out.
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
    // The line is selected again only when exactly one line in the answer has its id. With none,
    // or with several sharing it, the choice would be a guess, so the selection is left as it is.
    if (matches == 1)
        ref()
            .container()
            .notifier(selectedOrderItemsProvider)
            ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(seat, *found));
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::reorder(QString orderId, bool remark)
{
    const auto alive = keepAlive();
    auto pending = signedInStaff();
    const std::optional<Staff> staff = co_await pending;
    // The flag is sent as the text "true" or "false", and with nobody signed in the staff name is
    // empty.
    auto request = m_api.order().reorderByOrderId(orderId, remark ? QStringLiteral("true") : QStringLiteral("false"),
                                                  staff ? staff->nickName : QString());
    std::optional<Order> answer = co_await request;
    // No ticket is passed because this operation switches orders: the answer is taken whatever is
    // held by then, and it may also be none. Selection and seat are reset afterwards, as they
    // belonged to the order held before.
    OrderPtr held = _tryUpdateState(std::move(answer), true);
    resetSelectionAndSeat();
    co_return held;
}

// ---- line edits ----

QCoro::Task<OrderPtr> TakingOrder::setItemQuantity(QList<std::pair<SelectedOrderItem, int>> quantities)
{
    const auto alive = keepAlive();
    // An empty request ends here, before a staff member is asked for or anything is sent.
    if (quantities.isEmpty()) co_return state();
    if (!hasOrderServer()) {
        auto changing = setDemoItemQuantity(std::move(quantities));
        co_await changing;
        co_return state();
    }
    const Ticket t = ticket();
    auto pending = requireStaff();
    // A signed-in staff member is a condition for the change only; the name is not written into
    // the rows.
    co_await pending;
    QList<UpdateDetailRequest> rows;
    for (const auto& [entry, quantity] : quantities)
        rows.append(UpdateDetailRequest::createSetQuantityRequest(entry, quantity));
    auto request = m_api.order().updateQuantities(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

// The rows come ready made and are sent as they are, without the entry conversion setItemQuantity
// does. There is no demo branch.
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
    // A deletion without a reason, or with an empty one, prints nothing. The order passed in is
    // the server's answer, so the ticket shows the lines as they stand after the deletion, not as
    // they were before it.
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
        // setDemoItemQuantity compares ids with those of the order's lines, so an entry whose id
        // belongs to no line removes nothing. The reason is not kept in demo mode, and no ticket
        // is printed.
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
        // The factory is given an empty reason, which is replaced here by the optional one. A
        // missing reason is therefore sent as missing and not as an empty text.
        r.deleteReason = deleteReason;
        rows.append(r);
    }
    auto request = m_api.order().deleteItems(rows);
    Order answer = co_await request;
    OrderPtr held = take(t, std::move(answer));
    // Printing waits until the answer has been taken, so a deletion that fails on the server
    // throws before any ticket is printed.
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
    // The reason travels inside the row here, so it is read from there for the printing step.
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
    // With no line among the entries no staff member is asked for. The callers do not stop on the
    // empty list: they still send their request with no rows.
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

QCoro::Task<OrderPtr> TakingOrder::discountItems(QList<SelectedOrderItem> entries, QString name, QString type,
                                                 double rate)
{
    const auto alive = keepAlive();
    auto pending = lineRows(entries, true);
    QList<UpdateDetailRequest> rows = co_await pending;
    // lineRows has filled in the line id, the kind and the staff member; only the discount itself
    // is added here. The same name, type and rate go on every selected line.
    for (auto& r : rows) {
        r.discountType = type;
        r.value = rate;
        r.name = name;
    }
    auto update = edit(m_api.order().updatePosDiscounts(rows));
    co_return co_await update;
}

QCoro::Task<OrderPtr> TakingOrder::surchargeItems(QList<SelectedOrderItem> entries, QString name, QString type,
                                                  double rate)
{
    const auto alive = keepAlive();
    auto pending = lineRows(entries, true);
    QList<UpdateDetailRequest> rows = co_await pending;
    // Shaped like a discount, but the type and the name have fields of their own; only the rate
    // shares the field a discount uses.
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
    // The rows carry a fixed name and no amount, and they leave out the item type, which is why
    // lineRows is called with false.
    for (auto& r : rows) r.name = QStringLiteral("Comp Item");
    auto update = edit(m_api.order().updatePosComps(rows));
    co_return co_await update;
}

QCoro::Task<OrderPtr> TakingOrder::priceOverrideItems(QList<SelectedOrderItem> entries, double price,
                                                      std::optional<QString> staffName)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    // A staff name given by the caller takes the place of the signed-in check. It decides only
    // whether that check runs, and is not written into the rows.
    if (!staffName) {
        auto pending = requireStaff();
        co_await pending;
    }
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        UpdateDetailRequest r = UpdateDetailRequest::createPriceOverrideRequest(e, price, QString());
        // The factory was given an empty staff name; clearing the field sends the row without a
        // staff member instead of with a blank one.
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
    // The signed-in check is skipped when there is nothing to weigh, though the request itself
    // still goes out with an empty list.
    if (!entries.isEmpty()) {
        auto pending = requireStaff();
        co_await pending;
    }
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        UpdateDetailRequest r = ownIdEdit(e);
        // The weight is sent in the ptn field, and every selected entry gets the same one.
        r.ptn = weight;
        rows.append(r);
    }
    auto request = m_api.order().updateWeights(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::addItemNote(QList<SelectedOrderItem> entries, QString note,
                                               std::optional<double> price)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    static const QStringList kinds{kDetail, QStringLiteral("combo_detail"), QStringLiteral("modifier"),
                                   QStringLiteral("combo_modifier")};
    QList<UpdateDetailRequest> rows;
    for (const auto& e : entries) {
        // Notes can go on lines, combo choices and the modifiers of either. Entries of other kinds
        // are passed over silently, so fewer rows than entries may be sent.
        if (!kinds.contains(e.type)) continue;
        UpdateDetailRequest r = ownIdEdit(e);
        r.note = note;
        // A note without a price is sent with 0, not with the price left out.
        r.price = price.value_or(0.0);
        rows.append(r);
    }
    auto request = m_api.order().updatePosNotes(rows);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::addItemNoteByUpdateDetailRequest(UpdateDetailRequest request)
{
    // Not a coroutine itself: it hands edit()'s task straight to the caller, who awaits it.
    return edit(m_api.order().updatePosNotes({request}));
}

QCoro::Task<OrderPtr> TakingOrder::reseatItems(QList<SelectedOrderItem> entries, int seat)
{
    const auto alive = keepAlive();
    auto pending = lineRows(entries, true);
    QList<UpdateDetailRequest> rows = co_await pending;
    // Only whole lines are moved, since lineRows leaves out combo choices and modifiers; they all
    // go to the one seat given.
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
        // An entry that carries no seat is sent as seat 0.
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
    // Applies to the order as a whole, so no entries or rows are involved, unlike discountItems.
    // The staff member's name goes with the request, which is why one is required.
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
    // Besides the staff member's name nothing is sent: a comp of the whole order has no rate or
    // type to choose.
    auto request = m_api.order().setComp(staff.nickName);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::setOrderNote(QString note)
{
    // The note is captured by copy. This method returns the task without being a coroutine, so its
    // own parameter is gone once it returns, while the change may run later.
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
    // No ticket and no take(): the server answers only whether the move was done. The held order
    // still shows its lines as before, so a caller that needs the new state has to read the order
    // again.
    OrderTransferDetailRequest r{transferOrderID, transferedItems, receivedItems};
    auto request = m_api.order().transferItems(r);
    const bool done = co_await request;
    co_return done;
}

QCoro::Task<bool> TakingOrder::transferBarItems(QString transferOrderID, QList<QString> transferedItems,
                                                QList<QString> receivedItems)
{
    // Same request and same kind of answer as transferItems; only the server call differs, and the
    // held order is left untouched here too.
    OrderTransferDetailRequest r{transferOrderID, transferedItems, receivedItems};
    auto request = m_api.order().transferBarItems(r);
    const bool done = co_await request;
    co_return done;
}
