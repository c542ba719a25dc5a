/*
 * Pins down what the smaller API families put on the wire and what callers get back. Most tests
 * pass checkAll a table of calls with the HTTP method, path, query and JSON body expected for
 * them. They then set an answer on the fake server and inspect what attempt reports: a value, an
 * error, or a value that stands for a refusal. An answer set with setFallback stays in force until
 * the next one, so the order of those calls decides which reply an expectation sees.
 */
#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/external_order_api/external_order_api.h"
#include "services/http/api_service/floor_plan_api/floor_plan_api.h"
#include "services/http/api_service/notification_api/notification_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/api_service/printer_api/printer_api.h"
#include "services/http/api_service/report_api/report_api.h"
#include "services/http/api_service/reservation_api/reservation_api.h"
#include "services/http/api_service/server_print_api/server_print_api.h"
#include "services/http/api_service/staff_api/staff_api.h"
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

// Adds nothing to WireTest. It only gives the tests below a suite name of their own.
class FamilyTest : public WireTest {};

TEST_F(FamilyTest, ServerPrinting)
{
    Order order;
    order.id = "o1";
    // The expected bodies are built with the same toJson that the models offer, so the rows below
    // check the envelope around an order or closeout (printer address, printer id, nesting), not
    // the fields inside it.
    const QByteArray orderJson = QByteArray::fromStdString(order.toJson().dump());
    Closeout closeout;
    const QByteArray closeoutJson = QByteArray::fromStdString(closeout.toJson().dump());
    // A row holds a label, the call, the method, the path, the query without its question mark,
    // and the body, where std::nullopt marks a call without one. Print commands with nothing to
    // print still send "content":null. An order is nested under "order" next to its extra fields,
    // while a closeout is the content itself.
    checkAll({
        {"printPacker sends null content", [] { return ignoreResult(ServerPrintApi().printPacker("10.0.0.9", "p1")); },
         "POST", "/v3/print/packer", "", QByteArray(R"({"printerIp":"10.0.0.9","printerId":"p1","content":null})")},
        {"openDrawer", [] { return ignoreResult(ServerPrintApi().openDrawer("10.0.0.9", "p1")); }, "POST",
         "/v3/print/drawer", "", QByteArray(R"({"printerIp":"10.0.0.9","printerId":"p1","content":null})")},
        {"printOrder", [=] { return ignoreResult(ServerPrintApi().printOrder("10.0.0.9", "p1", order)); }, "POST",
         "/v3/print/order", "",
         R"({"printerIp":"10.0.0.9","printerId":"p1","content":{"order":)" + orderJson +
             R"(,"creditCardTransaction":null,"isCustomerCC":false}})"},
        {"printRunner", [=] { return ignoreResult(ServerPrintApi().printRunner("10.0.0.9", "p1", order, {"d1"})); },
         "POST", "/v3/print/runner", "",
         R"({"printerIp":"10.0.0.9","printerId":"p1","content":{"order":)" + orderJson + R"(,"detailIds":["d1"]}})"},
        {"printCloseout sends the report itself",
         [=] { return ignoreResult(ServerPrintApi().printCloseout("10.0.0.9", "p1", closeout)); }, "POST",
         "/v3/print/closeout", "", R"({"printerIp":"10.0.0.9","printerId":"p1","content":)" + closeoutJson + "}"},
    });
    // Only a 200 counts as printed. A 204 is a success status too, yet it gives false, the same as
    // 500 and 599. None of those is an error to the caller; only the dropped connection, which
    // brings no status at all, makes the call fail.
    for (const auto& [a, expected, fails] :
         {std::tuple{Answer::empty(200), true, false}, std::tuple{Answer::empty(204), false, false},
          std::tuple{Answer::text(500, "jam"), false, false}, std::tuple{Answer::text(599, "x"), false, false},
          std::tuple{Answer::drop(), false, true}}) {
        server.setFallback(a);
        auto out = attempt(ServerPrintApi().openDrawer("10.0.0.9", "p1"));
        EXPECT_EQ(out.failed(), fails);
        // After a dropped connection there is no result to compare, so the value is looked at only
        // for the rows that got an answer.
        if (!fails) EXPECT_EQ(out.value, expected);
    }
}

