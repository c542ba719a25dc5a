// The stand-in's routes of the manager's day: line discounts, surcharges, comps, prices, seats
// and quantities, special requests of every kind, Undo Split, the order check, promotion codes,
// the working staff, online orders and reservations. Where the real server's arithmetic is not
// known, each takes the plain rule its comment gives.

#include "support/standin_order_server.h"

#include <algorithm>
#include <limits>

#include <QRegularExpression>
#include <QUuid>

#include "extensions/cents.h"
#include "models/general/order/online_order.h"
#include "models/general/reservation/reservation.h"
#include "models/orvo/data/data.h"
#include "services/orvo/data_service.h"
#include "services/orvo/demo_order.h"
#include "support/event_frame_encoder.h"
#include "support/fake_event_channel.h"
#include "support/standin_call.h"

using namespace standin;

namespace {

QString managerCompanyId()
{
    // The event helpers below address their events with this id, so it has to be the same company
    // the demo data is built for.
    return DataService::demoCompanyId();
}

// A percentage comes as a fraction of one (0.15 is 15 %) of `base`, an amount as itself; never
// more than `room`.
qint64 lineShareOf(const std::optional<QString>& type, std::optional<double> rate, double amount, qint64 base,
                   qint64 room)
{
    // The rate is a fraction while shareOfAmount takes a percentage, hence the times 100: a base
    // of 2000 cents at 0.15 is 20.00 at 15 %, so 3.00, or 300 cents. A missing rate counts as 0,
    // and a missing type or one other than "percent" is taken as a plain amount.
    const qint64 c = type.value_or(QString()) == QLatin1String("percent")
                         ? Cents::fromAmount(Cents::shareOfAmount(Cents::toAmount(base), rate.value_or(0) * 100))
                         : Cents::fromAmount(amount);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With no room left the share is 0, and a negative share also becomes 0.
    return std::clamp<qint64>(c, 0, std::max<qint64>(0, room));
}

// The special requests a path of ids names: "line", "line,part", "line,modifier" or
// "line,part,modifier". Calls `onLine`, `onPart` or `onModifier` with the one found.
struct RequestOwner {
    // The pointers reach into the list given to ownerOf, so they hold only until that list or the
    // ones inside it gain or lose entries. A part or modifier is set only when the line is.
    OrderDetail* line = nullptr;
    OrderComboDetail* part = nullptr;
    OrderModifierDetail* modifier = nullptr;
};

// Walks the path from the left: the first id must be a line, and each later one is tried as a
// combo part until a part is found, then as a modifier. An id that matches nothing is passed over,
// so callers must check the pointer they need.
RequestOwner ownerOf(QList<OrderDetail>& lines, const QString& path)
{
    RequestOwner out;
    const QStringList ids = path.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty()) return out;
    for (OrderDetail& line : lines)
        if (line.id == ids.first()) out.line = &line;
    if (!out.line) return out;
    for (int i = 1; i < ids.size(); ++i) {
        // Parts are searched only until one is found. For "L,P,M" the first turn finds P and the
        // second looks for M among P's modifiers; for "L,M" no part matches and M is sought on the
        // line itself.
        if (!out.part)
            for (OrderComboDetail& part : out.line->comboDetailsList)
                if (part.id == ids[i]) out.part = &part;
        // This id was just used up as the part, so it must not be looked for again among that
        // part's modifiers.
        if (out.part && out.part->id == ids[i]) continue;
        QList<OrderModifierDetail>& modifiers = out.part ? out.part->modifierList : out.line->modifierList;
        for (OrderModifierDetail& m : modifiers)
            if (m.id == ids[i]) out.modifier = &m;
    }
    return out;
}

// The request of that id anywhere on the line: `quantity` (0 takes it off) and `price` set when
// given. False when the line has no such request.
bool editRequest(OrderDetail& line, const QString& id, std::optional<int> quantity, std::optional<double> price)
{
    // Goes through each place a request can sit (the line, its modifiers, its combo parts and
    // their modifiers), so the caller needs only the request's own id and not the path to it.
    bool found = false;
    // Generic because a modifier's requests are of another type than those of a line or a combo
    // part; both have the id, quantity and price used here.
    const auto edit = [&](auto& requests) {
        for (auto& r : requests) {
            if (r.id != id) continue;
            found = true;
            if (quantity) r.quantity = *quantity;
            if (price) r.price = *price;
        }
        // Runs on each list visited, whether or not the id was in it, so a request at 0 or less
        // goes wherever it sits. found is set before this, and a request taken off still counts as
        // found.
        requests.removeIf([](const auto& r) { return r.quantity <= 0; });
    };
    edit(line.specialRequestList);
    for (auto& m : line.modifierList) edit(m.specialRequestList);
    for (auto& part : line.comboDetailsList) {
        edit(part.specialRequestList);
        for (auto& m : part.modifierList) edit(m.specialRequestList);
    }
    // A request's total is its price at its quantity.
    for (auto& r : line.specialRequestList) r.totalAmount = Cents::toAmount(Cents::fromAmount(r.price) * r.quantity);
    for (auto& part : line.comboDetailsList)
        for (auto& r : part.specialRequestList)
            r.totalAmount = Cents::toAmount(Cents::fromAmount(r.price) * r.quantity);
    return found;
}

QString groupNameOf(const QList<ModifierGroupName>& names)
{
    // Only the first name is used; a group with no names, or whose first has no local one, gives
    // an empty string.
    return names.isEmpty() ? QString() : names.first().localName.value_or(QString());
}

