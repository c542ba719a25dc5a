/*
 * Covers the calls around the orders themselves: terminal settings, the configuration document,
 * print method, reports, promotion codes, payouts and e-receipts. Most tests queue an answer on
 * the fake order server, run one call, then check both the value returned and the request
 * recorded. Where a call also talks to the print service, a second fake server takes over
 * kPrintPort so the two targets can be told apart. The flavor, environment and log sink are
 * changed within the tests, and these settings decide headers, hosts and results.
 */
#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "models/orvo/data/data.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/api_service/printer_api/printer_api.h"
#include "services/http/api_service/promotion_api/promotion_api.h"
#include "services/http/api_service/report_api/report_api.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "services/orvo/log_service.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

class ConfigTest : public OrderServerTest {};

TEST_F(ConfigTest, LastSyncTimeIsShownInLocalTime)
{
    server.enqueue(Answer::json(200, R"("2024-05-01T22:05:09.000Z")"));
    auto out = attempt(ApiService().data().getLastSyncTime());
    ASSERT_TRUE(out.value);
    // 22:05:09 UTC is shown as 06:05:09 PM, four hours earlier, as New York stands in May.
    EXPECT_EQ(*out.value, "05/01/2024 06:05:09 PM");
    EXPECT_EQ(server.last().rawPath, "/service/last-sync-time");

    server.enqueue(Answer::text(200, ""));
    EXPECT_EQ(attempt(ApiService().data().getLastSyncTime()).value, QString());

    server.enqueue(Answer::json(200, "[1]"));
    // A JSON answer that is not a text fails the call instead of being shown as a time.
    EXPECT_TRUE(attempt(ApiService().data().getLastSyncTime()).failed());

    // Forgets the requests made so far, so the empty list at the end proves that demo mode asked
    // the server nothing.
    server.clear();
    FixedClock clock(*DateTime::fromParts(2024, 1, 2, 9, 3, 4));
    Clock::setCurrent(&clock);
    env->setBool("isDemoMode", true);
    // In demo mode the time comes from the program's clock, in the same format as a server time.
    EXPECT_EQ(attempt(ApiService().data().getLastSyncTime()).value, "01/02/2024 09:03:04 AM");
    // The clock is a local of this test, so it must be taken out before the test returns and
    // leaves a dangling pointer behind.
    Clock::setCurrent(nullptr);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ConfigTest, TerminalRegistry)
{
    server.enqueue(Answer::text(200, "Bar 1"));
    EXPECT_EQ(attempt(ApiService().data().getTerminalName("host/1&x")).value, "Bar 1");
    // The slash and the ampersand are escaped; a bare & would end the value at host/1 and start a
    // second parameter.
    EXPECT_EQ(server.last().target(), "/api/data/terminal?computer_name=host%2F1%26x");

    server.enqueue(Answer::json(200, "[]"));
    EXPECT_TRUE(attempt(ApiService().data().getTerminalName("h")).failed());

    EXPECT_EQ(attempt(ApiService().data().setTerminalName("Bar 2")).value, true);
    EXPECT_EQ(server.last().method, "PUT");
    EXPECT_EQ(server.last().rawPath, "/v2/data/terminal");
    // The caller gives just the new name; the computer name till-7 is filled in by the call.
    EXPECT_EQ(server.last().body, R"({"computerName":"till-7","terminalName":"Bar 2"})");

    server.enqueue(Answer::json(200, R"([{"a":1},"b"])"));
    auto terminals = attempt(ApiService().data().getTerminals());
    ASSERT_TRUE(terminals.value);
    // The list is passed on as it came, even with an object and a text side by side; only its
    // outer kind is checked, so an object in its place fails.
    EXPECT_EQ(terminals.value->dump(), R"([{"a":1},"b"])");
    server.enqueue(Answer::json(200, R"({"a":1})"));
    EXPECT_TRUE(attempt(ApiService().data().getTerminals()).failed());
}

