// The stand-in's routes for lines composed with options or combo choices, bar-tab
// authorisations, the life of card records (void, tip adjust, batch), payouts, tip pools, the time
// clock and the day's reports. Where the real server's arithmetic is not known, each does the
// plainest thing, as the header says.

#include "support/standin_order_server.h"

#include <algorithm>

#include <QHash>

#include "extensions/cents.h"
#include "models/general/closeout/closeout.h"
#include "models/general/tip_pool/tip_pool.h"
#include "models/orvo/data/data.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/shift/shift.h"
#include "services/flows/bar_tab.h"
#include "services/orvo/data_service.h"
#include "services/orvo/demo_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/standin_call.h"

using namespace standin;

namespace {

// Both a line and each of its combo parts are read through here. Anything but an object with a
// "modifierList" array gives an empty list, so callers need no check of their own.
QList<OrderDetailReqBodyModifier> modifiersOf(const Json& j)
{
    QList<OrderDetailReqBodyModifier> out;
    if (!j.is_object() || !j.contains("modifierList") || !j["modifierList"].is_array()) return out;
    for (const Json& m : j["modifierList"]) {
        OrderDetailReqBodyModifier row;
        // A missing id or quantity becomes 0, but a missing priceOverride stays unset, which keeps
        // "no override" apart from an override to 0.
        row.modifierId = int(numberOf(m, "modifierId").value_or(0));
        row.quantity = int(numberOf(m, "quantity").value_or(0));
        row.priceOverride = numberOf(m, "priceOverride");
        out.append(row);
    }
    return out;
}

// One new line of the line-create request, as the options pages compose it.
OrderDetailReqBody composedOf(const Json& j)
{
    OrderDetailReqBody body;
    // An id is set only when the request names it; otherwise the field keeps its default.
    if (const auto id = numberOf(j, "menuID")) body.menuId = int(*id);
    if (const auto id = numberOf(j, "menuItemID")) body.menuItemId = int(*id);
    if (const auto id = numberOf(j, "variantID")) body.variantId = int(*id);
    // Never less than 1: a missing, zero or negative quantity makes one item.
    body.quantity = std::max(1, int(numberOf(j, "quantity").value_or(1)));
    body.weight = numberOf(j, "weight");
    body.priceOverride = numberOf(j, "priceOverride");
    body.note = textOf(j, "note");
    body.name = textOf(j, "name");
    body.modifierList = modifiersOf(j);
    // The keys of a combo part are spelled "menuItemId" and "variantId", while those of the line
    // above end in "ID". JSON keys are matched by case, so the two spellings cannot be swapped.
    if (j.contains("comboDetailsList") && j["comboDetailsList"].is_array())
        for (const Json& c : j["comboDetailsList"]) {
            OrderDetailReqBodyComboDetail part;
            part.menuItemId = int(numberOf(c, "menuItemId").value_or(0));
            if (const auto id = numberOf(c, "variantId")) part.variantId = int(*id);
            part.quantity = std::max(1, int(numberOf(c, "quantity").value_or(1)));
            part.priceOverride = numberOf(c, "priceOverride");
            part.note = textOf(c, "note");
            part.comboSectionId = textOf(c, "comboSectionId");
            part.modifierList = modifiersOf(c);
            body.comboDetailsList.append(part);
        }
    return body;
}

// The local calendar day of a query's time ("yyyy-MM-dd ..."), empty when it names none.
QString dayOf(const QString& text)
{
    // A shorter text comes back whole, so an empty query gives an empty day, which the payout list
    // takes as no filter. "2024-03-05 18:00" gives "2024-03-05".
    return text.left(10);
}

// Has the same "yyyy-MM-dd" form that dayOf cuts from a query, so the two are compared as plain
// strings. The change to local time comes first, because a time near midnight can fall on another
// day in UTC.
QString localDay(const DateTime& t)
{
    return t.toLocal().date().toString(Qt::ISODate);
}

// Both ends belong to the range, and a missing end leaves that side open. Something with no time
// of its own is in the range only when the query names neither end.
bool within(const std::optional<DateTime>& t, const std::optional<DateTime>& from, const std::optional<DateTime>& to)
{
    if (!t) return !from && !to;
    if (from && t->isBefore(*from)) return false;
    // Asked as "the end is not before t" so that a time equal to the end still counts.
    return !(to && to->isBefore(*t));
}

// No text means no bound, not a failed parse; within() reads the empty result as an open side.
std::optional<DateTime> queryTime(const QString& text)
{
    if (text.isEmpty()) return std::nullopt;
    return DateTime::parse(text);
}

// Only the close-out leaves out void and combined orders by this test. The order summary does not
// ask it, so such orders still have their rows there.
bool counts(const Order& o)
{
    return o.orderStatus != OrderStatus::Void && o.orderStatus != OrderStatus::Combined;
}

// What the tender kept of the order: paid, tips among it, less the change a cash payment gave.
qint64 paidBy(const Order& o, const QString& kind)
{
    qint64 cents = 0;
    for (const PaymentDetail& p : o.paymentList)
        if (p.paymentType == kind) cents += Cents::fromAmount(p.paidAmount);
    // The change is held once for the whole order, so it comes off after the loop and not per
    // payment. A 20.00 note on a 17.50 order is 2000 less 250, so 1750 cents were kept. Other
    // kinds of payment give no change.
    if (kind == QLatin1String("cash") && cents > 0) cents -= Cents::fromAmount(o.changeAmount);
    return cents;
}

// The tips are part of what paidBy returns for the same kind; the close-out subtracts this from it
// to get the sale alone.
qint64 tipsBy(const Order& o, const QString& kind)
{
    qint64 cents = 0;
    for (const PaymentDetail& p : o.paymentList)
        if (p.paymentType == kind) cents += Cents::fromAmount(p.tipsAmount);
    return cents;
}

}  // namespace

