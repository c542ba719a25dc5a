/*
 * Tests promotion codes, order splits and the creation or replacement of order lines against the
 * fake order server. Promotion and line calls put the server's answer into the order holder, so
 * those tests compare the request sent with the order held afterwards. Splits only report whether
 * orders came back and leave the holder as it was. The promotion tests also watch two side effects
 * through recorders, the customer display relay and the payment refresh.
 */
#include <gtest/gtest.h>

#include "order_service/order_service_fixture.h"
#include "services/orvo/promotion_service.h"

using namespace ordersvctest;
using httptest::attempt;
using httptest::bodyJson;

namespace {

class RecordingPayment : public PaymentRefresh {
public:
    // Keeps just the id, in call order, so a test can tell both that payment was refreshed and how
    // many times.
    void setPayment(const Order& order) override { refreshed << order.id; }
    QStringList refreshed;
};

class Promotions : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        window.set(paymentRefreshProvider, std::shared_ptr<PaymentRefresh>(payment));
        promotions = window.notifier(promotionServiceProvider);
        // The held o-1 has no promotion code, so a code found later can only come from an answer.
        hold(order("o-1"));
    }
    void TearDown() override
    {
        promotions = {};
        OrderServiceTest::TearDown();
    }
    std::shared_ptr<RecordingPayment> payment = std::make_shared<RecordingPayment>();
    NotifierHandle<PromotionService> promotions;
};