TEST_F(FamilyTest, PrintServiceOrderWithSlips)
{
    // A second fake server takes the print port, while the fixture's own server keeps the order
    // port. The override is set before PrinterApi is first used, so that its request lands here
    // and not on the fixture's server.
    FakeOrderServer printService;
    ASSERT_TRUE(printService.listen());
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, printService.port());
    Order order;
    order.id = "o1";
    // The printer id contains a space, which has to arrive as %20 in the query. The missing
    // transaction list (std::nullopt) has to arrive as an empty array, not as null or an absent
    // key.
    EXPECT_EQ(attempt(PrinterApi().orderCC("p 1", order, true, std::nullopt)).value, true);
    const auto r = printService.last();
    EXPECT_EQ(r.target(), "/api/printv2/order-cc?printer_id=p%201");
    const Json body = bodyJson(r);
    EXPECT_EQ(body["creditCardTransactions"], Json::array());
    EXPECT_EQ(body["cashDrawer"], true);
    // Requests to the print service carry no device header. The mapping request further down goes
    // to the order server and does carry pos_id.
    EXPECT_FALSE(r.hasHeader("pos_id"));

    // The mapping is asked of the order server although it belongs to the same class as orderCC,
    // so one PrinterApi talks to two ports.
    server.setFallback(Answer::json(200, R"([{"printerId":"p1","printerIp":"10.0.0.9"}])"));
    auto mapping = attempt(PrinterApi().getPrintersMapping());
    ASSERT_TRUE(mapping.value);
    ASSERT_EQ(mapping.value->size(), 1);
    EXPECT_EQ(mapping.value->first().printerIp, "10.0.0.9");
    EXPECT_EQ(server.last().rawPath, "/v2/printer/mapping");
    EXPECT_EQ(server.last().header("pos_id"), "till-7");
    server.setFallback(Answer::text(404, "x"));
    EXPECT_TRUE(attempt(PrinterApi().getPrintersMapping()).error);  // no status window beyond 299
}

