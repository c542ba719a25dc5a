/*
 * Drives the real customer pages inside a counter window and answers their web requests from
 * tables that a test fills in. SetUp prepares the branch, the fakes and the store configuration
 * before it opens the window and signs in, because the pages read all of these. From then on
 * requests go through orderServerAnswer and cloudAnswer, which look up the fixture's members at
 * the moment of the request, so a test may change an answer halfway. TearDown undoes what lives
 * outside the fixture: debounce timers, host overrides, the web view and the store configuration.
 */
#pragma once

// The customer screens of the counter POS on a window of their own: the order server, the
// cloud and the maps web services are fakes on 127.0.0.1; the page opens over a host page and
// "/taking-order" is a stand-in.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QUrlQuery>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "platform/web_view_host.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "route_config/overlay_ui_feedback.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/customer_info_page/customer_info_page.h"
#include "ui/general/landscape_pos/pages/customer_page/customer_page.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_phone_input.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_search_view.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_tiles.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_time_due_input.h"
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_form.h"
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_info.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"
#include "ui_customers/maps_fixture.h"
#include "utils/translator.h"

namespace customertest {

using testutil::compact;
using testutil::parse;

// An empty page whose object name is all a test needs: waitFor finds it by that name, which shows
// that navigation arrived.
class Stand : public Page {
public:
    Stand(const PageContext& c, const QString& name) : Page(c) { setObjectName(name); }
};

// Notes each address and reports success without opening anything, so a test can check which page
// would have been shown.
class RecordingWebView : public WebViewHost {
public:
    bool open(const QUrl& address) override
    {
        opened << address;
        return true;
    }
    QList<QUrl> opened;
};

// The customer has exactly one phone number. The extension key is left out when the argument is
// empty, so the program sees it as missing and not as an empty string.
inline QJsonObject customerJson(const QString& id, const QString& first, const QString& last, const QString& phone,
                                const QJsonArray& addresses = {}, const QString& extension = {})
{
    QJsonObject number{{"id", 1}, {"customerID", id}, {"phone", phone}};
    if (!extension.isEmpty()) number["extension"] = extension;
    return {
        {"id", id}, {"fName", first}, {"lName", last}, {"phoneNumbers", QJsonArray{number}}, {"addresses", addresses}};
}

// The decoded query of a request, by key.
inline QMap<QString, QString> queryOf(const FakeOrderServer::Request& r)
{
    QMap<QString, QString> out;
    const QUrlQuery q(QString::fromLatin1(r.rawQuery));
    // A key that occurs twice keeps its last value, since insert overwrites. QUrlQuery leaves a
    // "+" as it is, so a space is decoded only when it was sent as %20.
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded)) out.insert(k, v);
    return out;
}

