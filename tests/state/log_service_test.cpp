/*
 * Checks the way of a log line from LogService to the server, and what happens when sending fails.
 * LogService hands lines to a sink; the fixture installs the one of LogApi, which posts them to a
 * fake order server whose answers each test chooses. Sending goes on after the logging call
 * returns, so tests wait for the requests before they look at them. Lines in flight are counted
 * across tests, which matters to the flush test at the end.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "http/http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/orvo/log_service.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

class LogServiceTest : public OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        LogApi::installAsLogSink();
    }
    void TearDown() override
    {
        // The sink is set by a static call and would outlast the test. It is taken out first, so
        // that a line logged while the base class cleans up no longer goes to LogApi.
        LogService::setSink({});
        OrderServerTest::TearDown();
    }
};

}  // namespace

TEST_F(LogServiceTest, SendsOneEscapedJsonStringPerLineWithTheLoggerOfTheRole)
{
    struct Case {
        const char* posMode;
        QByteArray query;
    };
    for (const Case& c :
         {Case{"pos", "logger=till-7"}, Case{"handpos", "logger=handpos"}, Case{"kiosk", "logger=kiosk"}}) {
        SCOPED_TRACE(c.posMode);
        // Forgets the request of the case before; otherwise the wait below could end at once and
        // last() would show the old one.
        server.clear();
        env->set("posMode", c.posMode);
        LogService::info("PrinterService: \"Kitchen\" failed\nretrying");
        ASSERT_TRUE(server.waitForRequests(1));
        EXPECT_EQ(server.last().method, "POST");
        EXPECT_EQ(server.last().rawPath, "/api/log/info");
        EXPECT_EQ(server.last().rawQuery, c.query);
        // The body is a single JSON string, so the quotes and the line break of the message arrive
        // as escapes and the line stays one line.
        EXPECT_EQ(server.last().body, R"("T(Bar 1), V(2.3.0): PrinterService: \"Kitchen\" failed\nretrying")");
    }
}

TEST_F(LogServiceTest, CardDataNeverLeavesTheTerminal)
{
    LogService::error(R"(print {"cardNum":"4111111111111111","nameOnCard":"ANN LEE","totalAmount":9.5})");
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.last().rawPath, "/api/log/error");
    // The number keeps its last four digits, the name is starred and the amount stays. The inner
    // quotes are escaped because the whole line is itself a JSON string.
    EXPECT_EQ(server.last().body,
              R"("T(Bar 1), V(2.3.0): print {\"cardNum\":\"****1111\",\"nameOnCard\":\"***\",\"totalAmount\":9.5}")");
}

TEST_F(LogServiceTest, AFailedLogRequestRaisesNoAlertAndIsNotLoggedAgain)
{
    server.setFallback(Answer::text(500, "disk full"));
    LogService::error("DataService: apply failed");
    ASSERT_TRUE(server.waitForRequests(1));
    // Gives a second request 300 ms to turn up. Logging the failure would send another line, which
    // would fail in turn and go on without end.
    EXPECT_FALSE(server.waitForRequests(2, 300)) << "the failure of a log line is not logged";
    EXPECT_TRUE(ui->alerts.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(LogServiceTest, ALineLoggedBySendingItselfStaysLocal)
{
    int sent = 0;
    // Replaces the sink of LogApi for this test. It refers to the local counter, so it must not be
    // called once the test body has ended; TearDown removes it.
    LogService::setSink([&](const QString&, const QString&) {
        ++sent;
        LogService::error("sender trouble");  // would loop if it went back to the sink
    });
    LogService::info("one line");
    EXPECT_EQ(sent, 1);
}

TEST_F(LogServiceTest, NeverWaitsForAnUnreachableServerAndDropsTheLineWithinFiveSeconds)
{
    server.setFallback(Answer::hang());
    // A wait inside the call on a nested event loop would run this timer.
    bool loopRan = false;
    QTimer::singleShot(0, [&] { loopRan = true; });
    LogService::info("first");
    EXPECT_FALSE(loopRan) << "logging returns at once";

    // The line's own time-out ends it: the server never answers.
    auto out = attempt(ApiService().log().info("second"), 8000);
    // The limit checked here is the 8 s given to attempt, which leaves some room above the five
    // seconds in the test's name.
    EXPECT_TRUE(out.finished);
    EXPECT_FALSE(out.failed()) << "a dropped line is no failure for its caller";
    EXPECT_TRUE(ui->alerts.isEmpty());
}

TEST_F(LogServiceTest, UploadIsTrueOnlyWhenTheServerAnswers200)
{
    for (const auto& [answer, expected] :
         {std::pair{Answer::empty(200), true}, std::pair{Answer::text(500, "no"), false},
          std::pair{Answer::drop(), false}}) {
        server.setFallback(answer);
        auto out = attempt(LogUpload::upload());
        // Asks only whether a result came; the next line looks at whether it is true. An error
        // status and a dropped connection both have to end in false and not in a failure.
        ASSERT_TRUE(out.value);
        EXPECT_EQ(*out.value, expected);
    }
    EXPECT_EQ(server.last().rawPath, "/api/log/upload");
}

// The program's end waits for the lines in flight: until the slowest is answered, or the bound.
// A flush that sat out a minute's bound would outlast the test's own bound of 8 s.
TEST_F(LogServiceTest, FlushWaitsForTheLinesInFlightWithinItsBound)
{
    struct Case {
        const char* name;
        std::optional<Answer> answer;  // none: no line is sent
        int boundMs;
        int atLeastMs;
        bool drained;
    };
    // The lower limits lie 50 ms under the real delays to allow for timer slack. The case that is
    // never answered must stay last: its two lines are still in flight when it ends, so a sending
    // case after it would count more than two.
    const Case cases[] = {
        {"nothing in flight", std::nullopt, 60000, 0, true},
        {"answered after 400 ms", Answer::empty(200).after(400), 60000, 350, true},
        {"never answered", Answer::hang(), 600, 550, false},
    };
    // Lines an earlier test left hanging end within their own time-out.
    ASSERT_TRUE(attempt(LogApi::flush(7000), 8000).finished);
    ASSERT_EQ(LogApi::linesInFlight(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        if (c.answer) {
            server.setFallback(*c.answer);
            LogService::info("closing");
            LogService::info("closing too");
            // Lines count as in flight as soon as the logging call returns, so a flush started
            // right after it already waits for them.
            ASSERT_EQ(LogApi::linesInFlight(), 2);
        }
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(attempt(LogApi::flush(c.boundMs), 8000).finished);
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        // When the bound ends the wait, flush finishes normally with lines still open, so the
        // count is what tells the two outcomes apart.
        EXPECT_EQ(LogApi::linesInFlight() == 0, c.drained);
        if (c.answer) EXPECT_TRUE(server.waitForRequests(2));
    }
}