// The balance is not stored but summed from signed entries: money put in is positive, and a
// distribution appends negative ones. Entries of 3000, 2000 and -4500 leave 500 cents.
qint64 StandinOrderServer::TipPoolEntry::balanceCents() const
{
    qint64 sum = 0;
    for (const auto& c : contributions) sum += c.second;
    return sum;
}

// Lets the caller edit the store's document in place. The JSON text and the parsed Data are both
// rebuilt from the same edited document, so the two stay in step.
void StandinOrderServer::configure(const std::function<void(Json& data)>& change)
{
    // Parsing with exceptions off gives a discarded value for unreadable text. That is not an
    // object, so the call returns with nothing changed and without calling the caller's function.
    Json document = Json::parse(m_data.toStdString(), nullptr, false);
    if (!document.is_object()) return;
    change(document);
    m_data = dump(document);
    // A new Data object takes the place of the old one, which is const: whoever still shares the
    // former pointer goes on reading the former store.
    m_store = std::make_shared<const Data>(Data::fromJson(document));
}

// Registers the groups of routes defined below. Their handlers capture this and work on the
// server's own lists, so the server must outlive them.
void StandinOrderServer::addDayEndRoutes()
{
    addComposedLineRoutes();
    addBarTabRoutes();
    addCardLifeRoutes();
    addPayoutRoutes();
    addTipPoolRoutes();
    addTimeClockRoutes();
    addReportRoutes();
}

// ---- lines composed with options or combo choices

void StandinOrderServer::addComposedLineRoutes()
{
    // Each line built from the store's menu as the demo builds it; the process's applied
    // configuration is the stand-in's own (a terminal of this process applied it).
    on("PUT", "/v2/details", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            // Refuses a body that is not a filled array, and also a process with no applied store
            // snapshot, as there would be no menu to build the lines from.
            if (!c.body.is_array() || c.body.empty() || !currentStoreSnapshot()) return false;
            for (const Json& j : c.body) {
                // Each line is composed onto the order as the line before it left it, so the lines
                // of one request build on each other.
                auto composed = demoorder::withComposedLine(o, composedOf(j), Clock::current().now());
                if (!composed) return false;
                QList<OrderDetail> lines = composed->order.detailList();
                // The order's earlier lines are in this list too, so the new one is picked out by
                // its id and only it takes the request's "addedBy".
                for (OrderDetail& line : lines)
                    if (line.id == composed->lineId && textOf(j, "addedBy")) line.addedBy = textOf(j, "addedBy");
                // The edited lines are a separate list, so they are handed over here; the composed
                // order alone would lack the "addedBy" just set.
                o = demoorder::recalculated(composed->order, lines);
            }
            return true;
        });
    });
}

// ---- bar tabs

void StandinOrderServer::addBarTabRoutes()
{
    // An authorisation may be known by any of three references, and the first record that matches
    // one is taken. An empty reference matches nothing, or it would hit a record whose own field
    // is empty. The pointer goes into m_auths, so it must not be used after something is appended
    // there.
    const auto findAuth = [this](const QString& reference) -> CcTransactionResponse* {
        for (CcTransactionResponse& a : m_auths)
            if (!reference.isEmpty() && (BarTab::referenceOf(a) == reference || a.posReferenceNumber == reference ||
                                         a.refNum.value_or(QString()) == reference))
                return &a;
        return nullptr;
    };
    // The held order's pre-authorisation, kept under the reference the terminal knows it by.
    on("POST", "/v2/order/auth", [this, findAuth](Call& c) {
        CcTransactionResponse auth;
        try {
            // A body that does not fit the type throws, and is answered with 400 before the held
            // order is touched.
            auth = CcTransactionResponse::fromJson(c.body);
        } catch (const std::exception&) {
            return Reply{400, message(QStringLiteral("The authorisation cannot be read."))};
        }
        const QString reference = BarTab::referenceOf(auth);
        if (reference.isEmpty()) return Reply{400, message(QStringLiteral("The authorisation has no reference."))};
        return heldReply(c, [&](Order& o) {
            // The order's id and number, the type and the time are set here whatever the terminal
            // sent; only a status it gave is left as it is.
            auth.orderID = o.id;
            auth.invoiceNumber = o.orderNumber;
            auth.transactionType = QStringLiteral("Auth");
            if (auth.status.isEmpty()) auth.status = QStringLiteral("Approved");
            auth.transactionTime = Clock::current().now();
            // An authorisation sent again under a known reference overwrites the kept record
            // instead of adding a second one beside it.
            if (CcTransactionResponse* kept = findAuth(reference))
                *kept = auth;
            else
                m_auths.append(auth);
            // This reference is the order's link to its tab; the capture and the bar-tab-auth
            // route below clear it.
            o.barTabAuthRef = reference;
            return true;
        });
    });
    on("POST", "/v2/order/bar-tab-auth", [this](Call& c) {
        // Only the order's link is dropped. The record stays in m_auths and can still be found by
        // its reference.
        return heldReply(c, [](Order& o) {
            o.barTabAuthRef.reset();
            return true;
        });
    });
    // A raise: the amount is what the card holds from now on.
    on("POST", "/v2/creditcard/incremental-auth", [this, findAuth](Call& c) {
        CcTransactionResponse* auth = findAuth(c.text("transactionId"));
        const double amount = c.real("amount");
        if (!auth || amount <= 0) return Reply{400, message(QStringLiteral("No such authorisation."))};
        // The amount is the new total and not an addition: a hold of 50.00 raised with 80.00
        // stands at 80.00. Going through cents leaves a whole number of them.
        auth->saleAmount = auth->totalAmount = Cents::toAmount(Cents::fromAmount(amount));
        auth->lastModified = Clock::current().now();
        // The order's own fields are not edited here; what moved is the hold behind its tab.
        if (const auto o = m_book.find(auth->orderID.value_or(QString()))) changed(*o);
        return Reply{200, dump(auth->toJson())};
    });
    // The capture of the held order's tab: what it takes beyond the balance is the tip.
    on("POST", "/v2/payment/authorized-card", [this, findAuth](Call& c) {
        const QString number = c.text("transactionNumber");
        return heldReply(c, [&](Order& o) {
            const qint64 finalCents = Cents::fromAmount(c.real("finalAmount"));
            if (finalCents <= 0 || number.isEmpty()) return false;
            // A capture sent twice changes nothing the second time: the order already holds this
            // card's payment, so the request succeeds without charging again.
            if (PaymentDetail::holdsCard(o.paymentList, number)) return true;
            // An order that is overpaid counts as owing nothing, so the whole capture would then
            // be tip.
            const qint64 balance = std::max<qint64>(0, Cents::fromAmount(o.balanceAmount));
            // With a balance of 40.00, a capture of 48.00 is a sale of 4000 cents and a tip of
            // 800. A capture of 30.00 has no tip, and all 3000 go to the sale.
            const qint64 tip = std::max<qint64>(0, finalCents - balance);
            o = demoorder::withPayment(o, QStringLiteral("credit"), finalCents - tip, tip, Clock::current().now());
            // Relies on the new payment being the last in the list. The number set here is what a
            // later void or tip adjust uses to find the payment.
            o.paymentList.last().posReferenceNumber = number;
            o.barTabAuthRef.reset();
            Json body = c.body;
            // When the authorisation is known, its updated JSON becomes the body of the card
            // record, which keeps the card's own details; otherwise the capture request itself is
            // kept.
            if (CcTransactionResponse* auth = findAuth(number)) {
                auth->status = QStringLiteral("Captured");
                auth->saleAmount = Cents::toAmount(finalCents - tip);
                auth->tipAmount = Cents::toAmount(tip);
                auth->totalAmount = Cents::toAmount(finalCents);
                body = auth->toJson();
            }
            // Sale and tip are kept apart so that a tip adjust can replace one without touching
            // the other.
            m_cards.append({number, o.id, finalCents - tip, tip, false, body});
            return true;
        });
    });
    // A card record by its reference: a captured or plain sale, else a tab's authorisation.
    onPrefix("GET", "/v2/creditcard/transaction/", [this, findAuth](Call& c) {
        const QString reference = c.tail("/v2/creditcard/transaction/");
        // A captured tab is in both lists. The card records are searched first because voids and
        // tip adjusts are written to them and not to the authorisation.
        for (const CardRecord& r : m_cards)
            if (r.reference == reference) return Reply{200, dump(cardJson(r))};
        if (const CcTransactionResponse* auth = findAuth(reference)) return Reply{200, dump(auth->toJson())};
        return Reply{404, message(QStringLiteral("No such transaction."))};
    });
}

