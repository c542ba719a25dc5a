#include <gtest/gtest.h>

#include "http/http_test_fixture.h"
#include "local_storage/local_storage.h"
#include "services/orvo/notification_service.h"
#include "services/orvo/report_service.h"
#include "providers/pos_terminal_settings.h"
#include "services/orvo/staff_service.h"
#include "state/state_test_util.h"
#include "support/fake_ui_feedback.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

class OrderServerServices : public OrderServerTest {
protected:
    void TearDown() override
    {
        LocalStorage::resetRunStateForTesting();
        OrderServerTest::TearDown();
    }
    FakeUiFeedback feedback;
};

}  // namespace

TEST_F(OrderServerServices, CallForStaffPostsTheTableToTheServingTerminals)
{
    LocalStorage::setNotifierPOSs({QStringLiteral("till-1"), QStringLiteral("till-2")});
    server.enqueue(Answer::json(200, R"({"id":"n-77"})"));
    auto out = attempt(NotificationService::sendNotificationToPOS(feedback, "Check please", "T 12"));
    ASSERT_TRUE(out.value);
    EXPECT_EQ(*out.value, QStringLiteral("n-77"));
    EXPECT_EQ(server.last().method, "POST");
    EXPECT_EQ(server.last().rawPath, "/v2/notification");
    EXPECT_EQ(bodyJson(server.last()),
              Json::parse(R"({"title":"Table T 12","description":"Check please","orderID":null,"playSound":true,
                              "posIDs":["till-1","till-2"],"notificationType":""})"));
    EXPECT_TRUE(feedback.messages.isEmpty());
}

TEST_F(OrderServerServices, CallForStaffShowsOtherAnswersAndFailures)
{
    struct Case {
        const char* name;
        Answer answer;
        bool fails;
        QString toast;
    };
    const Case cases[] = {
        {"accepted without an id", Answer::text(202, "queued"), false, "queued"},
        {"refused", Answer::text(500, "No terminal"), true, "No terminal"},
        {"no connection", Answer::drop(), true, "Connection closed by the server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.messages.clear();
        server.setFallback(c.answer);  // the network layer may retry a dropped request
        auto out = attempt(NotificationService::sendNotificationToPOS(feedback, "Water", "5"));
        EXPECT_EQ(out.failed(), c.fails);
        if (!c.fails) EXPECT_EQ(out.value, QString());
        EXPECT_EQ(feedback.messageTexts(), QStringList{c.toast});
    }
    EXPECT_TRUE(ui->alerts.isEmpty()) << "this call has no failure alert";
}

TEST_F(OrderServerServices, WorkingStaffPutsTheCurrentStaffFirstAndOnlyOnce)
{
    ProviderContainer window;
    auto& staff = window.notifier(staffServiceProvider);
    testutil::runTask(staff.setStaff(Staff::fromJson(Json::parse(R"({"id":10,"nickName":"Ann"})"))));
    const auto names = [](const QList<Staff>& list) {
        QStringList out;
        for (const auto& s : list) out << s.nickName;
        return out;
    };

    server.enqueue(Answer::json(200, R"([{"id":11,"nickName":"Bo"},{"id":10,"nickName":"Ann"},{"id":12,"nickName":"Cy"}])"));
    auto listed = attempt(staff.getWorkingStaff());
    ASSERT_TRUE(listed.value);
    EXPECT_EQ(names(*listed.value), (QStringList{"Ann", "Bo", "Cy"}));
    EXPECT_EQ(server.last().method, "GET");
    EXPECT_EQ(server.last().rawPath, "/v2/staff/working-staff");
    EXPECT_EQ(server.last().header("pos_id"), "till-7");

    server.enqueue(Answer::text(500, "down"));
    auto failed = attempt(staff.getWorkingStaff());
    ASSERT_TRUE(failed.value);
    EXPECT_EQ(names(*failed.value), QStringList{"Ann"});
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(OrderServerServices, ChangedSharedPrintersAreMappedOnceWhenTheTreeIsStored)
{
    statetest::PreferenceStore store;
    ProviderContainer window;
    auto& settings = window.notifier(posTerminalSettingsProvider);
    PosTerminalLocalPrinterSettingOption label;
    label.id = QStringLiteral("p1");
    label.ip = QStringLiteral("10.0.0.40");
    label.height = 3.2;
    label.beep = 2;
    label.commandSet = QStringLiteral("escpos");
    PosTerminalLocalPrinterSettingOption unnamed;
    unnamed.ip = QStringLiteral("10.0.0.41");

    settings.setPosTerminalSetting(window.read(posTerminalSettingsProvider));
    EXPECT_FALSE(server.waitForRequests(1, 200)) << "no change, no mapping";

    settings.setSharedPrinterSetting({label, unnamed});
    const PosTerminalSetting tree = window.read(posTerminalSettingsProvider);
    settings.setPosTerminalSetting(tree);
    settings.setPosTerminalSetting(tree);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(server.waitForRequests(2, 300)) << "sent once per change";
    EXPECT_EQ(server.last().method, "PUT");
    EXPECT_EQ(server.last().rawPath, "/v2/printer/mapping");
    EXPECT_EQ(server.last().header("pos_id"), "till-7");
    EXPECT_EQ(bodyJson(server.last()), Json::parse(R"([{"printerId":"p1","printerIp":"10.0.0.40","heightmm":80,
                                                       "widthmm":0,"beeps":2,"commandSet":"escpos"}])"));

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
    server.enqueue(Answer::text(200, "2026-12-14T23:30:00Z"));
    auto out = attempt(ReportService::getLastCloseoutTime());
    ASSERT_TRUE(out.value);
    EXPECT_FALSE(out.value->isUtc());
    EXPECT_EQ(out.value->hour(), 18) << "New York is five hours behind in December";
    EXPECT_EQ(server.last().rawPath, "/api/report/last-closeout-time");

    server.enqueue(Answer::text(200, "never"));
    EXPECT_TRUE(attempt(ReportService::getLastCloseoutTime()).failed());
}
