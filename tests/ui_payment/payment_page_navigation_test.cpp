// After the completion dialog: the next open order of a split group, clearing the table, where
// the terminal goes by its setting, and the delivery quote accepted or found expired.
#include "ui_payment/payment_page_fixture.h"

#include "services/cloud/cloud_client.h"
#include "support/fake_cloud.h"

namespace {

using namespace paypage;

// Both readers look at the route on top of the window's stack, so they mean something only once
// the test has waited for the navigation to end.
class PaymentNavigationTest : public PaymentPageTest {
protected:
    // Changes the terminal's setting through the fixture. The tests call it before the payment
    // page opens.
    void destination(const QString& value)
    {
        terminal([&](PosTerminalSetting& s) { s.generalSetting.other.destinationAfterOrder = value; });
    }
    // Gives an empty string when there is no current route or its arguments are not those of the
    // dine-in route, so a test compares it only when it expects a floor.
    QString floorType() const
    {
        const auto route = window->router().current();
        const auto* args = route ? route->argsAs<DineInRouteArgs>() : nullptr;
        return args ? args->floorType : QString();
    }
    // Empty both on another route and on a customer route without a default type. Comparing it
    // with a set value therefore proves the kind of route as well as the type.
    std::optional<QString> defaultOrderType() const
    {
        const auto route = window->router().current();
        const auto* args = route ? route->argsAs<CustomerInfoRouteArgs>() : nullptr;
        return args ? args->defaultOrderType : std::nullopt;
    }
};

TEST_F(PaymentNavigationTest, TheTerminalSettingDecidesWhereThePageGoes)
{
    struct Case {
        const char* what;
        QString destination;
        QString orderType;
        QString tableName;
        QString origin;
        // Listed from the bottom up: the last path lies directly beneath the payment page.
        QStringList below;  // routes under the payment page
        QStringList stack;  // the route names afterwards
        QString floorType;  // of the dine-in route
        std::optional<QString> defaultOrderType;
        // True expects one unlock request, false expects none at all.
        bool released;
        // True expects one request that creates an order, which here goes with landing on a fresh
        // order-taking page.
        bool created;
    };
    const QStringList orderEntry{"/taking-order"};
    // With "New Order" the order type and the table name decide together: "stay" at T4 leads to
    // the dine-in floor, while "stay" without a table starts a new order directly. "Previous Page"
    // drops the payment page and the page beneath it, so /online-order, /taking-order ends on the
    // online orders, and a lone /split-check ends on the main page. An order type or a setting
    // that matches nothing leaves the stack as it was, with no unlock and no new order.
    const QList<Case> cases{
        {"new order after a table order",
         "New Order",
         "stay",
         "T4",
         "",
         orderEntry,
         {"MainRoute", "DineInRoute"},
         "dinein",
         {},
         true,
         false},
        {"new order after a bar tab",
         "New Order",
         "bar",
         "B2",
         "",
         orderEntry,
         {"MainRoute", "DineInRoute"},
         "bar",
         {},
         true,
         false},
        {"new order after a to-go order",
         "New Order",
         "to go",
         "",
         "",
         orderEntry,
         {"MainRoute", "TakingOrderRoute"},
         "",
         {},
         false,
         true},
        {"new order after a counter stay",
         "New Order",
         "stay",
         "",
         "",
         {},
         {"MainRoute", "TakingOrderRoute"},
         "",
         {},
         false,
         true},
        {"new order after a pickup",
         "New Order",
         "pickup",
         "",
         "",
         orderEntry,
         {"MainRoute", "CustomerInfoRoute"},
         "",
         QString("pickup"),
         true,
         false},
        {"new order after a delivery",
         "New Order",
         "delivery",
         "",
         "",
         orderEntry,
         {"MainRoute", "CustomerInfoRoute"},
         "",
         QString("delivery"),
         true,
         false},
        {"new order after another type",
         "New Order",
         "kiosk",
         "",
         "",
         orderEntry,
         {"MainRoute", "TakingOrderRoute", "PaymentRoute"},
         "",
         {},
         false,
         false},
        {"home", "Home", "to go", "", "", orderEntry, {"MainRoute"}, "", {}, true, false},
        {"previous page",
         "Previous Page",
         "to go",
         "",
         "",
         {"/online-order", "/taking-order"},
         {"MainRoute", "OnlineOrderRoute"},
         "",
         {},
         true,
         false},
        {"previous page over the split page",
         "Previous Page",
         "stay",
         "T4",
         "",
         {"/split-check"},
         {"MainRoute"},
         "",
         {},
         true,
         false},
        {"an unknown setting",
         "Stay Here",
         "to go",
         "",
         "",
         orderEntry,
         {"MainRoute", "TakingOrderRoute", "PaymentRoute"},
         "",
         {},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that the order type and table name of the case before do
        // not carry over.
        held = paidOrder();
        held["orderType"] = c.orderType;
        if (!c.tableName.isEmpty()) held["tableName"] = c.tableName;
        otherSetting.autoCleanTable = true;  // no clear-table question
        applyStore();
        destination(c.destination);
        pathsBelow = c.below;
        // Cleared before the page opens, so the counts below cover this case alone.
        server.clear();
        openPaymentPage();
        completeAndAnswer();
        // The navigation follows the answer with a delay, hence the wait. A miss is only recorded,
        // not fatal, so the case still reaches its cleanup and the remaining cases run.
        EXPECT_TRUE(testutil::waitUntil([&] { return window->router().stackNames() == c.stack; }))
            << window->router().stackNames().join(',').toStdString();
        // An empty expectation in the table means that the value is not checked, not that it must
        // be empty.
        if (!c.floorType.isEmpty()) EXPECT_EQ(floorType(), c.floorType);
        if (c.defaultOrderType) EXPECT_EQ(defaultOrderType(), c.defaultOrderType);
        // The unlock may reach the server after the route has changed, so an expected one is
        // waited for.
        if (c.released)
            EXPECT_TRUE(testutil::waitUntil([&] { return countOf("/api/order/unlock") == 1; }));
        else
            EXPECT_EQ(countOf("/api/order/unlock"), 0);
        // The anchored pattern accepts "POST /api/order" with or without a query, and keeps out
        // longer paths such as /api/order/unlock, which the prefix alone would let through.
        EXPECT_EQ(requestsTo("/api/order").filter(QRegularExpression("^POST /api/order(\\?|$)")).size(),
                  c.created ? 1 : 0);
        printedJobs(3);
        // Each case opens a window of its own; the old one goes before the next case changes the
        // held order and the settings.
        window.reset();
    }
}

// The customer page after a paid pickup or delivery opens on a new order: the paid one is let go
// before the page reads what is held (it would edit the paid order's customer otherwise).
TEST_F(PaymentNavigationTest, ThePageAfterAPickupOrDeliveryOpensOnANewOrder)
{
    for (const QString& type : {QStringLiteral("pickup"), QStringLiteral("delivery")}) {
        SCOPED_TRACE(type.toStdString());
        held = paidOrder();
        held["orderType"] = type;
        otherSetting.autoCleanTable = true;
        applyStore();
        destination(QStringLiteral("New Order"));
        pathsBelow = {QStringLiteral("/taking-order")};
        server.clear();
        openPaymentPage();
        completeAndAnswer();
        const QStringList stack{QStringLiteral("MainRoute"), QStringLiteral("CustomerInfoRoute")};
        // Fatal, unlike in the table test: the checks below describe the moment the customer page
        // is up and say nothing without it. They read the count and the held order once, without
        // waiting, so a release that came after the page opened would fail here.
        ASSERT_TRUE(testutil::waitUntil([&] { return window->router().stackNames() == stack; }))
            << window->router().stackNames().join(',').toStdString();
        // Released as the page opens: the page finds no order held.
        EXPECT_EQ(countOf("/api/order/unlock"), 1);
        EXPECT_FALSE(heldOrder());
        printedJobs(3);
        window.reset();
    }
}

TEST_F(PaymentNavigationTest, PreviousPageAfterAnOnlineOrderRefreshesTheOnlineOrders)
{
    // Both rounds return to the same page over the same stack. Only the order's origin differs,
    // which shows that the refresh depends on the order paid and not on the page returned to.
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online);
        held = paidOrder();
        if (online) held["origin"] = "Online Order";
        destination(QStringLiteral("Previous Page"));
        pathsBelow = {QStringLiteral("/online-order"), QStringLiteral("/taking-order")};
        server.clear();
        openPaymentPage();
        completeAndAnswer();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/online-order")));
        // The list is requested once for an online order; for any other order the page is shown
        // again without a request.
        EXPECT_EQ(countOf("/v2/external-order"), online ? 1 : 0);
        printedJobs(3);
        window.reset();
    }
}

