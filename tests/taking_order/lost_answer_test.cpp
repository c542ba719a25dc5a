// A cash payment or a kitchen send whose answer is lost after the server read it: the held
// order is read back and decides whether the call was carried out.
#include <gtest/gtest.h>

#include "taking_order/taking_order_fixture.h"

using namespace takingtest;
using Answer = FakeOrderServer::Answer;
using httptest::attempt;

namespace {

const QString kNewLine = R"({"id":"a","menuItemID":1,"quantity":1,"sendStatus":"new"})";
const QString kSentLine = R"({"id":"a","menuItemID":1,"quantity":1,"sendStatus":"sent"})";
const QString kNumber = R"("orderNumber":"57")";
const QString kCash = R"("paymentList":[{"paymentType":"cash","paidAmount":5.0}])";

class LostAnswers : public TakingOrderTest {
protected:
    void SetUp() override
    {
        TakingOrderTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/v2/payment/cash" || r.rawPath.startsWith("/v2/details/send")) return Answer::drop();
            if (r.rawPath == "/api/order") return readBack ? Answer::json(200, *readBack) : Answer::drop();
            if (r.rawPath.startsWith("/v2/detailhistory/")) return Answer::json(200, "[]");
            return std::nullopt;
        });
    }
    int arrivals(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : calls()) n += r.rawPath == path ? 1 : 0;
        return n;
    }

    std::optional<QByteArray> readBack;  // none: reading the order fails too
};

struct Case {
    const char* name;
    std::optional<QByteArray> readBack;
    bool done;
};

TEST_F(LostAnswers, ACashPaymentCountsWhenTheOrderReadBackHoldsIt)
{
    const Case cases[] = {
        {"the payment is on the order", orderJson("o-1", kNewLine, kNumber + "," + kCash + R"(,"orderStatus":"paid")"), true},
        {"no payment on the order", orderJson("o-1", kNewLine, kNumber), false},
        {"the order cannot be read", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", kNewLine, kNumber));
        server.clear();
        readBack = c.readBack;
        const auto out = attempt(taking->payCash(5));
        EXPECT_EQ(out.failed(), !c.done);
        EXPECT_EQ(arrivals("/v2/payment/cash"), 1) << "never paid twice";
        // A read the server drops on a kept connection is sent once more, on a new one.
        EXPECT_EQ(arrivals("/api/order"), c.readBack ? 1 : 2);
        EXPECT_EQ(held()->paymentList.size(), c.done ? 1 : 0);
        if (!c.done) {
            ASSERT_TRUE(out.error);
            EXPECT_EQ(out.error->isOutcomeUnknown(), !c.readBack) << "known not taken once the order could tell";
        }
    }
}

TEST_F(LostAnswers, AKitchenSendCountsWhenTheOrderReadBackHasItsLinesSent)
{
    const Case cases[] = {
        {"the kitchen has the line", orderJson("o-1", kSentLine, kNumber), true},
        {"the line still waits", orderJson("o-1", kNewLine, kNumber), false},
        // Without the held order nothing tells whether its lines went.
        {"another order read back", orderJson("o-2", kSentLine, kNumber), false},
        {"an empty order read back", QByteArray("{}"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", kNewLine, kNumber));
        server.clear();
        readBack = c.readBack;
        const auto out = attempt(taking->sendNew());
        EXPECT_EQ(out.failed(), !c.done);
        EXPECT_EQ(arrivals("/v2/details/send/new"), 1);
        EXPECT_EQ(held()->detailList().first().sendStatus, c.done ? "sent" : "new");
    }
}

}  // namespace