TEST_F(ConfigTest, InvalidationsAndReloadCancel)
{
    QStringList errors;
    // Collects the error lines alone, so the comparison at the end is not disturbed by other
    // levels.
    LogService::setSink([&](const QString& level, const QString& m) {
        if (level == "error") errors.append(m);
    });
    server.enqueue(Answer::empty(204));
    // A 204 is not taken as done: the call gives false without failing.
    EXPECT_EQ(attempt(ApiService().data().dataInvalidate()).value, false);
    EXPECT_EQ(server.last().rawPath, "/api/data/invalidate");
    EXPECT_EQ(attempt(ApiService().data().invalidateFloor()).value, true);
    EXPECT_EQ(server.last().rawPath, "/v2/data/invalidate/floor");

    server.enqueue(Answer::text(400, "no such item"));
    // The refusal does not reach the caller as a failure; its text goes to the error log, which is
    // checked below.
    EXPECT_FALSE(attempt(ApiService().data().menuItemInvalidate("42")).failed());
    EXPECT_EQ(server.last().rawPath, "/v2/data/invalidate/menuitem/42");

    FlavorUtils::setFlavor("kiosk_prod");
    server.enqueue(Answer::text(404, "nothing pending"));
    EXPECT_FALSE(attempt(ApiService().data().cancelReload()).failed());
    const auto reload = lastCall();
    EXPECT_EQ(reload.method, "POST");
    EXPECT_EQ(reload.rawPath, "/v2/data/cancel-reload");
    // Derived from the flavor kiosk_prod set just before.
    EXPECT_EQ(reload.header("device_type"), "Kiosk");
    EXPECT_TRUE(reload.body.isEmpty());
    EXPECT_EQ(errors, QStringList({"no such item", "nothing pending"}));
    // The sink refers to the local errors list, so it has to be removed before that list goes
    // away.
    LogService::setSink({});
}