class CustomersTest : public CounterPosUiTest {
protected:
    // The order matters: the base fixture comes first because it provides the stored branch, and
    // the window comes last because its pages may send requests as soon as they open.
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // Changes a copy of the branch that the base SetUp stored; without a stored branch the
        // dereference would be invalid. The name holds "&" and "#", which have a meaning in a URL,
        // so a link built without encoding would show up in a test.
        Branch branch = *LocalStorage::branch();
        branch.name = QStringLiteral("Fish & Chips #1");
        branch.city = QStringLiteral("Springfield");
        branch.state = QStringLiteral("IL");
        branch.zip = QStringLiteral("62701");
        branch.latitude = 40.0;
        branch.longitude = -74.0;
        LocalStorage::setBranch(branch);
        ASSERT_TRUE(cloud.start());
        // Both cloud hosts lead to the same fake, so cloudAnswer serves the paths of both. The
        // fake has to be started before its address is used.
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, cloud.url());
        ASSERT_TRUE(maps.start());
        WebViewHost::setForTesting(&web);
        applyStore(QStringLiteral("store-key"), 5);
        // The handlers capture this and read the answer tables on each request, so they must not
        // be called after the fixture is gone.
        server.setHandler([this](const FakeOrderServer::Request& r) { return orderServerAnswer(r); });
        cloud.setHandler([this](const FakeOrderServer::Request& r) { return cloudAnswer(r); });
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("MainRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new Stand(c, QStringLiteral("HostPage")); },
             {},
             true},
            {QStringLiteral("/customer-info"),
             QStringLiteral("CustomerInfoRoute"),
             [](const RouteInfo& r, const PageContext& c) -> Page* {
                 // Null when the route was pushed without arguments of this type; the page then
                 // opens without a default order type.
                 const auto* args = r.argsAs<CustomerInfoRouteArgs>();
                 return new CustomerInfoPage(c, args ? args->defaultOrderType : std::nullopt);
             },
             {},
             false},
            {QStringLiteral("/customer"),
             QStringLiteral("CustomerRoute"),
             [](const RouteInfo& r, const PageContext& c) -> Page* {
                 const auto* args = r.argsAs<CustomerRouteArgs>();
                 return new CustomerPage(c, args ? args->customerPhoneNumber : std::nullopt);
             },
             {},
             false},
            {QStringLiteral("/taking-order"),
             QStringLiteral("TakingOrderRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* {
                 return new Stand(c, QStringLiteral("TakingOrderStand"));
             },
             {},
             false},
            {QStringLiteral("/customer-order-history"),
             QStringLiteral("OrderHistoryRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* {
                 return new Stand(c, QStringLiteral("HistoryStand"));
             },
             {},
             false}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HostPage")));
        // Signing in needs the container of the open window, hence the wait for the host page
        // first.
        ASSERT_TRUE(counterpostest::signInAs(window->container(), QStringLiteral("Ann")));
    }
    void TearDown() override
    {
        // Cancels by tag what a page may have left waiting, before the window goes away. A timer
        // left over would otherwise fire into the next test. A new debounce tag in the customer
        // screens belongs in this list too.
        for (const char* tag : {"searchCustomer", "searchPhone", "googleAutoAddress", "updateAddress", "tapOutSide"})
            Debouncer::cancel(QString::fromLatin1(tag));
        // The base teardown runs while the fakes and overrides are still in place, so whatever the
        // screens still do during it meets the fakes.
        CounterPosUiTest::TearDown();
        // The registered pointer refers to a member of this fixture and would dangle once the
        // fixture is destroyed.
        WebViewHost::setForTesting(nullptr);
        maps.stop();
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        testutil::applyStoreData(nullptr);
    }

    // Replaces the whole store configuration. Ann, who is signed in by SetUp, holds the four house
    // account permissions and Bo holds none, which gives a test both sides of a permission check.
    // Without a mapKey the key is missing from the data, not empty.
    static void applyStore(std::optional<QString> mapKey, double deliveryFee)
    {
        QJsonObject data{{"posDeliverySetting", QJsonObject{{"defaultDeliveryFee", deliveryFee}}},
                         {"staffs", QJsonArray{gatetest::staffJson(1, "Ann", "1111",
                                                                   {{"createHouseAccount", true},
                                                                    {"editHouseAccountCreditLimit", true},
                                                                    {"editHouseAccountBillingDate", true},
                                                                    {"editHouseAccountNumber", true}}),
                                               gatetest::staffJson(2, "Bo", "2222", {})}}};
        if (mapKey) data["googleMapKey"] = *mapKey;
        // The text round trip turns the Qt JSON object into the JSON type that Data::fromJson
        // reads.
        testutil::applyStoreData(std::make_shared<Data>(Data::fromJson(parse(compact(data)))));
    }

    // An entry in answers wins over the built-in replies, so a test can make any path fail or
    // return something else. Paths not listed here yield nullopt, which means this handler has no
    // answer of its own.
    std::optional<FakeOrderServer::Answer> orderServerAnswer(const FakeOrderServer::Request& r)
    {
        const QString path = QString::fromUtf8(r.rawPath);
        if (answers.contains(path)) return answers.value(path);
        if (path == "/api/order" && r.method == "POST") {
            // The new order takes its type from the query, so a test sees the type that the page
            // really asked for.
            const auto q = queryOf(r);
            return json(OrderJson("o-9").status("open").type(q.value("order_type")).json());
        }
        // These edits are answered with the held order as it stands; the change sent is not
        // applied to it. A test that needs the new value in the reply sets heldOrder or answers
        // beforehand, and checks the change itself in the recorded request.
        if (path == "/api/order/note" || path == "/v2/order/due-time" || path == "/api/order/customer" ||
            path == "/api/order/delivery-fee")
            return json(heldOrder.isEmpty() ? OrderJson("o-9").json() : heldOrder);
        return std::nullopt;
    }
    // The first match wins, so the order of the checks counts: the search comes before the lookup
    // by id, whose prefix it shares. What matches nothing ends in a plain success.
    std::optional<FakeOrderServer::Answer> cloudAnswer(const FakeOrderServer::Request& r)
    {
        const QString path = QString::fromUtf8(r.rawPath);
        if (path == "/api/v1/customers/pos") {
            const QString phone = queryOf(r).value("phone");
            // customersFor is asked first and customers is the fallback for any other text. The
            // array is wrapped in an object under "d" and taken out again after parsing, because
            // compact is given an object here.
            auto answer =
                FakeCloud::envelope(0, parse(compact(QJsonObject{{"d", customersFor.value(phone, customers)}}))["d"]);
            // Unequal delays let an earlier search be answered after a later one, as when results
            // arrive out of order.
            answer.delayMs = delays.value(phone, 0);
            return answer;
        }
        // 18 is the length of "/api/v1/customers/", so the rest of the path is the id:
        // "/api/v1/customers/c-1" looks up "c-1". An unknown id falls through to the plain success
        // at the end.
        if (path.startsWith("/api/v1/customers/") && r.method == "GET" && byId.contains(path.mid(18)))
            return FakeCloud::envelope(0, parse(compact(byId.value(path.mid(18)))));
        if (path == "/api/v1/customers/find") {
            const QString term = queryOf(r).value("searchTerm");
            // An unknown term is a 404 here, while a missing house account below is a success with
            // null data. The pages have to cope with both forms of "not found".
            if (!byId.contains(term)) return FakeCloud::envelope(404, nullptr, QStringLiteral("none"), 404);
            return FakeCloud::envelope(0, parse(compact(byId.value(term))));
        }
        if (path == "/api/v1/house-account/pos") {
            const QString term = queryOf(r).value("searchTerm");
            if (!accounts.contains(term)) return FakeCloud::envelope(0, nullptr);
            return FakeCloud::envelope(0, parse(compact(QJsonObject{{"customerId", term}})));
        }
        // Applies to a PUT on any path not matched above; while updateAnswer is unset, updates
        // succeed.
        if (r.method == "PUT" && updateAnswer) return *updateAnswer;
        return cloud.ok();
    }
    static FakeOrderServer::Answer json(const QJsonObject& body)
    {
        return FakeOrderServer::Answer::json(200, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    // Puts the same order in two places: the provider that the pages read and the reply to later
    // edits. Setting just one would let the first edit swap the order on screen for a different
    // one.
    void hold(const QJsonObject& order)
    {
        heldOrder = order;
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(order))))));
    }

    // Returns null if the page does not appear, so callers check the pointer before use.
    CustomerInfoPage* openInfo(std::optional<QString> defaultOrderType = std::nullopt)
    {
        window->router().push(CustomerInfoRoute(defaultOrderType));
        auto* page = waitFor<CustomerInfoPage>(QStringLiteral("CustomerInfoPage"));
        if (!page) return nullptr;
        // The page being there is not enough: its data and the time due input become ready later,
        // and input before that could be overwritten.
        testutil::waitUntil([&] { return page->isLoaded() && page->form()->timeDue()->isReady(); });
        return page;
    }

    // Compares the path without its query, which queryOf reads separately. An empty method matches
    // every method.
    QList<FakeOrderServer::Request> cloudRequests(const QByteArray& path, const QByteArray& method = {}) const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : cloud.requests())
            if (r.rawPath == path && (method.isEmpty() || r.method == method)) out << r;
        return out;
    }
    QList<FakeOrderServer::Request> serverRequests(const QByteArray& path) const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : server.requests())
            if (r.rawPath == path) out << r;
        return out;
    }
    // Waits until nothing waits under the tag any more (what it started has been started).
    static bool quiet(const QString& tag)
    {
        // False when something is still pending after 3000 ms.
        return testutil::waitUntil([&] { return !Debouncer::isPending(tag); }, 3000);
    }

    FakeCloud cloud;
    // Must be started before the window opens and stopped in TearDown, since it sets host
    // overrides and an environment variable.
    mapstest::MapsSetUp maps;
    RecordingWebView web;
    // Complete replies by exact path, for the order server; they take precedence over the built-in
    // ones.
    QMap<QString, FakeOrderServer::Answer> answers;
    // While empty, order edits are answered with a bare "o-9".
    QJsonObject heldOrder;
    QJsonArray customers;                    // the answer to any customer search
    QMap<QString, QJsonArray> customersFor;  // or to the search for this text
    QMap<QString, int> delays;               // answered after this many ms
    QMap<QString, QJsonObject> byId;         // found by id (and by the find search)
    QSet<QString> accounts;                  // customers with a house account
    // The reply to cloud updates, mostly used to make one fail.
    std::optional<FakeOrderServer::Answer> updateAnswer;
};

}  // namespace customertest
