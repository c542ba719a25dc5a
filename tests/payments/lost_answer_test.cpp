// Kitchen sends and card-payment records whose answer is lost after the server read them: the
// order is read back before anything is sent again.
#include <gtest/gtest.h>

#include "payments/payments_fixture.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/payment_service.h"

using namespace paytest;
using Answer = FakeOrderServer::Answer;

namespace {

const char* kOrderId = "ORDER-0123456789ABCDEF";
const char* kReference = "ORDER-0123456789";

Json withLine(const char* sendStatus, Json extra = Json::object())
{
    return order(kOrderId, {Json::array({line("a", 1, {{"sendStatus", sendStatus}})})}, std::move(extra));
}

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
        payments = window.notifier(paymentServiceProvider);
    }
    void TearDown() override
    {
        kitchen = {};
        payments = {};
        PaymentTest::TearDown();
    }
    void holdApproval()
    {
        PaymentResponse r;
        r.statusID = 5;
        r.status = "Approved";
        r.saleAmount = 12.55;
        r.totalAmount = 12.55;
        r.ecrRefNum = kReference;
        r.transactionNumber = "1001";
        window.notifier(creditCardPaymentResProvider)->setState(r);
    }

    NotifierHandle<KitchenService> kitchen;
    NotifierHandle<PaymentService> payments;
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
        hold(withLine("new"));
        server.clear();
        route("POST /v2/details/send/new", Answer::drop());
        route("GET /api/order", c.order ? ok(*c.order) : Answer::drop());
        EXPECT_EQ(run(kitchen->sendNew()).value, c.done);
        EXPECT_EQ(requestsTo("/v2/details/send/new"), 1) << requestTexts().join(", ").toStdString();
        EXPECT_EQ(requestTexts().count("GET /api/order"), 1) << "read back once";
        EXPECT_EQ(held().note, c.done ? "read back" : "") << "only a sent order replaces the held one";
    }
}

TEST_F(LostAnswers, ALostCardRecordIsNotRecordedTwice)
{
    const ReadBack cases[] = {
        {"the server has the payment", withLine("sent", {{"orderStatus", "paid"}, {"paymentList", {cardPayment(kReference)}}}),
         true},
        {"the order cannot be read", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        log.lines.clear();
        holdApproval();
        route("POST /v2/payment/credit-card", Answer::drop());
        route("GET /api/order", c.order ? ok(*c.order) : Answer::drop());
        EXPECT_EQ(run(payments->completeCreditCardPayment("sig")).value, c.done);
        EXPECT_EQ(requestsTo("/v2/payment/credit-card"), 1) << requestTexts().join(", ").toStdString();
        EXPECT_FALSE(log.lines.contains("info: createCreditCardTransaction retry"));
        EXPECT_EQ(window.read(creditCardPaymentResProvider).has_value(), !c.done) << "kept while unrecorded";
    }
}

TEST_F(LostAnswers, ACardRecordTheServerDoesNotHaveIsRecordedOnceMore)
{
    int posts = 0;
    route("GET /api/order", ok(withLine("sent", {{"paymentList", {cardPayment("SOME-OTHER-SALE")}}})));
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath == "/v2/payment/credit-card")
            return ++posts == 1 ? Answer::drop() : ok(withLine("sent", {{"orderStatus", "paid"}}));
        if (r.rawPath == "/api/order") return ok(withLine("sent", {{"paymentList", {cardPayment("SOME-OTHER-SALE")}}}));
        if (r.rawPath == "/api/order/unlock") return Answer::empty(200);
        return std::nullopt;
    });
    holdApproval();
    EXPECT_EQ(run(payments->completeCreditCardPayment("sig")).value, true);
    EXPECT_EQ(posts, 2) << "the first copy never reached the order, so it is recorded once more";
    EXPECT_TRUE(log.lines.contains("info: createCreditCardTransaction retry"));
}

}  // namespace
