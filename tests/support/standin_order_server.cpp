/*
 * Plays the order server in-process for tests: it keeps orders in memory, answers the terminals'
 * HTTP calls and tells them of changes over an event channel. A request enters through answer(),
 * which looks up a planned fault, builds a Call and lets route() pick the handler that addRoutes()
 * registered. Handlers that change an order take a copy, price it, put it back in m_book with
 * keep() and then announce it with changed(), so a terminal that reads again on the event finds
 * the new state. m_held and m_locks tie each terminal to the one order it has open. Sums are
 * worked out in whole cents and turned back into amounts.
 */
#include "support/standin_order_server.h"

#include <algorithm>

#include <openssl/rand.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostInfo>
#include <QUrlQuery>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "services/events/event_frame.h"
#include "services/orvo/data_service.h"
#include "services/orvo/demo_order.h"
#include "support/event_frame_encoder.h"
#include "support/fake_event_channel.h"
#include "support/standin_call.h"
#include "utils/assets.h"
#include "utils/date_time.h"

using namespace standin;

namespace {

// A table name that is present but empty counts as no table, so such an order never shows on the
// floor.
bool isTable(const Order& order)
{
    return order.tableName && !order.tableName->isEmpty();
}

// Both spellings of the order type count as the bar; the answer decides between the bar's and the
// dining room's events and party lists.
bool isBar(const Order& order)
{
    return order.orderType == QLatin1String("bar") || order.orderType == QLatin1String("bar tab");
}

// The store configuration the demo ships: its "data" document.
QByteArray demoConfiguration()
{
    // Parsing runs with exceptions off, so bad JSON gives a value that is no object and ends in
    // the same "{}" as a file that will not open. That fallback is itself an object, so the
    // constructor still builds m_store from it.
    QFile file(assetPath(QStringLiteral("demo_data/demo_data.json")));
    if (!file.open(QIODevice::ReadOnly)) return "{}";
    const Json whole = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!whole.is_object() || !whole.contains("data")) return "{}";
    return dump(whole["data"]);
}

QByteArray randomKey()
{
    QByteArray key(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), int(key.size())) != 1)
        return eventframetest::testKey();
    return key;
}

// One key for the process: a terminal keeps the key it read at its first connection.
QByteArray processKey()
{
    // The static is filled on the first call, so a server stopped and built again within one
    // process holds the same key, and terminals that connect again need not read a new one.
    static const QByteArray key = randomKey();
    return key;
}

// Empty text means no time at all; the date search reads that as an open end of its span.
std::optional<DateTime> timeOf(const QString& text)
{
    if (text.isEmpty()) return std::nullopt;
    return DateTime::parse(text);
}

}  // namespace

StandinOrderServer::StandinOrderServer(QObject* parent)
    : QObject(parent), m_events(new FakeEventChannel(this)), m_key(processKey()), m_data(demoConfiguration())
{
    // The key is set before any handler is registered, so no event connection can arrive on a
    // channel without one.
    m_events->setKey(m_key);
    // The lines are priced from the configuration this server hands out, whoever applied it.
    const Json document = Json::parse(m_data.toStdString(), nullptr, false);
    // m_store stays null when the document is no object; rowOf(), the preparation time and the
    // floor sections each test for that.
    if (document.is_object()) m_store = std::make_shared<const Data>(Data::fromJson(document));
    const DateTime now = Clock::current().now().toLocal();
    // Local midnight of the day the server was built, or the present moment when that midnight
    // cannot be made. It is the close-out time given out until a first close-out is posted.
    m_dayStart = DateTime::fromParts(now.year(), now.month(), now.day(), 0, 0).value_or(now);
    m_http.setHandler([this](const FakeOrderServer::Request& r) { return answer(r); });
    // Late answers wait on m_answerClock, which listenAlso() hands to the second listener as well,
    // so one clock releases the delayed answers of both.
    m_http.holdLateAnswersOn(&m_answerClock);
    // The event channel shares the order server's port, as the terminals dial it.
    m_http.setUpgradeHandler([this](QTcpSocket* socket) { m_events->handleConnection(socket); });
    // Routes go in last, but still before listen() can be called, so the first request finds them
    // all.
    addRoutes();
}

StandinOrderServer::~StandinOrderServer() = default;

// Sets this process up as a terminal of this server: the local storage gets the address, the
// demo's company and branch and a name, then the event key is written where the terminal looks for
// it. False means that a step failed; the steps before it are not undone.
bool StandinOrderServer::prepareTerminal(const QString& serverIp, const QString& eventKeyBase64,
                                         const QString& terminalName)
{
    if (!SpUtil::isOpen()) {
        auto opening = SpUtil::getInstance();
        // Waits for the asynchronous opening while the event loop keeps running; the storage is
        // asked again below because the wait may end without it being open.
        QCoro::waitFor(opening);
    }
    if (!SpUtil::isOpen()) return false;
    const QString company = DataService::demoCompanyId();
    const QString branch = QString::fromLatin1(DataService::kDemoBranchId);
    // Demo mode is switched off although the demo's ids are used: the terminal is to talk to a
    // server over the network, with the company and branch this server's events carry.
    LocalStorage::setIsDemoMode(false);
    LocalStorage::setServerIp(serverIp);
    LocalStorage::setCompanyId(company);
    LocalStorage::setBranchId(branch);
    LocalStorage::setBranch(Branch::make(company, branch, QString::fromLatin1(DataService::kDemoBranchName)));
    // An empty name falls back to the name of this host.
    LocalStorage::setTerminalName(terminalName.isEmpty() ? QHostInfo::localHostName() : terminalName);
    // Read back to prove that the storage took the values; without this a terminal could start
    // against an old address.
    if (LocalStorage::serverIp() != serverIp || LocalStorage::branchId() != branch) return false;
    // The folder is made first, as opening a file for writing does not create its parent folders.
    const QString keyPath = eventframe::deployedKeyPath();
    if (keyPath.isEmpty() || !QDir().mkpath(QFileInfo(keyPath).absolutePath())) return false;
    QFile out(keyPath);
    // Owner-only before a byte of the key goes in.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    // The key goes in as one line of base64 text. QFile buffers its writes, so flush() is part of
    // the result: a full disk shows there and not in write().
    return out.write(eventKeyBase64.toLatin1() + '\n') > 0 && out.flush();
}

bool StandinOrderServer::listen(const QHostAddress& address, quint16 port)
{
    return m_http.listen(address, port);
}
// Serves a second address from the same handler, so both work on one book, one set of locks and
// one list of faults. Calling it again replaces the earlier second listener.
bool StandinOrderServer::listenAlso(const QHostAddress& address, quint16 port)
{
    m_second = std::make_unique<FakeOrderServer>();
    m_second->setHandler([this](const FakeOrderServer::Request& r) { return answer(r); });
    m_second->holdLateAnswersOn(&m_answerClock);
    return m_second->listen(address, port);
}