TEST_F(PaymentNavigationTest, TheTableIsClearedOnlyWhenAskedOrWhenTheStoreClearsOnItsOwn)
{
    struct Case {
        const char* what;
        QString orderType;
        // Unset is a case of its own: the dialog still offers the clearing, as it does for false.
        std::optional<bool> autoCleanTable;
        QString button;
        bool offered;     // the dialog offers clearing the table
        QString cleared;  // the clearing request, empty for none
    };
    // The request depends on the order type, as a bar tab has its own path, and on who decides:
    // with the store's setting on, plain Done clears the table and the dialog offers no button for
    // it.
    const QList<Case> cases{
        {"done at a table", "stay", false, "PaymentCompleteDoneButton", true, ""},
        {"clear table", "stay", std::nullopt, "PaymentCompleteClearTableButton", true,
         "POST /v2/party/clear?party_id=p-9"},
        {"clear a bar tab", "bar", false, "PaymentCompleteClearTableButton", true,
         "POST /v2/party/bar/clear?party_id=p-9"},
        {"the store clears tables", "stay", true, "PaymentCompleteDoneButton", false,
         "POST /v2/party/clear?party_id=p-9"},
    };
    destination(QStringLiteral("Home"));
    // The party's id comes back as party_id=p-9 in the expected clearing requests.
    party = QJsonObject{{"id", "p-9"}, {"tableName", "T4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held = paidOrder();
        held["orderType"] = c.orderType;
        held["tableName"] = "T4";
        otherSetting.autoCleanTable = c.autoCleanTable;
        applyStore();
        server.clear();
        openPaymentPage();
        // The completion is started and answered in two steps here, because the dialog's inputs
        // have to be read while it is still open.
        startCompletion();
        auto* dialog =
            qobject_cast<PaymentCompleteDialog*>(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->inputs().showClearTable, c.offered);
        ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), c.button));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
        // The whole list is compared, so a second clearing or one sent to the wrong path fails
        // too.
        const QStringList clears = requestsTo("/v2/party/");
        EXPECT_EQ(clears, c.cleared.isEmpty() ? QStringList{} : QStringList{c.cleared});
        printedJobs(3);
        window.reset();
    }
}

