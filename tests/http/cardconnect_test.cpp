/*
 * Drives the card terminal's capture and void calls against a fake server and checks what goes out
 * and what comes back. The fixture runs a second server beside the inherited one and points
 * kPrintPort at it, so the server that recorded a request shows which port was dialled. One test
 * pins the paths, headers and JSON bodies, the other the statuses that count as success.
 */
#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cardconnect_terminal_api/cardconnect_terminal_api.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

// Port 5001 is a server of its own here, so a request that went to 5000 would show.
class Cardconnect : public OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        ASSERT_TRUE(terminalService.listen());
        // The port is known only once the server listens, so the override comes after listen().
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, terminalService.port());
        terminalService.setHandler(&FakeOrderServer::cardconnectRoutes);
    }
    FakeOrderServer terminalService;
};

TEST_F(Cardconnect, CaptureAndVoidPostTheirBodiesToPort5001)
{
    CardconnectRequest capture;
    capture.amount = 25.5;
    capture.transactionID = "0";
    CardconnectRequest voiding;
    voiding.transactionID = "POS-REF-1";

    const auto captured = attempt(ApiService(orderserver::kPrintPort).cardconnectTerminal().capture(capture));
    const auto voided = attempt(ApiService(orderserver::kPrintPort).cardconnectTerminal().delete_(voiding));
    EXPECT_EQ(captured.value, true);
    EXPECT_EQ(voided.value, true);
    ASSERT_EQ(terminalService.requests().size(), 2);
    EXPECT_TRUE(server.requests().isEmpty());
    const auto& c = terminalService.requests()[0];
    EXPECT_EQ(c.method, "POST");
    EXPECT_EQ(c.rawPath, "/api/cardconnect/capture");
    // Fields left unset travel as null instead of being dropped, so the text holds all five keys.
    EXPECT_EQ(c.body, R"({"amount":25.5,"dateTime":null,"hsn":null,"merchantID":null,"transactionID":"0"})");
    EXPECT_EQ(c.header("content-type"), "application/json");
    EXPECT_EQ(c.header("pos_id"), "till-7");
    const auto& v = terminalService.requests()[1];
    EXPECT_EQ(v.rawPath, "/api/cardconnect/void");
    EXPECT_EQ(v.body, R"({"amount":null,"dateTime":null,"hsn":null,"merchantID":null,"transactionID":"POS-REF-1"})");
}

TEST_F(Cardconnect, OnlyA200IsTrue)
{
    CardconnectRequest r;
    r.transactionID = "9";
    // A 204 has no error in it, yet it gives false just as 400 and 404 do.
    for (const auto& [answer, expected] : {std::pair{Answer::json(200, "{}"), true},
                                           {Answer::empty(204), false},
                                           {Answer::text(400, "bad"), false},
                                           {Answer::text(404, "no"), false}}) {
        // The answer is queued once for each call, so capture and void meet the same status.
        terminalService.enqueue(answer);
        EXPECT_EQ(attempt(ApiService(orderserver::kPrintPort).cardconnectTerminal().capture(r)).value, expected);
        terminalService.enqueue(answer);
        EXPECT_EQ(attempt(ApiService(orderserver::kPrintPort).cardconnectTerminal().delete_(r)).value, expected);
    }
}

}  // namespace