OnlineOrder onlineRowOf(const Order& o)
{
    // Flattens a full order to the short row the online list shows. Optional fields that are not
    // set become empty strings.
    OnlineOrder row;
    row.id = o.id;
    row.platform = o.originPlatform.value_or(QString());
    row.orderNumber = o.orderNumber;
    row.orderType = o.orderType;
    row.orderStatus = o.orderStatus;
    row.originStatus = o.originStatus.value_or(QString());
    row.serverName = o.serverName;
    row.customerName = o.customerName.value_or(QString());
    row.customerPhone = o.customerPhone.value_or(QString());
    // Counts pieces and not lines: two of one dish and one of another make 3.
    for (const OrderDetail& line : o.detailList()) row.itemCount += line.quantity;
    row.totalAmount = o.totalAmount;
    row.created = o.created;
    row.timeDue = o.timeDue;
    return row;
}

AuditRecord reservationAudit(const QString& action, const QString& staff)
{
    // Only builds the entry, stamped with the current clock; the caller adds it to the
    // reservation's records and stores them.
    AuditRecord a;
    a.created = Clock::current().now();
    a.action = action;
    a.performedBy = staff;
    return a;
}

}  // namespace

// A line's discount and surcharge (one each, as set last) on the line's subtotal, off or on the
// order's total untaxed, as the order's own.
std::pair<qint64, qint64> StandinOrderServer::lineAdjustments(Order& order) const
{
    // Both sums are in cents. The method is const for the server but not for the order: it writes
    // the worked-out amounts back into the discounts and surcharges of the order it is given.
    qint64 discounts = 0;
    qint64 surcharges = 0;
    for (OrderSeat& seat : order.seatList)
        for (OrderDetail& line : seat.detailsList) {
            // A deleted line adds nothing to either sum, and its entries are left as they are.
            if (line.isDeleted()) continue;
            const qint64 base = Cents::fromAmount(line.subtotalAmount);
            qint64 off = 0;
            for (OrderDiscount& d : line.discountList) {
                // Each discount is a share of the full base but can take only what the earlier
                // ones left. On 1000 cents, 60 % takes 600, and 50 % would be 500 but gets the
                // remaining 400, so a line is not discounted below zero.
                const qint64 c = lineShareOf(d.discountType, d.rate, d.amount, base, base - off);
                d.amount = Cents::toAmount(c);
                off += c;
            }
            // Written only when there is a discount, so whoever empties the list must clear the
            // old total too, as the discounts route does.
            if (!line.discountList.isEmpty()) line.totalDiscountAmount = Cents::toAmount(off);
            for (OrderSurcharge& s : line.surchargeList) {
                // A surcharge may exceed the line's subtotal, so its room is in effect unlimited.
                // A quarter of the largest value still leaves space to add it to the running sum.
                // Its base is the subtotal before discounts.
                const qint64 c =
                    lineShareOf(s.surchargeType, s.rate, s.amount, base, std::numeric_limits<qint64>::max() / 4);
                s.amount = Cents::toAmount(c);
                surcharges += c;
            }
            discounts += off;
        }
    return {discounts, surcharges};
}

