/*
 * Pins the requests and results of gift card orders, the server's card transaction records and the
 * silent CreditCardApi. Each fixture sets a fallback answer and the terminal type PAX before its
 * tests run. The request tables go through checkAll, which compares method, path, query and body,
 * while the other tests send one call at a time and look at the last request recorded. The
 * ResultRules tests then show how the same status can mean an empty value, false, an empty list or
 * an error, depending on the call.
 */
#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/card_order_api/card_order_api.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/credit_card_api/credit_card_api.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

const char* kCardOrder = R"({"id":"co1","cardOrderType":"gift card"})";
const char* kTransaction = R"({"POSReferenceNumber":"P1","status":"Approved"})";

// Builds a terminal response that counts as an approved sale of 25. Tests pass another status or
// change one field, so a refusal can be put down to that one difference.
PaymentResponse approved(const char* status = "Approved")
{
    PaymentResponse r;
    r.status = status;
    r.isSuccess = true;
    r.ecrRefNum = "ECR-1";
    r.transactionNumber = "T-9";
    r.saleAmount = 25;
    // Differs on purpose from the PAX set in the environment, so the body shows which of the two
    // was sent.
    r.creditTerminalType = "terminal's own";
    return r;
}

class CardOrderTest : public WireTest {
protected:
    void SetUp() override
    {
        WireTest::SetUp();
        server.setFallback(Answer::json(200, kCardOrder));
        env->setCreditTerminalType(QString("PAX"));
    }
};

TEST_F(CardOrderTest, CardOrderRequests)
{
    // Each row holds a label, the call, then the expected method, path, query and body. Paths
    // begin with /api or /v2 depending on the call, so neither prefix can be assumed for a new
    // one. Amounts given as whole numbers go out as reals, 25 as 25.0, and the plus in 6006+77
    // becomes %2B because a bare plus in a query is often read as a space.
    checkAll({
        {"createOrder without customer",
         [] { return ignoreResult(ApiService().cardOrder().createOrder(4, "gift card")); }, "POST", "/api/cardorder",
         "",
         QByteArray(
             R"({"staff":4,"cardOrderType":"gift card","customerId":null,"customerName":null,"customerPhone":null})")},
        {"createOrder with customer",
         [] {
             // With a customer the same three keys carry text; the row without one still sends
             // them, as null.
             return ignoreResult(
                 ApiService().cardOrder().createOrder(4, "membership", QString("c1"), QString("Ann"), QString("555")));
         },
         "POST", "/api/cardorder", "",
         QByteArray(
             R"({"staff":4,"cardOrderType":"membership","customerId":"c1","customerName":"Ann","customerPhone":"555"})")},
        {"gift card line on the second base",
         [] { return ignoreResult(ApiService().cardOrder().createGiftCardDetail("6006+77", 25)); }, "POST",
         "/v2/cardorder/detail/gift-card", "card_number=6006%2B77&reload_amount=25.0", std::nullopt},
        {"certificate line on the first base",
         [] { return ignoreResult(ApiService().cardOrder().createCertificateDetail(12)); }, "POST",
         "/api/cardorder/detail/certificate", "certificate_id=12", std::nullopt},
        {"price override path keeps its underscore",
         [] { return ignoreResult(ApiService().cardOrder().setCardDetailPriceOverride("d1", 30)); }, "POST",
         "/api/cardorder/detail/reload_amount", "detail_id=d1&amount=30.0", std::nullopt},
        {"removeExtraneous", [] { return ignoreResult(ApiService().cardOrder().removeExtraneousGiftCardDetails()); },
         "DELETE", "/api/cardorder/detail/extraneous", "", std::nullopt},
        {"house comp", [] { return ignoreResult(ApiService().cardOrder().payCardOrderHouseComp("VIP", 10)); }, "POST",
         "/api/cardorder/payment/house-comp", "paid_amount=10.0&comp_reason=VIP", std::nullopt},
        {"membership tender", [] { return ignoreResult(ApiService().cardOrder().payCardOrderMembership(4, "c1", 10)); },
         "POST", "/v2/cardorder/payment/membership", "",
         QByteArray(R"({"staffId":4,"customerId":"c1","paidAmount":10.0})")},
        {"void", [] { return ignoreResult(ApiService().cardOrder().voidCardOrder("Ann", "mistake")); }, "POST",
         "/api/cardorder/void", "void_by=Ann&void_reason=mistake", std::nullopt},
        {"unlock has no body", [] { return ignoreResult(ApiService().cardOrder().unlockOrder()); }, "POST",
         "/api/cardorder/unlock", "", std::nullopt},
    });
}