// ---- card records: void, tip adjust, batch

Json StandinOrderServer::cardJson(const CardRecord& r) const
{
    // The terminal's own fields as it posted them (type, address, card), the amounts as kept.
    CcTransactionResponse t;
    // The body may be a bare capture request and not a full card response. If it cannot be read,
    // the record starts blank and is filled from the kept fields below.
    try {
        t = CcTransactionResponse::fromJson(r.body);
    } catch (const std::exception&) {
        t = {};
    }
    t.posReferenceNumber = r.reference;
    t.orderID = r.orderId;
    // Number, server, type and table are read from the order as it stands now, not as it was at
    // the sale. If the order is not in the book, the values from the body remain.
    if (const auto o = m_book.find(r.orderId)) {
        t.invoiceNumber = o->orderNumber;
        t.serverName = o->serverName;
        t.orderType = o->orderType;
        t.tableName = o->tableName;
    }
    t.saleAmount = Cents::toAmount(r.cents);
    t.tipAmount = Cents::toAmount(r.tipCents);
    t.totalAmount = Cents::toAmount(r.cents + r.tipCents);
    t.status = r.voided ? QStringLiteral("Void") : QStringLiteral("Approved");
    // The body of a captured tab still says "Auth" from when it was opened, but a card record
    // stands for a sale. A type other than that is left alone.
    if (!t.transactionType || t.transactionType->isEmpty() || *t.transactionType == QLatin1String("Auth"))
        t.transactionType = QStringLiteral("Sale");
    // These three are read straight from the body once more, so they are kept even when the body
    // as a whole could not be read above.
    t.cardType = textOf(r.body, "cardType").value_or(t.cardType);
    t.cardNum = textOf(r.body, "cardNum").value_or(t.cardNum);
    t.authCode = textOf(r.body, "authCode").value_or(t.authCode);
    // Whether a record is batched is not stored in it; the list of batched references decides.
    t.isBatchClosed = m_batched.contains(r.reference);
    return t.toJson();
}