void StandinOrderServer::addManagerRoutes()
{
    // Each entry on its line of the held order (itemID, or for a special request detailParentID).
    const auto eachLine = [this](Call& c,
                                 const std::function<bool(QList<OrderDetail>&, const UpdateDetailRequest&)>& edit) {
        // The edits go to a copy of the lines, and the order is assigned only once every entry has
        // passed. One refused entry therefore drops the earlier ones of the same body as well.
        return heldReply(c, [&](Order& o) {
            if (!c.body.is_array()) return false;
            QList<OrderDetail> lines = o.detailList();
            for (const Json& j : c.body)
                if (!edit(lines, entryOf(j))) return false;
            // This is where a quantity of 0 takes a line off. It waits until all entries are
            // applied, so a later entry of the same body can still find the line.
            lines.removeIf([](const OrderDetail& l) { return l.quantity <= 0; });
            // Every line is rebuilt at the quantity it already has, not just those edited, before
            // the order is put together from them.
            for (OrderDetail& line : lines) line = demoorder::withQuantity(line, line.quantity, false);
            o = demoorder::recalculated(o, lines);
            return true;
        });
    };
    // Gives null for a missing or unknown id, which the edits turn into a refusal. The pointer is
    // into the caller's list and is good only while that list keeps its entries.
    const auto lineOf = [](QList<OrderDetail>& lines, const std::optional<QString>& id) -> OrderDetail* {
        for (OrderDetail& line : lines)
            if (id && line.id == *id) return &line;
        return nullptr;
    };

    // A line's discount takes the place of the one it had; a value of 0 takes it off.
    on("PATCH", "/v2/order/update/discounts", [eachLine, lineOf](Call& c) {
        return eachLine(c, [&](QList<OrderDetail>& lines, const UpdateDetailRequest& e) {
            OrderDetail* line = lineOf(lines, e.itemID);
            if (!line) return false;
            // Cleared before the value is looked at, so that a value of 0 simply ends here with
            // the old discount gone. A missing or negative value does the same.
            line->discountList.clear();
            // lineAdjustments leaves this total alone when the list is empty, so without the reset
            // the line would go on showing the discount it had.
            line->totalDiscountAmount.reset();
            if (e.value.value_or(0) <= 0) return true;
            OrderDiscount d;
            d.id = demoorder::nextId();
            d.name = e.name.value_or(QStringLiteral("Item Discount"));
            d.discountBy = e.staff;
            d.discountType = e.discountType;
            // A percentage is kept as a rate and its amount left for lineAdjustments to work out:
            // a value of 0.15 on a 20.00 line comes to 3.00. Because the rate stays, the amount
            // can follow a later change of price or quantity.
            if (e.discountType == QLatin1String("percent"))
                d.rate = e.value;
            else
                d.amount = *e.value;
            line->discountList = {d};
            return true;
        });
    });
    on("PATCH", "/v2/order/update/surcharges", [eachLine, lineOf](Call& c) {
        return eachLine(c, [&](QList<OrderDetail>& lines, const UpdateDetailRequest& e) {
            OrderDetail* line = lineOf(lines, e.itemID);
            if (!line) return false;
            // No total needs resetting beside this list, as lineAdjustments keeps none on the line
            // for surcharges.
            line->surchargeList.clear();
            if (e.value.value_or(0) <= 0) return true;
            OrderSurcharge s;
            s.surchargeID = demoorder::nextId();
            s.name = e.surchargeName.value_or(QStringLiteral("Item Surcharge"));
            s.surchargeBy = e.staff;
            s.surchargeType = e.surchargeType;
            // As with discounts, a percentage stays a rate and anything else is an amount, with
            // its money worked out by lineAdjustments.
            if (e.surchargeType == QLatin1String("percent"))
                s.rate = e.value;
            else
                s.amount = *e.value;
            line->surchargeList = {s};
            return true;
        });
    });
    // A comped line: its whole subtotal off, as a discount of the comp's name.
    on("PATCH", "/v2/order/update/comps", [eachLine, lineOf](Call& c) {
        return eachLine(c, [&](QList<OrderDetail>& lines, const UpdateDetailRequest& e) {
            OrderDetail* line = lineOf(lines, e.itemID);
            if (!line) return false;
            // A comp shares the one discount place of the line: it replaces a discount set before,
            // and a discount set later replaces the comp. It needs no value in the entry.
            OrderDiscount d;
            d.id = demoorder::nextId();
            d.name = e.name.value_or(QStringLiteral("Comp Item"));
            d.discountBy = e.staff;
            d.discountType = QStringLiteral("percent");
            // The whole of the base, as rates are fractions of one: a 12.50 line gets 12.50 off. A
            // surcharge on the line is untouched by this.
            d.rate = 1.0;
            line->discountList = {d};
            return true;
        });
    });
    // A line's or a special request's quantity (0 takes it off) and price.
    on("PATCH", "/v2/order/update/quantities", [eachLine, lineOf](Call& c) {
        return eachLine(c, [&](QList<OrderDetail>& lines, const UpdateDetailRequest& e) {
            if (e.itemType == QLatin1String("special_request")) {
                // The first id of the path is the line. Splitting without skipping empty parts
                // yields at least one piece even from an empty string, so first() has something to
                // return; an unknown id then fails in lineOf.
                OrderDetail* line = lineOf(lines, e.detailParentID.value_or(QString()).split(QLatin1Char(',')).first());
                // The rest of the path is not needed, as editRequest searches the whole line by
                // the request's id. A missing quantity counts as 1, a negative one as 0, and the
                // price is left alone.
                return line && editRequest(*line, e.itemID.value_or(QString()), std::max(0, e.quantity.value_or(1)),
                                           std::nullopt);
            }
            OrderDetail* line = lineOf(lines, e.itemID);
            if (!line) return false;
            // Without a quantity the line keeps its own. A line set to 0 stays in the list for now
            // and is removed by eachLine.
            line->quantity = std::max(0, e.quantity.value_or(line->quantity));
            return true;
        });
    });
    on("PATCH", "/v2/order/update/prices", [eachLine, lineOf](Call& c) {
        return eachLine(c, [&](QList<OrderDetail>& lines, const UpdateDetailRequest& e) {
            // Checked ahead of both kinds of entry: a price must be given and may be 0, but not
            // negative.
            if (!e.price || *e.price < 0) return false;
            if (e.itemType == QLatin1String("special_request")) {
                OrderDetail* line = lineOf(lines, e.detailParentID.value_or(QString()).split(QLatin1Char(',')).first());
                return line && editRequest(*line, e.itemID.value_or(QString()), std::nullopt, e.price);
            }
            OrderDetail* line = lineOf(lines, e.itemID);
            if (!line) return false;
            // Noted only the first time, so it keeps the price from before any change: 10.00
            // changed to 8.00 and then to 6.00 still has 10.00 here.
            if (!line->originalPrice) line->originalPrice = line->price;
            line->price = *e.price;
            line->priceOverride = e.price;
            return true;
        });
    });
    // Lines moved to the seat each entry names.
    on("PATCH", "/v2/order/update/seats", [this](Call& c) {
        // Works on the seats themselves and not through eachLine, since a move takes a line out of
        // one seat's list and puts it in another's. The checks for a held order and a body that is
        // a list are therefore made here.
        auto held = heldOf(c.terminal);
        if (!held) return Reply{400, message(QStringLiteral("No order is open on this terminal."))};
        if (!c.body.is_array()) return Reply{400, message(QStringLiteral("The order cannot be changed so."))};
        // All moves are made on this copy, and it is kept only after the last one. A bad third
        // entry leaves the held order as it was, without the first two moves.
        Order order = *held;
        for (const Json& j : c.body) {
            const UpdateDetailRequest e = entryOf(j);
            if (!e.seat || *e.seat < 0) return Reply{400, message(QStringLiteral("The order cannot be changed so."))};
            std::optional<OrderDetail> moved;
            for (OrderSeat& seat : order.seatList)
                for (qsizetype i = 0; i < seat.detailsList.size(); ++i)
                    if (seat.detailsList[i].id == e.itemID) moved = seat.detailsList.takeAt(i--);
            if (!moved) return Reply{400, message(QStringLiteral("The order cannot be changed so."))};
            auto at = std::find_if(order.seatList.begin(), order.seatList.end(),
                                   [&](const OrderSeat& s) { return s.seat == *e.seat; });
            // A seat the order does not have yet is made on demand and goes to the end of the
            // list, whatever its number.
            if (at == order.seatList.end()) {
                OrderSeat s;
                s.seat = *e.seat;
                order.seatList.append(s);
                // Appending may move the list's storage, so the iterator has to be taken again
                // before it is used.
                at = order.seatList.end() - 1;
            }
            // The line goes last on its new seat, also when that is the seat it came from. A seat
            // left without lines stays in the order.
            at->detailsList.append(*moved);
        }
        // Priced before it is kept, so that the stored order and the reply show the same amounts.
        order = priced(std::move(order));
        keep(order);
        changed(order);
        return orderReply(order);
    });
    // Weighed lines are not kept: refused, so the terminal says so.
    on("PATCH", "/v2/order/update/ptn", [](Call&) {
        return Reply{400, message(QStringLiteral("The stand-in does not weigh lines."))};
    });

    // A special request on the entry its path of ids names (a line, a combo choice, a modifier or a
    // combo choice's modifier), at its price, of the store's request of that number.
    on("POST", "/v2/specialrequest", [eachLine](Call& c) {
        return eachLine(c, [&](QList<OrderDetail>& lines, const UpdateDetailRequest& e) {
            const QString kind = e.requestType.value_or(QString());
            // The path says where the request may go and the kind says which of those places is
            // meant, so each kind below checks for the pointer it needs and is refused without it.
            const RequestOwner owner = ownerOf(lines, e.detailParentID.value_or(QString()));
            if (!owner.line) return false;
            const double price = e.price.value_or(0);
            if (kind == QLatin1String("modifier_special_request") ||
                kind == QLatin1String("combo_modifier_special_request")) {
                if (!owner.modifier) return false;
                // A request on a modifier has its own type, with its own name for the total and
                // the modifier's item id as its link back.
                OrderModifierSpecialRequest r;
                r.id = demoorder::nextId();
                r.modifierID = owner.modifier->modifierItemID;
                r.prefix = e.prefix.value_or(QString());
                r.price = price;
                r.totalAmt = price;
                r.requestID = e.requestID.value_or(0);
                owner.modifier->specialRequestList.append(r);
                return true;
            }
            OrderSpecialRequest r;
            r.id = demoorder::nextId();
            r.prefix = e.prefix.value_or(QString());
            r.price = price;
            // The total starts as the price alone; editRequest works it out again as price times
            // quantity when either is changed.
            r.totalAmount = price;
            r.requestID = e.requestID.value_or(0);
            if (kind == QLatin1String("combo_special_request")) {
                if (!owner.part) return false;
                // The request points back at the combo part here, and at the line for a plain
                // request, so the two kinds must not be mixed up.
                r.orderDetailsID = owner.part->id;
                owner.part->specialRequestList.append(r);
                return true;
            }
            // The other known kinds have returned by now, so anything but a plain request is
            // unknown and refused. A plain one goes on the line even if the path names more than
            // the line.
            if (kind != QLatin1String("special_request")) return false;
            r.orderDetailsID = owner.line->id;
            owner.line->specialRequestList.append(r);
            return true;
        });
    });

    // Undo Split: the checks named come back together as the order was before the split, with
    // the lines added to a check since and the payments of every check; the others are
    // "combined". Refused while a check is paid or open on another terminal.
    on("POST", "/v2/order/combine", [this](Call& c) {
        // Ids that are not strings or not in the book are passed over, so the count below is of
        // the checks found and not of the ids sent.
        QList<Order> checks;
        if (c.body.is_object() && c.body.contains("orderIds") && c.body["orderIds"].is_array())
            for (const Json& id : c.body["orderIds"])
                if (const auto found =
                        id.is_string() ? m_book.find(QString::fromStdString(id.get<std::string>())) : std::nullopt)
                    checks.append(*found);
        if (checks.size() < 2) return Reply{400, message(QStringLiteral("These orders cannot be combined."))};
        // Every check is tested before anything is changed, so a refusal leaves all of them as
        // they were.
        for (const Order& o : checks) {
            const QString holder = m_locks.value(o.id);
            // An empty holder means the check is free, and the asking terminal's own lock is no
            // obstacle.
            if (!holder.isEmpty() && holder != c.terminal)
                return Reply{400, message(QString::fromLatin1(kLockedMessage))};
            if (o.orderStatus == OrderStatus::Paid)
                return Reply{400, message(QStringLiteral("A paid check cannot be combined."))};
        }
        // The check the terminal holds keeps the order; the first named when it holds none of them.
        const QString heldId = m_held.value(c.terminal);
        const auto keeper =
            std::find_if(checks.cbegin(), checks.cend(), [&](const Order& o) { return o.id == heldId; });
        const Order first = keeper != checks.cend() ? *keeper : checks.first();
        const QString group = first.orderGroupID.value_or(QString());
        // Starts from the order as it was saved at the split. When none was saved for this group,
        // the kept check itself is the starting point.
        Order combined = m_splitFrom.value(group, first);
        // The result lives on under the id of the kept check, so it takes that check's place in
        // the book.
        combined.id = first.id;
        // With a saved order its own lines come first and only later additions are added. Without
        // one the list starts empty and takes every line from every check.
        QList<OrderDetail> lines = m_splitFrom.contains(group) ? combined.detailList() : QList<OrderDetail>{};
        QList<PaymentDetail> payments;
        for (const Order& o : checks) {
            // The lines a check was made with are already in the saved order and would be doubled.
            // If A and B were split into checks {A} and {B}, and C was then added to the second,
            // the list starts as A, B and gains only C.
            const QStringList madeWith = m_splitFrom.contains(group) ? m_checkLines.value(o.id) : QStringList{};
            for (const OrderDetail& line : o.detailList())
                if (!madeWith.contains(line.id.value_or(QString()))) lines.append(line);
            payments += o.paymentList;
        }
        // Replaces whatever payments the starting order had: the kept check is one of the checks
        // gathered from, so its own are already in this list.
        combined.paymentList = payments;
        // The result is a single order again, so the marks of a group of checks are cleared.
        combined.orderGroupID.reset();
        combined.orderGroupParent.reset();
        combined.orderGroupSequenceNumber.reset();
        combined.isCustom.reset();
        combined.orderStatus = QStringLiteral("open");
        combined = demoorder::recalculated(combined, lines);
        // The split records are dropped only here because the loop that gathered the lines still
        // had to read them.
        for (const Order& o : checks) {
            m_amountOf.remove(o.id);
            m_checkLines.remove(o.id);
            // The kept check must not be marked as combined, and its lock is left in place.
            if (o.id == combined.id) continue;
            Order gone = o;
            gone.orderStatus = QStringLiteral("combined");
            gone.orderGroupID.reset();
            m_locks.remove(o.id);
            keep(gone);
        }
        // Removed after its last use; left behind, it could be taken for the starting point if the
        // same group were combined again.
        m_splitFrom.remove(group);
        combined = priced(std::move(combined));
        keep(combined, c.terminal);
        changed(combined);
        return orderReply(combined);
    });

    // The order check: a line short of a choice its item requires (a modifier group's least
    // number of choices, special requests aside) makes the order invalid; else 204.
    on("GET", "/api/order/is-valid", [this](Call& c) {
        // Nothing held: nothing invalid.
        const auto held = heldOf(c.terminal);
        // Without a menu there are no required choices to test against, so this also passes.
        if (!held || !m_store) return Reply{204, {}};
        for (const OrderDetail& line : held->detailList()) {
            if (line.isDeleted()) continue;
            for (const MenuItemPtr& item : m_store->menuItems) {
                if (!item || item->id != line.menuItemID) continue;
                for (const MenuItemModifierGroupPtr& link : item->modifierGroups) {
                    if (!link || !link->modifierGroupID) continue;
                    for (const ModifierGroup& group : m_store->modificationGroups) {
                        // A group with no minimum asks for nothing, so only those of at least 1
                        // are counted below.
                        if (group.id != *link->modifierGroupID || group.minSelections <= 0 ||
                            group.type == QLatin1String("2"))
                            continue;
                        int chosen = 0;
                        // A modifier counts as many times as its quantity, and at least once. With
                        // a minimum of 2, two different modifiers will do, and so will one at a
                        // quantity of 2.
                        for (const OrderModifierDetail& m : line.modifierList)
                            if (m.modifierGroupID == group.id) chosen += std::max(1, m.quantity);
                        if (chosen >= group.minSelections) continue;
                        // The search stops at the first group that falls short, so the terminal
                        // hears of one missing choice at a time.
                        const QString reason = QStringLiteral("%1 needs a choice of %2.")
                                                   .arg(line.menuItemName.value_or(QStringLiteral("An item")),
                                                        groupNameOf(group.nameList));
                        // Here 200 is the answer for an invalid order, with the line and the
                        // reason in its body; a valid order gets 204 and no body.
                        return Reply{200, dump(Json{{"detailID", line.id.value_or(QString()).toStdString()},
                                                    {"reason", reason.toStdString()}})};
                    }
                }
            }
        }
        return Reply{204, {}};
    });

    // A promotion code of letters and digits is kept on the held order as sent; it moves no
    // money (the store's promotions are not known here). Any other is refused with the reason.
    on("POST", "/v2/promotion", [this](Call& c) {
        const QString code = c.arg("code");
        // Static, so the pattern is built once. It asks for one character or more, so an empty
        // code is refused too.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
        if (!plain.match(code).hasMatch())
            return Reply{400, message(QStringLiteral("This promotion code is not valid."))};
        return heldReply(c, [&](Order& o) {
            o.promotionCode = code;
            return true;
        });
    });
    on("DELETE", "/v2/promotion", [this](Call& c) {
        return heldReply(c, [](Order& o) {
            o.promotionCode.reset();
            return true;
        });
    });

    // The staff at work: the store's active staff (its self-order user aside), but those whose
    // shift the time clock ended.
    on("GET", "/v2/staff/working-staff", [this](Call&) {
        // Without a store the answer is an empty list and still 200. Staff whose active flag is
        // not set count as active.
        Json list = Json::array();
        if (m_store)
            for (const Staff& s : m_store->staffs)
                if (s.active.value_or(true) && !s.isDeleted.value_or(false) && !s.isSelfOrderUser.value_or(false) &&
                    !m_clockedOut.contains(s.id.value_or(0)))
                    list.push_back(s.toJson());
        return Reply{200, dump(list)};
    });

    // Registered from here, so that one call of addManagerRoutes brings in the online order and
    // reservation routes as well.
    addOnlineOrderRoutes();
    addReservationRoutes();
}

