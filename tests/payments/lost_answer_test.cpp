// Kitchen sends and card-payment records whose answer is lost after the server read them: the
// order is read back before anything is sent again.
#include <gtest/gtest.h>

#include "payments/payments_fixture.h"
#include "providers/held_orders.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/kitchen_service.h"

using namespace paytest;
using Answer = FakeOrderServer::Answer;

namespace {

const char* kOrderId = "ORDER-0123456789ABCDEF";
// The first 16 characters of kOrderId. The card tests look for this shortened text, not the full
// id, among the payments of the order read back.
const char* kReference = "ORDER-0123456789";

// `extra` carries order-level fields, such as the note that tells an order read back from the one
// already held.
Json withLine(const char* sendStatus, Json extra = Json::object())
{
    return order(kOrderId, {Json::array({line("a", 1, {{"sendStatus", sendStatus}})})}, std::move(extra));
}

// One paymentList entry. Its amount equals the one in approvedTransaction, so between the tests
// only the reference differs.
Json cardPayment(const char* reference)
{
    return Json{{"paymentType", "credit"}, {"posReferenceNumber", reference}, {"paidAmount", 12.55}};
}

class LostAnswers : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        window.set(kitchenTicketsProvider, std::shared_ptr<KitchenTickets>());
        route("GET /api/order/unlock", Answer::empty(200));
        route("GET /v2/detailhistory/order/ORDER-0123456789ABCDEF", Answer::json(200, "[]"));
        hold(withLine("new"));
        kitchen = window.notifier(kitchenServiceProvider);
    }
    void TearDown() override
    {
        // Let go before the base teardown runs, since the handle came from the base fixture's
        // window.
        kitchen = {};
        PaymentTest::TearDown();
    }
    NotifierHandle<KitchenService> kitchen;
};

struct ReadBack {
    const char* name;
    std::optional<Json> order;  // none: the read fails as well
    bool done;
};

TEST_F(LostAnswers, AKitchenSendIsDecidedByTheOrderReadBack)
{
    const ReadBack cases[] = {
        {"the kitchen has the line", withLine("sent", {{"note", "read back"}}), true},
        {"the line still waits", withLine("new", {{"note", "read back"}}), false},
        {"the order cannot be read", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the order read back, already sent, as the held one. Without a
        // fresh hold the next case would start with no line waiting for the kitchen.
        hold(withLine("new"));
        // Forgets the requests of the case before, so that the counts below are per case.
        server.clear();
        route("POST /v2/details/send/new", Answer::drop());
        route("GET /api/order", c.order ? ok(*c.order) : Answer::drop());
        // In the second case the read succeeds, yet the result is false because line "a" is still
        // "new" on the server.
        EXPECT_EQ(run(kitchen->sendNew()).value, c.done);
        EXPECT_EQ(requestsTo("/v2/details/send/new"), 1) << requestTexts().join(", ").toStdString();
        // A read the server drops on a kept connection is sent once more, on a new one.
        EXPECT_EQ(requestTexts().count("GET /api/order"), c.order ? 1 : 2) << "read back once";
        EXPECT_EQ(held().note, c.done ? "read back" : "") << "only a sent order replaces the held one";
    }
}

CreditCardTransaction approvedTransaction()
{
    CreditCardTransaction t;
    // Must equal the posReferenceNumber of a payment in the order read back for the sale to count
    // as recorded.
    t.ecrRefNum = QString::fromLatin1(kReference);
    t.saleAmount = 12.55;
    t.totalAmount = 12.55;
    t.status = QStringLiteral("Approved");
    t.statusID = 5;
    return t;
}

TEST_F(LostAnswers, ALostCardRecordIsNotRecordedTwice)
{
    const ReadBack cases[] = {
        {"the server has the payment",
         withLine("sent", {{"orderStatus", "paid"}, {"paymentList", {cardPayment(kReference)}}}), true},
        {"the order cannot be read", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        route("POST /v2/payment/credit-card", Answer::drop());
        route("GET /api/order", c.order ? ok(*c.order) : Answer::drop());
        auto held = heldOrderService(window);
        const auto recorded = run(held->recordCard(approvedTransaction()));
        // The result has two layers: the outer one is empty if the task threw or did not finish,
        // the inner one if the card was not recorded. The outer is asserted first because the
        // lines below dereference it.
        ASSERT_TRUE(recorded.value.has_value());
        EXPECT_EQ(recorded.value->has_value(), c.done);
        EXPECT_EQ(requestsTo("/v2/payment/credit-card"), 1) << requestTexts().join(", ").toStdString();
        if (c.done) EXPECT_TRUE((*recorded.value)->hasCreditCardPayment(kReference));
    }
}

TEST_F(LostAnswers, ACardRecordTheServerDoesNotHaveFailsForTheNextAttempt)
{
    route("POST /v2/payment/credit-card", Answer::drop());
    // The other payment has the same 12.55, so a match by amount alone would wrongly take this
    // sale as recorded.
    route("GET /api/order", ok(withLine("sent", {{"paymentList", {cardPayment("SOME-OTHER-SALE")}}})));
    auto held = heldOrderService(window);
    const auto recorded = run(held->recordCard(approvedTransaction()));
    ASSERT_TRUE(recorded.value.has_value());
    EXPECT_FALSE(recorded.value->has_value()) << "another sale's payment is not this one";
    EXPECT_EQ(requestsTo("/v2/payment/credit-card"), 1) << "recorded again only by the card sale's next attempt";
}

}  // namespace