TEST_F(ConfigTest, PrintMethodFallsBackToImage)
{
    // Only a text under print-method is taken over. A missing key, a null, a 500 and a dropped
    // connection all end in image, so printing has a method to work with even when the server
    // gives none.
    const std::pair<Answer, QString> cases[] = {
        {Answer::json(200, R"({"print-method":"text"})"), "text"},
        {Answer::json(200, "{}"), "image"},
        {Answer::json(200, R"({"print-method":null})"), "image"},
        {Answer::json(204, ""), "image"},
        {Answer::text(500, "x"), "image"},
        {Answer::drop(), "image"},
    };
    for (const auto& [a, expected] : cases) {
        server.setFallback(a);
        EXPECT_EQ(attempt(PrinterApi().getPrintMethod()).value, expected);
    }
    const auto r = server.last();
    EXPECT_EQ(r.rawPath, "/v2/printer/print-method");
    EXPECT_EQ(r.header("pos_id"), "till-7");
    EXPECT_FALSE(r.hasHeader("content-type"));
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(ConfigTest, PrintMethodAndConfigurationCopy)
{
    FakeOrderServer printService;
    ASSERT_TRUE(printService.listen());
    // Sends print service traffic to its own server, so a call that picked the wrong port would
    // land in the other list.
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, printService.port());

    EXPECT_EQ(attempt(PrinterApi().setPrintMethod("image")).value, true);
    EXPECT_EQ(server.last().method, "PUT");
    EXPECT_EQ(server.last().body, R"({"print-method":"image"})");
    EXPECT_EQ(server.last().header("pos_id"), "till-7");
    EXPECT_EQ(server.last().localPort, server.port());  // port 5000, not the print service

    EXPECT_TRUE(attempt(PrinterApi().data(Json{{"menus", Json::array()}})).value);
    ASSERT_EQ(printService.requests().size(), 1);
    EXPECT_EQ(printService.last().rawPath, "/api/datas");
    EXPECT_EQ(printService.last().body, R"({"menus":[]})");
    // The copy for the print service carries no pos_id, unlike the print method calls to the order
    // server.
    EXPECT_FALSE(printService.last().hasHeader("pos_id"));

    printService.setFallback(Answer::text(500, "down"));
    // A print service that answers 500 does not fail the call, and the user sees no alert.
    EXPECT_FALSE(attempt(PrinterApi().data(Json::object())).failed());
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(ConfigTest, ConfigurationFetch)
{
    FakeOrderServer printService;
    ASSERT_TRUE(printService.listen());
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, printService.port());
    FlavorUtils::setFlavor("tablet_order_prod");
    Branch branch;
    // The space and the ampersand in the ids show up as %20 and %26 in the query below.
    branch.id = "b 1";
    branch.companyID = "c&2";

    const QByteArray document = R"({"company":{"id":"c&2"},"images":[]})";
    server.enqueue(Answer::json(200, document));
    auto out = attempt(DataApi().getData(branch));
    ASSERT_TRUE(out.value) << out.otherError.toStdString();
    ASSERT_TRUE(out.value->company);
    EXPECT_EQ(out.value->company->id, "c&2");
    const auto fetch = server.last();
    EXPECT_EQ(fetch.target(), "/api/data?company_id=c%262&branch_id=b%201");
    // The tablet_order_prod flavor gives Tablet here.
    EXPECT_EQ(fetch.header("device_type"), "Tablet");
    EXPECT_EQ(fetch.header("pos_id"), "till-7");
    // getData can return before its copy of the document has reached the print service, so the
    // test waits for that request before it counts.
    testutil::waitUntil([&] { return !printService.requests().isEmpty(); });
    ASSERT_EQ(printService.requests().size(), 1);
    EXPECT_EQ(printService.last().rawPath, "/api/datas");
    // Both sides are parsed first, so key order and spacing do not matter, only the content.
    EXPECT_EQ(Json::parse(printService.last().body.toStdString()), Json::parse(document.toStdString()));

    // The document is read whatever the status; a body that is not an object fails the call.
    printService.setFallback(Answer::drop());
    // The print service now drops its connections, and the fetch still succeeds.
    server.enqueue(Answer::json(409, "{}"));
    EXPECT_TRUE(attempt(DataApi().getData(branch)).value);
    server.enqueue(Answer::json(200, "[]"));
    EXPECT_TRUE(attempt(DataApi().getData(branch)).failed());
    server.enqueue(Answer::text(200, "maintenance"));
    EXPECT_TRUE(attempt(DataApi().getData(branch)).failed());

    // Later requests of the family run without the failure interceptor.
    server.enqueue(Answer::text(400, "bad"));
    // The refusal comes back as false and, as the next check shows, raises no alert.
    EXPECT_EQ(attempt(DataApi().setTerminalName("Bar 3")).value, false);
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(ConfigTest, ReportRequests)
{
    server.enqueue(Answer::text(200, "2024-05-01T02:00:00.000Z"));
    // The time is returned as the server wrote it, with no change to local time as in
    // getLastSyncTime.
    EXPECT_EQ(attempt(ApiService().report().lastCloseOutTime()).value, "2024-05-01T02:00:00.000Z");
    EXPECT_EQ(server.last().method, "GET");
    EXPECT_EQ(server.last().rawPath, "/api/report/last-closeout-time");
    server.enqueue(Answer::json(200, R"({"t":1})"));
    EXPECT_TRUE(attempt(ApiService().report().lastCloseOutTime()).failed());

    server.enqueue(Answer::empty(204));
    // Closing out posts to the same path that is read above, so the method alone tells the two
    // apart; a 204 gives false.
    EXPECT_EQ(attempt(ApiService().report().doCloseOut()).value, false);
    EXPECT_EQ(lastCall().method, "POST");
    EXPECT_EQ(lastCall().rawPath, "/api/report/last-closeout-time");

    server.enqueue(Answer::json(200, R"({"sales":1})"));
    auto staffCloseout = attempt(ApiService().report().closeOut("2024-05-01 06:00:00.000", "2024-05-02 06:00:00.000",
                                                                "Ann", QString("Bob & Co"), std::nullopt));
    ASSERT_TRUE(staffCloseout.value);
    EXPECT_EQ(staffCloseout.value->dump(), R"({"sales":1})");
    // The terminal passed as nullopt still leaves its key in the query, bare and without an equals
    // sign, while the staff name is escaped as one value.
    EXPECT_EQ(lastCall().rawQuery,
              "start=2024-05-01%2006%3A00%3A00.000&end=2024-05-02%2006%3A00%3A00.000&closeout_by=Ann"
              "&closeout_for_staff=Bob%20%26%20Co&closeout_for_terminal");
}

TEST_F(ConfigTest, PromotionCodeAnswers)
{
    // With manual set the caller shows the message itself, so alerts is the number of alerts
    // expected from the call.
    struct Case {
        const char* name;
        Answer answer;
        bool manual;
        int code;
        std::optional<QString> message;
        int alerts;
    };
    // A refusal with 400 becomes code 500, as does a dropped connection, while 503 and 502 keep
    // their own numbers. The server's text is the message when there is one; otherwise a fixed
    // sentence stands in.
    const Case cases[] = {
        {"applied", Answer::json(200, R"({"id":"o1"})"), false, 200, std::nullopt, 0},
        {"refused", Answer::text(400, "Code expired"), false, 500, "Code expired", 1},
        {"refused, handled by the caller", Answer::text(400, "Code expired"), true, 500, "Code expired", 0},
        {"server error", Answer::text(503, "busy"), false, 503, "busy", 1},
        {"server error without text", Answer::empty(502), true, 502, "Promotion cannot be applied", 0},
        {"dropped", Answer::drop(), true, 500, "Promotion cannot be applied", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts pile up in the fixture, so they are emptied for each case to keep the counts
        // separate.
        ui->alerts.clear();
        server.setFallback(c.answer);
        auto out = attempt(ApiService().promotion().setPromotionCode("SUMMER&10", c.manual));
        ASSERT_TRUE(out.value);
        EXPECT_EQ(out.value->code, c.code);
        EXPECT_EQ(out.value->message, c.message);
        EXPECT_EQ(ui->alerts.size(), c.alerts);
        EXPECT_EQ(lastCall().target(), "/v2/promotion?code=SUMMER%2610");
        EXPECT_EQ(lastCall().header("pos_id"), "till-7");
    }
    server.setFallback(Answer::json(200, R"({"id":"o1"})"));
    EXPECT_EQ(attempt(ApiService().promotion().setPromotionCode("X")).value->data, Json({{"id", "o1"}}));
}

TEST_F(ConfigTest, VoidPayoutBuildsItsResponseFromTheStatus)
{
    // The pos_id header follows this setting, which is why till-9 is expected below instead of the
    // usual till-7.
    env->set("deviceId", "till-9");
    // Just a 200 keeps its code. Both the 400 and the 204 turn into 500, and the server's text
    // "no" is left out of the message.
    for (const auto& [a, code] : {std::pair{Answer::empty(200), 200}, std::pair{Answer::text(400, "no"), 500},
                                  std::pair{Answer::empty(204), 500}}) {
        server.setFallback(a);
        auto out = attempt(ApiService().payout().voidPayout("p/1", "Ann"));
        ASSERT_TRUE(out.value);
        EXPECT_EQ(out.value->code, code);
        EXPECT_FALSE(out.value->message);
    }
    EXPECT_EQ(lastCall().method, "DELETE");
    EXPECT_EQ(lastCall().target(), "/api/payout?payout_id=p%2F1&staff=Ann");
    EXPECT_EQ(lastCall().header("pos_id"), "till-9");
    server.setFallback(Answer::text(500, "x"));
    // A real 500 is not folded into a response but raised, so code 500 in a response never stands
    // for this case.
    EXPECT_TRUE(attempt(ApiService().payout().voidPayout("p", "Ann")).error);
}

class EReceiptTest : public OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        // Both hosts lead to the same fake server, and the /uat prefix on the first shows in the
        // path which one the flavor picked.
        SendEReceipt::setHosts(base + "/uat", base);
        env->setBranchId("b-17");
    }
};