TEST_F(PaymentNavigationTest, ASplitGroupMovesOnToItsNextOpenOrder)
{
    // Home is set on purpose: while the group has an open order, the page stays on /payment and
    // the setting is not followed.
    destination(QStringLiteral("Home"));
    held = paidOrder();
    held["orderGroupID"] = "g-1";
    held["tableName"] = "T4";
    held["orderType"] = "stay";
    // Two orders are open, so the test also fixes which one is taken: o-2, the first in the list.
    splitOrders = QJsonArray{splitOrder("o-1", "paid"), splitOrder("o-2", "open"), splitOrder("o-3", "open")};
    // The table's party is not paid yet: clearing it is not offered.
    party = QJsonObject{{"id", "p-9"}, {"orderStatus", "sent"}};
    // Starts as a copy of the paid order, so the id, the status and the balance must all be
    // replaced to make it an open order.
    others["o-2"] = paidOrder();
    others["o-2"]["id"] = "o-2";
    others["o-2"]["orderStatus"] = "open";
    others["o-2"]["balanceAmount"] = 12.5;
    openPaymentPage();
    // The completion starts only after the page has loaded all three orders of the group.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->state()->splitOrders().size() == 3; }));
    startCompletion();
    auto* dialog = qobject_cast<PaymentCompleteDialog*>(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->inputs().showClearTable);
    EXPECT_EQ(countOf("/v2/order/party/o-1"), 1);
    // Drops the requests made while opening and completing, so that the lists below hold only what
    // the answer sets off.
    server.clear();
    ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
    // The held order is tested for presence first, since there may be none while one order gives
    // way to the next.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder() && heldOrder()->id == "o-2"; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return countOf("/v2/order/split/") == 2; }));
    // The group refreshed, the first open order locked, the group listed again by its id.
    EXPECT_EQ(requestsTo("/v2/order/split/"), (QStringList{"GET /v2/order/split/g-1", "GET /v2/order/split/g-1"}));
    EXPECT_EQ(requestsTo("/api/order/lock/"), QStringList{"GET /api/order/lock/o-2"});
    EXPECT_EQ(currentPath(), "/payment");
    EXPECT_EQ(countOf("/v2/party/"), 0);
    // Moving on within the group sends no unlock for the order just paid.
    EXPECT_EQ(countOf("/api/order/unlock"), 0);
    // The amount starts at the next order's balance.
    EXPECT_TRUE(testutil::waitUntil([&] { return page->state()->amountController()->cents() == 1250; }));
    printedJobs(3);
}

