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

}  // namespace