TEST_F(Promotions, AnAcceptedCodeReplacesTheOrderEverywhere)
{
    // The answer carries the code itself; the held order is expected to show it because the whole
    // answer is taken over.
    route("POST /v2/promotion", ok(order("o-1", {Json::array()}, {{"promotionCode", "SAVE5"}})));
    const auto answer = testutil::runTask(promotions->setPromoCode("SAVE5"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value("result"), true);
    EXPECT_EQ(answer->value("message"), "Promotion code applied");
    // The code travels in the query, which the route key leaves out.
    EXPECT_EQ(lastCall().rawQuery, "code=SAVE5");
    EXPECT_EQ(held().promotionCode, "SAVE5");
    EXPECT_EQ(relay->shown, QList<QString>{"o-1"});
    EXPECT_EQ(payment->refreshed, QStringList{"o-1"});
}

TEST_F(Promotions, ARefusedCodeIsTheServersWordAndChangesNothing)
{
    // With a 400 the text of the answer becomes the message. The call still completes with a
    // value, so a refusal is read from "result".
    route("POST /v2/promotion", FakeOrderServer::Answer::text(400, "Code expired"));
    const auto answer = testutil::runTask(promotions->setPromoCode("OLD"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value("result"), false);
    EXPECT_EQ(answer->value("message"), "Code expired");
    EXPECT_FALSE(held().promotionCode);
    EXPECT_TRUE(relay->shown.isEmpty());
    EXPECT_TRUE(payment->refreshed.isEmpty());
}

TEST_F(Promotions, RemovingTakesTheAnswer)
{
    // The note is only a marker, which shows that the held order is the one from the DELETE
    // answer.
    route("DELETE /v2/promotion", ok(order("o-1", {Json::array()}, {{"note", "no code"}})));
    EXPECT_EQ(testutil::runTask(promotions->removePromoCode()), true);
    EXPECT_EQ(held().note, "no code");
    EXPECT_EQ(payment->refreshed, QStringList{"o-1"});
}

TEST_F(OrderServiceTest, SplitsAnswerWhetherAnyOrderCameBack)
{
    // Each call is run against three answers: two orders with 200 give true, an empty list with
    // 200 gives false, and a 204 gives false.
    const QByteArray two = QByteArray::fromStdString(Json::array({order("o-1"), order("o-2")}).dump());
    SplitItemRequest share;
    share.id = QStringLiteral("d1");
    share.splits = 2;
    struct Case {
        const char* name;
        std::function<QCoro::Task<bool>()> call;
        QByteArray path;
        // None stands for a request whose body must be empty, as in the split by seat.
        std::optional<Json> body;
    } cases[] = {
        {"custom",
         [] {
             return SplitOrderService::custom({10.5, 4.25});
         },
         "/v2/order/split/custom", Json::parse("[10.5,4.25]")},
        {"by item",
         [&] {
             // The outer list is one entry per split and the inner one the shares in it, so one
             // share and then two become nested lists of length 1 and 2.
             return SplitOrderService::itemSplit({{share}, {share, share}});
         },
         "/v2/order/split/item",
         Json::parse(R"({"splits":[[{"id":"d1","splits":2}],[{"id":"d1","splits":2},{"id":"d1","splits":2}]]})")},
        {"by seat", [] { return SplitOrderService::seatSplit(); }, "/v2/order/split/seat", std::nullopt},
        {"evenly", [] { return SplitOrderService::evenlySplit(3); }, "/v2/order/split/evenly",
         Json::parse(R"({"splitCount":3})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        // Assigning to the same key replaces the earlier answer, which lets one case go through
        // several answers.
        route("POST " + c.path, FakeOrderServer::Answer::json(200, two));
        EXPECT_EQ(testutil::runTask(c.call()), true);
        ASSERT_EQ(calls().size(), 1);
        EXPECT_EQ(lastCall().rawPath, c.path);
        if (c.body)
            EXPECT_EQ(bodyJson(lastCall()), *c.body);
        else
            EXPECT_TRUE(lastCall().body.isEmpty());
        route("POST " + c.path, FakeOrderServer::Answer::json(200, "[]"));
        EXPECT_EQ(testutil::runTask(c.call()), false) << "an empty list";
        route("POST " + c.path, FakeOrderServer::Answer::empty(204));
        EXPECT_EQ(testutil::runTask(c.call()), false) << "not 200";
    }
    // Nothing was held in this test, so an id here would mean that o-1 or o-2 from the answers had
    // been stored.
    EXPECT_TRUE(held().id.isEmpty()) << "no holder changes";
}

class ComposedLines : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        lines = window.notifier(orderDetailServiceProvider);
        // Two seats are needed because seat number 1, chosen below, is the second one.
        hold(order("o-1", {Json::array(), Json::array()}, {{"orderType", "stay"}}));
        window.notifier(seatNumberProvider)->setState(1);
        body.menuId = 3;
        body.menuItemId = 44;
        body.variantId = 2;
        body.quantity = 2;
        // Set on purpose: a new line must drop this note, while a replacement must send it.
        body.note = QStringLiteral("from the page");
        body.modifierList = {modifierRow(11, 1)};
    }
    void TearDown() override
    {
        lines = {};
        OrderServiceTest::TearDown();
    }
    NotifierHandle<OrderDetailService> lines;
    OrderDetailReqBody body;
};

TEST_F(ComposedLines, ANewLineTakesTheHeldOrdersTypeAndNoNote)
{
    route("PUT /v2/details", ok(order("o-1", {Json::array(), Json::array({line("n")})})));
    ASSERT_TRUE(testutil::runTask(lines->createOrderDetail(body)));
    ASSERT_EQ(calls().size(), 1);
    const Json sent = bodyJson(lastCall());
    ASSERT_TRUE(sent.is_array() && sent.size() == 1) << sent.dump();
    // r is const, and operator[] on a const Json needs the key to exist. The row meets that by
    // writing empty values as null or [] instead of leaving them out.
    const Json& r = sent[0];
    EXPECT_EQ(r["orderType"], "stay");
    EXPECT_EQ(r["seat"], 1);
    EXPECT_EQ(r["addedBy"], "Ann");
    EXPECT_EQ(r["quantity"], 2);
    EXPECT_TRUE(r["note"].is_null());
    EXPECT_EQ(r["specialRequestList"], Json::array());
    EXPECT_EQ(r["discountList"], Json::array());
    // Seat 1 was empty in the order held at the start, so this line comes from the answer.
    EXPECT_EQ(held().seatList[1].detailsList.size(), 1);
    EXPECT_TRUE(relay->shown.isEmpty());
    EXPECT_TRUE(selectedLines().isEmpty()) << "the selection is left alone";
}

TEST_F(ComposedLines, ANewLineNeedsStaffAndItsMenuItem)
{
    signOut();
    // The body is complete at this point, so the missing staff is the only reason to fail. Signing
    // in again before the menu id is removed isolates the second reason in the same way.
    EXPECT_TRUE(attempt(lines->createOrderDetail(body)).failed());
    signIn();
    body.menuId.reset();
    EXPECT_TRUE(attempt(lines->createOrderDetail(body)).failed());
    // Both failures must happen before a request goes out.
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(ComposedLines, ReplacingPutsTheBodyUnderTheLinesPath)
{
    // The answer has another id than the held o-1, so the last check proves that the answer
    // replaced the order.
    route("PUT /v2/details/d%201", ok(order("o-2")));
    ASSERT_TRUE(testutil::runTask(lines->replaceOrderDetail("d 1", body)));
    EXPECT_EQ(bodyJson(lastCall())["note"], "from the page");
    EXPECT_EQ(held().id, "o-2");
}

}  // namespace