void StandinOrderServer::addCardLifeRoutes()
{
    // An empty reference finds nothing. The pointer goes into m_cards and is good only until that
    // list grows.
    const auto findCard = [this](const QString& reference) -> CardRecord* {
        for (CardRecord& r : m_cards)
            if (!reference.isEmpty() && r.reference == reference) return &r;
        return nullptr;
    };
    // Voided records are listed as well, with the status "Void", as long as they are not batched.
    on("GET", "/v2/creditcard/transactions/unbatched", [this](Call&) {
        Json list = Json::array();
        for (const CardRecord& r : m_cards)
            if (!m_batched.contains(r.reference)) list.push_back(cardJson(r));
        return Reply{200, dump(list)};
    });
    // A void of a card sale: the record says so, and its payment leaves the order, whose balance
    // is due again.
    on("POST", "/v2/creditcard/void", [this, findCard](Call& c) {
        // A batched record is closed: neither this route nor the tip adjust accepts it.
        CardRecord* record = findCard(c.text("transactionID"));
        if (!record || m_batched.contains(record->reference))
            return Reply{400, message(QStringLiteral("The transaction cannot be voided."))};
        record->voided = true;
        if (auto o = m_book.find(record->orderId)) {
            Order order = *o;
            // Only the payment with this card's reference goes; the order's other payments stay.
            order.paymentList.removeIf(
                [&](const PaymentDetail& p) { return p.posReferenceNumber == record->reference; });
            // Only a paid order is opened again; one with another status keeps it.
            if (order.orderStatus == OrderStatus::Paid) order.orderStatus = QStringLiteral("open");
            // The order is priced after the payment is gone, so that its totals are worked out
            // from the payments left, and only then stored and announced.
            order = priced(std::move(order));
            keep(order);
            changed(order);
        }
        return Reply{200, dump(cardJson(*record))};
    });
    // A tip adjust: the record's tip, and its payment's, become the one given.
    on("POST", "/v2/creditcard/tip/adjust", [this, findCard](Call& c) {
        CardRecord* record = findCard(c.text("transactionID"));
        const double tip = c.real("tip");
        // A tip of 0 is accepted and clears the tip; a negative one is refused, as is any tip on a
        // voided or batched record.
        if (!record || record->voided || m_batched.contains(record->reference) || tip < 0)
            return Reply{400, message(QStringLiteral("The tip cannot be adjusted."))};
        // The tip is replaced, not added to: a sale of 4000 cents with a tip of 800, adjusted to
        // 10.00, has a tip of 1000 and a total of 50.00.
        record->tipCents = Cents::fromAmount(tip);
        if (auto o = m_book.find(record->orderId)) {
            Order order = *o;
            for (PaymentDetail& p : order.paymentList)
                if (p.posReferenceNumber == record->reference) {
                    // The paid amount includes the tip, so both must change together. The
                    // close-out takes one from the other, and a change to only one would shift the
                    // card sale.
                    p.tipsAmount = Cents::toAmount(record->tipCents);
                    p.paidAmount = Cents::toAmount(record->cents + record->tipCents);
                }
            // Summed again over all payments, so tips given with the order's other payments are
            // still counted.
            order.tipsAmount =
                Cents::toAmount(Cents::sumOf(order.paymentList, [](const PaymentDetail& p) { return p.tipsAmount; }));
            order = priced(std::move(order));
            keep(order);
            changed(order);
        }
        return Reply{200, dump(cardJson(*record))};
    });
    // Checks only that the record exists and changes nothing. The tip itself is set by the route
    // above.
    on("POST", "/api/creditcard/tip/mark-adjusted", [findCard](Call& c) {
        return findCard(c.arg("transaction_id")) ? Reply{200, "{}"}
                                                 : Reply{404, message(QStringLiteral("No such transaction."))};
    });
    // The batch of the terminals named: every record not yet batched whose terminal is one of
    // them (a record of no terminal goes with the terminal named "").
    on("POST", "/api/creditcard/batch", [this](Call& c) {
        if (!c.body.is_array()) return Reply{400, message(QStringLiteral("No terminals."))};
        QStringList terminals;
        // Entries that are not text are passed over.
        for (const Json& t : c.body)
            if (t.is_string()) terminals << QString::fromStdString(t.get<std::string>());
        for (const CardRecord& r : m_cards) {
            const QString address = textOf(r.body, "terminalIP").value_or(QString());
            // The second test keeps each reference in the list once, so a batch that is sent again
            // adds nothing.
            if (terminals.contains(address) && !m_batched.contains(r.reference)) m_batched << r.reference;
        }
        return Reply{200, "{}"};
    });
    // Batches a single record named in the path. Doing so again gives the same answer and leaves
    // the list as it was.
    onPrefix("POST", "/api/creditcard/batch/", [this, findCard](Call& c) {
        const QString reference = c.tail("/api/creditcard/batch/");
        if (!findCard(reference)) return Reply{404, message(QStringLiteral("No such transaction."))};
        if (!m_batched.contains(reference)) m_batched << reference;
        return Reply{200, "{}"};
    });
    // The same for a reference given in the body, but the record is sent back, by then marked as
    // batch closed.
    on("POST", "/v2/creditcard/batch/reference", [this, findCard](Call& c) {
        CardRecord* record = findCard(c.text("transactionID"));
        if (!record) return Reply{404, message(QStringLiteral("No such transaction."))};
        if (!m_batched.contains(record->reference)) m_batched << record->reference;
        return Reply{200, dump(cardJson(*record))};
    });
}

// ---- payouts

