/*
 * Drives CardOrderService against a fake HTTP server and checks the exact requests it sends and
 * how it reads the answers. One table covers the plain calls row by row: method, path, query and,
 * where given, the JSON body. The credit card payment has its own test because its body is built
 * from a terminal's response and the settings. The last test swaps the server's fallback answer
 * for an empty 204 to see what callers get when there is no order to read.
 */
#include <gtest/gtest.h>

#include "http/http_test_fixture.h"
#include "services/http/api_service/card_order_api/card_order_api.h"
#include "services/orvo/card_order_service.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

// Builds a terminal response in which just the status varies. isSuccess stays true even for
// "Declined", so a payment held back in these tests is held back because of the status text and
// not because of the success flag.
PaymentResponse terminalAnswer(const char* status)
{
    PaymentResponse r;
    r.status = status;
    r.isSuccess = true;
    r.ecrRefNum = "ECR-1";
    r.transactionNumber = "T-9";
    r.totalAmount = 25;
    return r;
}

// Each test starts with a server that answers any request without a route of its own with order
// "co1". The base SetUp has to run first, since the server and settings used after it belong to
// the base fixture.
class CardOrders : public WireTest {
protected:
    void SetUp() override
    {
        WireTest::SetUp();
        server.setFallback(Answer::json(200, R"({"id":"co1","cardOrderType":"gift card"})"));
        // The credit card test expects this value back as creditTerminalType in the payment body.
        // terminalAnswer does not set it, so it can only come from the settings.
        env->setCreditTerminalType(QString("dejavoo"));
    }
};

using S = CardOrderService;

TEST_F(CardOrders, EveryRequestOfTheService)
{
    // Midnight of 10 March. The gift card list turns it into a whole-day range, from
    // 2026-03-10T00:00 to 2026-03-11T00:00, with the colons escaped as %3A in the query.
    const auto day = *DateTime::fromParts(2026, 3, 10);
    // Each row holds a name, a call, and the expected method, path, query and body. The calls are
    // wrapped in lambdas so that none starts before checkAll reaches its row. Whole amounts are
    // expected with a decimal, so 25 goes out as 25.0, while ids and quantities stay plain
    // integers, as in quantity=3. Absent customer fields are expected as explicit nulls, not left
    // out.
    checkAll({
        {"getOrder", [] { return ignoreResult(S::getOrder()); }, "GET", "/api/cardorder", "", std::nullopt},
        {"lockOrder", [] { return ignoreResult(S::lockOrder("co1")); }, "GET", "/api/cardorder/lock/co1", "",
         std::nullopt},
        {"unlockOrder", [] { return ignoreResult(S::unlockOrder()); }, "POST", "/api/cardorder/unlock", "",
         std::nullopt},
        {"createGiftCardOrder", [] { return ignoreResult(S::createGiftCardOrder(4)); }, "POST", "/api/cardorder", "",
         QByteArray(
             R"({"staff":4,"cardOrderType":"gift card","customerId":null,"customerName":null,"customerPhone":null})")},
        {"createCertificateOrder", [] { return ignoreResult(S::createCertificateOrder(4)); }, "POST", "/api/cardorder",
         "",
         QByteArray(
             R"({"staff":4,"cardOrderType":"certificate","customerId":null,"customerName":null,"customerPhone":null})")},
        {"createHouseAccountOrder", [] { return ignoreResult(S::createHouseAccountOrder(4, "c1", "Ann", "555")); },
         "POST", "/api/cardorder", "",
         QByteArray(
             R"({"staff":4,"cardOrderType":"house account","customerId":"c1","customerName":"Ann","customerPhone":"555"})")},
        {"createMembershipOrder", [] { return ignoreResult(S::createMembershipOrder(4, "c1", "Ann", "555")); }, "POST",
         "/api/cardorder", "",
         QByteArray(
             R"({"staff":4,"cardOrderType":"membership","customerId":"c1","customerName":"Ann","customerPhone":"555"})")},
        {"createGiftCardDetail", [] { return ignoreResult(S::createGiftCardDetail("6006", 25)); }, "POST",
         "/v2/cardorder/detail/gift-card", "card_number=6006&reload_amount=25.0", std::nullopt},
        {"createCertificateDetail", [] { return ignoreResult(S::createCertificateDetail(12)); }, "POST",
         "/api/cardorder/detail/certificate", "certificate_id=12", std::nullopt},
        {"createHouseAccountDetail", [] { return ignoreResult(S::createHouseAccountDetail(5, 20, 100)); }, "POST",
         "/api/cardorder/detail/house-account", "balance=5.0&reload_amount=20.0&credit_limit=100.0", std::nullopt},
        {"createMembershipDetail", [] { return ignoreResult(S::createMembershipDetail(5, 20)); }, "POST",
         "/api/cardorder/detail/membership", "balance=5.0&reload_amount=20.0", std::nullopt},
        {"setCardDetailQuantity", [] { return ignoreResult(S::setCardDetailQuantity("d1", 3)); }, "POST",
         "/api/cardorder/detail/quantity", "detail_id=d1&quantity=3", std::nullopt},
        {"setCardDetailPriceOverride", [] { return ignoreResult(S::setCardDetailPriceOverride("d1", 30)); }, "POST",
         "/api/cardorder/detail/reload_amount", "detail_id=d1&amount=30.0", std::nullopt},
        {"removeExtraneousGiftCardDetails", [] { return ignoreResult(S::removeExtraneousGiftCardDetails()); }, "DELETE",
         "/api/cardorder/detail/extraneous", "", std::nullopt},
        {"setCardOrderTips", [] { return ignoreResult(S::setCardOrderTips(2.5)); }, "POST", "/api/cardorder/tips",
         "tips=2.5", std::nullopt},
        {"setCardOrderCashTips", [] { return ignoreResult(S::setCardOrderCashTips(1)); }, "POST",
         "/api/cardorder/adjust/cash-tips", "tips=1.0", std::nullopt},
        {"voidCardOrder", [] { return ignoreResult(S::voidCardOrder("Ann", "mistake")); }, "POST",
         "/api/cardorder/void", "void_by=Ann&void_reason=mistake", std::nullopt},
        {"getGiftCardOrders", [day] { return ignoreResult(S::getGiftCardOrders(day)); }, "GET",
         "/api/cardorder/gift-card/orders", "start=2026-03-10T00%3A00%3A00.000&end=2026-03-11T00%3A00%3A00.000",
         std::nullopt},
        {"payCardOrderCash", [] { return ignoreResult(S::payCardOrderCash(10)); }, "POST",
         "/api/cardorder/payment/cash", "paid_amount=10.0", std::nullopt},
        {"payCardOrderGiftCard", [] { return ignoreResult(S::payCardOrderGiftCard("6006", 10)); }, "POST",
         "/v2/cardorder/payment/gift-card", "", QByteArray(R"({"giftCardNumber":"6006","paidAmount":10.0})")},
        {"payCardOrderHouseComp", [] { return ignoreResult(S::payCardOrderHouseComp("VIP", 10)); }, "POST",
         "/api/cardorder/payment/house-comp", "paid_amount=10.0&comp_reason=VIP", std::nullopt},
        {"payCardOrderMembership", [] { return ignoreResult(S::payCardOrderMembership(4, "c1", 10)); }, "POST",
         "/v2/cardorder/payment/membership", "", QByteArray(R"({"staffId":4,"customerId":"c1","paidAmount":10.0})")},
        {"payCardOrder3rdParty", [] { return ignoreResult(S::payCardOrder3rdParty("Uber", 10)); }, "POST",
         "/api/cardorder/payment/third-party-account", "account_name=Uber&paid_amount=10.0", std::nullopt},
        {"payCardOrderCitcon", [] { return ignoreResult(S::payCardOrderCitcon(10)); }, "POST",
         "/api/cardorder/payment/citcon", "paid_amount=10.0", std::nullopt},
        {"PayCardOrderCoupon percent",
         [] {
             // The first member picks the coupon type and the second is its value. A percentage
             // travels as a fraction, so 15% is sent as 0.15 and is not scaled to 15.
             return ignoreResult(S::PayCardOrderCoupon({true, 0.15}));
         },
         "POST", "/api/cardorder/payment/coupon", "coupon_type=percent&value=0.15", std::nullopt},
        {"PayCardOrderCoupon amount",
         [] {
             return ignoreResult(S::PayCardOrderCoupon({false, 5}));
         },
         "POST", "/api/cardorder/payment/coupon", "coupon_type=amount&value=5.0", std::nullopt},
    });
}