// ---- online orders

QString StandinOrderServer::addOnlineOrder(const QString& platform, const QString& customerName,
                                           const QList<std::pair<int, int>>& items, const QString& orderType)
{
    Order order = newOrderFor(QString());
    // newOrderFor has used up a number, and this hands it back at once, before another order can
    // take the next. If the order got 12, the next one numbered is 12 again.
    --m_nextNumber;  // a number comes with the acceptance
    // The status route gives a number only to an order whose number is empty, so this must be
    // cleared for the acceptance to work.
    order.orderNumber.clear();
    order.sequenceNumber = 0;
    order.orderType = orderType;
    order.originPlatform = platform;
    order.originStatus = QStringLiteral("new");
    order.customerName = customerName;
    QList<OrderDetail> lines;
    // A menu and item pair that rowOf does not know is skipped without an error, so the order may
    // have fewer lines than items were asked for.
    for (const auto& [menuId, itemId] : items)
        if (const auto row = rowOf(menuId, itemId))
            lines.append(demoorder::newLine(*row, order, Clock::current().now()));
    order = priced(demoorder::recalculated(order, lines));
    // Kept before the event goes out, so a terminal that asks for the order on hearing of it can
    // find it.
    keep(order);
    m_events->sendEvent(eventframetest::eventRecord(managerCompanyId(), QStringLiteral("ONLINE_ORDER"), order.id));
    saveDay();
    return order.id;
}