void StandinOrderServer::addPayoutRoutes()
{
    // Voided payouts are found too, and the caller decides: reading and deleting accept them,
    // while an edit refuses them. An empty id finds nothing.
    const auto findPayout = [this](const QString& id) -> Payout* {
        for (Payout& p : m_payouts)
            if (!id.isEmpty() && p.id.value_or(QString()) == id) return &p;
        return nullptr;
    };
    // The payouts of the query's local day, voided ones too.
    on("GET", "/api/payout", [this](Call& c) {
        const QString day = dayOf(c.arg("date"));
        Json list = Json::array();
        // Without a day the list holds every payout. With one, a payout that has no time is left
        // out.
        for (const Payout& p : m_payouts)
            if (day.isEmpty() || (p.payoutTime && localDay(*p.payoutTime) == day)) list.push_back(p.toJson());
        return Reply{200, dump(list)};
    });
    onPrefix("GET", "/api/payout/", [findPayout](Call& c) {
        const Payout* p = findPayout(c.tail("/api/payout/"));
        return p ? Reply{200, dump(p->toJson())} : Reply{404, message(QStringLiteral("No such payout."))};
    });
    on("POST", "/api/payout", [this](Call& c) {
        Payout p;
        try {
            p = Payout::fromJson(c.body);
        } catch (const std::exception&) {
            return Reply{400, message(QStringLiteral("The payout cannot be read."))};
        }
        // Tested in cents, so an amount too small to make one cent is refused along with a
        // missing, zero or negative one.
        if (Cents::fromAmount(p.amount.value_or(0)) <= 0) return Reply{400, message(QStringLiteral("No amount."))};
        // The id is given here, over any id in the request.
        p.id = demoorder::nextId();
        // Reading the amount directly is fine at this point, because a missing one counted as 0
        // above and was refused.
        p.amount = Cents::toAmount(Cents::fromAmount(*p.amount));
        // A time sent by the caller stands, so a payout can be entered for an earlier moment;
        // lastModified is the present time either way.
        if (!p.payoutTime) p.payoutTime = Clock::current().now();
        p.lastModified = Clock::current().now();
        p.isDeleted = false;
        m_payouts.append(p);
        return Reply{200, dump(p.toJson())};
    });
    on("PUT", "/api/payout", [findPayout](Call& c) {
        Payout next;
        try {
            next = Payout::fromJson(c.body);
        } catch (const std::exception&) {
            return Reply{400, message(QStringLiteral("The payout cannot be read."))};
        }
        // The id in the body picks the payout, and the posted one then replaces it whole. A field
        // the request leaves out is therefore not carried over from the kept payout.
        Payout* kept = findPayout(next.id.value_or(QString()));
        if (!kept || kept->isDeleted) return Reply{400, message(QStringLiteral("No such payout."))};
        next.modifiedBy = c.arg("staff");
        next.lastModified = Clock::current().now();
        *kept = next;
        return Reply{200, dump(kept->toJson())};
    });
    on("DELETE", "/api/payout", [findPayout](Call& c) {
        Payout* kept = findPayout(c.arg("payout_id"));
        if (!kept) return Reply{400, message(QStringLiteral("No such payout."))};
        // The payout is marked and not removed: it still shows in the day's list, while the
        // close-out passes over it.
        kept->isDeleted = true;
        kept->modifiedBy = c.arg("staff");
        kept->lastModified = Clock::current().now();
        return Reply{200, "{}"};
    });
}

// ---- tip pools

QString StandinOrderServer::addTipPool(const QString& name, const QString& description)
{
    // A pool starts with no entries and so a balance of 0. Its id is returned, not a pointer,
    // since the list may move its elements when it grows.
    TipPoolEntry pool;
    pool.id = demoorder::nextId();
    pool.name = name;
    pool.description = description;
    pool.created = Clock::current().now();
    m_tipPools.append(pool);
    return pool.id;
}

// Gives the nickname from the configured store. Without a store, or for an id it does not have,
// the number itself serves as the name, so 17 becomes "17".
QString StandinOrderServer::staffNameOf(int staffId) const
{
    if (m_store)
        for (const Staff& s : m_store->staffs)
            if (s.id == staffId) return s.nickName;
    return QString::number(staffId);
}

void StandinOrderServer::addTipPoolRoutes()
{
    // The entries carry no time of their own, so each is dated with the pool's creation. Money
    // distributed appears among them as negative amounts.
    const auto poolJson = [](const TipPoolEntry& e) {
        TipPool pool;
        pool.id = e.id;
        pool.name = e.name;
        pool.description = e.description;
        pool.created = e.created;
        for (const auto& [staff, cents] : e.contributions)
            pool.contributions.append({Cents::toAmount(cents), staff, e.created});
        return pool.toJson();
    };
    const auto findPool = [this](const QString& id) -> TipPoolEntry* {
        for (TipPoolEntry& p : m_tipPools)
            if (p.id == id) return &p;
        return nullptr;
    };
    on("GET", "/v2/tippooling", [this, poolJson](Call&) {
        Json list = Json::array();
        for (const TipPoolEntry& p : m_tipPools) list.push_back(poolJson(p));
        return Reply{200, dump(list)};
    });
    on("POST", "/v2/tippooling", [this, poolJson, findPool](Call& c) {
        if (c.text("name").isEmpty()) return Reply{400, message(QStringLiteral("No name."))};
        // The lookup cannot fail, since the pool was appended just before under the id it is
        // searched by.
        return Reply{200, dump(poolJson(*findPool(addTipPool(c.text("name"), c.text("description")))))};
    });
    onPrefix("PUT", "/v2/tippooling/", [findPool](Call& c) {
        TipPoolEntry* pool = findPool(c.tail("/v2/tippooling/"));
        if (!pool) return Reply{404, message(QStringLiteral("No such tip pool."))};
        // An empty name leaves the old one in place. A description is replaced whenever its key is
        // sent, so an empty text clears it.
        if (!c.text("name").isEmpty()) pool->name = c.text("name");
        if (c.body.is_object() && c.body.contains("description")) pool->description = c.text("description");
        return Reply{200, "{}"};
    });
    onPrefix("DELETE", "/v2/tippooling/", [this](Call& c) {
        const QString id = c.tail("/v2/tippooling/");
        // The number removed tells whether the pool existed. Its entries go with it, whatever
        // balance is left.
        const auto removed = m_tipPools.removeIf([&](const TipPoolEntry& p) { return p.id == id; });
        return removed ? Reply{200, "{}"} : Reply{404, message(QStringLiteral("No such tip pool."))};
    });
    // A distribution gives each share out of the pool; more than it holds is refused.
    onPrefix("POST", "/v2/tippooling/distribute/", [this, findPool](Call& c) {
        TipPoolEntry* pool = findPool(c.tail("/v2/tippooling/distribute/"));
        if (!pool) return Reply{404, message(QStringLiteral("No such tip pool."))};
        if (!c.body.contains("distributions") || !c.body["distributions"].is_array())
            return Reply{400, message(QStringLiteral("No distributions."))};
        // The shares are collected and totalled before any is applied, so a refused distribution
        // leaves the pool as it was.
        QList<std::pair<QString, qint64>> shares;
        qint64 total = 0;
        for (const Json& d : c.body["distributions"]) {
            const qint64 cents = Cents::fromAmount(numberOf(d, "amount").value_or(0));
            // Shares of nothing or less are skipped. A negative one would lower the total and let
            // the others take more than the pool holds.
            if (cents <= 0) continue;
            // A name in the request comes first; without one, the staff id is looked up.
            const QString staff = textOf(d, "staff").value_or(staffNameOf(int(numberOf(d, "staffId").value_or(0))));
            shares.append({staff, cents});
            total += cents;
        }
        // From a pool of 50.00, shares of 30.00 and 20.00 pass and leave 0, while 30.00 and 20.01
        // are refused.
        if (total > pool->balanceCents()) return Reply{400, message(QStringLiteral("The tip pool holds less."))};
        TipPoolDistribution out;
        out.staffId = int(numberOf(c.body, "staffId").value_or(0));
        out.poolName = pool->name;
        const DateTime now = Clock::current().now();
        // Copied before the shares are taken out, so the answer shows the pool's entries as they
        // stood before this distribution. After the next loop they would include its negative
        // ones.
        for (const auto& [staff, cents] : pool->contributions)
            out.contributions.append({Cents::toAmount(cents), staff, now});
        for (const auto& [staff, cents] : shares) {
            // The same share is negative in the pool, where it lowers the balance, and positive in
            // the answer.
            pool->contributions.append({staff, -cents});
            out.distributions.append({Cents::toAmount(cents), staff, now});
        }
        return Reply{200, dump(out.toJson())};
    });
}

