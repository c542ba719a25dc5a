/*
 * Carries out table and party work for a staffed floor, choosing for each request between the
 * dine-in and the bar endpoint, which are separate calls on the server. The choice comes from an
 * explicit floor argument, from the type of the open order, or, when a table is cleared, from the
 * party itself. Several reads first ask hasOrderServer() and, without one, answer from the demo's
 * order book and the store's configured sections. Nothing is cached here, so each call asks its
 * source again.
 */
#include "services/orvo/party_service.h"

#include "models/orvo/data/data.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/floor_plan_api/floor_plan_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/orvo/demo_order_book.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/order_service.h"
#include "services/orvo/report_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/date_time.h"

namespace {

const QString kDineIn = QStringLiteral("dinein");
const QString kBar = QStringLiteral("bar");

// The pointer leads into the list passed in, so the caller has to keep that list in a named
// variable while using it. Null when no party has the id.
const Party* withId(const QList<Party>& parties, const QString& id)
{
    for (const auto& party : parties)
        if (party.id == id) return &party;
    return nullptr;
}

// A party's own floor; the floor of the list it came from when it names none.
bool seatedAtBar(const Party& party, bool listedAtBar)
{
    // Any non-empty type other than "dinein" counts as bar. A party without a type, found in the
    // bar list, gives true through listedAtBar.
    if (party.tableType && !party.tableType->isEmpty()) return *party.tableType != kDineIn;
    return listedAtBar;
}

// The demo's temporary tables: its open dine-in orders at a table no section of the store has.
QList<SimpleOrder> demoTemporaryTables()
{
    // Before store data is there, the book is asked with an empty list of sections.
    const auto data = currentStoreData();
    return demoorder::Book::instance().standingOrders(data ? data->floorSections : QList<FloorSection>{});
}
}  // namespace

bool PartyService::openOrderIsBar() const
{
    // The provider starts with an empty callable, so until one is set the answer is false and the
    // callers fall back to dine-in.
    const OpenOrderType openType = ref().container().read(openOrderTypeProvider);
    return openType && openType() == kBar;
}

QCoro::Task<bool> PartyService::createPartyTable(QString partyId, QString tableName)
{
    if (openOrderIsBar()) return PartyApi().createBarTable(partyId, tableName);
    return PartyApi().createTable(partyId, tableName);
}

QCoro::Task<QList<Party>> PartyService::getParties(std::optional<QString> floorType)
{
    // A given floor wins over the open order. Only "bar" selects the bar list; any other value
    // reads dine-in.
    const bool bar = floorType ? *floorType == kBar : openOrderIsBar();
    if (bar) return PartyApi().getBarParties();
    return PartyApi().getParties();
}

QCoro::Task<QList<Party>> PartyService::getPartiesByTableName(QString tableName, QString type)
{
    if (!hasOrderServer()) co_return demoorder::Book::instance().partiesAt(tableName);
    // Here the default is the other way round: whatever is not "dinein" is looked up as a bar
    // name.
    if (type == kDineIn) {
        auto asking = PartyApi().getPartiesByName(tableName);
        co_return co_await asking;
    }
    auto asking = PartyApi().getPartiesByBarName(tableName);
    co_return co_await asking;
}

QCoro::Task<std::optional<Party>> PartyService::getPartyByOrderId(QString orderId)
{
    if (!hasOrderServer()) {
        // In the demo a party carries the id of its order, so the order gives the table and the
        // party there with the same id is the match. An order without a table has no party.
        const auto order = demoorder::Book::instance().find(orderId);
        if (!order || !order->tableName) co_return std::nullopt;
        for (const Party& party : demoorder::Book::instance().partiesAt(*order->tableName))
            if (party.id == orderId) co_return party;
        co_return std::nullopt;
    }
    auto asking = PartyApi().getPartyByOrderId(orderId);
    co_return co_await asking;
}

QCoro::Task<bool> PartyService::combineParty(QString mainPartyId, QList<QString> partyIds,
                                             std::optional<QString> orderType)
{
    const bool bar = orderType ? *orderType == kBar : openOrderIsBar();
    if (bar) return PartyApi().combineBar(mainPartyId, partyIds);
    return PartyApi().combine(mainPartyId, partyIds);
}