void StandinOrderServer::addOnlineOrderRoutes()
{
    // Every online order in the list of its stage.
    on("GET", "/v2/external-order", [this](Call&) {
        OnlineOrders lists;
        // Maps a stage to the list it fills. The pointers are to the local lists above, which
        // outlive the map's use in this call.
        const QMap<QString, QList<OnlineOrder>*> bucket{{QStringLiteral("new"), &lists.newOrders},
                                                        {QStringLiteral("inprogress"), &lists.inprogressOrders},
                                                        {QStringLiteral("ready"), &lists.readyOrders},
                                                        {QStringLiteral("scheduled"), &lists.scheduledOrders},
                                                        {QStringLiteral("catering"), &lists.cateringOrders},
                                                        {QStringLiteral("completed"), &lists.completedOrders},
                                                        {QStringLiteral("rejected"), &lists.rejectedOrders},
                                                        {QStringLiteral("missed"), &lists.missedOrders},
                                                        {QStringLiteral("void"), &lists.voidOrders}};
        for (const Order& o : m_book.all()) {
            // An order without a platform was not made online and belongs in none of the lists.
            if (o.originPlatform.value_or(QString()).isEmpty()) continue;
            // A rejected order is void as well, so it has to be told apart by its origin status.
            // One voided while in progress goes under "void", and one turned down goes under
            // "rejected".
            const QString stage = o.orderStatus == OrderStatus::Void && o.originStatus != QLatin1String("rejected")
                                      ? QStringLiteral("void")
                                      : o.originStatus.value_or(QString());
            // A stage without a list gives a null pointer, and the order is then left out.
            if (auto* list = bucket.value(stage)) list->append(onlineRowOf(o));
        }
        return Reply{200, dump(lists.toJson())};
    });
    // The held online order moved to the stage named. An accepted one (in progress, scheduled,
    // catering) gets its number then, and an order in progress is due its minutes from now; a
    // rejected one is void.
    onPrefix("PATCH", "/v2/external-order/status/", [this](Call& c) {
        const QString stage = c.tail("/v2/external-order/status/");
        // The stages a terminal may set. "new", "missed" and "void" have lists above but cannot be
        // asked for here.
        static const QStringList stages{QStringLiteral("scheduled"), QStringLiteral("inprogress"),
                                        QStringLiteral("catering"),  QStringLiteral("ready"),
                                        QStringLiteral("completed"), QStringLiteral("rejected")};
        if (!stages.contains(stage)) return Reply{400, message(QStringLiteral("No such stage."))};
        const auto held = heldOf(c.terminal);
        if (!held || held->originPlatform.value_or(QString()).isEmpty())
            return Reply{400, message(QStringLiteral("No online order is open on this terminal."))};
        Reply reply = heldReply(c, [&](Order& o) {
            const bool accepted = stage == QLatin1String("scheduled") || stage == QLatin1String("inprogress") ||
                                  stage == QLatin1String("catering");
            // The number is given once: an order scheduled first and put in progress later keeps
            // the one it has. "ready" and "completed" do not give one.
            if (accepted && o.orderNumber.isEmpty()) {
                // The sequence number is read before the counter moves, so both agree: with 12
                // next, the order gets 12 and "12", and the counter goes to 13.
                o.sequenceNumber = m_nextNumber;
                o.orderNumber = QString::number(m_nextNumber++);
            }
            if (!c.text("staff").isEmpty()) o.serverName = c.text("staff");
            // The duration is in minutes and cut to whole ones before it becomes milliseconds: 15
            // adds 900000, and 12.5 counts as 12.
            if (stage == QLatin1String("inprogress"))
                o.timeDue = DateTime::fromMillisecondsSinceEpoch(Clock::current().now().millisecondsSinceEpoch() +
                                                                 qint64(c.real("duration")) * 60000);
            if (stage == QLatin1String("rejected")) o.orderStatus = QStringLiteral("void");
            o.originStatus = stage;
            return true;
        });
        // Sent only when the change went through, so other terminals are not told of a refused
        // one.
        if (reply.status == 200)
            m_events->sendEvent(
                eventframetest::eventRecord(managerCompanyId(), QStringLiteral("ORIGIN_ORDER_UPDATE"), held->id));
        return reply;
    });
}

