/*
 * Builds order JSON, answers for a fake order server and the gtest fixture on which the order
 * service tests run. A test registers answers with route, or puts an order straight into the
 * holder with hold, runs a service call, and then compares targets, held, selectedLines or the
 * relay with what it expects. The handler set in SetUp looks in routes when a request arrives, so
 * a test can add or replace an answer half way through. The window's providers are the state that
 * services and tests share, which is why derived fixtures call the base SetUp first and the base
 * TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QList>
#include <QString>

#include "http/http_test_fixture.h"
#include "local_storage/local_storage.h"
#include "providers/selected_order_items.h"
#include "services/orvo/order_service.h"
#include "services/orvo/staff_service.h"
#include "state/state_test_util.h"
#include "taking_order/taking_order_fixture.h"

namespace ordersvctest {

// A line as the server writes it.
inline Json line(const char* id, int quantity = 1, Json extra = Json::object())
{
    Json j{{"id", id}, {"quantity", quantity}, {"menuItemID", 7}};
    // Extra keys are written last and so win over the defaults: an extra of {"quantity": 5} gives
    // quantity 5 whatever the argument says.
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
}

// An order with one list of lines per seat.
inline Json order(const char* id, QList<Json> seats = {Json::array()}, Json extra = Json::object())
{
    Json seatList = Json::array();
    int n = 0;
    // Seats count from 0 in list order. An empty list followed by a list with line "n" gives an
    // empty seat 0 and puts "n" at seat 1.
    for (const auto& lines : seats) seatList.push_back(Json{{"seat", n++}, {"detailsList", lines}});
    Json j{{"id", id}, {"orderStatus", "open"}, {"orderType", "to go"}, {"orderNumber", "12"}, {"seatList", seatList}};
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
}

// A request body without its null keys (rows write every key).
inline Json stripNulls(Json j)
{
    if (j.is_array()) {
        // Only object keys are dropped; a null element of an array stays, so positions hold.
        // {"a":null,"b":[null,{"c":null}]} becomes {"b":[null,{}]}.
        for (auto& e : j) e = stripNulls(e);
    } else if (j.is_object()) {
        Json out = Json::object();
        for (auto& [k, v] : j.items())
            if (!v.is_null()) out[k] = stripNulls(v);
        return out;
    }
    return j;
}
inline Json sentBody(const FakeOrderServer::Request& r)
{
    return stripNulls(httptest::bodyJson(r));
}

// A row of item 5 on menu 1 at that price.
inline MenuMenuItem menuRow(double price)
{
    MenuMenuItem row;
    row.menuId = 1;
    row.menuItemId = 5;
    row.defaultPrice = price;
    return row;
}

inline FakeOrderServer::Answer ok(const Json& j)
{
    return FakeOrderServer::Answer::json(200, QByteArray::fromStdString(j.dump()));
}
inline Order orderOf(const Json& j)
{
    return Order::fromJson(j);
}

inline QStringList ids(const QList<OrderDetail>& lines)
{
    QStringList out;
    // A line without an id still takes its place, as "-", so a comparison also covers count and
    // order.
    for (const auto& l : lines) out << l.id.value_or(QStringLiteral("-"));
    return out;
}

// A kiosk with Ann signed in; the fake order server answers by path, everything else with an
// empty order "o-0".
class OrderServiceTest : public httptest::OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        setPosMode("kiosk");
        window.set(customerFacingDisplayRelayProvider, std::shared_ptr<CustomerFacingDisplayRelay>(relay));
        server.setFallback(ok(order("o-0")));
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // The key is built from the path without its query and still percent-encoded: "POST
            // /v2/promotion" also answers a request with ?code=SAVE5, and the line "d 1" needs a
            // route ending in d%201.
            const auto it = routes.find(r.method + ' ' + r.rawPath);
            if (it == routes.end()) return std::nullopt;
            return it->second;
        });
        signIn();
        holder = window.notifier(orderServiceProvider);
    }
    void TearDown() override
    {
        // The handle came from window, so it is let go before the base fixture takes its own
        // things down.
        holder = {};
        OrderServerTest::TearDown();
    }

    void setPosMode(const char* mode)
    {
        // The mode is written to local storage and to env, so that the two agree.
        LocalStorage::setPosMode(QString::fromLatin1(mode));
        env->set("posMode", mode);
    }
    void signIn()
    {
        // The nickname is what requests carry as addedBy, deletedBy or staff, hence "Ann" in the
        // expected bodies and queries.
        testutil::runTask(window.notifier(staffServiceProvider)
                              ->setStaff(Staff::fromJson(Json::parse(R"({"id":10,"nickName":"Ann"})"))));
    }
    void signOut() { testutil::runTask(window.notifier(staffServiceProvider)->setStaff(std::nullopt)); }

    // "METHOD /path" answered with this.
    void route(const QByteArray& methodAndPath, FakeOrderServer::Answer a) { routes[methodAndPath] = std::move(a); }
    // Sets the state directly with no request, so it leaves nothing in the list of calls.
    void hold(const Json& j) { holder->setState(orderOf(j)); }
    Order held() { return window.read(orderServiceProvider); }
    QList<OrderDetail> selectedLines() { return window.read(selectedOrderDetailsProvider); }
    void selectLines(QList<OrderDetail> lines)
    {
        window.notifier(selectedOrderDetailsProvider)->setState(std::move(lines));
    }
    void selectItems(QList<SelectedDetailItem> items)
    {
        window.notifier(selectedDetailItemsProvider)->setState(std::move(items));
    }
    QList<QByteArray> targets() const
    {
        QList<QByteArray> out;
        // Unlike the keys of routes, these strings include the query, as in "POST
        // /v2/party/clear?party_id=p-1". They stand in the order of calls.
        for (const auto& r : calls()) out << r.method + ' ' + r.target();
        return out;
    }

    statetest::PreferenceStore preferences;
    std::map<QByteArray, FakeOrderServer::Answer> routes;
    // Created with the fixture, so it exists when SetUp hands it to the window; tests read the
    // orders shown to the customer from it.
    std::shared_ptr<RecordingRelay> relay = std::make_shared<RecordingRelay>();
    NotifierHandle<OrderService> holder;
};

inline OrderDetailReqBodyModifier modifierRow(int id, int quantity)
{
    OrderDetailReqBodyModifier row;
    row.modifierId = id;
    row.quantity = quantity;
    return row;
}

inline SelectedDetailItem detailItem(const OrderDetail& l)
{
    // A plain line carries its quantity and no combo id; comboItem does the reverse. A missing
    // line id becomes an empty string in both.
    return SelectedDetailItem{l.id.value_or(QString()), l, std::nullopt, l.quantity, QStringLiteral("detail")};
}
inline SelectedDetailItem comboItem(const OrderDetail& l, const char* comboId)
{
    return SelectedDetailItem{l.id.value_or(QString()), l, QString::fromLatin1(comboId), std::nullopt,
                              QStringLiteral("combo_detail")};
}

}  // namespace ordersvctest