TEST_F(CardOrderTest, CreditCardTenderKeepsTheTerminalsStatus)
{
    // Approval is recognised in either letter case, and the body repeats the terminal's spelling
    // unchanged.
    for (const char* status : {"Approved", "APPROVED"}) {
        ASSERT_TRUE(attempt(ApiService().cardOrder().payCardOrderCreditCard(approved(status))).value);
        const auto r = lastCall();
        EXPECT_EQ(r.target(), "/api/cardorder/payment/credit-card?staffId=0");
        const Json body = bodyJson(r);
        EXPECT_EQ(body["status"], status);
        // The response's ecrRefNum goes out as POSReferenceNumber and its transactionNumber as
        // RefNum; swapping them would file the payment under the wrong reference.
        EXPECT_EQ(body["POSReferenceNumber"], "ECR-1");
        EXPECT_EQ(body["RefNum"], "T-9");
        // Taken from the environment setting, not from the response's own creditTerminalType.
        EXPECT_EQ(body["creditTerminalType"], "PAX");
        EXPECT_EQ(body["saleAmount"], 25.0);
    }
}

TEST_F(CardOrderTest, AnUnapprovedCardPaymentIsNeverRecorded)
{
    // Three ways to miss approval: a declined status with isSuccess true, an approved status with
    // isSuccess false, and a response nobody filled in. Status and flag must both agree before a
    // payment is sent.
    PaymentResponse declined = approved("Declined");
    PaymentResponse failed = approved();
    failed.isSuccess = false;
    PaymentResponse silent;
    for (const auto& response : {declined, failed, silent}) {
        auto out = attempt(ApiService().cardOrder().payCardOrderCreditCard(response));
        EXPECT_TRUE(out.failed());
        EXPECT_FALSE(out.error);  // refused before any request
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CardOrderTest, GiftCardOrdersOfACalendarDay)
{
    server.setFallback(Answer::json(200, "[]"));
    // 2024-03-10 is 23 hours long in New York; 2024-11-03 is 25.
    attempt(ApiService().cardOrder().getGiftCardOrders(*DateTime::fromParts(2024, 3, 10)));
    // The end is the next midnight on the wall clock. Adding 24 hours to the start of this short
    // day would end at 01:00 on 11 March and take in an hour of the next day.
    EXPECT_EQ(lastCall().rawQuery, "start=2024-03-10T00%3A00%3A00.000&end=2024-03-11T00%3A00%3A00.000");
    attempt(ApiService().cardOrder().getGiftCardOrders(*DateTime::fromParts(2024, 11, 3)));
    // On the long day 24 added hours would stop at 23:00 on 3 November and lose the last hour's
    // orders.
    EXPECT_EQ(lastCall().rawQuery, "start=2024-11-03T00%3A00%3A00.000&end=2024-11-04T00%3A00%3A00.000");
}

TEST_F(CardOrderTest, ResultRules)
{
    server.setFallback(Answer::empty(204));
    // A 204 reads as an answer without an order, not as a failure, while the yes-or-no unlockOrder
    // turns it into false.
    EXPECT_TRUE(answeredNone(attempt(ApiService().cardOrder().getOrder())));
    EXPECT_EQ(attempt(ApiService().cardOrder().unlockOrder()).value, false);
    server.setFallback(Answer::text(404, "none"));
    EXPECT_TRUE(answeredNone(attempt(ApiService().cardOrder().payCardOrderCash(5))));
    // The list holds one text, so the 404 was shown to the user once and the 204 answers before it
    // raised no alert.
    EXPECT_EQ(ui->alertTexts(), QStringList{refusedText()});
    server.setFallback(Answer::text(500, "down"));
    // A 500 does not become an empty result: it reaches the caller as an error.
    EXPECT_TRUE(attempt(ApiService().cardOrder().getOrder()).error);
}

class CcTransactionTest : public WireTest {
protected:
    void SetUp() override
    {
        WireTest::SetUp();
        server.setFallback(Answer::json(200, kTransaction));
        env->setCreditTerminalType(QString("PAX"));
    }
};

TEST_F(CcTransactionTest, TransactionRequests)
{
    // Replaces the single transaction from SetUp with a list, since the date rows ask for many.
    server.setFallback(Answer::json(200, "[]"));
    checkAll({
        {"business day of 3 May",
         [] {
             // The business day runs from 06:00 to 06:00, so 14:00 on 3 May asks for 3 May 06:00
             // up to 4 May 06:00. A space, sent as %20, parts date and time here, where the gift
             // card query uses a T.
             return ignoreResult(ApiService().ccTransaction().getTransactions(*DateTime::fromParts(2024, 5, 3, 14, 0)));
         },
         "GET", "/api/creditcard/transactions/date",
         "start=2024-05-03%2006%3A00%3A00.000&end=2024-05-04%2006%3A00%3A00.000", std::nullopt},
        {"business day across the spring change",
         [] {
             // Just the date counts: 01:00 lies before the 06:00 start, yet the window still opens
             // on 10 March and not on the 9th. Both ends stay at 06:00 although the clocks change
             // that night.
             return ignoreResult(ApiService().ccTransaction().getTransactions(*DateTime::fromParts(2024, 3, 10, 1, 0)));
         },
         "GET", "/api/creditcard/transactions/date",
         "start=2024-03-10%2006%3A00%3A00.000&end=2024-03-11%2006%3A00%3A00.000", std::nullopt},
        {"tipAdjust sends a null signature",
         [] { return ignoreResult(ApiService().ccTransaction().tipAdjust("P1", 3)); }, "POST",
         "/v2/creditcard/tip/adjust", "", QByteArray(R"({"transactionID":"P1","tip":3.0,"signature":null})")},
        {"incrementalAuth key",
         [] { return ignoreResult(ApiService().ccTransaction().incrementalAuth("P1", "Ann", 20)); }, "POST",
         "/v2/creditcard/incremental-auth", "", QByteArray(R"({"transactionId":"P1","amount":20.0,"staff":"Ann"})")},
        {"batchClose with no addresses",
         [] { return ignoreResult(ApiService().ccTransaction().batchClose({}, "Ann")); }, "POST",
         "/api/creditcard/batch", "staff=Ann", QByteArray("[]")},
        {"markBatched", [] { return ignoreResult(ApiService().ccTransaction().markBatched("P/1")); }, "POST",
         "/api/creditcard/batch/P%2F1", "", std::nullopt},
        {"void record", [] { return ignoreResult(ApiService().ccTransaction().remove("Ann", "P1")); }, "POST",
         "/v2/creditcard/void", "", QByteArray(R"({"staff":"Ann","transactionID":"P1"})")},
    });
}

TEST_F(CcTransactionTest, RefundBody)
{
    // A refund goes through with the status Refund, which a card order's credit card payment would
    // turn down as unapproved.
    ASSERT_TRUE(attempt(ApiService().ccTransaction().refund("Ann", approved("Refund"))).value);
    const auto r = lastCall();
    EXPECT_EQ(r.target(), "/api/creditcard/refund?staff=Ann");
    const Json body = bodyJson(r);
    EXPECT_EQ(body["POSReferenceNumber"], "ECR-1");
    EXPECT_EQ(body["RefNum"], "T-9");
    EXPECT_EQ(body["creditTerminalType"], "PAX");
    EXPECT_EQ(body["status"], "Refund");
}

TEST_F(CcTransactionTest, SignatureReportsItsOutcome)
{
    // Every outcome but the 200 gives false, even a 500 and a dropped connection, so the caller
    // gets a plain answer and has no error to catch.
    const std::pair<Answer, bool> cases[] = {{Answer::empty(200), true},
                                             {Answer::empty(204), false},
                                             {Answer::text(400, "no such"), false},
                                             {Answer::text(500, "x"), false},
                                             {Answer::drop(), false}};
    for (const auto& [a, expected] : cases) {
        server.setFallback(a);
        auto out = attempt(ApiService().ccTransaction().signature("P1", "iVBORw0KGgo="));
        ASSERT_TRUE(out.value);
        EXPECT_EQ(*out.value, expected);
    }
    EXPECT_EQ(lastCall().body, R"({"transactionID":"P1","signature":"iVBORw0KGgo="})");
}

TEST_F(CcTransactionTest, ResultRules)
{
    server.setFallback(Answer::json(400, kTransaction));
    EXPECT_TRUE(attempt(ApiService().ccTransaction().tipAdjust("P1", 1)).value);  // decoded whatever the status
    // The same 400 with the same readable body gives an empty optional here, so the transaction in
    // it is not used.
    EXPECT_FALSE(attempt(ApiService().ccTransaction().incrementalAuth("P1", "A", 1)).value->has_value());
    server.setFallback(Answer::text(400, "Not found"));
    EXPECT_TRUE(attempt(ApiService().ccTransaction().getUnbatched()).failed());
    // One refused answer, two rules: getUnbatched fails, while the order's own transactions come
    // back as an empty list.
    EXPECT_TRUE(attempt(ApiService().ccTransaction().getOrderCreditCardTransactions()).value->isEmpty());
}

TEST_F(CcTransactionTest, CreditCardApiRunsSilently)
{
    // These calls are made on CreditCardApi itself, not through ApiService. The void names the
    // device as staff, with sunmi- put before till-7, while the unbatched query sends the bare
    // till-7 as terminal_ip.
    checkAll({
        {"getTransaction has one slash", [] { return ignoreResult(CreditCardApi().getTransaction("P1")); }, "GET",
         "/v2/creditcard/transaction/P1", "", std::nullopt},
        {"voidTransaction staff is the device", [] { return ignoreResult(CreditCardApi().voidTransaction("P1")); },
         "POST", "/v2/creditcard/void", "", QByteArray(R"({"transactionID":"P1","staff":"sunmi-till-7"})")},
        {"batchTransaction", [] { return ignoreResult(CreditCardApi().batchTransaction("P1")); }, "POST",
         "/v2/creditcard/batch/reference", "", QByteArray(R"({"transactionID":"P1","markTipsCaptured":true})")},
        {"unbatched of this device", [] { return ignoreResult(CreditCardApi().getUnbatchedTransactions()); }, "GET",
         "/v2/creditcard/transactions/unbatched", "terminal_ip=till-7", std::nullopt},
    });
    server.setFallback(Answer::text(400, "refused"));
    auto out = attempt(CreditCardApi().voidTransaction("P1"));
    ASSERT_TRUE(out.value);
    // The response is handed back with its status, so the caller has to look at it: a 400 is
    // neither thrown nor shown, and no log line is uploaded for it.
    EXPECT_EQ(out.value->status, 400);
    EXPECT_TRUE(ui->alerts.isEmpty());
    EXPECT_TRUE(waitForLogUploads(0));
}

}  // namespace