// ---- reservations

void StandinOrderServer::addReservationRoutes()
{
    // Gives a pointer to the stored entry itself, so writing through it changes the reservation in
    // place. It must not be used after the list has grown or shrunk.
    const auto findReservation = [this](const QString& id) -> Json* {
        for (Json& r : m_reservations)
            if (textOf(r, "id").value_or(QString()) == id) return &r;
        return nullptr;
    };
    const auto read = [](const Json& r) { return Reservation::fromJson(r); };
    const auto told = [this](const Reservation& r) {
        m_events->sendEvent(
            eventframetest::eventRecord(managerCompanyId(), QStringLiteral("RESERVATION"), r.id.value_or(QString())));
    };
    // Made new, with its deposit as the terminal took it.
    on("POST", "/v2/reservation", [this, told](Call& c) {
        // A time that does not parse is refused just as a missing name is, before anything is
        // made.
        const auto at = DateTime::parse(c.text("reservationTime"));
        if (!at || c.text("name").isEmpty())
            return Reply{400, message(QStringLiteral("A reservation needs a time and a name."))};
        Reservation r;
        r.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        r.created = Clock::current().now();
        r.staffName = c.text("staff");
        r.reservationTime = *at;
        r.name = c.text("name");
        // The fields that may be left out are set only when they have text, so a blank one stays
        // unset.
        if (!c.text("phone").isEmpty()) r.customerPhone = c.text("phone");
        if (!c.text("email").isEmpty()) r.customerEmail = c.text("email");
        if (!c.text("note").isEmpty()) r.note = c.text("note");
        // The trip through cents brings the deposit to whole cents before it is stored.
        r.deposit = Cents::toAmount(Cents::fromAmount(c.real("deposit")));
        if (!c.text("paymentType").isEmpty()) r.paymentType = c.text("paymentType");
        if (!c.text("paymentTypeNote").isEmpty()) r.paymentTypeNote = c.text("paymentTypeNote");
        if (const auto t = c.body.find("transaction"); t != c.body.end() && t->is_object())
            r.creditPaymentId = textOf(*t, "POSReferenceNumber");
        r.status = QStringLiteral("new");
        r.auditRecords = QList<AuditRecord>{reservationAudit(QStringLiteral("created"), c.text("staff"))};
        // Stored before told sends the event, so that a terminal asking at once finds the
        // reservation.
        m_reservations.append(r.toJson());
        told(r);
        return Reply{200, dump(r.toJson())};
    });
    // Those on the local day (query_period "day") or month ("month") of the time given in seconds.
    onPrefix("GET", "/v2/reservation/range/", [this, read](Call& c) {
        bool ok = false;
        const qint64 seconds = c.tail("/v2/reservation/range/").toLongLong(&ok);
        if (!ok) return Reply{400, message(QStringLiteral("No such time."))};
        // The path has seconds and the clock type takes milliseconds. Both sides are compared as
        // local dates, because a late evening here can already be the next day in UTC: 22:00 at
        // five hours behind is 03:00 there.
        const QDate day = DateTime::fromMillisecondsSinceEpoch(seconds * 1000).toLocal().date();
        // Any other query_period, or none, is treated as a day.
        const bool month = c.arg("query_period") == QLatin1String("month");
        QList<Reservation> found;
        for (const Json& j : m_reservations) {
            const Reservation r = read(j);
            const QDate on = r.reservationTime.toLocal().date();
            // A month must match in its year too, or the same month of another year would be
            // listed.
            if (month ? (on.year() == day.year() && on.month() == day.month()) : on == day) found.append(r);
        }
        // A stable sort, so reservations at the same time stay in the order in which they were
        // made.
        std::stable_sort(found.begin(), found.end(), [](const Reservation& a, const Reservation& b) {
            return a.reservationTime.isBefore(b.reservationTime);
        });
        Json list = Json::array();
        for (const Reservation& r : found) list.push_back(r.toJson());
        return Reply{200, dump(list)};
    });
    onPrefix("GET", "/v2/reservation/order/", [this](Call& c) {
        const QString id = c.tail("/v2/reservation/order/");
        Json list = Json::array();
        // A reservation on no order reads as an empty order id, so without the first test an empty
        // id in the path would list all of those.
        for (const Json& r : m_reservations)
            if (!id.isEmpty() && textOf(r, "orderId").value_or(QString()) == id) list.push_back(r);
        return Reply{200, dump(list)};
    });
    onPrefix("GET", "/v2/reservation/", [findReservation](Call& c) {
        const Json* r = findReservation(c.tail("/v2/reservation/"));
        return r ? Reply{200, dump(*r)} : Reply{404, message(QStringLiteral("No such reservation."))};
    });
    // A change of the reservation's time, guest or note; of a new one only.
    onPrefix("PUT", "/v2/reservation/", [findReservation, read, told](Call& c) {
        Json* j = findReservation(c.tail("/v2/reservation/"));
        if (!j) return Reply{404, message(QStringLiteral("No such reservation."))};
        Reservation r = read(*j);
        const auto at = DateTime::parse(c.text("reservationTime"));
        // Once cancelled or completed, a reservation is fixed. The time and name are required just
        // as when it is made.
        if (r.status != QLatin1String("new") || !at || c.text("name").isEmpty())
            return Reply{400, message(QStringLiteral("This reservation cannot be changed so."))};
        r.reservationTime = *at;
        r.name = c.text("name");
        // These three are overwritten with what the body has, so one left out is not kept from
        // before. The deposit and how it was paid are not touched here.
        r.customerPhone = textOf(c.body, "phone");
        r.customerEmail = textOf(c.body, "email");
        r.note = textOf(c.body, "note");
        QList<AuditRecord> audit = r.auditRecords.value_or(QList<AuditRecord>{});
        audit.append(reservationAudit(QStringLiteral("updated"), c.text("staff")));
        r.auditRecords = audit;
        *j = r.toJson();
        told(r);
        return Reply{200, dump(*j)};
    });
    // Cancelled (the deposit withheld as the terminal says), completed, or taken off its order.
    const auto step = [findReservation, read, told](Call& c, const char* prefix, const QString& action,
                                                    const std::function<void(Reservation&)>& change) {
        // The prefix must be the one the route was registered under, as the reservation's id is
        // whatever follows it in the path.
        Json* j = findReservation(c.tail(prefix));
        if (!j) return Reply{404, message(QStringLiteral("No such reservation."))};
        Reservation r = read(*j);
        // The change is made on a typed copy, which is written back whole together with its new
        // audit record. The route's lambda may refer to its own locals, since it is called here
        // before step returns.
        change(r);
        QList<AuditRecord> audit = r.auditRecords.value_or(QList<AuditRecord>{});
        audit.append(reservationAudit(action, c.text("staff")));
        r.auditRecords = audit;
        *j = r.toJson();
        told(r);
        return Reply{200, dump(*j)};
    };
    onPrefix("POST", "/v2/reservation/cancel/", [step](Call& c) {
        // Only cancelling insists on a staff name; completing and unassigning go on without one.
        if (c.text("staff").isEmpty()) return Reply{400, message(QStringLiteral("No staff."))};
        return step(c, "/v2/reservation/cancel/", QStringLiteral("cancelled"), [&](Reservation& r) {
            r.status = QStringLiteral("cancelled");
            r.cancelReason = c.text("cancelReason");
            // Kept between nothing and the deposit: of a 20.00 deposit, a request to withhold
            // 25.00 withholds 20.00.
            r.depositWithheld =
                std::clamp(Cents::toAmount(Cents::fromAmount(c.real("depositWithheld"))), 0.0, r.deposit);
            if (!c.text("creditAdjustmentId").isEmpty()) r.creditAdjustmentId = c.text("creditAdjustmentId");
        });
    });
    onPrefix("POST", "/v2/reservation/complete/", [step](Call& c) {
        return step(c, "/v2/reservation/complete/", QStringLiteral("completed"), [&](Reservation& r) {
            r.status = QStringLiteral("completed");
            r.completedByStaffName = c.text("staff");
            r.reservationCompletedTime = Clock::current().now();
        });
    });
    onPrefix("POST", "/v2/reservation/unassign/", [step](Call& c) {
        return step(c, "/v2/reservation/unassign/", QStringLiteral("unassigned"), [](Reservation& r) {
            // Only the link to the order goes. The status is not changed, so a reservation that is
            // still "new" can be applied to an order again.
            r.orderId.reset();
            r.orderNumber.reset();
        });
    });
    // The deposits of the reservations named become cash-like payments of the held order, each
    // of its own payment type; each reservation is then the order's.
    on("POST", "/v3/payment/reservation", [this, findReservation, read](Call& c) {
        // Pointers to the stored reservations, used again after the payments are made. That works
        // because nothing in this route adds to or removes from the list.
        QList<Json*> chosen;
        if (c.body.is_object() && c.body.contains("reservationIds") && c.body["reservationIds"].is_array())
            for (const Json& id : c.body["reservationIds"]) {
                // All ids are tested before the held order is touched, so one that is unknown, no
                // longer new or already on an order refuses the whole request.
                Json* r = id.is_string() ? findReservation(QString::fromStdString(id.get<std::string>())) : nullptr;
                if (!r || read(*r).status != QLatin1String("new") ||
                    !textOf(*r, "orderId").value_or(QString()).isEmpty())
                    return Reply{400, message(QStringLiteral("This reservation cannot be applied."))};
                chosen.append(r);
            }
        if (chosen.isEmpty()) return Reply{400, message(QStringLiteral("This reservation cannot be applied."))};
        Reply reply = heldReply(c, [&](Order& o) {
            for (Json* j : chosen) {
                const Reservation r = read(*j);
                const qint64 cents = Cents::fromAmount(r.deposit);
                // A reservation without a deposit adds no payment but is still tied to the order
                // below. A deposit with no payment type counts as cash.
                if (cents > 0)
                    o = demoorder::withPayment(o, r.paymentType.value_or(QStringLiteral("cash")), cents, 0,
                                               Clock::current().now());
            }
            return true;
        });
        // When the order could not take the payments, the reservations are left free to be applied
        // later.
        if (reply.status != 200) return reply;
        const auto held = heldOf(c.terminal);
        for (Json* j : chosen) {
            Reservation r = read(*j);
            // Setting the order's id is what makes the test above refuse this reservation next
            // time, so a later request cannot pay with the same deposit again.
            r.orderId = held->id;
            r.orderNumber = held->orderNumber;
            *j = r.toJson();
        }
        return reply;
    });
}