TEST_F(FamilyTest, PartiesAndFloorPlans)
{
    server.setFallback(Answer::json(200, "[]"));
    // The table name must stay a single path segment. In "Patio #2/A&B" the space becomes %20, #
    // becomes %23, / becomes %2F and & becomes %26; a bare slash would split the path and a bare #
    // would cut it off. Note also that createTable and combineBar send JSON, whereas clearTable is
    // a POST with its argument in the query and no body.
    checkAll({
        {"party by hostile table name",
         [] { return ignoreResult(ApiService().party().getPartiesByName("Patio #2/A&B")); }, "GET",
         "/v2/party/table/Patio%20%232%2FA%26B", "", std::nullopt},
        {"party of an order outside the base",
         [] { return ignoreResult(ApiService().party().getPartyByOrderId("o1")); }, "GET", "/v2/order/party/o1", "",
         std::nullopt},
        {"createTable in a body", [] { return ignoreResult(ApiService().party().createTable("pa1", "T1")); }, "POST",
         "/v2/party/table", "", QByteArray(R"({"partyId":"pa1","tableName":"T1"})")},
        {"clearTable in the query", [] { return ignoreResult(ApiService().party().clearTable("pa1")); }, "POST",
         "/v2/party/clear", "party_id=pa1", std::nullopt},
        {"combineBar", [] { return ignoreResult(ApiService().party().combineBar("pa1", {"pa2"})); }, "POST",
         "/v2/party/bar/combine", "", QByteArray(R"({"mainParty":"pa1","combiningParties":["pa2"]})")},
        {"bar plan", [] { return ignoreResult(ApiService().floorPlan().getBarPlanById("s1")); }, "GET",
         "/v2/floor/bar/s1", "", std::nullopt},
    });
    // A plan without "tableList" is a plan with no tables: getById gives an empty list rather than
    // an error. getDineinPlanById accepts the same short object.
    server.setFallback(Answer::json(200, R"({"id":"s1"})"));
    auto tables = attempt(ApiService().floorPlan().getById("s1"));
    ASSERT_TRUE(tables.value);
    EXPECT_TRUE(tables.value->isEmpty());
    EXPECT_TRUE(attempt(ApiService().floorPlan().getDineinPlanById("s1")).value);
    // A table entry with nothing but a name is enough to be kept, so two entries give a list of
    // two.
    server.setFallback(Answer::json(200, R"({"id":"s1","tableList":[{"name":"T1"},{"name":"T2"}]})"));
    EXPECT_EQ(attempt(ApiService().floorPlan().getById("s1")).value->size(), 2);
    // getTables expects a bare array of names, unlike getById, and keeps the order of the reply.
    server.setFallback(Answer::json(200, R"(["T1","T2"])"));
    EXPECT_EQ(attempt(ApiService().floorPlan().getTables()).value, QList<QString>({"T1", "T2"}));
    // A 400 reaches the caller of checkRequested as false, and the user sees the refusal text
    // once. The alerts are compared as a whole list, so a second alert would break the
    // expectation.
    server.setFallback(Answer::text(400, "Table busy"));
    EXPECT_EQ(attempt(ApiService().party().checkRequested()).value, false);
    EXPECT_EQ(ui->alertTexts(), QStringList{refusedText()});
}

TEST_F(FamilyTest, TimeClock)
{
    // The staff id travels as a number, and a missing shift is written out as null instead of
    // being left out. isStaffClockedIn takes the id as text, puts it in the path and uses the /api
    // prefix, not /v2 like the two clock-in rows.
    checkAll({
        {"clockin without shift", [] { return ignoreResult(ApiService().staff().clockin(7)); }, "POST",
         "/v2/staff/shift-in", "", QByteArray(R"({"staffID":7,"shiftID":null})")},
        {"clockin on a shift", [] { return ignoreResult(ApiService().staff().clockin(7, QString("sh1"))); }, "POST",
         "/v2/staff/shift-in", "", QByteArray(R"({"staffID":7,"shiftID":"sh1"})")},
        {"isStaffClockedIn on the first base", [] { return ignoreResult(ApiService().staff().isStaffClockedIn("7")); },
         "GET", "/api/staff/is-shift-in/7", "", std::nullopt},
    });
    server.setFallback(Answer::json(200, R"({"staffs":[{"staffName":"Ann","staffId":7,"staffTypeId":1}]})"));
    EXPECT_EQ(attempt(ApiService().staff().getClockedInStaff()).value->size(), 1);
    // Without the "staffs" key the reply reads as nobody clocked in, not as a failure.
    server.setFallback(Answer::json(200, "{}"));
    EXPECT_TRUE(attempt(ApiService().staff().getClockedInStaff()).value->isEmpty());
    // The same 500 ends in three ways: isStaffClockedIn gives false, getAvailableShift gives an
    // empty list, and clockin raises the error. From the first two a caller cannot tell a server
    // failure from a plain no.
    server.setFallback(Answer::text(500, "down"));
    EXPECT_EQ(attempt(ApiService().staff().isStaffClockedIn("7")).value, false);
    EXPECT_TRUE(attempt(ApiService().staff().getAvailableShift(7)).value->isEmpty());
    EXPECT_TRUE(attempt(ApiService().staff().clockin(7)).error);  // the one that lets failures through
    // None of the three failed calls shows an alert or uploads a log line, including the one whose
    // error reaches the caller.
    EXPECT_TRUE(ui->alerts.isEmpty());
    EXPECT_TRUE(waitForLogUploads(0));
}

