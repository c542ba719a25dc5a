/*
 * Gives the preview tests a host page in a POS window, a fake order server and a small set of
 * names, along with builders for order JSON. A test fills the maps and status fields and then
 * opens a preview; route() reads them when a request arrives, so a change between two openings
 * shows in the next. SetUp() puts clock, names and handler in place before it opens the window.
 * inTop() and labelText() search the topmost overlay alone, so an alert above a preview hides it
 * from them.
 */
#pragma once

// The order previews on a counter POS window at 2048 x 1536, with the order server a fake on
// 127.0.0.1 answering orders from `orders`, send times from `sendTimes`, card transactions from
// `transactions` and the card-order routes from `cardOrder`; the clock stands at `now`.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/ui_fixture.h"
#include "utils/date_time.h"
#include "utils/screen_scaling.h"

namespace orderpreviewtest {

using testutil::compact;
using testutil::parse;

// 12:00 local time on a Tuesday.
inline DateTime noon()
{
    return *DateTime::fromParts(2026, 12, 15, 12, 0, 0);
}

// A line of menu item `item` ("Tea" 10, "Noodles" 11, "Bento" 20, "Rice" 30).
inline LineJson line(const QString& id, int item, int quantity, double subtotal, const QString& status = "new")
{
    // The type is stay, so the line gets no type prefix in a stay order; a test calls type() on
    // the result for another one.
    return LineJson(id).item(item).quantity(quantity).subtotal(subtotal).status(status).type("stay");
}

inline QJsonObject seatOf(int number, const QJsonArray& lines, const QString& name = {})
{
    QJsonObject seat{{"seat", number}, {"detailsList", lines}};
    // The key is left out when there is no name, rather than sent as an empty string.
    if (!name.isEmpty()) seat["name"] = name;
    return seat;
}

// Serves promotions, discounts and surcharges alike; the list the entry is put in decides the sign
// on the screen.
inline QJsonObject named(const QString& name, double amount)
{
    return {{"name", name}, {"amount", amount}};
}

class OrderPreviewTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // A global pointer to a member of this fixture, so TearDown() has to reset it before the
        // fixture is destroyed.
        Clock::setCurrent(&clock);
        applyStore();
        server.setHandler([this](const FakeOrderServer::Request& r) { return route(r); });
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* {
                                            auto* page = new Page(c);
                                            page->setObjectName(QStringLiteral("PreviewHost"));
                                            return page;
                                        },
                                        {},
                                        true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so tests can count on
        // the host page.
        ASSERT_TRUE(waitFor(QStringLiteral("PreviewHost")));
    }
    void TearDown() override
    {
        // The base class goes first, so whatever it closes can still ask the clock for the time.
        CounterPosUiTest::TearDown();
        Clock::setCurrent(nullptr);
    }

    std::optional<FakeOrderServer::Answer> route(const FakeOrderServer::Request& r)
    {
        using Answer = FakeOrderServer::Answer;
        const QString path = QString::fromUtf8(r.rawPath);
        // Has to come before the "/api/order/" prefix below, which matches this path too and would
        // look for an order with the id "schedule".
        if (path == QLatin1String("/api/order/schedule")) {
            // Takes what follows the first equals sign: "order_id=o-1" gives "o-1".
            const QString id = QString::fromUtf8(r.rawQuery).section(QLatin1Char('='), 1);
            if (!sendTimes.contains(id)) return Answer::empty(404);
            Answer a = Answer::json(200, compact(QJsonObject{{"orderId", id}, {"sendTime", sendTimes[id]}}));
            // A send time that was found is held back by the delay; the 404 above goes out at
            // once.
            return a.after(scheduleDelayMs);
        }
        static const QString byId = QStringLiteral("/api/order/");
        if (path.startsWith(byId)) {
            const QString id = path.mid(byId.size());
            // Checked ahead of the map, so a test can make this route fail for an order it has
            // stored.
            if (orderStatus != 200) return Answer::empty(orderStatus);
            if (!orders.contains(id)) return Answer::empty(404);
            return Answer::json(200, compact(orders[id]));
        }
        static const QString transaction = QStringLiteral("/v2/creditcard/transaction/");
        if (path.startsWith(transaction)) {
            const QString ref = path.mid(transaction.size());
            if (!transactions.contains(ref)) return Answer::empty(404);
            return Answer::json(200, compact(transactions[ref]));
        }
        if (path.startsWith(QLatin1String("/api/cardorder/lock/")))
            return lockStatus == 200 ? Answer::json(200, compact(cardOrder)) : Answer::empty(lockStatus);
        if (path == QLatin1String("/api/cardorder/unlock")) return Answer::empty(200);
        if (path == QLatin1String("/api/cardorder"))
            return getStatus == 200 ? Answer::json(200, compact(cardOrder)) : Answer::empty(getStatus);
        return std::nullopt;
    }

    // Item, modifier and request-prefix names the lines use.
    void applyStore()
    {
        // An empty object is enough here, as the names are added to the parts directly.
        auto data = std::make_shared<Data>(Data::fromJson(parse(compact(QJsonObject{}))));
        StoreSnapshot::Parts parts;
        parts.data = data;
        auto names = [](auto& table, std::initializer_list<std::pair<int, const char*>> rows) {
            for (const auto& [id, en] : rows) table.add(id, 1, QString::fromUtf8(en));
        };
        names(parts.menuItemNames, {{10, "Tea"}, {11, "Noodles"}, {20, "Bento"}, {30, "Rice"}});
        names(parts.modifierItemNames, {{70, "Cheese"}, {71, "Bacon"}, {72, "Egg"}});
        parts.specialRequestPrefixes.append(SpecialRequestPrefix::fromJson(parse(
            compact(QJsonObject{{"type", "1"},
                                {"enabled", true},
                                {"nameList", QJsonArray{QJsonObject{{"languageID", 1}, {"localName", "No"}}}}}))));
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }

    // The requests' paths, in the order they came.
    QStringList paths() const
    {
        QStringList out;
        for (const auto& r : server.requests()) out << QString::fromUtf8(r.rawPath);
        return out;
    }

    // Closes the order client's failure alerts that lie on top.
    void dismissAlerts()
    {
        // Alerts may still wait in the event queue, and the loop sees just those already on the
        // stack.
        QCoreApplication::processEvents();
        while (Overlay* top = window->overlays().top()) {
            // Stops at the first overlay that isn't an alert, so the preview underneath stays
            // open.
            if (top->objectName() != QLatin1String("FailedAlert")) break;
            top->finish();
            // Waits for another top, or the loop could call finish() on the same alert again.
            testutil::waitUntil([&] { return window->overlays().top() != top; });
        }
    }

    template <class T = QLabel>
    T* inTop(const QString& name) const
    {
        Overlay* top = window->overlays().top();
        // Null means either that no overlay is open or that it has no such child.
        return top ? top->findChild<T*>(name) : nullptr;
    }
    QString labelText(const QString& name) const
    {
        auto* l = inTop<QLabel>(name);
        // The marker sets a missing label apart from one with an empty text.
        return l ? l->text() : QStringLiteral("<none>");
    }

    FixedClock clock{noon()};
    QHash<QString, QJsonObject> orders;
    QHash<QString, QString> sendTimes;
    QHash<QString, QJsonObject> transactions;
    QJsonObject cardOrder;
    // For this and the next two, a value other than 200 is answered with that status and an empty
    // body.
    int orderStatus = 200;
    int lockStatus = 200;
    int getStatus = 200;
    int scheduleDelayMs = 0;
};

}  // namespace orderpreviewtest