// Ends the listeners and the event connections but leaves the book, the holds and the locks as
// they are, so listening again carries on with the same orders.
void StandinOrderServer::stop()
{
    m_http.close();
    if (m_second) m_second->close();
    m_events->dropAll();
}

quint16 StandinOrderServer::port() const
{
    return m_http.port();
}
QHostAddress StandinOrderServer::address() const
{
    return m_http.address();
}

// The path is compared whole and without its query: a count for "/api/order" leaves out
// "/api/order/hold" but takes in "/api/order?order_type=bar".
int StandinOrderServer::countOf(const QByteArray& method, const QByteArray& path) const
{
    return int(std::count_if(requests().cbegin(), requests().cend(),
                             [&](const auto& r) { return r.method == method && r.rawPath == path; }));
}

// Registering the same method and path again replaces the earlier route.
void StandinOrderServer::on(const char* method, const char* path, Route route)
{
    m_exact[{QByteArray(method), QByteArray(path)}] = std::move(route);
}

// Prefix routes are appended, not replaced: of two with the same method and prefix the first one
// stays in force, since route() changes its choice only for a longer match.
void StandinOrderServer::onPrefix(const char* method, const char* prefix, Route route)
{
    m_prefixed.append({{QByteArray(method), QByteArray(prefix)}, std::move(route)});
}

// Each request runs in one fixed order: fault lookup, routing, saving, the answered signal, then
// the ways an answer can be lost or spoiled. All but the server error act on the orders first, so
// a test can see what a terminal does when its change was made but the answer never came.
std::optional<FakeOrderServer::Answer> StandinOrderServer::answer(const FakeOrderServer::Request& request)
{
    // The fault of this request, when one applies.
    std::optional<Fault> fault;
    // An empty path matches every request, and each fault counts its own matches. With nth = 2 the
    // first match passes, the second fails and the third passes again; nth = 0 fails each one.
    // When several apply, the last in the list wins.
    for (auto& [f, seen] : m_faults) {
        if (!f.path.isEmpty() && f.path != request.rawPath) continue;
        ++seen;
        if (f.nth == 0 || f.nth == seen) fault = f;
    }
    // Returned before routing: no order changes, nothing is saved, no signal goes out and the
    // lost-answer counter does not move.
    if (fault && fault->kind == Fault::Kind::ServerError)
        return FakeOrderServer::Answer::json(500, message(QStringLiteral("server error")));

    // The pos_id header names the terminal; holds and locks are kept under that name, so two
    // terminals sending the same one would share an open order.
    Call call{request, request.rawPath, QUrlQuery(QString::fromUtf8(request.rawQuery)), Json(),
              QString::fromUtf8(request.header("pos_id"))};
    // A body that does not parse becomes a value that is neither object nor array, and a request
    // without a body leaves a null; handlers test the type instead of catching an exception.
    if (!request.body.isEmpty()) call.body = Json::parse(request.body.toStdString(), nullptr, false);
    const Reply reply = route(call);
    // After route(), so what is saved includes this request's change. Refused requests come here
    // too.
    if (request.method != "GET") saveDay();
    emit answered(QString::fromLatin1(request.method + ' ' + request.rawPath), reply.status);
    // Lost answers: acted on, then the connection goes without a word.
    if (m_loseEvery > 0 && ++m_answerCount % m_loseEvery == 0) return FakeOrderServer::Answer::drop();

    // A 204 must not carry a body, so it has its own kind of answer.
    FakeOrderServer::Answer out = reply.status == 204 ? FakeOrderServer::Answer::empty(204)
                                                      : FakeOrderServer::Answer::json(reply.status, reply.body);
    if (!fault) return out;
    switch (fault->kind) {
        // Only the answer waits; the order was changed when the request came in, so another
        // terminal can see the change before this one hears of it.
        case Fault::Kind::Late:
            return out.after(fault->delayMs);
        case Fault::Kind::DropAfterActing:
            return FakeOrderServer::Answer::drop();
        case Fault::Kind::CutAfterActing:
            return FakeOrderServer::Answer::cut(reply.status, reply.body);
        // Already answered before routing; the case is here so that the switch names each kind.
        case Fault::Kind::ServerError:
            break;
    }
    return out;
}

// An exact path beats any prefix: GET "/api/order/hold" reaches its own route although the prefix
// "/api/order/" fits as well.
StandinOrderServer::Reply StandinOrderServer::route(Call& call)
{
    const auto exact = m_exact.find({call.request.method, call.path});
    if (exact != m_exact.end()) return exact->second(call);
    // The longest prefix that fits.
    const Route* best = nullptr;
    // Starts below zero so that even an empty prefix could match. For GET "/api/order/lock/7" both
    // "/api/order/" (11 characters) and "/api/order/lock/" (16) fit, and the longer one gets the
    // call whatever the order of registration.
    qsizetype bestLength = -1;
    for (const auto& [key, r] : m_prefixed)
        if (key.first == call.request.method && call.path.startsWith(key.second) && key.second.size() > bestLength) {
            // Points into m_prefixed, so no route may be added between this choice and the call
            // below.
            best = &r;
            bestLength = key.second.size();
        }
    if (best) return (*best)(call);
    // Kept with its query, so a test can list the requests that no route knew.
    m_unknown << QString::fromUtf8(call.request.method + ' ' + call.request.target());
    return {404, message(QStringLiteral("not found"))};
}

// ---- orders

std::optional<Order> StandinOrderServer::heldOf(const QString& terminal) const
{
    // A terminal that holds nothing gives an empty id. What comes back is a copy of the order in
    // the book: a change to it counts only once keep() has stored it.
    const QString id = m_held.value(terminal);
    if (id.isEmpty()) return std::nullopt;
    return m_book.find(id);
}

StandinOrderServer::Reply StandinOrderServer::orderReply(const Order& order) const
{
    return {200, dump(order.toJson())};
}

// The held order changed by `change` (false: refused, 400), kept and told.
StandinOrderServer::Reply StandinOrderServer::heldReply(Call& call, const std::function<bool(Order&)>& change)
{
    // Most changes to an open order pass through here. The change works on a copy, so when it
    // returns false the book stays as it was and no event goes out.
    std::optional<Order> held = heldOf(call.terminal);
    if (!held) return {400, message(QStringLiteral("No order is open on this terminal."))};
    Order order = *held;
    if (!change(order)) return {400, message(QStringLiteral("The order cannot be changed so."))};
    // The seat comes from a JSON object body and defaults to 0, the seat for lines that belong to
    // no guest.
    const auto seat = call.body.is_object() ? numberOf(call.body, "seat") : std::nullopt;
    // priced() seats the lines by the order as already changed, where a new line has no chosen
    // seat. The second pass compares with the order before the change: a line held on seat 2 stays
    // there, while one added with "seat": 3 goes to seat 3.
    order = onSeats(*held, priced(std::move(order)), int(seat.value_or(0)));
    keep(order);
    changed(order);
    return orderReply(order);
}