TEST_F(FamilyTest, ClockOutSplitsTheTipShares)
{
    // One list holds both kinds of share, and isPool decides where an entry goes. The first
    // becomes {"staffId":9,"amount":5.0} in tipShare, the second {"tipPoolId":"tp1","amount":2.5}
    // in tipPoolShare.
    TipDistribution toStaff;
    toStaff.staffId = 9;
    toStaff.amount = 5;
    TipDistribution toPool;
    toPool.isPool = true;
    toPool.tipPoolId = "tp1";
    toPool.amount = 2.5;
    // The two optional arguments behave differently when absent. Without a list of shares both
    // arrays are still sent, empty; without a transfer the key transferOrdersToStaffID is left out
    // altogether. The outer object spells its key staffID, the entries inside tipShare spell it
    // staffId.
    checkAll({
        {"with shares, no transfer",
         [=] {
             return ignoreResult(
                 ApiService().staff().clockout(7, QList<TipDistribution>{toStaff, toPool}, std::nullopt, "normal"));
         },
         "POST", "/v2/staff/shift-out", "",
         QByteArray(R"({"staffID":7,"clockOutType":"normal","tipShare":[{"staffId":9,"amount":5.0}],)"
                    R"("tipPoolShare":[{"tipPoolId":"tp1","amount":2.5}]})")},
        {"no list, with transfer",
         [] { return ignoreResult(ApiService().staff().clockout(7, std::nullopt, 8, "manager")); }, "POST",
         "/v2/staff/shift-out", "",
         QByteArray(
             R"({"staffID":7,"clockOutType":"manager","tipShare":[],"tipPoolShare":[],"transferOrdersToStaffID":8})")},
    });
    // A refused clock-out is an answer: the call yields false and no error. The value is asserted
    // first because the next line dereferences it.
    server.setFallback(Answer::text(400, "Open orders"));
    auto out = attempt(ApiService().staff().clockout(7, std::nullopt, std::nullopt, "normal"));
    ASSERT_TRUE(out.value);
    EXPECT_FALSE(*out.value);
}

TEST_F(FamilyTest, TipPoolListsAndNotifications)
{
    server.setFallback(Answer::json(200, "[]"));
    // Both filters are always visible in these queries: disabled pools are requested explicitly,
    // and a false argument to getNotifications is sent as is_read=false instead of being dropped.
    checkAll({
        {"getTipPools asks for disabled pools too", [] { return ignoreResult(TipPoolApi().getTipPools()); }, "GET",
         "/v2/tippooling", "include_disabled=true", std::nullopt},
        {"getNotifications", [] { return ignoreResult(ApiService().notification().getNotifications(false)); }, "GET",
         "/v2/notification", "is_read=false", std::nullopt},
    });
}

TEST_F(FamilyTest, ShiftLookUpTellsFailureFromNoShift)
{
    using S = ShiftLookup::Status;
    // The body is consulted before the status: a 404 that carries an attendance record is still
    // Found, while a 404 without one means no open shift. An empty body, a 204 or a null
    // attendance also mean no open shift. Failed is left for a 503, a dropped connection, and JSON
    // of the wrong shape, such as the array in the last row.
    const std::pair<Answer, S> cases[] = {
        {Answer::json(200, R"({"attendance":{"id":"a1","staffId":7},"shift":null,"tipShare":null})"), S::Found},
        {Answer::empty(204), S::NoOpenShift},
        {Answer::json(200, R"({"attendance":null,"shift":null})"), S::NoOpenShift},
        {Answer::text(200, ""), S::NoOpenShift},
        // A refusal is an answer: no record there is no open shift, not an unknown one.
        {Answer::text(400, "Bad staff"), S::NoOpenShift},
        {Answer::json(404, R"({"message":"No attendance"})"), S::NoOpenShift},
        {Answer::json(404, R"({"attendance":{"id":"a1","staffId":7},"shift":null})"), S::Found},
        {Answer::text(503, "busy"), S::Failed},
        {Answer::drop(), S::Failed},
        {Answer::json(200, "[1]"), S::Failed},
    };
    for (const auto& [a, expected] : cases) {
        server.setFallback(a);
        auto out = attempt(ApiService().staff().getShift("7"));
        // Even the dropped connection must produce a value. This lookup reports failure through
        // its status, so callers have to test that and not wait for an error.
        ASSERT_TRUE(out.value);
        EXPECT_EQ(out.value->status, expected) << a.status << " " << a.body.toStdString();
        // The shift is filled in exactly when the status is Found, so the status has to be checked
        // before it is read.
        EXPECT_EQ(out.value->shift.has_value(), expected == S::Found);
    }
    EXPECT_EQ(lastCall().rawPath, "/v2/staff/shift/7");
}

