/*
 * Gives the dine-in tests one base: small builders make the JSON, and DineInTest feeds it to both
 * the store and the fake server. Fields such as sections, display and extraData are read once,
 * when openFloor applies the store, so a test sets them before that call. The live sections,
 * parties, delays and fixed answers are read by route() at each request and can be changed while
 * the window is open. Lookups, taps and presses then act on the window that openFloor created.
 */
#pragma once

// The dine-in floor on a counter POS window at 2048 x 1536 with the order server a fake on
// 127.0.0.1: the configuration's sections and staff, live sections by id, the parties of each
// table, orders by id. Marker pages stand for the order-entry, payment and split-check pages.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "support/event_loop_idle.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/dine_in_page/dine_in_page.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"

namespace dineintest {

using testutil::compact;
using testutil::parse;

// Positions and sizes are in section units, where one grid step is 10.5, so 63 is 6 steps and 42
// is 4. The id is derived from the name: "T1" gets "id-T1".
inline QJsonObject tableJson(const QString& name, double x, double y, double w, double h,
                             const QString& status = "available", QJsonObject extra = {})
{
    QJsonObject t{{"id", "id-" + name},   {"name", name},         {"x", x}, {"y", y}, {"width", w}, {"height", h},
                  {"sectionObjectId", 1}, {"tableStatus", status}};
    // Merged last, so a key in extra replaces the default of the same name as well as adding new
    // ones.
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

inline QJsonObject sectionJson(const QString& id, const QString& name, const QString& floorType, QJsonArray tables,
                               QJsonArray decorations = {})
{
    return {{"id", id},           {"name", name},           {"width", 1000},       {"height", 500},
            {"color", "#F2EBDD"}, {"floorType", floorType}, {"tableList", tables}, {"decorationList", decorations}};
}

inline QJsonObject partyOrder(const QString& id, const QString& status, const QString& number = "101")
{
    return {{"orderID", id}, {"orderStatus", status}, {"orderNum", number}, {"staffName", "Ann"}, {"amountDue", 12.5}};
}

inline QJsonObject party(const QString& id, QJsonArray orders, int size = 2)
{
    return {{"id", id},           {"partySize", size},  {"orders", orders},
            {"createdBy", "Ann"}, {"seatDuration", 75}, {"amountDue", 25}};
}

// Derived tests change the fields after SetUp and before openFloor, which builds the window from
// them.
class DineInTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) { return route(r); });
        // The order matters to tests that pick sections by index: 0 is the dine-in section and 1
        // the bar, so an appended section becomes 2.
        sections = {sectionJson("s1", "Main", "dinein",
                                {tableJson("T1", 0, 0, 63, 63), tableJson("T2", 105, 0, 63, 63),
                                 tableJson("T3", 210, 0, 63, 63)}),
                    sectionJson("b1", "Bar", "bar", {tableJson("B1", 0, 0, 42, 42)})};
        display = QJsonObject{{"skipTablePin", true}, {"editFloorPlan", true}};
    }
    // The store, then the window with the floor of that type open.
    void openFloor(const QString& floorType)
    {
        // The store is filled before the window exists, so the page finds its configured sections
        // when it is built.
        applyStore();
        std::vector<RouteEntry> routes{
            {"/", "MainRoute", marker("HomeMarker"), {}, true},
            {"/dine-in",
             "DineInRoute",
             [](const RouteInfo& r, const PageContext& c) -> Page* {
                 return new DineInPage(c, requireArgs<DineInRouteArgs>(r).floorType);
             },
             {},
             false},
            {"/taking-order", "TakingOrderRoute", marker("TakingOrderMarker"), {}, false},
            {"/payment", "PaymentRoute", marker("PaymentMarker"), {}, false},
            {"/split-check", "SplitCheckRoute2", marker("SplitCheckMarker"), {}, false},
        };
        // Home has to be up before the floor is pushed, so that a pop from the floor leads back to
        // it. The ASSERT macros in this helper return from the helper only, not from the calling
        // test.
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HomeMarker")));
        window->router().push(DineInRoute(floorType));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in")));
        // A borrowed pointer to the page on top of the router. It is stale once that page is
        // popped or the window is reset, until openFloor sets it again.
        page = qobject_cast<DineInPage*>(window->router().currentPage());
        ASSERT_NE(page, nullptr);
    }

    void applyStore()
    {
        // Ann holds every right listed in allRights and Bob holds none, so a test can choose a
        // passcode with or without permission.
        QJsonArray staffs{gatetest::staffJson(1, "Ann", "1111", allRights()),
                          gatetest::staffJson(2, "Bob", "2222", {})};
        QJsonObject json{{"floorSections", sections},
                         {"posDisplaySetting", display},
                         {"staffs", staffs},
                         {"floorSectionTableTypes", tableTypes}};
        // Applied after the fixed keys, so extraData can replace one of them, for instance the
        // staff list.
        for (auto it = extraData.begin(); it != extraData.end(); ++it) json[it.key()] = it.value();
        // The object is written out as text and parsed again, which turns Qt's JSON type into the
        // one that Data reads.
        auto data = std::make_shared<Data>(Data::fromJson(parse(compact(json))));
        testutil::applyStoreData(data);
    }

    static QJsonObject allRights()
    {
        QJsonObject flags;
        for (const char* f :
             {"floorPlanEdit", "fullAccessOrder", "shareTable", "tipAdjust", "switchTable", "changeServer",
              "combineOrder", "splitOrder", "voidOrders", "accessPaymentPage", "discountAll", "printUnsentReceipt"})
            flags[f] = true;
        return flags;
    }

    // The checks run from special to general: a fixed answer for the exact path wins, then live
    // floors, parties, held orders and the creation of an order. Nothing returned means this
    // handler has no answer for the request.
    std::optional<FakeOrderServer::Answer> route(const FakeOrderServer::Request& r)
    {
        using Answer = FakeOrderServer::Answer;
        // The path is still percent-encoded here, so keys in answers must be written in that form;
        // only tail() decodes.
        const QString path = QString::fromUtf8(r.rawPath);
        const QString method = QString::fromLatin1(r.method);
        if (answers.contains(path)) return answers.value(path);
        // Drops the prefix and decodes the rest, so "/api/floor/s%201" yields the id "s 1".
        auto tail = [&](const QString& prefix) { return QUrl::fromPercentEncoding(path.mid(prefix.size()).toUtf8()); };
        if (path.startsWith("/api/floor/") || path.startsWith("/v2/floor/bar/")) {
            const QString id = tail(path.startsWith("/api/floor/") ? "/api/floor/" : "/v2/floor/bar/");
            // A section that is only configured and not live gives 404, which is how tests produce
            // a failed fetch.
            if (!live.contains(id)) return Answer::empty(404);
            // The body is fixed when the request arrives. A test may change live while a delayed
            // answer waits, and that answer still carries the older floor.
            Answer a = Answer::json(200, compact(live[id]));
            // Takes one delay per request from the front of the list; once the list is used up,
            // answers go out at once. With {0, 600, 0} only the second request waits.
            const int delay = sectionDelays.value(id).isEmpty() ? 0 : sectionDelays[id].takeFirst();
            if (delay > 0) {
                // Counted out on a timer started before the server's own for the same delay.
                ++delayedAnswersDue;
                QTimer::singleShot(delay, &server, [this] { --delayedAnswersDue; });
            }
            return a.after(delay);
        }
        if (path.startsWith("/v2/party/table/") || path.startsWith("/v2/party/bar/")) {
            const QString name = tail(path.startsWith("/v2/party/table/") ? "/v2/party/table/" : "/v2/party/bar/");
            // Applies to the lookups of all tables and bar seats, whatever parties holds.
            if (partyStatus != 200)
                return Answer::json(partyStatus, compact(QJsonObject{{"message", "Party lookup failed"}}));
            // A table without an entry answers 200 with an empty array rather than an error.
            return Answer::json(200, compact(parties.value(name)));
        }
        if (auto held = heldOrderRoutes(r)) return held;
        if (path == "/api/order" && method == "POST") {
            return json(OrderJson("new-1").type("stay").status("open"));
        }
        return std::nullopt;
    }

    // The floor's tables by name ("TableButton_<table>"): found, shown, tapped.
    FloorTable* findTable(const QString& name) const { return FloorTable::named(window.get(), name); }
    FloorTable* waitForTable(const QString& name) const { return floortest::waitForTable(window.get(), name); }
    bool tapTable(const QString& name) { return floortest::tapTable(window.get(), name); }

    // Presses a button inside the top overlay.
    bool pressInTop(const QString& name)
    {
        Overlay* top = nullptr;
        QAbstractButton* button = nullptr;
        // The top overlay and its button are looked up anew at every poll, because an overlay may
        // open or be replaced during the wait.
        testutil::waitUntil([&] {
            top = window->overlays().top();
            button = top ? top->findChild<QAbstractButton*>(name) : nullptr;
            return button && button->isVisible();
        });
        if (!button) return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }

    QJsonArray sections;
    QJsonObject display;
    QJsonArray tableTypes;
    QJsonObject extraData;
    QHash<QString, FakeOrderServer::Answer> answers;  // by path, before the routes below
    // Keyed by section id and serving both the dine-in and the bar path.
    QHash<QString, QJsonObject> live;
    QHash<QString, QList<int>> sectionDelays;
    QHash<QString, QJsonArray> parties;
    int partyStatus = 200;
    int delayedAnswersDue = 0;  // floor answers held back by sectionDelays, not yet sent
    DineInPage* page = nullptr;
};

}  // namespace dineintest