// Settles first which party is meant and on which floor it sits, then sends one clear request to
// that floor's endpoint.
QCoro::Task<bool> PartyService::clearTable(QString partyId)
{
    const auto alive = keepAlive();
    // The held order may be another than the party's (a floor plan clears any table), so it only
    // decides for a party the server does not know.
    const Order held = ref().container().read(orderServiceProvider);
    bool bar = held.orderType == kBar;
    // Without a party id the held order's party is meant. Its own table type decides the floor,
    // and the held order's type only fills in when the party names none.
    if (partyId.isEmpty()) {
        if (!held.id.isEmpty()) {
            auto lookup = PartyApi().getPartyByOrderId(held.id);
            const std::optional<Party> party = co_await lookup;
            if (party) {
                partyId = party->id.value_or(QString());
                bar = seatedAtBar(*party, bar);
            }
        }
    } else {
        // Dine-in is searched first, and the bar list is requested only on a miss. Example: the
        // held order is "bar", but the id is in the dine-in list with no table type; bar becomes
        // false and the dine-in table is cleared.
        auto dineIn = PartyApi().getParties();
        const QList<Party> seated = co_await dineIn;
        if (const Party* party = withId(seated, partyId)) {
            bar = seatedAtBar(*party, false);
        } else {
            auto atBar = PartyApi().getBarParties();
            const QList<Party> tabs = co_await atBar;
            if (const Party* tab = withId(tabs, partyId)) bar = seatedAtBar(*tab, true);
        }
    }
    if (bar) {
        auto clear = PartyApi().clearBartable(partyId);
        co_return co_await clear;
    }
    auto clear = PartyApi().clearTable(partyId);
    co_return co_await clear;
}

const StateProvider<OpenOrderType> openOrderTypeProvider(QStringLiteral("openOrderTypeProvider"), OpenOrderType());
const AsyncNotifierProvider<PartyService> partyServiceProvider(QStringLiteral("partyServiceProvider"));

QCoro::Task<FloorSection> FloorPlanService::getFloorPlanById(QString sectionId, QString floorKind)
{
    if (floorKind == kDineIn) return ApiService().floorPlan().getDineinPlanById(sectionId);
    return ApiService().floorPlan().getBarPlanById(sectionId);
}

QCoro::Task<QList<QString>> FloorPlanService::getFloorPlanTables(QString floorKind)
{
    if (floorKind == kDineIn) return ApiService().floorPlan().getTables();
    return ApiService().floorPlan().getBarTables();
}

// With an order server only the id and floor kind count; in the demo only the id and the
// configured sections do.
QCoro::Task<std::optional<FloorSection>> FloorPlanService::liveSection(QString sectionId, QString floorKind,
                                                                       QList<FloorSection> configured)
{
    if (!hasOrderServer()) {
        // The demo's tables are the configuration's, taken where one of the run's orders sits.
        for (const FloorSection& section : configured) {
            if (section.id != sectionId) continue;
            // Rebuilding the section from its JSON gives a separate object, so its tables can be
            // replaced without changing the configured section.
            FloorSection live = FloorSection::fromJson(section.toJson());
            live.tableList.clear();
            for (const FloorSectionTable& table : demoorder::Book::instance().tablesOf(section))
                live.tableList.append(std::make_shared<FloorSectionTable>(table));
            co_return live;
        }
        co_return std::nullopt;
    }
    auto loading = getFloorPlanById(sectionId, floorKind);
    co_return co_await loading;
}

QCoro::Task<QList<SimpleOrder>> FloorPlanService::temporaryTableOrders()
{
    // The demo's temporary tables are the open orders of its run at a table off the floor.
    if (!hasOrderServer()) co_return demoTemporaryTables();
    auto closing = ReportService::getLastCloseoutTime();
    const DateTime since = co_await closing;
    // The window runs from the last closeout to one hour past now: at 18:30 it ends at 19:30.
    const DateTime until = Clock::current().now().addSeconds(3600);
    // Start comes first and end second, unlike OrderService::getOrdersByDate, which takes the end
    // first. All are strings, so the compiler would not notice a swap.
    auto listing =
        OrderApi().getOrdersByDate(since.toLocal().toIso8601String(), until.toLocal().toIso8601String(), QString());
    co_return co_await listing;
}

QCoro::Task<std::optional<Order>> FloorPlanService::temporaryTableOrder(QString orderId)
{
    // The demo's orders are this run's own.
    if (!hasOrderServer()) co_return demoorder::Book::instance().find(orderId);
    auto loading = ApiService().order().getOrderById(orderId);
    co_return co_await loading;
}

// Gives only the tables of a section. In the demo, an unknown section or absent store data yields
// an empty list, where liveSection answers with none.
QCoro::Task<QList<FloorSectionTable>> FloorPlanService::getFloorOrdersById(QString sectionId)
{
    if (!hasOrderServer()) {
        // The demo's tables are the store's own, busy where a demo order sits.
        if (const auto data = currentStoreData())
            for (const FloorSection& section : data->floorSections)
                if (section.id == sectionId) co_return demoorder::Book::instance().tablesOf(section);
        co_return QList<FloorSectionTable>{};
    }
    auto asking = ApiService().floorPlan().getById(sectionId);
    co_return co_await asking;
}