TEST_F(FamilyTest, TipPoolsAndPayouts)
{
    Payout payout;
    payout.payoutTime = *DateTime::fromParts(2024, 5, 1, 9);
    // createPayout and updatePayout share a path and a body; the method and the staff query tell
    // them apart. deleteTipPool is a DELETE with a JSON body, which is sent even when the name in
    // it is empty. In the date query the colons are escaped as %3A.
    checkAll({
        {"editTipPool", [] { return ignoreResult(TipPoolApi().editTipPool("tp1", "Bar", "Bar team")); }, "PUT",
         "/v2/tippooling/tp1", "", QByteArray(R"({"name":"Bar","description":"Bar team"})")},
        {"deleteTipPool with body", [] { return ignoreResult(TipPoolApi().deleteTipPool("tp1", "")); }, "DELETE",
         "/v2/tippooling/tp1", "", QByteArray(R"({"deletedBy":""})")},
        {"createPayout", [=] { return ignoreResult(ApiService().payout().createPayout(payout)); }, "POST",
         "/api/payout", "", QByteArray::fromStdString(payout.toJson().dump())},
        {"updatePayout", [=] { return ignoreResult(ApiService().payout().updatePayout(payout, "Ann")); }, "PUT",
         "/api/payout", "staff=Ann", QByteArray::fromStdString(payout.toJson().dump())},
        {"payouts of a day", [] { return ignoreResult(ApiService().payout().payouts("2024-05-01T00:00:00.000")); },
         "GET", "/api/payout", "date=2024-05-01T00%3A00%3A00.000", std::nullopt},
    });
    // A refused payout comes back as a result with code 500 and no message: neither the 400 nor
    // the server's text gets through.
    server.setFallback(Answer::text(400, "Drawer closed"));
    auto created = attempt(ApiService().payout().createPayout(payout));
    ASSERT_TRUE(created.value);
    EXPECT_EQ(created.value->code, 500);
    EXPECT_FALSE(created.value->message);

    // The reply is out of order on purpose, a at 09:00, b without a time, c at 11:00. The list
    // must come back newest first with the undated entry at the end: c, a, b.
    server.setFallback(Answer::json(200, R"([{"id":"a","payoutTime":"2024-05-01T09:00:00"},{"id":"b"},)"
                                         R"({"id":"c","payoutTime":"2024-05-01T11:00:00"}])"));
    auto list = attempt(ApiService().payout().payouts("d"));
    ASSERT_TRUE(list.value);
    ASSERT_EQ(list.value->size(), 3);
    EXPECT_EQ(list.value->at(0).id, "c");
    EXPECT_EQ(list.value->at(1).id, "a");
    EXPECT_EQ(list.value->at(2).id, "b");
}