// ---- the time clock

bool StandinOrderServer::clockedIn(int staffId) const
{
    for (const ClockEntry& e : m_clock)
        if (e.staffId == staffId && !e.out) return true;
    return false;
}

void StandinOrderServer::addTimeClockRoutes()
{
    const auto attendanceOf = [this](const ClockEntry& e) {
        Attendance a;
        a.id = e.id;
        a.staffId = e.staffId;
        a.staffName = staffNameOf(e.staffId);
        a.start = e.in;
        a.end = e.out;
        a.date = e.in;
        // An open shift is measured up to now, so its minutes grow from one request to the next.
        const DateTime until = e.out.value_or(Clock::current().now());
        // Whole minutes only, with the rest cut off: 7 minutes 59 seconds is 479000 ms, which
        // gives 7.
        a.mins = int((until.millisecondsSinceEpoch() - e.in.millisecondsSinceEpoch()) / 60000);
        return a;
    };
    on("POST", "/v2/staff/shift-in", [this](Call& c) {
        const int staffId = int(numberOf(c.body, "staffID").value_or(0));
        // A missing staff id reads as 0 and is refused here too.
        if (staffId <= 0) return Reply{400, message(QStringLiteral("No staff."))};
        if (clockedIn(staffId)) return Reply{400, message(QStringLiteral("Already clocked in."))};
        m_clock.append(
            {demoorder::nextId(), staffId, Clock::current().now(), std::nullopt, Json::array(), Json::array()});
        // Takes back the mark of an earlier clock-out, so that the is-shift-in route counts the
        // staff member as in again.
        m_clockedOut.removeAll(staffId);
        return Reply{200, "{}"};
    });
    // A clock-out with its tips: the shares to staff are answered back, those to pools go in.
    on("POST", "/v2/staff/shift-out", [this, attendanceOf](Call& c) {
        const int staffId = int(numberOf(c.body, "staffID").value_or(0));
        // Closed shifts of the same staff member remain in the list, so the search asks for the
        // one without an end.
        auto open = std::find_if(m_clock.begin(), m_clock.end(),
                                 [&](const ClockEntry& e) { return e.staffId == staffId && !e.out; });
        if (open == m_clock.end()) return Reply{400, message(QStringLiteral("Not clocked in."))};
        open->out = Clock::current().now();
        // A list that was not sent becomes an empty array, so the loops below simply have nothing
        // to do.
        open->tipShare = c.body.value("tipShare", Json::array());
        open->tipPoolShare = c.body.value("tipPoolShare", Json::array());
        // Each share goes into the pool whose id it names, with the key accepted in either
        // spelling. It is entered under the name of the person clocking out.
        for (const Json& share : open->tipPoolShare)
            for (TipPoolEntry& pool : m_tipPools)
                if (pool.id == textOf(share, "tipPoolID").value_or(textOf(share, "tipPoolId").value_or(QString())))
                    pool.contributions.append(
                        {staffNameOf(staffId), Cents::fromAmount(numberOf(share, "amount").value_or(0))});
        // The is-shift-in route reads this list and not the clock entries.
        m_clockedOut << staffId;
        ShiftResponse out;
        out.attendance = attendanceOf(*open);
        QList<TipSharingResponse> shares;
        for (const Json& share : open->tipShare) {
            TipSharingResponse s;
            s.staffId = int(numberOf(share, "staffID").value_or(numberOf(share, "staffId").value_or(0)));
            s.staffName = staffNameOf(s.staffId);
            s.tips = numberOf(share, "amount").value_or(0);
            shares.append(s);
        }
        out.tipShare = shares;
        return Reply{200, dump(out.toJson())};
    });
    // Answers only for an open shift; with none, the reply is 204 and has no body.
    onPrefix("GET", "/v2/staff/shift/", [this, attendanceOf](Call& c) {
        const int staffId = c.tail("/v2/staff/shift/").toInt();
        for (const ClockEntry& e : m_clock)
            if (e.staffId == staffId && !e.out) {
                ShiftResponse out;
                out.attendance = attendanceOf(e);
                return Reply{200, dump(out.toJson())};
            }
        return Reply{204, {}};
    });
    onPrefix("GET", "/v2/staff/last-shift/", [this, attendanceOf](Call& c) {
        const int staffId = c.tail("/v2/staff/last-shift/").toInt();
        // Entries are appended as people clock in, so walking from the end finds the latest
        // finished shift first. An open one is passed over.
        for (auto it = m_clock.crbegin(); it != m_clock.crend(); ++it)
            if (it->staffId == staffId && it->out) return Reply{200, dump(attendanceOf(*it).toJson())};
        return Reply{204, {}};
    });
    onPrefix("GET", "/v2/staff/available-shifts/", [](Call&) { return Reply{200, "[]"}; });
    // Everyone counts as clocked in, but for a staff member whose last shift the time clock ended.
    onPrefix("GET", "/api/staff/is-shift-in/", [this](Call& c) {
        const int staffId = c.tail("/api/staff/is-shift-in/").toInt();
        return m_clockedOut.contains(staffId) ? Reply{400, message(QStringLiteral("Not clocked in."))}
                                              : Reply{200, "true"};
    });
    on("GET", "/v2/staff/clocked-in", [this](Call&) {
        Json staffs = Json::array();
        for (const ClockEntry& e : m_clock)
            if (!e.out) {
                ClockedInResponse r;
                r.staffId = e.staffId;
                r.staffName = staffNameOf(e.staffId);
                staffs.push_back(r.toJson());
            }
        return Reply{200, dump(Json{{"staffs", staffs}})};
    });
}