// Stores the order under its id. With a terminal given it also becomes that terminal's open order;
// with an empty one the holds and locks stay untouched, which is what changes to an order already
// held rely on.
void StandinOrderServer::keep(const Order& order, const QString& terminal)
{
    // A check seen for the first time: the split that made it, and its lines then (Undo Split).
    const QString group = order.orderGroupID.value_or(QString());
    if (!group.isEmpty() && !m_checkLines.contains(order.id)) {
        // Must run before the book is written below. The first check of a split keeps the id of
        // the order it came from, so after m_book.keep() the whole order would be gone. For order
        // A split into A and B, both in group A, the first one kept saves the unsplit A, and the
        // second finds it there.
        if (!m_splitFrom.contains(group))
            if (const auto before = m_book.find(group)) m_splitFrom.insert(group, *before);
        // Only taken once for each check, so later additions to the check do not alter the record
        // of what the split gave it.
        QStringList lines;
        for (const OrderDetail& line : order.detailList()) lines << line.id.value_or(QString());
        m_checkLines.insert(order.id, lines);
    }
    m_book.keep(order);
    // Two views of one fact, terminal to order and order to terminal; they have to be written
    // together or a release would leave a stale lock.
    if (!terminal.isEmpty()) {
        m_held[terminal] = order.id;
        m_locks[order.id] = terminal;
    }
}

// Call it after the state is stored. Saved orders are told only while m_tellSaves is set; the
// floor or bar event goes out for any order at a table, with no order id, so a terminal has to
// read the plan again.
void StandinOrderServer::changed(const Order& order)
{
    const QString company = DataService::demoCompanyId();
    if (m_tellSaves) m_events->sendEvent(eventframetest::eventRecord(company, QStringLiteral("ORDER_SAVED"), order.id));
    if (isTable(order))
        m_events->sendEvent(eventframetest::eventRecord(
            company, isBar(order) ? QStringLiteral("BARPLAN") : QStringLiteral("FLOORPLAN")));
}

// Rebuilds the seats of `now` from a flat list of its lines. A line found in `was` goes back to
// its old seat, one not found goes to newSeat.
Order StandinOrderServer::onSeats(const Order& was, Order now, int newSeat) const
{
    // A QMap sorts by seat number, so values() gives the seats in ascending order however they
    // were added.
    QMap<int, OrderSeat> seats;
    for (const OrderSeat& s : was.seatList) {
        OrderSeat empty = s;
        // The seats of the earlier order are kept even when their last line has gone; only their
        // lines are dropped, to be dealt out again below.
        empty.detailsList.clear();
        seats.insert(s.seat, empty);
    }
    const auto ensure = [&](int number) {
        if (seats.contains(number)) return;
        OrderSeat s;
        s.seat = number;
        seats.insert(number, s);
    };
    // Seat 0 exists on every order, as lines without a chosen seat land there.
    ensure(0);
    // An order taken by seat shows a seat for each guest before anything is ordered: three guests
    // give seats 0, 1, 2 and 3.
    if (m_bySeat.contains(now.id))
        for (int guest = 1; guest <= int(now.numOfGuest); ++guest) ensure(guest);
    for (const OrderDetail& line : now.detailList()) {
        // A negative seat is taken as 0.
        int at = std::max(0, newSeat);
        for (const OrderSeat& s : was.seatList)
            for (const OrderDetail& old : s.detailsList)
                if (old.id == line.id) at = s.seat;
        ensure(at);
        seats[at].detailsList.append(line);
    }
    now.seatList = seats.values();
    return now;
}

// The demo's sums, then the lines' and the order's own discounts and surcharges, untaxed: the
// lines' come off or go on the subtotal, the order's on the total.
Order StandinOrderServer::priced(Order order) const
{
    // Orders priced by amount come back unchanged, since adding up their lines would overwrite
    // their figures.
    if (pricedByAmount(order)) return order;
    // Kept for the seats: recalculated() is given a flat list, and the last step puts the lines
    // back where this copy has them.
    const Order was = order;
    QList<OrderDetail> lines;
    for (const OrderDetail& line : order.detailList())
        if (!line.isDeleted()) lines.append(line);
    order = demoorder::recalculated(order, lines);
    // The lines' own discounts and surcharges come first: the order's subtotal is after them,
    // its own discounts a share of that.
    const auto [lineDiscounts, lineSurcharges] = lineAdjustments(order);
    // The lines' adjustments move subtotal and total by the same sum, so the tax is not worked out
    // again. With a subtotal of 20.00, a total of 21.60 and 2.00 off one line, they become 18.00
    // and 19.60.
    const qint64 subtotal = Cents::fromAmount(order.subtotalAmount) - lineDiscounts + lineSurcharges;
    order.subtotalAmount = Cents::toAmount(subtotal);
    qint64 total = Cents::fromAmount(order.totalAmount) - lineDiscounts + lineSurcharges;
    // Each percentage is a share of the same subtotal, not of what an earlier discount left. A
    // rate of 0.5 is passed on as 50 and gives 9.00 on a subtotal of 18.00.
    const auto share = [&](const std::optional<QString>& type, std::optional<double> rate, double amount) {
        // A percentage comes as a fraction: 0.5 is half.
        if (type.value_or(QString()) == QLatin1String("percent"))
            return Cents::fromAmount(Cents::shareOfAmount(Cents::toAmount(subtotal), rate.value_or(0) * 100));
        return Cents::fromAmount(amount);
    };
    qint64 discounts = 0;
    for (OrderDiscount& d : order.discountList) {
        // Capped so that the discounts together never exceed the subtotal: on 10.00, discounts of
        // 7.00 and 5.00 become 7.00 and 3.00. The capped sum is written back, so the listed
        // amounts add up to the order's discount.
        const qint64 c = std::min(share(d.discountType, d.rate, d.amount), subtotal - discounts);
        d.amount = Cents::toAmount(c);
        discounts += c;
    }
    // Surcharges have no cap, and a percentage is taken from the subtotal before the order's own
    // discounts.
    qint64 surcharges = 0;
    for (OrderSurcharge& s : order.surchargeList) {
        const qint64 c = share(s.surchargeType, s.rate, s.amount);
        s.amount = Cents::toAmount(c);
        surcharges += c;
    }
    total += surcharges - discounts;
    // The tip is part of the total but of neither the subtotal nor the percentages above.
    total += Cents::fromAmount(order.tipsAmount);
    order.orderDiscountAmount = Cents::toAmount(discounts);
    order.itemDiscountAmount = Cents::toAmount(lineDiscounts);
    order.totalDiscountAmount = Cents::toAmount(discounts + lineDiscounts);
    order.totalSurchargeAmount = Cents::toAmount(surcharges + lineSurcharges);
    order.totalAmount = Cents::toAmount(total);
    // Total and paid amount have to be final before the balance is settled, and the status test
    // below reads that balance.
    order.paidAmount = Cents::toAmount(demoorder::paidCents(order));
    demoorder::settleBalance(order);
    // Needs at least one payment, so an empty order with nothing to pay stays open. Only an open
    // order turns paid; one that is void or on hold keeps its status however its sums come out.
    if (!order.paymentList.isEmpty() && Cents::fromAmount(order.balanceAmount) <= 0 &&
        order.orderStatus == OrderStatus::Open)
        order.orderStatus = QStringLiteral("paid");
    return onSeats(was, std::move(order), 0);
}

