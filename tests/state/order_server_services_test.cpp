/*
 * Drives the order server services against a fake HTTP server and checks both ends of a call: the
 * value or failure the caller gets, and the request the server recorded. A test first queues an
 * answer or sets a fallback, then runs the service coroutine through attempt(), which turns the
 * outcome into something to inspect instead of letting a failure escape. The services differ in
 * how they treat a bad answer: some report it as a failure, others fold it into false, an empty
 * list or a reduced list, and the tests pin which one applies. The fake server, the recorded
 * alerts and LocalStorage are shared state, so loops clear what they compare and TearDown resets
 * the storage.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "http/http_test_fixture.h"
#include "local_storage/local_storage.h"
#include "providers/pos_terminal_settings.h"
#include "services/orvo/external_order_service.h"
#include "services/orvo/log_service.h"
#include "services/orvo/notification_service.h"
#include "services/orvo/report_service.h"
#include "services/orvo/staff_service.h"
#include "state/state_test_util.h"
#include "support/fake_ui_feedback.h"
#include "utils/translator.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

class OrderServerServices : public OrderServerTest {
protected:
    void TearDown() override
    {
        // LocalStorage is reached through static calls and not through the fixture object, so what
        // one test stores would otherwise still be there for the next.
        LocalStorage::resetRunStateForTesting();
        OrderServerTest::TearDown();
    }
    FakeUiFeedback feedback;
};

}  // namespace

TEST_F(OrderServerServices, CallForStaffPostsTheTableToTheServingTerminals)
{
    // The call below is not told which terminals to notify; it takes them from here, and they must
    // come out as posIDs in this order.
    LocalStorage::setNotifierPOSs({QStringLiteral("till-1"), QStringLiteral("till-2")});
    server.enqueue(Answer::json(200, R"({"id":"n-77"})"));
    auto out = attempt(NotificationService::sendNotificationToPOS(feedback, "Check please", "T 12"));
    // The value is empty when the call failed, so this has to be an ASSERT: the next line
    // dereferences it.
    ASSERT_TRUE(out.value);
    EXPECT_EQ(*out.value, QStringLiteral("n-77"));
    EXPECT_EQ(server.last().method, "POST");
    EXPECT_EQ(server.last().rawPath, "/v2/notification");
    EXPECT_EQ(bodyJson(server.last()),
              Json::parse(R"({"title":"Table T 12","description":"Check please","orderID":null,"playSound":true,
                              "posIDs":["till-1","till-2"],"notificationType":""})"));
    // An answer with an id is silent for the user: the id goes to the caller and no toast is
    // shown.
    EXPECT_TRUE(feedback.messages.isEmpty());
}

TEST_F(OrderServerServices, CallForStaffShowsOtherAnswersAndFailures)
{
    struct Case {
        const char* name;
        // The answer is used as the fallback, so it also serves repeated requests.
        Answer answer;
        bool fails;
        QString toast;
    };
    // The first case is a success without an id: the body text "queued" becomes the toast and the
    // caller gets an empty string, not a failure.
    const Case cases[] = {
        {"accepted without an id", Answer::text(202, "queued"), false, "queued"},
        // A failure says the failure text; the server's or the client's own words go to the log.
        {"refused", Answer::text(500, "No terminal"), true, Translator::tr(QStringLiteral("failure.serverRefused"))},
        {"no connection", Answer::drop(), true, Translator::tr(QStringLiteral("failure.serverUnreachable"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The feedback object is shared by the rounds, and the whole list is compared below, so a
        // toast left from an earlier case would break the match.
        feedback.messages.clear();
        server.setFallback(c.answer);  // the network layer may retry a dropped request
        auto out = attempt(NotificationService::sendNotificationToPOS(feedback, "Water", "5"));
        EXPECT_EQ(out.failed(), c.fails);
        // This holds only if the optional has a value and that value is empty, so a missing result
        // does not pass as an empty id.
        if (!c.fails) EXPECT_EQ(out.value, QString());
        EXPECT_EQ(feedback.messageTexts(), QStringList{c.toast});
    }
    EXPECT_TRUE(ui->alerts.isEmpty()) << "this call has no failure alert";
}

TEST_F(OrderServerServices, WorkingStaffPutsTheCurrentStaffFirstAndOnlyOnce)
{
    ProviderContainer window;
    auto staff = window.notifier(staffServiceProvider);
    // Makes Ann, id 10, the current staff member; both answers below are judged against her.
    testutil::runTask(staff->setStaff(Staff::fromJson(Json::parse(R"({"id":10,"nickName":"Ann"})"))));
    const auto names = [](const QList<Staff>& list) {
        QStringList out;
        for (const auto& s : list) out << s.nickName;
        return out;
    };

    // The server puts Ann second. The expected order Ann, Bo, Cy shows that she is moved to the
    // front, not added a second time, while the others keep their order.
    server.enqueue(
        Answer::json(200, R"([{"id":11,"nickName":"Bo"},{"id":10,"nickName":"Ann"},{"id":12,"nickName":"Cy"}])"));
    auto listed = attempt(staff->getWorkingStaff());
    ASSERT_TRUE(listed.value);
    EXPECT_EQ(names(*listed.value), (QStringList{"Ann", "Bo", "Cy"}));
    EXPECT_EQ(server.last().method, "GET");
    EXPECT_EQ(server.last().rawPath, "/v2/staff/working-staff");
    EXPECT_EQ(server.last().header("pos_id"), "till-7");

    // A refused request is not a failure for the caller: the list shrinks to the current staff
    // member alone, and no alert is raised.
    server.enqueue(Answer::text(500, "down"));
    auto failed = attempt(staff->getWorkingStaff());
    ASSERT_TRUE(failed.value);
    EXPECT_EQ(names(*failed.value), QStringList{"Ann"});
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(OrderServerServices, ChangedSharedPrintersAreMappedOnceWhenTheTreeIsStored)
{
    // Declared before the container, so it is destroyed after it.
    statetest::PreferenceStore store;
    ProviderContainer window;
    auto settings = window.notifier(posTerminalSettingsProvider);
    PosTerminalLocalPrinterSettingOption label;
    label.id = QStringLiteral("p1");
    label.ip = QStringLiteral("10.0.0.40");
    // Goes out as heightmm 80, a ratio of 25. The width is left unset and goes out as 0.
    label.height = 3.2;
    label.beep = 2;
    label.commandSet = QStringLiteral("escpos");
    // Has an address but no id. The expected body lists p1 alone, so an entry without an id is
    // left out of the mapping.
    PosTerminalLocalPrinterSettingOption unnamed;
    unnamed.ip = QStringLiteral("10.0.0.41");

    // Stores the tree exactly as it was read, which must not cause a request. The absence can only
    // be shown by waiting a while.
    settings->setPosTerminalSetting(window.read(posTerminalSettingsProvider));
    EXPECT_FALSE(server.waitForRequests(1, 200)) << "no change, no mapping";

    settings->setSharedPrinterSetting({label, unnamed});
    const PosTerminalSetting tree = window.read(posTerminalSettingsProvider);
    // The first store after the printer change may send the mapping; the second stores the same
    // tree and must add nothing.
    settings->setPosTerminalSetting(tree);
    settings->setPosTerminalSetting(tree);
    // The setter hands back nothing to await, so the test waits for the request to reach the
    // server before it looks at it.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(server.waitForRequests(2, 300)) << "sent once per change";
    EXPECT_EQ(server.last().method, "PUT");
    EXPECT_EQ(server.last().rawPath, "/v2/printer/mapping");
    EXPECT_EQ(server.last().header("pos_id"), "till-7");
    EXPECT_EQ(bodyJson(server.last()), Json::parse(R"([{"printerId":"p1","printerIp":"10.0.0.40","heightmm":80,
                                                       "widthmm":0,"beeps":2,"commandSet":"escpos"}])"));

    // Only 200 counts as saved. 201 is false although it is a success status, and 500 gives false
    // as a value, not a failure.
    for (const auto& [answer, expected] : {std::pair{Answer::empty(200), true}, std::pair{Answer::empty(201), false},
                                           std::pair{Answer::text(500, "no"), false}}) {
        server.enqueue(answer);
        auto out = attempt(PosTerminalSettings::saveSharedPrintersMapping({label}));
        ASSERT_TRUE(out.value);
        EXPECT_EQ(*out.value, expected);
    }
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(OrderServerServices, LastCloseoutTimeIsReadInLocalTimeAndAnythingElseFails)
{
    // Relies on the local zone being New York: 23:30 UTC less five hours is 18:30 on the same day,
    // hence hour 18.
    server.enqueue(Answer::text(200, "2026-12-14T23:30:00Z"));
    auto out = attempt(ReportService::getLastCloseoutTime());
    ASSERT_TRUE(out.value);
    EXPECT_FALSE(out.value->isUtc());
    EXPECT_EQ(out.value->hour(), 18) << "New York is five hours behind in December";
    EXPECT_EQ(server.last().rawPath, "/api/report/last-closeout-time");

    // A 200 status is not enough: text that is not a time makes the call fail, so the caller does
    // not receive an invalid date.
    server.enqueue(Answer::text(200, "never"));
    EXPECT_TRUE(attempt(ReportService::getLastCloseoutTime()).failed());
}

namespace {

// Decodes percent escapes, so a time with colons can be compared with its plain text however it
// was escaped in the URL.
QString queryValue(const FakeOrderServer::Request& r, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
}

QStringList notificationIds(const QList<PosNotification>& list)
{
    QStringList out;
    for (const auto& n : list) out << n.id;
    return out;
}

// One entry has a null orderID and the other a real one; both must survive parsing.
const QByteArray kTwoNotifications =
    R"([{"id":"n1","title":"Table 4","description":"Water","time":"2026-12-14T18:00:00Z","isRead":false,
         "notificationType":"","orderID":null},
        {"id":"n2","title":"Online","description":"New order","time":"2026-12-14T18:05:00Z","isRead":false,
         "notificationType":"online","orderID":"o-5"}])";

}  // namespace

TEST_F(OrderServerServices, NotificationsAreListedOnlyFromAReadable200Answer)
{
    struct Case {
        const char* name;
        // Kept as a function because a QCoro task starts running as soon as it is created. Calling
        // it inside the loop lets the answer be set first.
        std::function<QCoro::Task<QList<PosNotification>>()> call;
        Answer answer;
        // The expected is_read query value; without an argument the service asks for "false".
        QString isRead;
        QStringList ids;
    };
    // The 201 case carries the same readable body as the 200 cases and still gives an empty list,
    // so the exact status decides, not the content.
    const Case cases[] = {
        {"unread ones by default",
         [] { return NotificationService::getNotifications(); },
         Answer::json(200, kTwoNotifications),
         "false",
         {"n1", "n2"}},
        {"read ones when asked",
         [] { return NotificationService::getNotifications(true); },
         Answer::json(200, kTwoNotifications),
         "true",
         {"n1", "n2"}},
        {"another success status",
         [] { return NotificationService::getNotifications(); },
         Answer::json(201, kTwoNotifications),
         "false",
         {}},
        {"not found", [] { return NotificationService::getNotifications(); }, Answer::text(404, "none"), "false", {}},
        {"refused", [] { return NotificationService::getNotifications(); }, Answer::text(500, "down"), "false", {}},
        {"an entry without its time",
         [] { return NotificationService::getNotifications(); },
         Answer::json(200, R"([{"id":"n3","title":"x"}])"),
         "false",
         {}},
        {"no connection", [] { return NotificationService::getNotifications(); }, Answer::drop(), "false", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the previous case, so the checks below look at this one.
        server.clear();
        server.setFallback(c.answer);
        auto out = attempt(c.call());
        ASSERT_TRUE(out.value) << "the list never fails: " << out.otherError.toStdString();
        EXPECT_EQ(notificationIds(*out.value), c.ids);
        // Asks for at least one request and not exactly one, since a dropped connection may be
        // retried.
        ASSERT_FALSE(calls().isEmpty());
        EXPECT_EQ(lastCall().method, "GET");
        EXPECT_EQ(lastCall().rawPath, "/v2/notification");
        EXPECT_EQ(queryValue(lastCall(), "is_read"), c.isRead);
    }
}

TEST_F(OrderServerServices, MarkingANotificationReadIsTrueOnlyOn200)
{
    // 204 is a success status but still gives false, and so does a dropped connection.
    for (const auto& [answer, expected] :
         {std::pair{Answer::empty(200), true}, std::pair{Answer::empty(204), false},
          std::pair{Answer::text(404, "gone"), false}, std::pair{Answer::text(500, "down"), false},
          std::pair{Answer::drop(), false}}) {
        server.clear();
        server.setFallback(answer);
        auto out = attempt(NotificationService::markNotificationRead(QStringLiteral("n-9")));
        ASSERT_TRUE(out.value) << "marking never fails";
        // There is no trace name in this loop, so the status in the message tells which round went
        // wrong.
        EXPECT_EQ(*out.value, expected) << answer.status;
        ASSERT_FALSE(calls().isEmpty());
        EXPECT_EQ(lastCall().method, "PATCH");
        EXPECT_EQ(lastCall().rawPath, "/v2/notification/mark-read/n-9");
    }
}

TEST_F(OrderServerServices, SummaryOrdersTakeTheEndFirst)
{
    const QString end = QStringLiteral("2026-12-14T23:59:59.999");
    const QString start = QStringLiteral("2026-12-14T00:00:00.000");
    // The second order has no orderNumber and must still be read, which the size of 2 confirms.
    answer("/api/report/summary/orders", Answer::json(200, R"([{"id":"o1","orderNumber":"12"},{"id":"o2"}])"));
    // Both arguments are strings, so swapping them would still compile. The two query checks below
    // catch that.
    auto out = attempt(ReportService::getSummaryOrders(end, start));
    ASSERT_TRUE(out.value);
    ASSERT_EQ(out.value->size(), 2);
    EXPECT_EQ(out.value->front().id, QStringLiteral("o1"));
    EXPECT_EQ(queryValue(lastCall(), "start_time"), start);
    EXPECT_EQ(queryValue(lastCall(), "end_time"), end);

    // Valid JSON of the wrong shape is a failure here, unlike the notification list, which turns
    // unreadable content into an empty list.
    answer("/api/report/summary/orders", Answer::json(200, R"({"orders":[]})"));
    EXPECT_TRUE(attempt(ReportService::getSummaryOrders(end, start)).failed()) << "an answer that is not a list";
}

TEST_F(OrderServerServices, OnlineOrderStatusChangesSendTheirBodies)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<bool>()> call;
        QByteArray path;
        // No value means the request must have an empty body, which differs from a body that holds
        // JSON null.
        std::optional<Json> body;
    };
    // Reasons that are not given are still sent, as null keys, and the body comparison would
    // notice a left-out key.
    const Case cases[] = {
        {"completed", [] { return ExternalOrderService::markCompleted(); }, "completed", std::nullopt},
        {"ready", [] { return ExternalOrderService::markReady(); }, "ready", std::nullopt},
        {"rejected",
         [] {
             // The quotes inside the text check that it is escaped when the body is written.
             return ExternalOrderService::markRejected("Ann", QStringLiteral("Closed"),
                                                       QStringLiteral("Kitchen \"down\""));
         },
         "rejected", Json::parse(R"({"staff":"Ann","reason":"Closed","explaination":"Kitchen \"down\""})")},
        {"rejected without reasons",
         [] { return ExternalOrderService::markRejected("Ann", std::nullopt, std::nullopt); }, "rejected",
         Json::parse(R"({"staff":"Ann","reason":null,"explaination":null})")},
        {"scheduled", [] { return ExternalOrderService::markScheduled("Bo", 45); }, "scheduled",
         Json::parse(R"({"staff":"Bo","duration":45})")},
        {"in progress", [] { return ExternalOrderService::markInprogress("Bo", 20); }, "inprogress",
         Json::parse(R"({"staff":"Bo","duration":20})")},
        {"catering", [] { return ExternalOrderService::markCatering("Cy"); }, "catering",
         Json::parse(R"({"staff":"Cy"})")},
    };
    // Set once for the whole loop, ahead of the server.clear() in each round.
    server.setFallback(Answer::empty(200));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        auto out = attempt(c.call());
        EXPECT_EQ(out.value, true);
        // Exactly one request: a status change that succeeds must not be sent twice.
        ASSERT_EQ(calls().size(), 1);
        EXPECT_EQ(lastCall().method, "PATCH");
        EXPECT_EQ(lastCall().rawPath, "/v2/external-order/status/" + c.path);
        EXPECT_EQ(lastCall().header("pos_id"), "till-7") << "the server finds the held order by the terminal";
        if (c.body) {
            EXPECT_EQ(bodyJson(lastCall()), *c.body);
        } else {
            EXPECT_TRUE(lastCall().body.isEmpty());
        }
    }
}

TEST_F(OrderServerServices, OnlineOrderStatusChangesAreFalseUnless200)
{
    for (const auto& answer :
         {Answer::empty(204), Answer::text(409, "already ready"), Answer::text(500, "down"), Answer::drop()}) {
        // A fallback and not a queued answer, because the dropped case may lead to more than one
        // request.
        server.setFallback(answer);
        auto out = attempt(ExternalOrderService::markReady());
        ASSERT_TRUE(out.value) << "a status change never fails: " << answer.status;
        EXPECT_FALSE(*out.value) << answer.status;
    }
}

TEST_F(OrderServerServices, OnlineOrdersAreReadIntoTheirBucketsAndFailuresReachTheCaller)
{
    // The answer has no completedOrders key; that bucket must come out empty and not make the read
    // fail.
    answer("/v2/external-order",
           Answer::json(200, R"({"newOrders":[{"id":"e1"}],"readyOrders":[{"id":"e2"},{"id":"e3"}]})"));
    auto out = attempt(ExternalOrderService::getOnlineOrders());
    ASSERT_TRUE(out.value);
    EXPECT_EQ(out.value->newOrders.size(), 1);
    EXPECT_EQ(out.value->readyOrders.size(), 2);
    EXPECT_TRUE(out.value->completedOrders.isEmpty());
    EXPECT_EQ(lastCall().method, "GET");

    // Unlike the status changes above, which turn a refusal into false, this read passes the
    // failure on.
    answer("/v2/external-order", Answer::text(500, "down"));
    EXPECT_TRUE(attempt(ExternalOrderService::getOnlineOrders()).failed());
}
