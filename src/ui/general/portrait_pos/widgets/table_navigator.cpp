/*
 * Runs the opening of a table as a chain of coroutines, each holding its own Nav copy so that the
 * context, owner pointer and reload function stay valid across suspensions. The chain starts in
 * openTable, fetches the parties in openWith and branches in handleTableOrderListWith. From there
 * it either goes to an existing order or asks for guests and, as separate debounced work, creates
 * one. Awaits pass through guardedBy with the owner, and both paths that show an order end in
 * reloadWith.
 */
#include "ui/general/portrait_pos/widgets/table_navigator.h"

#include "constants/order_status.h"
#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/orvo/party_service.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/general/portrait_pos/widgets/share_table_modal.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"

HomePageFloorTableNavigator::HomePageFloorTableNavigator(PageContext context, QObject* owner, Reload reload)
    : m_context(context), m_owner(owner), m_reload(std::move(reload))
{
}

// With A paid and B and C unpaid the result is B; with A and B both paid it is A. A party without
// orders, or a picked order without an ID, gives an empty string.
QString HomePageFloorTableNavigator::orderToOpen(const Party& party)
{
    for (const PartyOrder& order : party.orders)
        if (!orderPaid(order)) return order.orderID.value_or(QString());
    return party.orders.isEmpty() ? QString() : party.orders.first().orderID.value_or(QString());
}

void HomePageFloorTableNavigator::openTable(const QString& tableName)
{
    // The owner is tested first, so a navigator whose screen is gone returns without using up the
    // shared throttle.
    if (!m_owner || !Throttle::allow(kOpenTableTag, kOpenTableMs)) return;
    // A copy of the navigator runs the work: the screen may build a new one meanwhile.
    runFor(m_owner.data(), [nav = *this, tableName] { return openWith(nav, tableName); }, {}, {},
           {.what = QStringLiteral("open table")});
}

QCoro::Task<> HomePageFloorTableNavigator::openWith(Nav nav, QString tableName)
{
    QList<Party> parties;
    try {
        auto asking = nav.m_context.container->notifier(partyServiceProvider)->getPartiesByTableName(tableName);
        parties = co_await guardedBy(nav.m_owner.data(), asking);
    } catch (const std::exception& e) {
        // A failed lookup ends the flow here. Going on with the empty list would look like a free
        // table and ask for guests.
        if (nav.m_context.overlays) nav.m_context.overlays->showMessage(exceptionText(e));
        co_return;
    }
    auto handling = handleTableOrderListWith(nav, std::move(parties), tableName);
    co_await guardedBy(nav.m_owner.data(), handling);
}

QCoro::Task<> HomePageFloorTableNavigator::handleTableOrderListWith(Nav nav, QList<Party> parties, QString tableName)
{
    // A party without orders leaves the table empty.
    QList<Party> seated;
    for (const Party& p : parties)
        if (!p.orders.isEmpty()) seated.append(p);
    // Counted on the filtered list: one party without orders beside one with a single order still
    // opens directly.
    if (seated.size() == 1 && seated.first().orders.size() == 1) {
        auto opening = navigateToOrderWith(nav, seated.first().orders.first().orderID.value_or(QString()));
        co_await guardedBy(nav.m_owner.data(), opening);
        co_return;
    }
    if (seated.isEmpty()) {
        auto asking = askGuestsAndCreateWith(nav, tableName);
        co_await guardedBy(nav.m_owner.data(), asking);
        co_return;
    }
    // At least two orders are left at this point, in one party or spread over several.
    auto* sheet = new HomePageFloorShareTableModal(nav.m_context, seated, tableName);
    auto showing = sheet->ask();
    const std::optional<QVariant> chosen = co_await guardedBy(nav.m_owner.data(), showing);
    if (chosen && chosen->canConvert<QString>() && chosen->toString() == HomePageFloorShareTableModal::kAddParty) {
        auto asking = askGuestsAndCreateWith(nav, tableName);
        co_await guardedBy(nav.m_owner.data(), asking);
        co_return;
    }
    if (chosen && chosen->canConvert<Party>()) {
        auto opening = navigateToOrderWith(nav, orderToOpen(chosen->value<Party>()));
        co_await guardedBy(nav.m_owner.data(), opening);
        co_return;
    }
    auto reloading = reloadWith(nav);
    co_await guardedBy(nav.m_owner.data(), reloading);
}

QCoro::Task<> HomePageFloorTableNavigator::askGuestsAndCreateWith(Nav nav, QString tableName)
{
    auto asking = nav.m_context.router->pushForResult(GuestNumInputRoute(tableName));
    const RouteResult count = co_await guardedBy(nav.m_owner.data(), asking);
    // canConvert<int> alone would also accept a string or a bool; the type check lets through just
    // a real int.
    if (!count || !count->canConvert<int>() || count->typeId() != QMetaType::Int) co_return;
    const int guests = count->toInt();
    // A doubled answer within 200 ms creates one order.
    Debouncer::run(kCreateOrderTag, kCreateOrderMs, nav.m_owner.data(), [nav, tableName, guests] {
        runFor(nav.m_owner.data(), [nav, tableName, guests] { return createOrderWith(nav, tableName, guests); }, {}, {},
               {.what = QStringLiteral("create order")});
    });
}

QCoro::Task<> HomePageFloorTableNavigator::navigateToOrderWith(Nav nav, QString orderId)
{
    auto opening = handpos::openOrderForEditing(nav.m_context, orderId);
    const bool opened = co_await guardedBy(nav.m_owner.data(), opening);
    if (!opened) co_return;
    auto showing = nav.m_context.router->pushForResult(PortraitPosTakingOrderRoute(false));
    co_await guardedBy(nav.m_owner.data(), showing);
    auto reloading = reloadWith(nav);
    co_await guardedBy(nav.m_owner.data(), reloading);
}

QCoro::Task<> HomePageFloorTableNavigator::createOrderWith(Nav nav, QString tableName, int guests)
{
    // The window's one new order at a time, busy from the answer to the order server's.
    static PressGuard creatingOrder;
    std::optional<BusyPress> press = BusyPress::take(creatingOrder, nav.m_context.overlays);
    // The guard is a function static, shared by every navigator; without a press no order is
    // requested.
    if (!press) co_return;
    CreateOrderArgs args;
    args.tableName = tableName;
    args.guests = guests;
    try {
        auto creating =
            nav.m_context.container->notifier(takingOrderProvider)->createOrder(QStringLiteral("stay"), args);
        const OrderPtr created = co_await guardedBy(nav.m_owner.data(), creating);
        if (!created) co_return;
    } catch (const std::exception&) {
        co_return;  // the request layer has told the user; nothing opens
    }
    // Set once the order exists, so a failed creation leaves the flag as it was.
    nav.m_context.container->set(handposOrderReadOnlyProvider, false);
    press->handOver();
    // The press is dropped before the page is awaited; otherwise this frame would hold it until
    // the order page returned.
    press.reset();
    auto showing = nav.m_context.router->pushForResult(PortraitPosTakingOrderRoute(true));
    co_await guardedBy(nav.m_owner.data(), showing);
    auto reloading = reloadWith(nav);
    co_await guardedBy(nav.m_owner.data(), reloading);
}

QCoro::Task<> HomePageFloorTableNavigator::reloadWith(Nav nav)
{
    // The reload is optional, and calling an empty std::function would throw.
    if (!nav.m_reload) co_return;
    auto reloading = nav.m_reload();
    co_await guardedBy(nav.m_owner.data(), reloading);
}