// Finds the menu row of an item on one menu, with the price and settings that menu gives it.
// Nothing is returned without a configuration or a match, and adding a line is then refused.
std::optional<MenuMenuItem> StandinOrderServer::rowOf(int menuId, int itemId) const
{
    if (!m_store || !m_store->menus) return std::nullopt;
    for (const MenuPtr& menu : *m_store->menus) {
        // An entry without an id reads as -1, so it cannot be taken for menu 0, the value used
        // when a request names none.
        if (!menu || menu->id.value_or(-1) != menuId) continue;
        for (const MenuMenuCategoryPtr& category : menu->menuCategories) {
            if (!category) continue;
            for (const MenuMenuItemPtr& item : category->items) {
                if (!item || item->menuItemId.value_or(-1) != itemId) continue;
                // A copy, because the configuration is shared and const; a row that carries only
                // the item's id gets the item itself filled in from the store's list.
                MenuMenuItem row = *item;
                if (!row.menuItem)
                    for (const MenuItemPtr& found : m_store->menuItems)
                        if (found && found->id == itemId) row.menuItem = found;
                return row;
            }
        }
    }
    return std::nullopt;
}

// Takes the next number at once but stores nothing: the order exists for other requests only after
// keep().
Order StandinOrderServer::newOrderFor(const QString& terminal)
{
    Order order = demoorder::newOrder(m_nextNumber++);
    order.terminal = terminal;
    order.created = order.lastModified = Clock::current().now();
    return order;
}

// A table's party is each order at it, paid ones too until the table is cleared.
bool StandinOrderServer::seatedAt(const Order& order, const QString& table) const
{
    // An empty table name matches nothing; otherwise each order without a table would count as
    // seated together.
    if (table.isEmpty() || order.tableName.value_or(QString()) != table || m_cleared.contains(order.id)) return false;
    // Paid orders still count, which keeps a table taken until its party is cleared. Void and
    // combined ones free it at once.
    return order.orderStatus != OrderStatus::Void && order.orderStatus != OrderStatus::Combined;
}

// As the floor shows it: paid until the table is cleared, check once asked, else as the demo's tables.
QString StandinOrderServer::tableStatusOf(const Order& order) const
{
    // Paid is tested first: m_checkRequested may still name the order after it is paid, and the
    // payment has to win.
    if (order.orderStatus == OrderStatus::Paid) return QStringLiteral("paid");
    if (m_checkRequested.contains(order.id)) return QStringLiteral("check");
    return demoorder::tableStatusOf(order);
}

// The checks of a split stay one party, named by their group (the first check's id): the table
// is free again once that party is cleared.
QList<Party> StandinOrderServer::partiesAt(const QString& table, bool bar) const
{
    QList<Party> out;
    // Maps a group to its place in `out`. An index is kept, not a pointer, because appending to
    // the list may move its elements.
    QHash<QString, qsizetype> groups;
    for (const Order& o : m_book.all()) {
        if (!seatedAt(o, table)) continue;
        Party party = demoorder::partyOf(o, table, tableStatusOf(o));
        // The flag only sets the party's type; orders are chosen by table name alone, so the
        // caller has to know which kind of table it asks for.
        party.tableType = bar ? QStringLiteral("bar") : QStringLiteral("dinein");
        const QString group = o.orderGroupID.value_or(QString());
        if (!group.isEmpty()) {
            // The group's id stands in for the check's own, and a clear request that sends it back
            // as party_id then reaches each check of the split.
            party.id = group;
            party.orders.first().partyID = group;
            if (const auto at = groups.constFind(group); at != groups.constEnd()) {
                Party& whole = out[*at];
                whole.orders.append(party.orders.first());
                // Added in cents to keep binary rounding out of the sum: 12.10 and 12.05 are 1210
                // + 1205 = 2415, which is 24.15.
                whole.amountDue = Cents::toAmount(Cents::fromAmount(whole.amountDue.value_or(0)) +
                                                  Cents::fromAmount(o.balanceAmount));
                continue;
            }
            // Taken before the append below, so the size is exactly the index this party is about
            // to get.
            groups.insert(group, out.size());
        }
        out.append(party);
    }
    return out;
}

QList<FloorSectionTable> StandinOrderServer::tablesOf(const FloorSection& section) const
{
    QList<FloorSectionTable> tables;
    for (const auto& shared : section.tableList) {
        if (!shared) continue;
        FloorSectionTable live = *shared;
        // Drops the status written in the configuration; a table with nobody at it goes out
        // without one.
        live.tableStatus.reset();
        for (const Order& o : m_book.all())
            if (live.name && seatedAt(o, *live.name)) {
                // A split table shows its party: paid once every check is.
                const QList<Party> parties = partiesAt(*live.name, isBar(o));
                // The first order seated at the table decides. partiesAt() walks the book in the
                // same order, so its first party is the one that order belongs to, with the other
                // checks of a split merged in.
                live = demoorder::tableWith(*shared, o,
                                            parties.isEmpty() ? tableStatusOf(o) : parties.first().getStatus());
                break;
            }
        tables.append(live);
    }
    return tables;
}

// Opens an order on a terminal. It fails for an unknown order or one locked by another terminal,
// and both tests come before the release, so a refused terminal keeps the order it had open.
bool StandinOrderServer::lockFor(const QString& terminal, const QString& orderId)
{
    if (!m_book.find(orderId)) return false;
    const QString holder = m_locks.value(orderId);
    if (!holder.isEmpty() && holder != terminal) return false;
    // A terminal holds one order at a time. Opening the order it already holds releases it and
    // takes it again.
    releaseFor(terminal);
    m_locks[orderId] = terminal;
    m_held[terminal] = orderId;
    return true;
}

// Does nothing when the terminal holds no order. The lock goes only if it is still this
// terminal's, so another's lock on the same order survives.
void StandinOrderServer::releaseFor(const QString& terminal)
{
    const QString id = m_held.take(terminal);
    if (!id.isEmpty() && m_locks.value(id) == terminal) m_locks.remove(id);
}

// Changes an order as if the named terminal had opened it and done so. The terminal gives up what
// it held before and is left holding this order.
std::optional<Order> StandinOrderServer::changeAs(const QString& terminal, const QString& orderId,
                                                  const std::function<void(Order&)>& change)
{
    if (!lockFor(terminal, orderId)) return std::nullopt;
    // lockFor() has just found the order in the book, so the lookup cannot come back empty.
    Order order = *m_book.find(orderId);
    change(order);
    order = priced(std::move(order));
    keep(order);
    changed(order);
    return order;
}