TEST_F(CardOrders, ACardPaymentIsSentOnlyApprovedAndWithTheTerminalsOwnStatus)
{
    const auto sent = attempt(S::payCardOrderCreditCard(terminalAnswer("APPROVED")));
    ASSERT_TRUE(sent.value.has_value());
    // There are two layers to unwrap: the outer value says that the call finished without an
    // error, the inner one that an order was read from the answer.
    ASSERT_TRUE(sent.value->has_value());
    EXPECT_EQ((*sent.value)->id, "co1");
    // No staff member is signed in during this test, and the query then carries staffId=0 instead
    // of dropping the parameter.
    EXPECT_EQ(lastCall().target(), "/api/cardorder/payment/credit-card?staffId=0");
    const Json body = bodyJson(lastCall());
    EXPECT_EQ(body["status"], "APPROVED");
    // The terminal's fields change names on the way out: ecrRefNum becomes POSReferenceNumber and
    // transactionNumber becomes RefNum.
    EXPECT_EQ(body["POSReferenceNumber"], "ECR-1");
    EXPECT_EQ(body["RefNum"], "T-9");
    EXPECT_EQ(body["creditTerminalType"], "dejavoo");

    // Forgets the approved request, so that the empty list below proves the declined payment
    // failed before anything reached the server.
    server.clear();
    const auto declined = attempt(S::payCardOrderCreditCard(terminalAnswer("Declined")));
    EXPECT_TRUE(declined.failed());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CardOrders, AnswersOtherThan200GiveNoneFalseOrEmpty)
{
    // A 204 is a success status without a body, so each kind of result needs its own "nothing"
    // value: none for an order, false for a yes/no call, an empty list for a list. None of them
    // may surface as an error.
    server.setFallback(Answer::empty(204));
    EXPECT_TRUE(answeredNone(attempt(S::createGiftCardDetail("6006", 25))));
    EXPECT_EQ(attempt(S::setCardOrderTips(1)).value, false);
    const auto orders = attempt(S::getGiftCardOrders(DateTime()));
    ASSERT_TRUE(orders.value.has_value());
    EXPECT_TRUE(orders.value->isEmpty());
}

}  // namespace