TEST_F(FamilyTest, Reservations)
{
    // The range path takes whole seconds since the epoch, so the microseconds are divided by a
    // million. The date is local: midnight in New York in May is 04:00 UTC, that is 1714521600 +
    // 14400 = 1714536000. The number checked below therefore holds only when the tests run in that
    // time zone.
    const qint64 mayFirst = DateTime::fromParts(2024, 5, 1)->microsecondsSinceEpoch() / 1000000;
    server.setFallback(Answer::json(200, "[]"));
    checkAll({
        {"month of May", [=] { return ignoreResult(ReservationApi().getReservationsInRange(mayFirst, "month")); },
         "GET", "/v2/reservation/range/" + QByteArray::number(mayFirst), "query_period=month", std::nullopt},
        {"unassign",
         [] { return ignoreResult(ReservationApi().unassignReservation("r1", CompleteReservationRequest())); }, "POST",
         "/v2/reservation/unassign/r1", "", QByteArray::fromStdString(CompleteReservationRequest().toJson().dump())},
    });
    EXPECT_EQ(mayFirst, 1714536000);  // local midnight in New York
    // The lookup by order accepts three shapes of reply: a single object gives a list of one, an
    // array gives its entries, and a 204 gives an empty list.
    const char* one = R"({"id":"r1","reservationTime":"2024-05-01T19:00:00"})";
    server.setFallback(Answer::json(200, one));
    EXPECT_EQ(attempt(ReservationApi().getReservationsByOrderId("o1")).value->size(), 1);
    server.setFallback(Answer::json(200, QByteArray("[") + one + "," + one + "]"));
    EXPECT_EQ(attempt(ReservationApi().getReservationsByOrderId("o1")).value->size(), 2);
    server.setFallback(Answer::empty(204));
    EXPECT_TRUE(attempt(ReservationApi().getReservationsByOrderId("o1")).value->isEmpty());
    // The 204 from above is still in force, and for unassignReservation it counts as not done.
    EXPECT_EQ(attempt(ReservationApi().unassignReservation("r1", {})).value, false);
}

TEST_F(FamilyTest, OnlineOrdersNotificationsAndSummary)
{
    // Omitted reasons are sent as null under both keys, and "explaination" is matched letter for
    // letter, so the key may not be respelled on one side alone. The status calls carry no order
    // id of their own. In the summary query the space in "a b" becomes %20.
    checkAll({
        {"markRejected without reasons", [] { return ignoreResult(ExternalOrderApi().markRejected("Ann")); }, "PATCH",
         "/v2/external-order/status/rejected", "", QByteArray(R"({"staff":"Ann","reason":null,"explaination":null})")},
        {"markScheduled", [] { return ignoreResult(ExternalOrderApi().markScheduled("Ann", 30)); }, "PATCH",
         "/v2/external-order/status/scheduled", "", QByteArray(R"({"staff":"Ann","duration":30})")},
        {"markReady has no body", [] { return ignoreResult(ExternalOrderApi().markReady()); }, "PATCH",
         "/v2/external-order/status/ready", "", std::nullopt},
        {"markCompleted has no body", [] { return ignoreResult(ExternalOrderApi().markCompleted()); }, "PATCH",
         "/v2/external-order/status/completed", "", std::nullopt},
        {"markRead", [] { return ignoreResult(ApiService().notification().markRead("n1")); }, "PATCH",
         "/v2/notification/mark-read/n1", "", std::nullopt},
        {"summaryOrders", [] { return ignoreResult(ApiService().report().summaryOrders("a b", "c")); }, "GET",
         "/api/report/summary/orders", "start_time=a%20b&end_time=c", std::nullopt},
    });
    // Here a refusal is a failure for the caller and is not turned into an empty result, unlike
    // the calls above that answer false.
    server.setFallback(Answer::text(400, "gone"));
    EXPECT_TRUE(attempt(ExternalOrderApi().getOrders()).failed());
    EXPECT_TRUE(attempt(ApiService().report().summaryOrders("a", "b")).failed());
}

}  // namespace