// ---- the day's reports

QList<Order> StandinOrderServer::ordersIn(const std::optional<DateTime>& from, const std::optional<DateTime>& to) const
{
    // Orders are chosen by when they were created, not by when they were paid.
    QList<Order> out;
    for (const Order& o : m_book.all())
        if (within(o.created, from, to)) out.append(o);
    return out;
}

// One row an order, its "paid" what it kept (a cash tender's change went back); the checks of
// a split are one row of the order's own number and guests, its parts the checks, its amounts
// theirs together.
QList<SummaryOrder> StandinOrderServer::summaryOf(const std::optional<DateTime>& from,
                                                  const std::optional<DateTime>& to) const
{
    const auto rowOf = [](const Order& o) {
        SummaryOrder row;
        row.id = o.id;
        row.orderNumber = o.orderNumber;
        row.server = o.serverName;
        row.orderType = o.orderType;
        row.orderStatus = o.orderStatus;
        row.tableName = o.tableName;
        row.terminal = o.terminal;
        row.orderTime = o.created;
        row.guestNum = int(o.numOfGuest);
        row.subtotal = o.subtotalAmount;
        row.tax = o.totalTaxAmount;
        row.tip = o.tipsAmount;
        row.discount = o.totalDiscountAmount;
        row.surcharge = o.totalSurchargeAmount.value_or(0);
        row.total = o.totalAmount;
        // For a 17.50 order paid with a 20.00 note, this is 2000 less 250 cents, so 17.50.
        row.paid = Cents::toAmount(Cents::fromAmount(o.paidAmount) - Cents::fromAmount(o.changeAmount));
        row.amountDue = o.balanceAmount;
        QList<QString> kinds;
        std::map<QString, double> byKind;
        for (const PaymentDetail& p : o.paymentList) {
            if (!kinds.contains(p.paymentType)) kinds.append(p.paymentType);
            // paidBy already sums all payments of the kind. A second payment of that kind writes
            // the same figure again and does not double it.
            byKind[p.paymentType] = Cents::toAmount(paidBy(o, p.paymentType));
        }
        row.payments = kinds;
        row.paymentsDic = byKind;
        return row;
    };
    // Adds in whole cents, so long sums gather no floating-point error; a missing amount counts as
    // 0.
    const auto add = [](std::optional<double>& to, const std::optional<double>& amount) {
        to = Cents::toAmount(Cents::fromAmount(to.value_or(0)) + Cents::fromAmount(amount.value_or(0)));
    };
    QList<SummaryOrder> rows;
    // Holds the position of each group's row and not a pointer, because appending to the rows may
    // move them.
    QHash<QString, qsizetype> groups;
    for (const Order& o : ordersIn(from, to)) {
        const SummaryOrder part = rowOf(o);
        const QString group = o.orderGroupID.value_or(QString());
        if (group.isEmpty()) {
            rows.append(part);
            continue;
        }
        const auto at = groups.constFind(group);
        if (at == groups.constEnd()) {
            // The first check met starts the row and gives it the number, guests, server and
            // table. Its amounts are the starting sums, and the check is also the first entry of
            // the row's own list.
            SummaryOrder whole = part;
            whole.id = group;
            whole.orders = QList<SummaryOrder>{part};
            groups.insert(group, rows.size());
            rows.append(whole);
            continue;
        }
        SummaryOrder& whole = rows[*at];
        whole.orders->append(part);
        // Only the amounts are added up. Guests are left out because they belong to the order as a
        // whole. Checks of 30.00 and 20.00 make one row of 50.00 with two entries.
        for (auto field :
             {&SummaryOrder::subtotal, &SummaryOrder::tax, &SummaryOrder::tip, &SummaryOrder::discount,
              &SummaryOrder::surcharge, &SummaryOrder::total, &SummaryOrder::paid, &SummaryOrder::amountDue})
            add(whole.*field, part.*field);
        // Both optional fields of the row can be used directly, as rowOf fills them for every
        // order, even one without payments.
        for (const QString& kind : part.payments.value_or(QList<QString>()))
            if (!whole.payments->contains(kind)) whole.payments->append(kind);
        for (const auto& [kind, amount] : part.paymentsDic.value_or(std::map<QString, double>()))
            (*whole.paymentsDic)[kind] =
                Cents::toAmount(Cents::fromAmount((*whole.paymentsDic)[kind]) + Cents::fromAmount(amount));
        // Open while a check is.
        if (part.orderStatus == OrderStatus::Open) whole.orderStatus = part.orderStatus;
    }
    return rows;
}

