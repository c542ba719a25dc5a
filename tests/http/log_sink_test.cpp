#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/client/network_guard.h"
#include "utils/log_service.h"

using namespace httptest;

namespace {

class LogSinkTest : public OrderServerTest {
protected:
    void TearDown() override
    {
        LogService::setSink({});
        OrderServerTest::TearDown();
    }
};

// The lines of a demo run stay on the terminal: not even an attempt reaches the network gate,
// and a terminal that leaves the demo sends its next line again.
TEST_F(LogSinkTest, DemoLinesAreNotOfferedToTheOrderServer)
{
    LogApi::installAsLogSink();
    env->setBool("isDemoMode", true);
    networkguard::resetCounts();
    LogService::info("demo started");
    LogService::error("printer offline");
    QCoreApplication::processEvents();
    EXPECT_EQ(networkguard::attempts(), 0u);
    EXPECT_TRUE(server.requests().isEmpty());

    env->setBool("isDemoMode", false);
    LogService::error("drawer open");
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.last().rawPath, "/api/log/error");
}

// A failure in a loop reaches the order server's log once a minute, not once a repeat; another
// line still goes at once.
TEST_F(LogSinkTest, AnErrorRepeatedInALoopIsPostedOnce)
{
    LogApi::installAsLogSink();
    for (int i = 0; i < 147; ++i) LogService::error("customer display: the terminal settings cannot be read");
    LogService::error("printer offline");
    ASSERT_TRUE(server.waitForRequests(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.last().rawPath, "/api/log/error");
}

}  // namespace
