/*
 * Drives a real SplitCheckPage2 inside a window and lets a test compare what the page shows with
 * the requests it makes. SetUp prepares settings, store data, the fake server and the routes;
 * `openPage` then stores `held`, makes it the order being taken and pushes the page, and
 * `closePage` goes back to the first page so that another case can follow in the same window.
 * Tests steer the server through fields that `reply` reads at each request, so a field must be set
 * before the action that causes the request. Widgets are found by object name, and the request
 * helpers read what the server recorded since `openPage` last cleared it.
 */
#pragma once

// The split-check page on a counter POS window whose order server is a fake on 127.0.0.1. The
// fake answers the split requests with `splitAnswer`, the group listing with `group`, single
// orders from `orders` (404 for the rest), locks with the order locked, the reload with `held`,
// and everything else (prints, check requests, logs) with 200. The window starts on a stand-in
// page; `openPage` holds an order and pushes "/split-check".

#include <algorithm>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/printer/printer.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/taking_order.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/split_check_page/split_check_page.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_check_state.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace splittest {

using testutil::compact;
using testutil::parse;

// `extra` is written over the defaults key by key, so {"quantity", 2} replaces the quantity of 1
// while every key not named in it stays.
inline QJsonObject line(const QString& id, int menuItemId, double subtotal, QJsonObject extra = {})
{
    QJsonObject o{
        {"id", id}, {"menuItemID", menuItemId}, {"quantity", 1}, {"subtotalAmount", subtotal}, {"sendStatus", "sent"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}
// A check of a split group as the group listing gives it.
inline QJsonObject simple(const QString& id)
{
    return OrderJson(id)
        .status("open")
        .type("stay")
        .created("2026-12-15T18:05:00.000")
        .set("createdTimeForDisplay", "2026-12-15T18:05:00.000");
}
inline QJsonObject seat(int number, QJsonArray lines = {})
{
    return {{"seat", number}, {"detailsList", lines}};
}

// Stands in for the pages around the split page.
class StandIn : public Page {
public:
    StandIn(const PageContext& c, const QString& name) : Page(c) { setObjectName(name); }
};

// GoogleTest makes a new object for each test, so the fields below start from their defaults every
// time. Within one test they keep their values from case to case. The language, the store snapshot
// and the local storage are set through static calls and not held here, which is why SetUp sets
// them for each test.
class SplitCheckTest : public CounterPosUiTest {
protected:
    SplitCheckTest() : CounterPosUiTest(false) {}
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
        // The tests compare English texts such as "Please wait..." and "Notice", so the language
        // is fixed before the window is built.
        Translator::setLanguage(QStringLiteral("en_US"));
        LocalStorage::setIsDemoMode(false);
        applyStore(false);
        // The handler calls `reply` anew for each request, so a test may change `splitAnswer`,
        // `group` or `orders` between cases without installing it again.
        server.setHandler([this](const FakeOrderServer::Request& r) { return reply(r); });
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HomeStandIn"),
             [](const RouteInfo&, const PageContext& c) -> Page* {
                 return new StandIn(c, QStringLiteral("HomeStandIn"));
             },
             {},
             true},
            {QStringLiteral("/split-check"),
             QStringLiteral("SplitCheckRoute2"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new SplitCheckPage2(c); },
             {},
             false},
            {QStringLiteral("/payment"),
             QStringLiteral("PaymentRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* {
                 return new StandIn(c, QStringLiteral("PaymentStandIn"));
             },
             {},
             false}};
        // The routes must be complete here, and the wait that follows makes sure the first page
        // stands before a test pushes anything. A fatal failure in SetUp keeps the test body from
        // running.
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HomeStandIn")));
    }
    // Names for items 7 ("Burger"), 8 ("Fries"), variant 30 ("Large") and modifiers 70
    // ("Cheese"), 71 ("Onion"); one sales printer "p1" printed by the order server.
    void applyStore(bool orderBySeat)
    {
        // The Qt object goes through text because `fromJson` takes the parsed form that `parse`
        // returns, not a QJsonObject.
        auto data = std::make_shared<Data>(Data::fromJson(
            parse(compact(QJsonObject{{"posDisplaySetting", QJsonObject{{"orderBySeat", orderBySeat}}}}))));
        StoreSnapshot::Parts parts;
        parts.data = data;
        auto named = [](auto& table, int id, const QString& name) { table.add(id, 1, name); };
        named(parts.menuItemNames, 7, QStringLiteral("Burger"));
        named(parts.menuItemNames, 8, QStringLiteral("Fries"));
        named(parts.variantNames, 30, QStringLiteral("Large"));
        named(parts.modifierItemNames, 70, QStringLiteral("Cheese"));
        named(parts.modifierItemNames, 71, QStringLiteral("Onion"));
        Printer printer;
        printer.id = QStringLiteral("p1");
        printer.name = QStringLiteral("Front");
        parts.printers.insert(printer.id, printer);
        // `parts` is moved from here, so anything more for the snapshot has to be added above this
        // line.
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
        PosTerminalSetting terminal;
        terminal.localPrinterSetting.printByServer = true;
        PosTerminalLocalPrinterSettingOption sales;
        // This id must match the printer in the snapshot; the printing test also expects "p1" as
        // the `printerId` of each print request.
        sales.id = QStringLiteral("p1");
        sales.ip = QStringLiteral("127.0.0.1");
        terminal.localPrinterSetting.salesPrinters = {sales};
        LocalStorage::setPosTerminalSetting(terminal);
    }

    // Picks the answer by method and path, first match wins. The lock branch has to stand before
    // the single-order branch: "/api/order/lock/o-1" also starts with "/api/order/" and would
    // otherwise be looked up as an order called "lock/o-1" and get a 404.
    std::optional<FakeOrderServer::Answer> reply(const FakeOrderServer::Request& r)
    {
        const QString path = QString::fromUtf8(r.rawPath);
        auto json = [](const QJsonValue& v) { return FakeOrderServer::Answer::json(200, compact(v)); };
        if (r.method == "POST" && path.startsWith("/v2/order/split/")) return splitAnswer;
        if (r.method == "GET" && path.startsWith("/v2/order/split/")) return json(group);
        if (path.startsWith("/api/order/lock/")) {
            // 16 is the length of "/api/order/lock/", so "/api/order/lock/o-1a" gives "o-1a".
            const QString id = path.mid(16);
            // The held order wins over an entry in `orders` with the same id. An id known to
            // neither gives an empty object, not a 404.
            return json(id == held.value("id").toString() ? held : orders.value(id));
        }
        if (path == "/api/order") return json(held);
        if (r.method == "GET" && path.startsWith("/api/order/")) {
            const QString id = path.mid(11);
            // `contains` comes first because operator[] on a non-const QHash would insert an empty
            // order for an unknown id, and the 404 would be lost.
            if (orders.contains(id)) return json(orders[id]);
            return FakeOrderServer::Answer::empty(404);
        }
        return FakeOrderServer::Answer::json(200, "true");
    }

    // ---- the page ----
    void openPage(const QJsonObject& order)
    {
        // Set before the order is taken, so that a lock or reload from here on is answered with
        // this same order.
        held = order;
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(order))))));
        window->router().push(QStringLiteral("/split-check"));
        ASSERT_TRUE(waitFor(QStringLiteral("SplitCheckPage2")));
        // Forgets the requests made while taking the order and opening the page, so `sent` starts
        // with what the test itself causes. The assertions above leave only this function when
        // they fail; the calling test goes on.
        server.clear();
    }
    void closePage()
    {
        // Pops everything above the first page, so it works whether the case ended on the split
        // page or on the payment page.
        window->router().popUntil(QStringLiteral("HomeStandIn"));
        QCoreApplication::processEvents();
        // Deletions asked for with deleteLater can stay pending after processEvents. Running them
        // here keeps the next case from finding widgets of the page just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SplitCheckPage2* page() const { return find<SplitCheckPage2>(QStringLiteral("SplitCheckPage2")); }
    // Looked up at each call and null when no split page stands. Take it again after `closePage`
    // or `openPage` rather than keeping the pointer.
    SplitCheckState* state() const { return page() ? page()->state() : nullptr; }

    // The tabs shown, left to right, by method name.
    QStringList tabs() const
    {
        QList<QAbstractButton*> shown;
        for (auto* b : page()->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("SplitCheckTab_")) && b->isVisible()) shown.append(b);
        // Positions are mapped to the window because x() alone is relative to each button's
        // parent, and findChildren returns tree order, not screen order.
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) {
            return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
        });
        QStringList names;
        // 14 is the length of "SplitCheckTab_", so "SplitCheckTab_seat" gives "seat".
        for (auto* b : shown) names << b->objectName().mid(14);
        return names;
    }
    // Reads the "chosen" property of the buttons and gives the first tab that has it set, or an
    // empty string when none has.
    QString chosenTab() const
    {
        for (auto* b : page()->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("SplitCheckTab_")) && b->property("chosen").toBool())
                return b->objectName().mid(14);
        return {};
    }
    bool chooseTab(const QString& method) { return click(QStringLiteral("SplitCheckTab_") + method); }

    // The split requests and what followed them, as "METHOD path" (without the log lines and the
    // frame's notification poll).
    QStringList sent() const
    {
        // Tests compare this list as a whole and in order, so requests that come at times of their
        // own have to be left out.
        QStringList lines;
        for (const auto& r : server.requests())
            if (!r.rawPath.startsWith("/api/log") && r.rawPath != "/v2/notification")
                lines << QString::fromUtf8(r.method + ' ' + r.rawPath);
        return lines;
    }
    // Gives the first match, or null. The pointer leads into the recorded requests, so read it
    // before the next `openPage` clears them.
    const FakeOrderServer::Request* requestTo(const QByteArray& method, const QByteArray& path) const
    {
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) return &r;
        return nullptr;
    }
    bool waitForRequest(const QByteArray& method, const QByteArray& path) const
    {
        return testutil::waitUntil([&] { return requestTo(method, path) != nullptr; }, 5000);
    }
    // Waits until the confirm button of this kind is idle again.
    bool waitIdle(const QString& button) const
    {
        return testutil::waitUntil(
            [&] {
                // The button is looked up at each poll. A button that is gone counts as not idle,
                // so this runs into the timeout and returns false if the page has closed.
                auto* b = find<FutureButton>(button);
                return b && !b->isBusy();
            },
            5000);
    }

    // `extra` is merged last and so wins: {"numOfGuest", 5} takes the place of the two guests. The
    // total of 20.06 equals the amounts 1000 and 1006 in cents that the tests split it into.
    static QJsonObject order(QJsonArray seats, QJsonObject extra = {})
    {
        return OrderJson("o-1").number("12").guests(2).status("open").type("stay").total(20.06).seats(seats).merge(
            extra);
    }

    QJsonObject held;
    QJsonArray group;
    // By order id. Leaving out an id that `group` lists makes fetching that check fail with 404.
    QHash<QString, QJsonObject> orders;
    // The default is a successful split into two checks. A test replaces it to have the split
    // refused.
    FakeOrderServer::Answer splitAnswer = FakeOrderServer::Answer::json(
        200, R"([{"id":"o-1a","orderStatus":"open"},{"id":"o-1b","orderStatus":"open"}])");
};

}  // namespace splittest