TEST_F(PaymentNavigationTest, PrintOnTheDialogPrintsTheReceiptOnceMore)
{
    destination(QStringLiteral("Home"));
    openPaymentPage();
    completeAndAnswer(QStringLiteral("PaymentCompletePrintButton"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    QStringList kinds;
    // Keeps the part of each job before the first colon, which is its kind; the order of the jobs
    // is compared as well.
    for (const QString& job : printedJobs(4)) kinds << job.section(':', 0, 0);
    // The second copy opens no drawer.
    EXPECT_EQ(kinds, (QStringList{"drawer", "drawer", "receipt", "receipt"}));
}

// Adds a second fake server for the delivery relay and a clock fixed at noon, so that whether a
// quote has expired does not depend on when the test runs.
class PaymentDispatchTest : public PaymentPageTest {
protected:
    void SetUp() override
    {
        PaymentPageTest::SetUp();
        // The fake must be running before its address is handed to the cloud client. A failure
        // here ends the setup, and the test body is then not run.
        ASSERT_TRUE(zapiro.start());
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, zapiro.url());
        terminal([](PosTerminalSetting& s) { s.generalSetting.other.destinationAfterOrder = QStringLiteral("Home"); });
        now = *DateTime::fromParts(2026, 12, 15, 12, 0);
        Clock::setCurrent(&clock);
    }
    void TearDown() override
    {
        // The override is set outside this object, so it is withdrawn while the fake server still
        // exists; later tests would otherwise be sent to an address that no longer answers.
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        PaymentPageTest::TearDown();
    }
    FakeCloud zapiro;
    DateTime now;
    // The same instant as now, from which the tests reckon the expiry times.
    FixedClock clock{*DateTime::fromParts(2026, 12, 15, 12, 0)};
};

TEST_F(PaymentDispatchTest, AQuoteIsAcceptedWhileValidAndReportedOtherwise)
{
    struct Case {
        const char* what;
        QString validationId;
        // Counted from the fixed noon: 10 gives 12:10, still valid, and -1 gives 11:59, already
        // past.
        std::optional<int> expiresInMinutes;  // none: no expiry time
        bool relayAccepts;
        int requests;
        QString alert;
    };
    // Without a validation id nothing is sent or reported, even though an expiry time is present.
    // With one, a missing expiry is treated like a past one: the alert appears and the relay is
    // never asked.
    const QList<Case> cases{
        {"no dispatch", "", 10, true, 0, ""},
        {"valid quote accepted", "val-7", 10, true, 1, ""},
        {"valid quote refused", "val-7", 10, false, 1, "The delivery quote could not be accepted"},
        {"expired quote", "val-7", -1, true, 0, "The delivery quote has expired"},
        {"quote without expiry", "val-7", std::nullopt, true, 0, "The delivery quote has expired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zapiro.clear();
        // Set again in each round, since it answers with the flag of the current case.
        zapiro.setHandler([&](const FakeOrderServer::Request&) -> std::optional<FakeOrderServer::Answer> {
            return zapiro.ok(c.relayAccepts);
        });
        held = paidOrder();
        held["orderType"] = "delivery";
        held["timeDue"] = "2026-12-15T12:45:00.000";
        if (!c.validationId.isEmpty()) held["dispatchValidationId"] = c.validationId;
        // Minutes become microseconds, 10 giving 600,000,000. The cast comes before the
        // multiplication because a 32-bit product would overflow from 36 minutes on.
        if (c.expiresInMinutes)
            held["dispatchExpiresAt"] = now.addMicroseconds(qint64(*c.expiresInMinutes) * 60'000'000).toIso8601String();
        openPaymentPage();
        startCompletion();
        // The dialog is expected in every case: a refused or expired quote raises an alert but
        // does not hold up the completion of the paid order.
        ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000));
        EXPECT_EQ(zapiro.requests().size(), c.requests);
        // The last request is read only when one is expected, as there is none to look at
        // otherwise.
        if (c.requests) EXPECT_EQ(zapiro.last().rawPath, "/deliverect-service/co-1/br-1/orders");
        EXPECT_EQ(alerts(), c.alert.isEmpty() ? QStringList{} : QStringList{c.alert});
        ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
        printedJobs(3);
        window.reset();
    }
}

}  // namespace
