/*
 * Tests fill the JSON members first and then open the window: openHome turns them into store data
 * and a route table, and openOverview goes on to push the page and wait for its first list. The
 * fake server answers through route(), which reads the members anew for a request, so rows and
 * answers can change while the page is open and the next load sees it. display, extraData and
 * bobRights, by contrast, take effect only when the store is applied. The grid is read back
 * through page, which openOverview sets.
 */
#pragma once

// The orders overview on a counter POS window at 2048 x 1536 with the order server a fake on
// 127.0.0.1: the last close-out time, the orders of the range, orders by id for the lock and
// the preview. Marker pages stand for the pages the overview opens.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/all_order_provider.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "support/event_frame_encoder.h"
#include "support/event_loop_idle.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/test_util.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/dispatch_page/dispatch_page.h"
#include "ui/general/landscape_pos/pages/order_history_page/order_history_page.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/shell/route_args.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"

namespace overviewtest {

using testutil::compact;
using testutil::parse;

// A row of the overview list as the order server sends it.
inline QJsonObject row(const QString& id, const QString& status = "open", const QString& type = "to go",
                       QJsonObject extra = {})
{
    // The number is the id without its first letter, so "o159" gets "159", and a list sorted by
    // number can be written down as ids.
    return OrderJson(id)
        .status(status)
        .type(type)
        .number(id.mid(1))
        .server("Ann")
        .total(12.5)
        .createdShown("2026-12-17T09:30:00")
        .merge(extra);
}

class OverviewTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // Set before a window opens, so the first requests of the page already meet this handler.
        server.setHandler([this](const FakeOrderServer::Request& r) { return route(r); });
    }
    static QJsonObject rights(std::initializer_list<const char*> names)
    {
        // Names that are not passed are left out of the object rather than set to false.
        QJsonObject flags;
        for (const char* f : names) flags[f] = true;
        // This one is a level and not a flag, and it comes only along with fullAccessOrder:
        // rights({"takeOrder"}) holds takeOrder and nothing else.
        if (flags.contains("fullAccessOrder")) flags["accessOrdersPage"] = 2;  // the full level
        return flags;
    }
    static QJsonObject allRights()
    {
        return rights({"takeOrder", "fullAccessOrder", "accessPaymentPage", "voidOrders", "reopenOrders", "tipAdjust",
                       "printUnsentReceipt", "customerInfo", "combineOrder"});
    }

    void applyStore()
    {
        // Bob's rights are empty unless a test fills bobRights before it opens the window.
        QJsonArray staffs{gatetest::staffJson(1, "Ann", "1111", allRights()),
                          gatetest::staffJson(2, "Bob", "2222", bobRights)};
        QJsonObject json{{"staffs", staffs}, {"posDisplaySetting", display}};
        // Goes in last and replaces whole top-level keys: a posDisplaySetting in extraData would
        // push out `display`.
        for (auto it = extraData.begin(); it != extraData.end(); ++it) json[it.key()] = it.value();
        // Written out as text and parsed again, since Data is built from the parsed type and not
        // from a QJsonObject.
        auto data = std::make_shared<Data>(Data::fromJson(parse(compact(json))));
        testutil::applyStoreData(data);
    }

    // The store, then the window on its home marker with `staff` signed in.
    void openHome(const QString& staff = "Ann")
    {
        applyStore();
        // The table is fixed here, so realDispatch has to be set before this call.
        std::vector<RouteEntry> routes{
            {"/", "MainRoute", marker("HomeMarker"), {}, true},
            {"/orders-overview", "OrdersOverviewRoute", route_args::page<OrdersOverviewPage>(), {}, false},
            {"/taking-order", "TakingOrderRoute", marker("TakingOrderMarker"), {}, false},
            {"/payment", "PaymentRoute", marker("PaymentMarker"), {}, false},
            {"/dispatch",
             "DispatchRoute",
             realDispatch ? route_args::page<DispatchPage>() : marker("DispatchMarker"),
             {},
             false},
            {"/online-order", "OnlineOrderRoute", marker("OnlineOrderMarker"), {}, false},
            {"/customer", "CustomerRoute", marker("CustomerMarker"), {}, false},
            {"/customer-order-history",
             "OrderHistoryRoute",
             [](const RouteInfo& r, const PageContext& c) -> Page* {
                 return new OrderHistoryPage(c, requireArgs<OrderHistoryRouteArgs>(r).customer);
             },
             {},
             false},
        };
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HomeMarker")));
        // An empty name leaves nobody signed in.
        if (!staff.isEmpty()) ASSERT_TRUE(counterpostest::signInAs(window->container(), staff));
    }

    // The store, then the window with the overview open and its first list shown.
    void openOverview(const QString& staff = "Ann")
    {
        openHome(staff);
        // A failed ASSERT returns only from openHome itself; without this look the code would go
        // on with a window that may not be there.
        if (HasFatalFailure()) return;
        window->router().push(QStringLiteral("/orders-overview"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/orders-overview")));
        page = qobject_cast<OrdersOverviewPage*>(window->router().currentPage());
        ASSERT_NE(page, nullptr);
        // With no rows, an empty list before the load looks like an empty list after it, so the
        // request itself is awaited first.
        ASSERT_TRUE(testutil::waitUntil([&] { return page->started() && count("GET /api/order/date") > 0; }));
        ASSERT_TRUE(testutil::waitUntil([&] {
            const auto& s = window->container().read(allOrderProviderProvider);
            // One page of tiles is enough: 25 for 60 orders, all 3 for 3. The count is held
            // against the filtered list, as a loaded order may be kept off the grid.
            return s.orders.size() == rows.size() &&
                   shownIds().size() >= std::min<qsizetype>(s.filteredOrders.size(), 25);
        })) << shownIds().size();
    }

    std::optional<FakeOrderServer::Answer> route(const FakeOrderServer::Request& r)
    {
        using Answer = FakeOrderServer::Answer;
        const QString path = QString::fromUtf8(r.rawPath);
        // An answer set by a test wins over the defaults below; it is found by the exact path,
        // whatever the method.
        if (answers.contains(path)) return answers.value(path);
        if (path == "/api/report/last-closeout-time") return Answer::text(200, "\"2026-12-17T06:00:00\"");
        if (path == "/api/order/date") return Answer::json(200, compact(rows));
        if (path == "/v3/order/scheduled") return Answer::json(200, compact(scheduledRows));
        if (path.startsWith("/v2/order/pickup/ready/")) return Answer::empty(200);
        if (auto held = heldOrderRoutes(r)) return held;
        return std::nullopt;
    }

    // The ids of the tiles on the grid, in grid order.
    QStringList shownIds() const
    {
        QStringList out;
        // Empty until openOverview has set the page.
        if (!page) return out;
        for (auto* t : page->tiles()) out << t->order().id;
        return out;
    }
    bool waitForShown(const QStringList& ids) const
    {
        return testutil::waitUntil([&] { return shownIds() == ids; });
    }
    void event(const QString& kind, const QString& data)
    {
        // The frame goes straight to the decoder, so no datagram has to be sent and waited for.
        UdpEventManager::_decodeMessage(eventframetest::frame(
            eventframetest::eventRecord(QStringLiteral("co-1"), kind, data, {QStringLiteral("till-7")})));
    }

    QJsonArray rows;
    QJsonArray scheduledRows;
    QHash<QString, FakeOrderServer::Answer> answers;
    QJsonObject display{{"displayFontSize", 16}};
    QJsonObject extraData;
    QJsonObject bobRights;
    // Not owned. Once the overview is popped, this must be fetched from the router again before
    // shownIds() is used.
    OrdersOverviewPage* page = nullptr;
    bool realDispatch = false;  // the real dispatch board instead of a marker
};

}  // namespace overviewtest