// The close-out's plainest figures, in cents then as amounts: sales of the orders that count,
// cash and card as paid, payouts not voided; cash left is cash in less cash paid out.
Json StandinOrderServer::closeoutOf(const std::optional<DateTime>& from, const std::optional<DateTime>& to,
                                    const QString& staff, const QString& terminal) const
{
    qint64 gross = 0, tax = 0, tips = 0, discount = 0, surcharge = 0, total = 0, paid = 0, unpaid = 0;
    qint64 cash = 0, cashTips = 0, card = 0, cardTips = 0;
    int cashCount = 0, cardCount = 0;
    for (const Order& o : ordersIn(from, to)) {
        if (!counts(o)) continue;
        // The staff filter is compared with the server's name, not an id. An empty filter lets
        // every order through.
        if (!staff.isEmpty() && o.serverName != staff) continue;
        if (!terminal.isEmpty() && o.terminal != terminal) continue;
        gross += Cents::fromAmount(o.subtotalAmount);
        tax += Cents::fromAmount(o.totalTaxAmount);
        tips += Cents::fromAmount(o.tipsAmount);
        discount += Cents::fromAmount(o.totalDiscountAmount);
        surcharge += Cents::fromAmount(o.totalSurchargeAmount.value_or(0));
        total += Cents::fromAmount(o.totalAmount);
        paid += Cents::fromAmount(o.paidAmount);
        // A negative balance counts as 0, so an overpaid order does not hide what another still
        // owes.
        unpaid += std::max<qint64>(0, Cents::fromAmount(o.balanceAmount));
        cashTips += tipsBy(o, QStringLiteral("cash"));
        // Paid less change less tips: 20.00 given for a 15.00 sale with a 2.00 tip and 3.00 back
        // is 1700 less 200, so 1500 cents of sale.
        cash += paidBy(o, QStringLiteral("cash")) - tipsBy(o, QStringLiteral("cash"));
        cardTips += tipsBy(o, QStringLiteral("credit"));
        card += paidBy(o, QStringLiteral("credit")) - tipsBy(o, QStringLiteral("credit"));
        // Counts payments and not orders: one order paid with two cards adds 2.
        for (const PaymentDetail& p : o.paymentList) {
            if (p.paymentType == QLatin1String("cash")) ++cashCount;
            if (p.paymentType == QLatin1String("credit")) ++cardCount;
        }
    }
    qint64 payouts = 0;
    Closeout report;
    for (const Payout& p : m_payouts) {
        // Payouts are chosen by time alone; the staff and terminal filters apply to the orders.
        if (p.isDeleted || !within(p.payoutTime, from, to)) continue;
        payouts += Cents::fromAmount(p.amount.value_or(0));
        report.payoutSummary.append({p.payoutBy.value_or(QString()), p.payoutTo.value_or(QString()),
                                     p.description.value_or(QString()),
                                     Cents::toAmount(Cents::fromAmount(p.amount.value_or(0)))});
    }
    const auto a = [](qint64 cents) { return Cents::toAmount(cents); };
    // These defaults fill in the report's heading; the sums above were taken with the bounds as
    // given.
    report.from = from.value_or(m_dayStart);
    report.to = to.value_or(Clock::current().now());
    report.staff = staff;
    report.terminal = terminal;
    report.branchName = QString::fromLatin1(DataService::kDemoBranchName);
    CloseOutSummary& s = report.closeOutSummary;
    s.grossSales = s.itemSales = a(gross);
    s.netSales = a(gross - discount);
    s.totalSales = s.total = s.salesAtBottom = a(total);
    s.tax = a(tax);
    s.tips = a(tips);
    s.discount = a(discount);
    s.serviceCharge = a(surcharge);
    s.paid = a(paid);
    s.unpaid = a(unpaid);
    s.payout = a(payouts);
    CashPaymentSummary& c = report.cashPaymentSummary;
    c.count = cashCount;
    c.sale = a(cash);
    c.tips = a(cashTips);
    c.cashIn = a(cash + cashTips);
    c.payout = a(payouts);
    // Cash sales of 150.00 with tips of 10.00 and payouts of 25.00 leave 135.00. The figure falls
    // below zero when more was paid out than came in.
    c.cashRemain = a(cash + cashTips - payouts);
    CreditCardPaymentSummary& cc = report.creditCardPaymentSummary;
    cc.count = cardCount;
    cc.amount = cc.creditCardSale = a(card);
    cc.tips = a(cardTips);
    cc.totalAmt = cc.totalCC = a(card + cardTips);
    report.tipsSummary.tips = a(tips);
    report.tipsSummary.total = a(tips);
    return report.toJson();
}

void StandinOrderServer::addReportRoutes()
{
    on("GET", "/api/report/summary/orders", [this](Call& c) {
        Json list = Json::array();
        // A start or end that the query leaves out is an open side, so without both every order in
        // the book has its place in the summary.
        for (const SummaryOrder& row : summaryOf(queryTime(c.arg("start_time")), queryTime(c.arg("end_time"))))
            list.push_back(row.toJson());
        return Reply{200, dump(list)};
    });
    on("GET", "/api/report/closeout", [this](Call& c) {
        Json report = closeoutOf(queryTime(c.arg("start")), queryTime(c.arg("end")), c.arg("closeout_for_staff"),
                                 c.arg("closeout_for_terminal"));
        // Added to the finished JSON, because closeoutOf is not told who closes the day.
        report["closeOutBy"] = c.arg("closeout_by").toStdString();
        return Reply{200, dump(report)};
    });
}