TEST_F(EReceiptTest, SendsTheCleanedDestination)
{
    struct Case {
        const char* flavor;
        const char* destination;
        const char* type;
        const char* path;
        const char* sent;
    };
    // A text number loses its brackets and hyphen but keeps the plus and the spaces, so +1 (555)
    // 123-4567 becomes +1 555 1234567. The hyphen in the email address must stay, or the receipt
    // would go to someone else.
    const Case cases[] = {
        {"pos_prod", "+1 (555) 123-4567", "text", "/api/receipt/send", "+1 555 1234567"},
        {"pos_uat", "ann-marie@example.com", "email", "/uat/receipt/api/receipt/send", "ann-marie@example.com"},
    };
    for (const auto& c : cases) {
        FlavorUtils::setFlavor(c.flavor);
        EXPECT_TRUE(attempt(SendEReceipt::send(c.destination, c.type, "o-1")).value);
        const auto& r = server.last();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.rawPath, c.path);
        EXPECT_EQ(
            bodyJson(r).dump(),
            Json({{"branchID", "b-17"}, {"orderID", "o-1"}, {"sendType", c.type}, {"destination", c.sent}}).dump());
        EXPECT_EQ(r.header("content-type"), "application/json");
        EXPECT_FALSE(r.hasHeader("pos_id"));
    }
    server.setFallback(Answer::text(500, "down"));
    // Sending is best effort: a 500 neither fails the caller nor alerts the user.
    EXPECT_FALSE(attempt(SendEReceipt::send("a@b.c", "email", "o-1")).failed());
    EXPECT_TRUE(ui->alerts.isEmpty());
}

}  // namespace