// ---- the routes

void StandinOrderServer::addRoutes()
{
    // Configuration and terminal.
    on("GET", "/api/data", [this](Call&) { return Reply{200, m_data}; });
    // Echoes the name the terminal sent, as a bare JSON string and not an object.
    on("GET", "/api/data/terminal", [](Call& c) {
        return Reply{200, dump(Json(c.arg("computer_name").toStdString()))};
    });
    on("PUT", "/v2/data/terminal", [](Call&) { return Reply{200, "{}"}; });
    on("GET", "/v2/data/terminals", [](Call&) { return Reply{200, "[]"}; });
    on("GET", "/service/last-sync-time", [](Call&) {
        return Reply{200, dump(Json(Clock::current().now().toIso8601String().toStdString()))};
    });
    on("POST", "/api/log", [](Call&) { return Reply{200, "{}"}; });
    // The exact route above takes "/api/log" itself, this one the longer paths beneath it.
    onPrefix("POST", "/api/log", [](Call&) { return Reply{200, "{}"}; });
    // The print service's port (the terminals' copy of the configuration, prints): taken.
    on("POST", "/api/datas", [](Call&) { return Reply{200, "{}"}; });
    onPrefix("POST", "/v3/print/", [](Call&) { return Reply{200, "{}"}; });
    onPrefix("POST", "/api/printv2/", [](Call&) { return Reply{200, "{}"}; });
    on("GET", "/v2/notification", [](Call&) { return Reply{200, "[]"}; });

    // The held order's life.
    on("POST", "/api/order", [this](Call& c) {
        // The order held until now stays in the book, unlocked, and any terminal may open it.
        releaseFor(c.terminal);
        Order order = newOrderFor(c.terminal);
        CreateOrderRequest request;
        request.orderType = c.arg("order_type");
        if (c.has("staff")) request.staff = c.arg("staff");
        request.guests = c.has("guests") ? c.arg("guests").toInt() : 1;
        // An empty table name is left unset, the same as one that was not sent.
        if (c.has("table_name") && !c.arg("table_name").isEmpty()) request.tableName = c.arg("table_name");
        if (c.has("customer_id")) request.customerId = c.arg("customer_id");
        if (c.has("customer_name")) request.customerName = c.arg("customer_name");
        if (c.has("customer_phone")) request.customerPhone = c.arg("customer_phone");
        if (c.has("customer_address")) request.customerAddress = c.arg("customer_address");
        request.deliveryFee = c.number("delivery_fee");
        order = priced(demoorder::opened(order, request, Clock::current().now()));
        order.terminal = c.terminal;
        // The terminal's name makes the new order held and locked in one step, so the next request
        // can change it right away.
        keep(order, c.terminal);
        changed(order);
        return orderReply(order);
    });
    on("GET", "/api/order", [this](Call& c) {
        const auto held = heldOf(c.terminal);
        // Holding nothing is a normal answer here, a 204, while the routes that change the held
        // order answer 400.
        return held ? orderReply(*held) : Reply{204, {}};
    });
    on("GET", "/api/order/unlock", [this](Call& c) {
        // Succeeds as well when nothing is held, so a terminal may repeat it after a lost answer.
        releaseFor(c.terminal);
        return Reply{200, "{}"};
    });
    onPrefix("GET", "/api/order/lock/", [this](Call& c) {
        const QString id = c.tail("/api/order/lock/");
        // Tested on its own because lockFor() gives the same false for an unknown order and for a
        // locked one; the terminal gets 404 for the first and 400 for the second.
        if (!m_book.find(id)) return Reply{404, message(QStringLiteral("No such order."))};
        if (!lockFor(c.terminal, id)) return Reply{400, message(QString::fromLatin1(kLockedMessage))};
        return orderReply(*m_book.find(id));
    });
    on("GET", "/api/order/hold", [this](Call& c) {
        auto held = heldOf(c.terminal);
        if (!held) return Reply{400, message(QStringLiteral("No order is open on this terminal."))};
        Order order = *held;
        order.orderStatus = QStringLiteral("hold");
        // Stored without pricing, as only the status changes, and released afterwards so that
        // another terminal can pick the order up.
        keep(order);
        releaseFor(c.terminal);
        changed(order);
        return Reply{200, "{}"};
    });
    // A reopened order is open again and owes its whole total: its money went back before it was
    // asked (cards voided, the cash handed back), so its payments and tip are gone.
    on("POST", "/api/order/reopen", [this](Call& c) {
        return heldReply(c, [](Order& o) {
            o.orderStatus = QStringLiteral("open");
            // heldReply() prices the order after this change. Were the payments still there, the
            // balance would be covered and the order would turn paid again at once.
            o.paymentList.clear();
            o.tipsAmount = 0;
            o.changeAmount = 0;
            return true;
        });
    });
    on("POST", "/api/order/void", [this](Call& c) {
        // Without an order_id the terminal's own open order is meant.
        const QString id = c.has("order_id") ? c.arg("order_id") : m_held.value(c.terminal);
        auto found = m_book.find(id);
        if (!found) return Reply{404, message(QStringLiteral("No such order."))};
        // An order that nobody holds may be voided from any terminal; only another terminal's lock
        // stands in the way.
        const QString holder = m_locks.value(id);
        if (!holder.isEmpty() && holder != c.terminal) return Reply{400, message(QString::fromLatin1(kLockedMessage))};
        Order order = *found;
        order.orderStatus = QStringLiteral("void");
        order.voidedByName = c.arg("void_by");
        order.authorizedVoidName = c.arg("authorized_by");
        order.voidReason = c.arg("void_reason");
        keep(order);  // still held: the terminal unlocks it when it is done with it
        changed(order);
        return Reply{200, "{}"};
    });
    // Numbers are given as orders are made: the held order already has its own.
    on("GET", "/v2/order/sequence-number", [this](Call& c) {
        const auto held = heldOf(c.terminal);
        return held ? orderReply(*held) : Reply{400, message(QStringLiteral("No order is open on this terminal."))};
    });
    // The store's default preparation minutes: its pickup's, as nothing says which.
    on("GET", "/v2/order/prep-time", [this](Call&) {
        const int minutes =
            m_store && m_store->posDeliverySetting ? m_store->posDeliverySetting->defaultPickupPrepTime : 0;
        return Reply{200, dump(Json{{"value", minutes}})};
    });
    on("POST", "/v2/order/print", [](Call&) { return Reply{200, "{}"}; });
    // Catches the GET paths under "/api/order/" that neither an exact route nor a longer prefix
    // takes, and reads the rest of the path as an order id. No lock is taken, so an order open
    // elsewhere can still be read.
    onPrefix("GET", "/api/order/", [this](Call& c) {
        const auto found = m_book.find(c.tail("/api/order/"));
        return found ? orderReply(*found) : Reply{404, message(QStringLiteral("No such order."))};
    });
    onPrefix("GET", "/v2/order/simple/", [this](Call& c) {
        const auto found = m_book.find(c.tail("/v2/order/simple/"));
        return found ? Reply{200, dump(demoorder::simpleOf(*found).toJson())}
                     : Reply{404, message(QStringLiteral("No such order."))};
    });
    onPrefix("GET", "/v2/order/split/", [this](Call& c) {
        // The checks of the group; none for an order never split.
        const QString key = c.tail("/v2/order/split/");
        Json list = Json::array();
        for (const Order& o : m_book.all())
            if (o.orderGroupID.value_or(QString()) == key) list.push_back(demoorder::simpleOf(o).toJson());
        return Reply{200, dump(list)};
    });
    // The orders of a span: those created in it, newest first, the search in number or name.
    on("GET", "/api/order/date", [this](Call& c) {
        // A bound that is left out does not limit the span. Both bounds are inclusive, and an
        // order without a creation time passes either way.
        const auto start = timeOf(c.arg("start"));
        const auto end = timeOf(c.arg("end"));
        const QString search = c.arg("search");
        Json list = Json::array();
        QList<Order> all = m_book.all();
        std::reverse(all.begin(), all.end());
        for (const Order& o : all) {
            if (o.created && start && *o.created < *start) continue;
            if (o.created && end && *end < *o.created) continue;
            // The order number has to contain the search as typed; the customer's name is compared
            // without regard to case.
            if (!search.isEmpty() && !o.orderNumber.contains(search) &&
                !o.customerName.value_or(QString()).contains(search, Qt::CaseInsensitive))
                continue;
            SimpleOrder row = demoorder::simpleOf(o);
            row.isStandingOrder = isStanding(o);
            list.push_back(row.toJson());
        }
        return Reply{200, dump(list)};
    });
    on("GET", "/api/order/schedule", [](Call&) { return Reply{204, {}}; });
    onPrefix("GET", "/v2/detailhistory/order/", [](Call&) { return Reply{200, "[]"}; });
    on("GET", "/v3/order/scheduled", [](Call&) { return Reply{200, "[]"}; });
    on("GET", "/v3/order/dispatch", [](Call&) { return Reply{200, "[]"}; });

    // Settings of the held order.
    on("POST", "/api/order/staff", [this](Call& c) {
        auto reply = heldReply(c, [&](Order& o) {
            o.serverName = c.arg("staff");
            return true;
        });
        // The terminal gets an empty object in place of the order, but a refusal goes through with
        // its own status and message.
        return reply.status == 200 ? Reply{200, "{}"} : reply;
    });
    on("POST", "/v2/order/order-by-seat", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            // Marked before the order is priced and seated, so the seats for the guests are
            // already in this reply. The mark is set once however often the request comes.
            if (!m_bySeat.contains(o.id)) m_bySeat << o.id;
            return true;
        });
    });
    on("POST", "/api/order/guests", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            // On an order taken by seat, going from 3 guests to 5 adds seats 4 and 5. Going back
            // to 3 leaves them, since onSeats() keeps each seat it finds.
            o.numOfGuest = c.arg("guests").toInt();
            return true;
        });
    });
    on("POST", "/api/order/note", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            o.note = c.arg("note");
            return true;
        });
    });
    on("POST", "/api/order/tips", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            // Replaces the tip, it does not add to it. The trip through cents rounds the amount
            // before it goes into the total.
            o.tipsAmount = Cents::toAmount(Cents::fromAmount(c.number("tips")));
            return true;
        });
    });
    on("POST", "/api/order/delivery-fee", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            o.deliveryFee = Cents::toAmount(Cents::fromAmount(c.number("delivery_fee")));
            return true;
        });
    });
    on("POST", "/api/order/customer", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            // Only the fields that were sent are written; the others keep what the order has.
            if (c.has("customer_id")) o.customerID = c.arg("customer_id");
            if (c.has("name")) o.customerName = c.arg("name");
            if (c.has("phone")) o.customerPhone = c.arg("phone");
            if (c.has("address")) o.customerAddress = c.arg("address");
            return true;
        });
    });
    on("POST", "/v2/order/order-type", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            o.orderType = c.text("orderType");
            // An empty table name leaves the order at its present table.
            if (!c.text("tableName").isEmpty()) o.tableName = c.text("tableName");
            return true;
        });
    });
    on("POST", "/api/order/discount", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            OrderDiscount d;
            d.id = demoorder::nextId();
            d.name = c.arg("discount_name");
            d.discountBy = c.arg("staff");
            d.discountType = c.arg("discount_type");
            // A percentage goes into the rate as a fraction and its amount is worked out by
            // priced(); a fixed value goes into the amount.
            if (d.discountType == QLatin1String("percent"))
                d.rate = c.number("value");
            else
                d.amount = c.number("value");
            // The list is replaced, so an order has one discount of its own and a new one takes
            // the place of the last.
            o.discountList = {d};
            return true;
        });
    });
    on("POST", "/v2/order/surcharge", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            OrderSurcharge s;
            s.surchargeID = demoorder::nextId();
            s.name = c.text("surchargeName");
            s.surchargeBy = c.text("staff");
            s.surchargeType = c.text("surchargeType");
            // The same rule as for the discount, but the values come from the JSON body and not
            // from the arguments.
            if (s.surchargeType == QLatin1String("percent"))
                s.rate = c.real("value");
            else
                s.amount = c.real("value");
            o.surchargeList = {s};
            return true;
        });
    });

    // Lines.
    on("POST", "/v3/details", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            const auto row =
                rowOf(int(numberOf(c.body, "menuId").value_or(0)), int(numberOf(c.body, "itemId").value_or(0)));
            // An id that is left out counts as 0; when no such row is on the menu the request is
            // refused and the order stays as it was.
            if (!row) return false;
            OrderDetail line = demoorder::newLine(*row, o, Clock::current().now());
            // At least one is added, also when the quantity sent is zero or negative.
            const int quantity = std::max(1, int(numberOf(c.body, "quantity").value_or(1)));
            if (quantity > 1) line = demoorder::withQuantity(line, quantity, false);
            if (c.body.contains("note") && c.body["note"].is_string()) line.note = c.text("note");
            QList<OrderDetail> lines = o.detailList();
            lines.append(line);
            // The line needs no seat here: heldReply() sees that it was not on the order before
            // and puts it on the seat named in the body.
            o = demoorder::recalculated(o, lines);
            return true;
        });
    });
    // Runs one edit for each entry of a JSON array on the line with that id. An entry that fits no
    // line is passed over, and a body that is no array is refused. The handlers below capture this
    // lambda by value, because they outlive addRoutes() and a reference would dangle.
    const auto eachEntry = [this](Call& c, const std::function<void(OrderDetail&, const UpdateDetailRequest&)>& edit) {
        return heldReply(c, [&](Order& o) {
            if (!c.body.is_array()) return false;
            QList<OrderDetail> lines = o.detailList();
            for (const Json& j : c.body) {
                const UpdateDetailRequest entry = entryOf(j);
                for (OrderDetail& line : lines)
                    if (line.id == entry.itemID.value_or(QString())) edit(line, entry);
            }
            // Removed after all edits are done, so the loop above never walks a list that shrinks.
            // A quantity of 0 is also how an edit asks for its line to go.
            lines.removeIf([](const OrderDetail& l) { return l.quantity <= 0; });
            o = demoorder::recalculated(o, lines);
            return true;
        });
    };
    on("POST", "/api/details/quantity", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            QList<OrderDetail> lines = o.detailList();
            for (OrderDetail& line : lines)
                if (line.id == c.arg("detail_id"))
                    line = demoorder::withQuantity(line, c.arg("quantity").toInt(), false);
            // A line brought down to 0 leaves the order; an id that matches no line changes
            // nothing and still answers with the order.
            lines.removeIf([](const OrderDetail& l) { return l.quantity <= 0; });
            o = demoorder::recalculated(o, lines);
            return true;
        });
    });
    const auto deleteItems = [eachEntry](Call& c) {
        // Deleting is only setting the quantity to 0; eachEntry() then takes the line out and adds
        // up the rest.
        return eachEntry(c, [](OrderDetail& line, const UpdateDetailRequest&) { line.quantity = 0; });
    };
    on("DELETE", "/v2/order/delete/items", deleteItems);
    on("PATCH", "/v2/order/update/notes", [eachEntry](Call& c) {
        return eachEntry(c, [](OrderDetail& line, const UpdateDetailRequest& e) { line.note = e.note; });
    });
    // New lines, unsent lines and a plain send all have the same effect here, so three routes
    // share one handler.
    const auto sendAll = [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            o = demoorder::allSent(o, Clock::current().now());
            return true;
        });
    };
    on("POST", "/v2/details/send/new", sendAll);
    on("POST", "/v2/details/send/unsent", sendAll);
    on("POST", "/api/details/send", sendAll);

    // Payments.
    on("POST", "/v2/payment/cash", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            const qint64 cents = Cents::fromAmount(c.number("paid_amount"));
            // Zero and negative payments are refused before anything is recorded. When the payment
            // covers the balance, the pricing that follows turns the order paid.
            if (cents <= 0) return false;
            o = demoorder::withPayment(o, QStringLiteral("cash"), cents, 0, Clock::current().now());
            return true;
        });
    });
    on("POST", "/v2/payment/credit-card", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            // The terminal's own reference is used first, the other one only when that is empty. A
            // reference found again in the loop below returns true, so a terminal that repeats the
            // post after a lost answer gets the order back and not an error. Charges without any
            // reference are never taken for repeats.
            const QString reference =
                c.text("POSReferenceNumber").isEmpty() ? c.text("refNum") : c.text("POSReferenceNumber");
            // One card record per reference: a second post of it changes nothing.
            for (const CardRecord& r : m_cards)
                if (!reference.isEmpty() && r.reference == reference) return true;
            // The card's whole charge is paid, its tip among it.
            const qint64 cents = Cents::fromAmount(c.real("totalAmount"));
            // The tip is inside the total: a charge of 23.00 with a tip of 3.00 is recorded as
            // 20.00 and 3.00.
            const qint64 tip = Cents::fromAmount(c.real("tipAmount"));
            if (cents <= 0) return false;
            // Recorded only after the amount has passed, and nothing below can refuse, so a record
            // here has its payment on the order.
            m_cards.append({reference, o.id, cents - tip, tip, false, c.body});
            o = demoorder::withPayment(o, QStringLiteral("credit"), cents - tip, tip, Clock::current().now());
            // The payment added just above is the last in the list; the reference links it to its
            // card record.
            o.paymentList.last().posReferenceNumber = reference;
            return true;
        });
    });
    on("POST", "/v2/payment/adjust/cash-tips", [this](Call& c) {
        return heldReply(c, [&](Order& o) {
            o.tipsAmount = Cents::toAmount(Cents::fromAmount(c.number("tips")));
            return true;
        });
    });

    // Card records, found again by their reference.
    const auto cardJson = [this](const CardRecord& r) { return this->cardJson(r); };
    on("GET", "/api/creditcard/transactions/order", [this, cardJson](Call& c) {
        Json list = Json::array();
        // The request names no order: the list is for the one this terminal has open.
        const QString id = m_held.value(c.terminal);
        for (const CardRecord& r : m_cards)
            if (r.orderId == id) list.push_back(cardJson(r));
        return Reply{200, dump(list)};
    });
    const auto allCards = [this, cardJson](Call&) {
        Json list = Json::array();
        for (const CardRecord& r : m_cards) list.push_back(cardJson(r));
        return Reply{200, dump(list)};
    };
    on("GET", "/api/creditcard/transactions/date", allCards);
    on("GET", "/v2/creditcard/transactions/unbatched", allCards);
    on("GET", "/api/creditcard/transactions/card-order", [](Call&) { return Reply{200, "[]"}; });

    // Splits: the demo's checks; the first keeps the order, the others are new orders.
    const auto split = [this](Call& c, const std::function<QList<Order>(const Order&)>& make) {
        // The ways to split differ only in how `make` forms the checks; an empty list from it
        // means refused, and nothing has been stored by then.
        auto held = heldOf(c.terminal);
        if (!held) return Reply{400, message(QStringLiteral("No order is open on this terminal."))};
        const QList<Order> checks = make(*held);
        if (checks.isEmpty()) return Reply{400, message(QStringLiteral("The order cannot be split so."))};
        Json list = Json::array();
        for (const Order& check : checks) {
            Order kept = priced(check);
            // Kept without a terminal: the new checks are held by nobody, while the terminal goes
            // on holding the first, which has the order's own id.
            keep(kept);
            list.push_back(kept.toJson());
        }
        // One event does for the whole split, as the checks are at the same table.
        changed(checks.first());
        return Reply{200, dump(list)};
    };
    on("POST", "/v2/order/split/evenly", [split](Call& c) {
        // A count that is left out reads as 0, and anything below 2 is refused, since one check is
        // no split.
        const int count = int(numberOf(c.body, "splitCount").value_or(0));
        return split(
            c, [count](const Order& o) { return count >= 2 ? demoorder::splitEvenly(o, count) : QList<Order>{}; });
    });
    on("POST", "/v2/order/split/item", [split](Call& c) {
        QList<QList<SplitItemRequest>> checks;
        if (c.body.contains("splits"))
            for (const Json& check : c.body["splits"]) {
                QList<SplitItemRequest> shares;
                for (const Json& share : check) {
                    SplitItemRequest r;
                    r.id = textOf(share, "id");
                    // Without a number the field keeps its default.
                    if (const auto n = numberOf(share, "splits")) r.splits = int(*n);
                    shares.append(r);
                }
                checks.append(shares);
            }
        return split(c, [checks](const Order& o) { return demoorder::splitByItem(o, checks); });
    });
    // A check for each seat with lines, in seat order.
    on("POST", "/v2/order/split/seat", [split](Call& c) {
        // Lines on seat 0 get a check of their own like any other seat. With lines on seats 0 and
        // 2 and none on 1 there are two checks; with lines on only one seat the split is refused.
        return split(c, [](const Order& o) {
            QList<QList<SplitItemRequest>> checks;
            for (const OrderSeat& seat : o.seatList) {
                QList<SplitItemRequest> shares;
                for (const OrderDetail& line : seat.detailsList) {
                    // A seat with nothing but deleted lines is treated as empty and gets no check.
                    if (line.isDeleted()) continue;
                    SplitItemRequest r;
                    r.id = line.id.value_or(QString());
                    r.splits = 1;
                    shares.append(r);
                }
                if (!shares.isEmpty()) checks.append(shares);
            }
            return checks.size() >= 2 ? demoorder::splitByItem(o, checks) : QList<Order>{};
        });
    });

    // Tables and parties.
    on("GET", "/v2/party", [this](Call&) {
        Json list = Json::array();
        // Each table is noted once first; going straight from order to parties would list a table
        // with two orders twice. Tables whose orders are all cleared add nothing, as partiesAt()
        // leaves those out.
        QStringList tables;
        for (const Order& o : m_book.all())
            if (isTable(o) && !isBar(o) && !tables.contains(*o.tableName)) tables << *o.tableName;
        for (const QString& t : tables)
            for (const Party& p : partiesAt(t, false)) list.push_back(p.toJson());
        return Reply{200, dump(list)};
    });
    on("GET", "/v2/party/bar", [this](Call&) {
        Json list = Json::array();
        QStringList tables;
        for (const Order& o : m_book.all())
            if (isTable(o) && isBar(o) && !tables.contains(*o.tableName)) tables << *o.tableName;
        for (const QString& t : tables)
            for (const Party& p : partiesAt(t, true)) list.push_back(p.toJson());
        return Reply{200, dump(list)};
    });
    onPrefix("GET", "/v2/party/table/", [this](Call& c) {
        Json list = Json::array();
        // An unknown or free table gives an empty list, not an error.
        for (const Party& p : partiesAt(c.tail("/v2/party/table/"), false)) list.push_back(p.toJson());
        return Reply{200, dump(list)};
    });
    onPrefix("GET", "/v2/party/bar/", [this](Call& c) {
        Json list = Json::array();
        for (const Party& p : partiesAt(c.tail("/v2/party/bar/"), true)) list.push_back(p.toJson());
        return Reply{200, dump(list)};
    });
    // A cleared table's party goes from the floor.
    const auto clear = [this](Call& c) {
        const QString party = c.arg("party_id");
        std::optional<Order> found;
        for (const Order& o : m_book.all())
            if (o.id == party || o.orderGroupID.value_or(QString()) == party) {
                // Only the mark is set: the order stays in the book with its status and sums and
                // can still be found by id, but no longer counts as seated. Each check of a split
                // is marked, as they share the group's id.
                m_cleared << o.id;
                found = o;
            }
        if (!found) return Reply{404, message(QStringLiteral("No party."))};
        changed(*found);
        return Reply{200, "{}"};
    };
    on("POST", "/v2/party/clear", clear);
    // The held order's check was asked for: its table shows so until it is paid.
    on("POST", "/v2/party/check-requested", [this](Call& c) {
        const auto held = heldOf(c.terminal);
        if (!held) return Reply{400, message(QStringLiteral("No order is open on this terminal."))};
        // Nothing on the order itself changes; the mark is only read when a table's status is
        // worked out.
        m_checkRequested << held->id;
        changed(*held);
        return Reply{200, "{}"};
    });
    on("POST", "/v2/party/bar/clear", clear);
    onPrefix("GET", "/v2/order/party/", [this](Call& c) {
        const auto found = m_book.find(c.tail("/v2/order/party/"));
        if (!found || !isTable(*found)) return Reply{404, message(QStringLiteral("No party."))};
        // A table may have several parties, so the one that contains this order is looked for. An
        // order already cleared is in none of them and ends in the 404 below.
        for (const Party& p : partiesAt(*found->tableName, isBar(*found)))
            for (const PartyOrder& po : p.orders)
                if (po.orderID == found->id) return Reply{200, dump(p.toJson())};
        return Reply{404, message(QStringLiteral("No party."))};
    });
    onPrefix("GET", "/v2/order/orders-in-party/", [this](Call& c) {
        const auto found = m_book.find(c.tail("/v2/order/orders-in-party/"));
        Json list = Json::array();
        // An unknown order gives an empty list with 200, unlike the party route above.
        if (found) list.push_back(found->toJson());
        return Reply{200, dump(list)};
    });
    // A floor section with its tables' status from the open orders at them.
    const auto section = [this](Call& c, const char* prefix) {
        const QString id = c.tail(prefix);
        if (m_store)
            for (const auto& s : m_store->floorSections)
                if (s.id.value_or(QString()) == id) {
                    // The section goes out as configured except for its tables, which are replaced
                    // by live ones; the stored configuration is not touched.
                    Json out = s.toJson();
                    Json tables = Json::array();
                    for (const FloorSectionTable& t : tablesOf(s)) tables.push_back(t.toJson());
                    out["tableList"] = tables;
                    return Reply{200, dump(out)};
                }
        return Reply{404, message(QStringLiteral("No such section."))};
    };
    onPrefix("GET", "/api/floor/", [section](Call& c) { return section(c, "/api/floor/"); });
    onPrefix("GET", "/v2/floor/bar/", [section](Call& c) { return section(c, "/v2/floor/bar/"); });

    // Close-outs: the last one's time (the start of the day before the first), and a new one now.
    on("GET", "/api/report/last-closeout-time", [this](Call&) {
        const QString last = m_closeouts.isEmpty() ? m_dayStart.toIso8601String() : m_closeouts.last();
        return Reply{200, dump(Json(last.toStdString()))};
    });
    on("POST", "/api/report/last-closeout-time", [this](Call&) {
        // Added to the list and not written over the last, so the earlier close-outs stay; the
        // route above reads the newest.
        m_closeouts << Clock::current().now().toIso8601String();
        return Reply{200, "{}"};
    });

    // The time clock's routes are with the day's end.
    addDayEndRoutes();
    on("POST", "/v2/notification", [this](Call& c) { return notified(c.body); });
    // These calls add further routes to the same tables. An exact route registered twice ends up
    // with the later handler, so their order matters should two of them name the same path.
    addSplitRoutes();
    addManagerRoutes();
    addOtherRoutes();
}
